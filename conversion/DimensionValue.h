#pragma once

#include <QChar>
#include <QString>

// The value rule: drops the last two UTF-16 code units of value (the unit),
// reads the rest and factorText as number texts, multiplies them in the
// extended format, rounds the product half to even and gives the integer
// followed by "dp". The value is read before the factor, so a value that is
// wrong is reported first. Throws Failure with the message for the first
// thing that is wrong.
QString scaleDimensionValue(const QString &value, const QString &factorText, QChar decimalSeparator);
