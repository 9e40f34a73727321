/*
 * Loads the window's translation from the program's resources and looks its texts up in the
 * context GenerateWindow.
 */
#include "generate-window/Translation.h"

#include <QCoreApplication>

QString windowText(const char *text) { return QCoreApplication::translate("GenerateWindow", text); }

std::unique_ptr<QTranslator> installTranslation(const QLocale &locale)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("dimenscale-generate"), QStringLiteral("_"), QStringLiteral(":/translations")))
        return nullptr;
    // The application does not take ownership: destroying the returned pointer takes the
    // translation away again.
    QCoreApplication::installTranslator(translator.get());
    return translator;
}
