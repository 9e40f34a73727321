#include "ExactScaling.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>

namespace {

// Decimal digits, most significant first, each '0' to '9'.
using Digits = QByteArray;

Digits times(const Digits &digits, std::uint64_t factor)
{
    Digits product(digits.size() + 6, '0');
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
        const std::uint64_t step = division.remainder * 10 + std::uint64_t(digits[i] - '0');
        division.quotient[i] = char('0' + step / divisor);
        division.remainder = step % divisor;
    }
    return division;
}

void addOne(Digits &digits)
{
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
    const bool odd = !kept.isEmpty() && (kept.back() - '0') % 2 == 1;
    if (rest == Rest::aboveHalf || (rest == Rest::half && odd))
        addOne(kept);
}

Rest restOfDivision(std::uint64_t remainder, std::uint64_t divisor)
{
    if (2 * remainder == divisor)
        return Rest::half;
    return 2 * remainder < divisor ? Rest::belowHalf : Rest::aboveHalf;
}

// The digits of quotient + remainder / divisor cut at the last `dropped`
// digits, rounded half to even.
Digits roundedDroppingDigits(Division division, qsizetype dropped)
{
    Digits &quotient = division.quotient;
    if (quotient.size() <= dropped)
        quotient.prepend(Digits(dropped - quotient.size() + 1, '0'));
    const Digits tail = quotient.right(dropped);
    quotient.chop(dropped);
    const Digits half = '5' + Digits(dropped - 1, '0');
    Rest rest = tail > half ? Rest::aboveHalf : tail < half ? Rest::belowHalf : Rest::half;
    if (rest == Rest::half && division.remainder != 0)
        rest = Rest::aboveHalf;
    roundHalfToEven(quotient, rest);
    return quotient;
}

QString decimalText(Digits scaled, int decimals, bool negative)
{
    // Never "-0": a value that rounds to zero has no sign.
    if (std::all_of(scaled.cbegin(), scaled.cend(), [](char c) { return c == '0'; }))
        return QStringLiteral("0");
    if (scaled.size() <= decimals)
        scaled.prepend(Digits(decimals - scaled.size() + 1, '0'));
    Digits whole = scaled.left(scaled.size() - decimals);
    Digits fraction = scaled.right(decimals);
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove(0, 1);
    while (!fraction.isEmpty() && fraction.back() == '0')
        fraction.chop(1);
    QString text = QString::fromLatin1(whole);
    if (!fraction.isEmpty())
        text += u'.' + QString::fromLatin1(fraction);
    return negative ? u'-' + text : text;
}

} // namespace

QString scaledDecimal(QStringView number, int width, int baseWidth, int decimals)
{
    const bool negative = number.startsWith(u'-');
    if (number.startsWith(u'-') || number.startsWith(u'+'))
        number = number.mid(1);
    const qsizetype point = number.indexOf(u'.');
    const qsizetype fractionDigits = point < 0 ? 0 : number.size() - point - 1;
    const Digits digits = (point < 0 ? number.toString() : number.toString().remove(point, 1)).toLatin1();

    // number * width / baseWidth * 10^decimals = digits * width * 10^shift / baseWidth
    const Digits product = times(digits, std::uint64_t(width));
    const qsizetype shift = decimals - fractionDigits;
    Digits scaled;
    if (shift >= 0) {
        Division division = dividedBy(product + Digits(shift, '0'), std::uint64_t(baseWidth));
        roundHalfToEven(division.quotient, restOfDivision(division.remainder, std::uint64_t(baseWidth)));
        scaled = std::move(division.quotient);
    } else {
        scaled = roundedDroppingDigits(dividedBy(product, std::uint64_t(baseWidth)), -shift);
    }
    return decimalText(scaled, decimals, negative);
}
