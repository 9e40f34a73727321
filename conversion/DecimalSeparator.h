#pragma once

#include <QChar>
#include <QLocale>

// The decimal separator of number texts in the given locale: its decimal
// point when that is one UTF-16 code unit, else ".".
QChar decimalSeparatorOf(const QLocale &locale);
