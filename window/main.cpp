#include "gui/Application.h"
#include "gui/StartUpMessages.h"
#include "window/Unit1.h"

#include <QIcon>

#include <memory>

int main(int argc, char *argv[])
{
    auto startUp = std::make_unique<StartUpMessages>("dimenscale");
    Application application(argc, argv);
    startUp.reset();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/dimenscale-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
