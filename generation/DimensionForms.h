#pragma once

#include <QString>

#include <optional>

// A dimension whose number is scaled: the number text as written and the
// unit it is written with afterwards.
struct ScalableDimension {
    QString number;
    QString unit;
};

// Reads the value of a dimension entry the way Android reads it: optional
// blanks, a number with "." as separator (optional sign, digits with at most
// one ".", at least one digit), a unit, optional blanks. dp, dip and sp are
// scaled (dip written as dp; sp left alone when keepSp); px, pt, mm and in
// are physical and stay. References (@dimen/x, ?attr/x), numbers without a
// unit and fractions (50%, 50%p) stay as well: for them, and for the units
// that stay, this gives nothing. Anything else throws Failure "'<value>' is
// not a dimension".
std::optional<ScalableDimension> scalableDimension(const QString &value, bool keepSp);
