/*
 * Multiplies a decimal number by a ratio and rounds once, at the last wanted place.
 * scaledDecimal() strips the sign, turns the point into a power-of-ten shift and tries plain
 * 64-bit integers first; where that gives nothing, the digit functions work the sum out by long
 * multiplication and division on text. Both ways end in decimalText(), which puts point and sign
 * back.
 */
#include "generation/ExactScaling.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Decimal digits, most significant first, each '0' to '9'.
using Digits = QByteArray;

// Long multiplication from the last digit; unused room stays as leading zeros, which decimalText()
// takes off.
Digits times(const Digits &digits, std::uint64_t factor)
{
    // Room for the digits of any factor of 64 bits.
    Digits product(digits.size() + 20, '0');
    std::uint64_t carry = 0;
    qsizetype out = product.size();
    for (qsizetype i = digits.size(); i-- > 0;) {
        const std::uint64_t step = std::uint64_t(digits[i] - '0') * factor + carry;
        product[--out] = char('0' + step % 10);
        carry = step / 10;
    }
    while (carry != 0) {
        product[--out] = char('0' + carry % 10);
        carry /= 10;
    }
    return product;
}

struct Division {
    Digits quotient;
    std::uint64_t remainder;
};

Division dividedBy(const Digits &digits, std::uint64_t divisor)
{
    Division division{Digits(digits.size(), '0'), 0};
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // The remainder is below divisor here, so step is below 10 * divisor and the quotient
        // digit never passes 9.
        const std::uint64_t step = division.remainder * 10 + std::uint64_t(digits[i] - '0');
        division.quotient[i] = char('0' + step / divisor);
        division.remainder = step % divisor;
    }
    return division;
}

void addOne(Digits &digits)
{
    // Nines turn to 0 and carry left, 299 to 300; only when all are nines does a digit go in
    // front, 99 to 100.
    qsizetype i = digits.size();
    while (i-- > 0) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.prepend('1');
}

enum class Rest { belowHalf, half, aboveHalf };

void roundHalfToEven(Digits &kept, Rest rest)
{
    // Nothing kept counts as zero, which is even. On a tie, 2 stays 2 and 3 becomes 4.
    const bool odd = !kept.isEmpty() && (kept.back() - '0') % 2 == 1;
    if (rest == Rest::aboveHalf || (rest == Rest::half && odd))
        addOne(kept);
}

Rest restOfDivision(std::uint64_t remainder, std::uint64_t divisor)
{
    // Doubling the remainder avoids halving an odd divisor: of 5, remainder 2 is below half and 3
    // above.
    if (2 * remainder == divisor)
        return Rest::half;
    return 2 * remainder < divisor ? Rest::belowHalf : Rest::aboveHalf;
}

// The digits of quotient + remainder / divisor cut at the last `dropped`
// digits, rounded half to even.
Digits roundedDroppingDigits(Division division, qsizetype dropped)
{
    Digits &quotient = division.quotient;
    // Leaves at least one digit to keep: 7 with two to drop becomes 007, kept 0, tail 07.
    if (quotient.size() <= dropped)
        quotient.prepend(Digits(dropped - quotient.size() + 1, '0'));
    const Digits tail = quotient.right(dropped);
    quotient.chop(dropped);
    // Needs dropped to be at least 1. Tail and half are equally long, so comparing them as text
    // compares the numbers.
    const Digits half = '5' + Digits(dropped - 1, '0');
    Rest rest = tail > half ? Rest::aboveHalf : tail < half ? Rest::belowHalf : Rest::half;
    // What is left of the division lies beyond the tail, so it breaks a tie: 25 cut by one digit
    // gives 2, but 25 and 1/3 gives 3.
    if (rest == Rest::half && division.remainder != 0)
        rest = Rest::aboveHalf;
    roundHalfToEven(quotient, rest);
    return quotient;
}

