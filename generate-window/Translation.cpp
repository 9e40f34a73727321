/*
 * Loads the built-in translation that fits a locale and installs it; the application only borrows
 * the translator, so the caller must keep it.
 */
#include "generate-window/Translation.h"

#include <QCoreApplication>

std::unique_ptr<QTranslator> installTranslation(const QLocale &locale)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("dimenscale-generate"), QStringLiteral("_"), QStringLiteral(":/translations")))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}
