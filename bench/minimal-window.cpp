// The floor of a window's start-up: a Qt window with nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal window"));
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