QString decimalText(QByteArrayView scaled, int decimals, bool negative)
{
    // Leading zeros off; never "-0": a value that rounds to zero has no sign.
    const qsizetype first = std::find_if(scaled.begin(), scaled.end(), [](char c) { return c != '0'; }) - scaled.begin();
    if (first == scaled.size())
        return QStringLiteral("0");
    qsizetype end = scaled.size();
    while (end > scaled.size() - decimals && scaled[end - 1] == '0')
        --end;
    // Negative when there are fewer digits than decimals; the missing places are then written as
    // zeros: 5 at 2 decimals gives 0.05.
    const qsizetype wholeEnd = scaled.size() - decimals;
    QString text;
    text.reserve(end - first + decimals + 3);
    if (negative)
        text += u'-';
    if (first >= wholeEnd)
        text += u'0';
    for (qsizetype i = std::min(first, wholeEnd); i < wholeEnd; ++i)
        text += QLatin1Char(scaled[i]);
    if (end > wholeEnd) {
        text += u'.';
        for (qsizetype i = wholeEnd; i < end; ++i)
            text += QLatin1Char(i < 0 ? '0' : scaled[i]);
    }
    return text;
}

std::uint64_t powerOfTen(qsizetype exponent)
{
    std::uint64_t power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// The same result in plain 64-bit arithmetic, for the usual numbers of a few
// digits; nothing when a step could pass 2^64.
std::optional<QString> scaledInSixtyFourBits(QStringView digitsAndPoint, std::uint64_t width, std::uint64_t baseWidth,
                                             qsizetype shift, int decimals, bool negative)
{
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    if (digitsAndPoint.size() > 19 || shift > 12 || shift < -13)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : digitsAndPoint) {
        if (c != u'.')
            value = value * 10 + std::uint64_t(c.unicode() - u'0');
    }
    const std::uint64_t up = powerOfTen(shift > 0 ? shift : 0);
    // Dividing the limit, rather than multiplying value, keeps the test itself from overflowing.
    if (value > most / width / up)
        return std::nullopt;
    // 16 * 600 / 360 at 2 decimals: 960000 / 360 is 2666, remainder 240, over half, so 2667 and
    // 26.67.
    const std::uint64_t numerator = value * width * up;
    const std::uint64_t denominator = baseWidth * powerOfTen(shift < 0 ? -shift : 0);
    std::uint64_t quotient = numerator / denominator;
    const std::uint64_t remainder = numerator % denominator;
    if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 == 1))
        ++quotient;
    // The largest 64-bit number has 20 digits. Filled from the back; a zero quotient still writes
    // one digit.
    char digits[20];
    qsizetype start = sizeof digits;
    do {
        digits[--start] = char('0' + quotient % 10);
        quotient /= 10;
    } while (quotient != 0);
    return decimalText(QByteArrayView(digits + start, qsizetype(sizeof digits) - start), decimals, negative);
}

} // namespace

QString scaledDecimal(QStringView number, int width, int baseWidth, int decimals)
{
    const bool negative = number.startsWith(u'-');
    if (number.startsWith(u'-') || number.startsWith(u'+'))
        number = number.mid(1);
    const qsizetype point = number.indexOf(u'.');
    const qsizetype fractionDigits = point < 0 ? 0 : number.size() - point - 1;

    // number * width / baseWidth * 10^decimals = digits * width * 10^shift / baseWidth
    const qsizetype shift = decimals - fractionDigits;
    if (std::optional<QString> text = scaledInSixtyFourBits(number, std::uint64_t(width), std::uint64_t(baseWidth), shift, decimals, negative))
        return *text;
    const Digits digits = (point < 0 ? number.toString() : number.toString().remove(point, 1)).toLatin1();
    const Digits product = times(digits, std::uint64_t(width));
    Digits scaled;
    if (shift >= 0) {
        // The zeros go on before dividing, so that the quotient ends at the last wanted decimal.
        Division division = dividedBy(product + Digits(shift, '0'), std::uint64_t(baseWidth));
        roundHalfToEven(division.quotient, restOfDivision(division.remainder, std::uint64_t(baseWidth)));
        scaled = std::move(division.quotient);
    } else {
        // Cut digits and remainder are judged together; rounding the quotient first would round
        // twice.
        scaled = roundedDroppingDigits(dividedBy(product, std::uint64_t(baseWidth)), -shift);
    }
    return decimalText(scaled, decimals, negative);
}
