#include "generate-window/GenerateWindow.h"
#include "generate-window/Translation.h"
#include "gui/Application.h"
#include "gui/StartUpMessages.h"

#include <QIcon>
#include <QTimer>
#include <QLibraryInfo>

#include <memory>

int main(int argc, char *argv[])
{
#ifdef __MINGW32__
    // MinGW's runtime frees a DLL's thread_local storage before it runs the
    // destructor (GCC bug 80816), and Qt keeps PCRE2's JIT stack in one: the
    // preview thread, having matched regular expressions, would crash as it
    // ends or hang the exit. Our Windows build of Qt has no JIT; a Qt built
    // elsewhere (MSYS2's) is told not to use it, before any expression runs.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
#endif
    auto startUp = std::make_unique<StartUpMessages>("dimenscale-generate");
    Application application(argc, argv);
    startUp.reset();

    // The texts in the system's language where there is a translation; Qt's
    // own (the buttons of its dialogs) too, where Qt's translations are installed.
    const std::unique_ptr<QTranslator> own = installTranslation(QLocale::system());
    QTranslator qt;
    if (qt.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);

    GenerateWindow window;
    window.show();
    // The icons are read once the window shows: nothing that a first look
    // does not need comes before it.
    QTimer::singleShot(0, [] {
        QIcon icon;
        for (int size : {16, 24, 32, 48, 256})
            icon.addFile(QStringLiteral(":/icons/dimenscale-generate-%1.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(icon);
    });
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        application.handle([&] { window.openFolder(arguments.at(1)); });
    return QApplication::exec();
}
