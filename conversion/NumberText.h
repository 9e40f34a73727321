#pragma once

#include "conversion/Extended.h"

#include <QChar>
#include <QStringView>

#include <optional>

// Reads a decimal number text: spaces, an optional sign, digits with at most
// one decimalSeparator (a lone separator means 0), an optional exponent
// ("e" or "E", optional sign, digits; a mark without digits means exponent 0,
// so "1e" is 1), spaces, and nothing else. Only U+0020
// counts as a space. The digits are accumulated as one integer and scaled by
// the exact steps of powers_of_ten, so the result is reproducible to the bit;
// up to 19 significant digits and a scale of at most 27 either way it is the
// correctly rounded value. Gives nothing for a text of another shape or one
// whose value overflows the extended range.
std::optional<Extended> parseNumberText(QStringView text, QChar decimalSeparator);
