#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>

// Installs the translation of the window's texts into the language of
// locale, built into the program; none where there is no translation, and
// English is shown. The texts go back to English when it is destroyed.
std::unique_ptr<QTranslator> installTranslation(const QLocale &locale);

// The window's words in its translation, for the window's rooms that are
// no QObject of their own (context "GenerateWindow", as the window's).
QString windowText(const char *text);
