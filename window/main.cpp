#include "gui/Application.h"
#include "gui/StartUpMessages.h"
#include "window/Unit1.h"

#include <QIcon>
#include <QTimer>

#include <memory>

int main(int argc, char *argv[])
{
    auto startUp = std::make_unique<StartUpMessages>("dimenscale");
    Application application(argc, argv);
    startUp.reset();

    TForm1 Form1;
    Form1.show();
    // The icons are read once the window shows: nothing that a first look
    // does not need comes before it.
    QTimer::singleShot(0, [] {
        QIcon icon;
        for (int size : {16, 24, 32, 48, 256})
            icon.addFile(QStringLiteral(":/icons/dimenscale-%1.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(icon);
    });
    return QApplication::exec();
}
