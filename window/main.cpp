#include "Application.h"
#include "Unit1.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    QIcon icon;
    for (int size : {16, 24, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/dimenscale-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
