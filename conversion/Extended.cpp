#include "conversion/Extended.h"

#include "conversion/WideInteger.h"

#include <bit>

namespace {

constexpr std::uint64_t integerBit = std::uint64_t(1) << 63;

// A finite value as significand * 2^exponent.
struct Scaled {
    std::uint64_t significand;
    int exponent;
};

Scaled scaledOf(const Extended &value)
{
    // A subnormal value has the exponent of the smallest normal one.
    const int biased = value.biasedExponent() == 0 ? 1 : value.biasedExponent();
    return {value.significand(), biased - Extended::exponentBias - 63};
}

// With the integer bit set: exact, as the exponent range of Scaled is wide.
Scaled normalized(Scaled value)
{
    const int shift = std::countl_zero(value.significand);
    return {value.significand << shift, value.exponent - shift};
}

Extended infinity(bool negative) { return {negative, Extended::infiniteExponent, integerBit}; }

// The one rounding of every result: the exact value significand * 2^exponent,
// plus something below its lowest bit when sticky, to 64 bits, to nearest
// with ties to even, shifted further into the subnormal range if it is that
// small (the sticky bit keeps that rounding right too).
Extended rounded(bool negative, WideInteger significand, int exponent, bool sticky)
{
    const int length = bitLength(significand);
    if (length == 0)
        return {negative, 0, 0};
    int biased = exponent + length - 1 + Extended::exponentBias;
    int shift = length - 64;
    if (biased <= 0) {
        shift += 1 - biased;
        biased = 0;
    }
    std::uint64_t kept = 0;
    if (shift <= 0) {
        kept = shiftedLeft(significand, -shift).low;
    } else {
        kept = shiftedRight(significand, shift).low;
        const bool half = bitAt(significand, shift - 1);
        const bool rest = sticky || anyLowBit(significand, shift - 1);
        if (half && (rest || (kept & 1) != 0)) {
            ++kept;
            if (kept == 0) { // carried out of the 64 bits
                kept = integerBit;
                ++biased;
            } else if (biased == 0 && kept == integerBit) { // rounded up to the smallest normal value
                biased = 1;
            }
        }
    }
    if (biased >= Extended::infiniteExponent)
        return infinity(negative);
    return {negative, static_cast<std::uint16_t>(biased), kept};
}

} // namespace

Extended Extended::fromInteger(std::uint64_t value)
{
    if (value == 0)
        return {};
    const int shift = std::countl_zero(value);
    return {false, static_cast<std::uint16_t>(exponentBias + 63 - shift), value << shift};
}

Extended operator*(Extended a, Extended b)
{
    const bool negative = a.isNegative() != b.isNegative();
    if (a.isInfinite() || b.isInfinite())
        return infinity(negative);
    const Scaled x = scaledOf(a);
    const Scaled y = scaledOf(b);
    return rounded(negative, wideProduct(x.significand, y.significand), x.exponent + y.exponent, false);
}

Extended operator/(Extended a, Extended b)
{
    const bool negative = a.isNegative() != b.isNegative();
    if (a.isInfinite() || b.isZero())
        return infinity(negative);
    if (a.isZero() || b.isInfinite())
        return {negative, 0, 0};
    const Scaled x = normalized(scaledOf(a));
    const Scaled y = normalized(scaledOf(b));
    // x / y lies in [1/2, 2): the numerator is chosen so that the quotient has 64 bits.
    const int numeratorShift = x.significand >= y.significand ? 63 : 64;
    std::uint64_t remainder = 0;
    const std::uint64_t quotient =
        wideQuotient(shiftedLeft({0, x.significand}, numeratorShift), y.significand, remainder);
    // Two more quotient bits, and whether anything is left: enough for any
    // later rounding, also one shifted into the subnormal range.
    WideInteger significand = shiftedLeft({0, quotient}, 2);
    for (int bit = 1; bit >= 0; --bit) {
        const bool carry = (remainder >> 63) != 0;
        remainder <<= 1;
        if (carry || remainder >= y.significand) {
            remainder -= y.significand;
            significand.low |= std::uint64_t(1) << bit;
        }
    }
    return rounded(negative, significand, x.exponent - y.exponent - numeratorShift - 2, remainder != 0);
}

Extended plusDigit(Extended a, unsigned digit)
{
    if (a.isInfinite() || digit == 0)
        return a;
    if (a.isZero())
        return Extended::fromInteger(digit);
    // Both normalized, the larger first, and moved up by 62 bits: their sum
    // cannot pass 128 bits, and the bits of the smaller one that fall off lie
    // far below the rounding.
    Scaled x = normalized(scaledOf(a));
    Scaled y = normalized({digit, 0});
    if (y.exponent > x.exponent)
        std::swap(x, y);
    const int distance = x.exponent - y.exponent;
    const WideInteger larger = shiftedLeft({0, x.significand}, 62);
    const WideInteger smaller = shiftedLeft({0, y.significand}, 62);
    return rounded(false, larger + shiftedRight(smaller, distance), x.exponent - 62, anyLowBit(smaller, distance));
}

std::optional<std::int64_t> Extended::roundedToInt64() const
{
    if (isInfinite())
        return std::nullopt;
    const Scaled value = scaledOf(*this);
    std::uint64_t magnitude = 0;
    if (value.exponent >= 0) {
        if (value.significand != 0 && (value.exponent >= 64 || std::countl_zero(value.significand) < value.exponent))
            return std::nullopt;
        magnitude = value.significand << value.exponent;
    } else {
        const WideInteger whole{0, value.significand};
        const int shift = -value.exponent;
        magnitude = shiftedRight(whole, shift).low;
        const bool half = bitAt(whole, shift - 1);
        if (half && (anyLowBit(whole, shift - 1) || (magnitude & 1) != 0))
            ++magnitude;
    }
    constexpr std::uint64_t limit = std::uint64_t(1) << 63;
    if (negative_ ? magnitude > limit : magnitude >= limit)
        return std::nullopt;
    return negative_ ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}
