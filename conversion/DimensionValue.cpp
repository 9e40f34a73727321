#include "conversion/DimensionValue.h"

#include "base/Failure.h"
#include "conversion/Extended.h"
#include "conversion/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {

constexpr qsizetype unitLength = 2;

Extended parseOrFail(QStringView text, QChar decimalSeparator)
{
    const auto number = parseNumberText(text, decimalSeparator);
    if (!number)
        throw Failure(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return *number;
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// Without this check a value such as 160 or 0.5 would silently lose its last
// two digits to the cut.
void requireTwoLetterUnit(const QString &value)
{
    if (value.size() < unitLength || !isAsciiLetter(value[value.size() - 2]) ||
        !isAsciiLetter(value[value.size() - 1]))
        throw Failure(QStringLiteral("'%1' does not end in a two-letter unit").arg(value));
}

std::int64_t roundHalfToEven(Extended product)
{
    const std::optional<std::int64_t> rounded = product.roundedToInt64();
    if (!rounded)
        throw Failure(QStringLiteral("Invalid floating point operation"));
    return *rounded;
}

// The decimal text of number followed by "dp", made in one allocation: this
// runs once for every value of a file.
QString withUnitDp(std::int64_t number)
{
    char16_t text[std::numeric_limits<std::uint64_t>::digits10 + 4];
    char16_t *const end = std::end(text);
    char16_t *begin = end;
    *--begin = u'p';
    *--begin = u'd';
    std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    do {
        *--begin = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0)
        *--begin = u'-';
    return QString(reinterpret_cast<const QChar *>(begin), end - begin);
}

} // namespace

QString scaleDimensionValue(const QString &value, const QString &factorText, QChar decimalSeparator)
{
    // Deliberate: the last two code units are cut whatever they are, the
    // number is read before the unit is checked and the factor after both,
    // and the result is always in dp, whatever the unit was.
    const QStringView numberText = QStringView(value).chopped(std::min(unitLength, value.size()));
    const Extended number = parseOrFail(numberText, decimalSeparator);
    requireTwoLetterUnit(value);
    const Extended factor = parseOrFail(factorText, decimalSeparator);

    const Extended product = factor * number;
    if (product.isInfinite())
        throw Failure(QStringLiteral("Floating point overflow"));
    // The whole 64-bit result is written: cutting it to 32 bits would give a wrong number.
    return withUnitDp(roundHalfToEven(product));
}
