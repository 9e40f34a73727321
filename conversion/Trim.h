#pragma once

#include <QString>
#include <QStringView>

// The text without the UTF-16 code units at or below U+0020 (control
// characters and the space) at either end. Unlike QString::trimmed(), other
// blanks such as U+00A0 are kept.
QString trimmedText(QStringView text);
