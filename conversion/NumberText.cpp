#include "conversion/NumberText.h"

#include "conversion/PowersOfTen.h"

#include <cstdint>

namespace {

// Reading stops once the exponent has reached this value, so the largest
// exponent is 4999 and a further digit is left over and spoils the text.
constexpr int exponentReadLimit = 500;
// A negative scale of this size leaves nothing of any extended value.
constexpr std::int64_t vanishingScale = 5120;
const Extended ten = Extended::fromInteger(10);

class Cursor {
public:
    explicit Cursor(QStringView text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }
    QChar peek() const { return atEnd() ? QChar() : text_[pos_]; }
    void advance() { ++pos_; }
    bool take(QChar c)
    {
        if (atEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    int takeDigit()
    {
        const char16_t c = peek().unicode();
        if (atEnd() || c < u'0' || c > u'9')
            return -1;
        ++pos_;
        return c - u'0';
    }
    // Deliberate: only U+0020; a tab or a no-break space spoils the text.
    void skipSpaces()
    {
        while (take(u' ')) {
        }
    }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

// Returns -1 for a minus sign, +1 for a plus sign or none.
int takeSign(Cursor &cursor)
{
    if (cursor.take(u'-'))
        return -1;
    cursor.take(u'+');
    return 1;
}

Extended scaleByPowerOfTen(Extended value, std::int64_t scale)
{
    const std::int64_t p = scale < 0 ? -scale : scale;
    if (scale < 0 && p >= vanishingScale)
        return Extended();
    // Deliberate: up to three roundings, one a table, rather than one exact
    // power; this is what makes results the same to the bit.
    const auto apply = [&](Extended power) { value = scale < 0 ? value / power : value * power; };
    apply(powers_of_ten::units[p % 32]);
    if (const auto k = (p / 32) % 16; k != 0)
        apply(powers_of_ten::thirtyTwos[k - 1]);
    if (const auto k = p / 512; k != 0)
        apply(powers_of_ten::fiveHundredTwelves[k - 1]);
    return value;
}

} // namespace

std::optional<Extended> parseNumberText(QStringView text, QChar decimalSeparator)
{
    Cursor cursor(text);
    cursor.skipSpaces();
    const int sign = takeSign(cursor);

    // The digits are accumulated as mantissa * 10 + digit, rounded after each
    // operation. While that stays below 2^64 it is exact, and an integer does
    // it faster; the extended value takes over from there.
    std::uint64_t exactMantissa = 0;
    std::optional<Extended> mantissa;
    bool hasMantissa = false;
    bool afterSeparator = false;
    std::int64_t fractionDigits = 0;
    for (;;) {
        if (const int digit = cursor.takeDigit(); digit >= 0) {
            if (!mantissa && exactMantissa <= (UINT64_MAX - unsigned(digit)) / 10)
                exactMantissa = exactMantissa * 10 + unsigned(digit);
            else
                mantissa = plusDigit(mantissa.value_or(Extended::fromInteger(exactMantissa)) * ten, unsigned(digit));
            hasMantissa = true;
            fractionDigits += afterSeparator ? 1 : 0;
        } else if (!afterSeparator && cursor.take(decimalSeparator)) {
            // Deliberate: a separator alone counts as a mantissa, so "." reads as 0.
            afterSeparator = true;
            hasMantissa = true;
        } else {
            break;
        }
    }
    if (!hasMantissa || (mantissa && mantissa->isInfinite()))
        return std::nullopt;

    // Deliberate: an exponent mark needs no digits; "1e" and "1e+" read as 1.
    std::int64_t exponent = 0;
    if (cursor.take(u'e') || cursor.take(u'E')) {
        const int exponentSign = takeSign(cursor);
        while (exponent < exponentReadLimit) {
            const int digit = cursor.takeDigit();
            if (digit < 0)
                break;
            exponent = exponent * 10 + digit;
        }
        exponent *= exponentSign;
    }

    cursor.skipSpaces();
    if (!cursor.atEnd())
        return std::nullopt;

    const Extended value =
        scaleByPowerOfTen(mantissa.value_or(Extended::fromInteger(exactMantissa)), exponent - fractionDigits);
    if (value.isInfinite())
        return std::nullopt;
    return sign < 0 ? -value : value;
}
