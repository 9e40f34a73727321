#include "Application.h"
#include "GenerateWindow.h"
#include "StartUpMessages.h"
#include "Translation.h"

#include <QIcon>
#include <QLibraryInfo>

#include <memory>

int main(int argc, char *argv[])
{
    auto startUp = std::make_unique<StartUpMessages>("dimenscale-generate");
    Application application(argc, argv);
    startUp.reset();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/dimenscale-generate-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    // The texts in the system's language where there is a translation; Qt's
    // own (the buttons of its dialogs) too, where Qt's translations are installed.
    const std::unique_ptr<QTranslator> own = installTranslation(QLocale::system());
    QTranslator qt;
    if (qt.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);

    GenerateWindow window;
    window.show();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        application.handle([&] { window.openFolder(arguments.at(1)); });
    return QApplication::exec();
}
