#pragma once

#include "generation/GenerationSettings.h"

#include <QString>
#include <QStringView>


// number * width / baseWidth, exactly, rounded half to even at decimals
// places, as decimal text: "." as separator, no trailing zeros, no exponent,
// and no sign on zero. number is an optional sign and ASCII digits with at
// most one "." and at least one digit. The arithmetic works on the decimal
// digits themselves, so any number of digits is exact and every platform
// gives the same text. width and baseWidth are 1 to 10^9: a width and a
// base width, or the numerator and denominator of any factor.
QString scaledDecimal(QStringView number, int width, int baseWidth, int decimals);
