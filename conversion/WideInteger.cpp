#include "WideInteger.h"

#include <bit>

#if defined(__SIZEOF_INT128__)
#define DIMENSCALE_HAS_INT128 1
#endif

namespace {

#ifdef DIMENSCALE_HAS_INT128
unsigned __int128 native(WideInteger value) { return (static_cast<unsigned __int128>(value.high) << 64) | value.low; }
#endif

} // namespace

WideInteger portableWideProduct(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32, bLow = b & 0xffffffffu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow, highHigh = aHigh * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xffffffffu) + (highLow & 0xffffffffu);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xffffffffu)};
}

WideInteger wideProduct(std::uint64_t a, std::uint64_t b)
{
#ifdef DIMENSCALE_HAS_INT128
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    return portableWideProduct(a, b);
#endif
}

// Restoring division, one quotient bit at a time.
std::uint64_t portableWideQuotient(WideInteger numerator, std::uint64_t divisor, std::uint64_t &remainder)
{
    std::uint64_t rest = numerator.high;
    std::uint64_t quotient = 0;
    for (int i = 63; i >= 0; --i) {
        const bool carry = (rest >> 63) != 0;
        rest = (rest << 1) | ((numerator.low >> i) & 1);
        quotient <<= 1;
        if (carry || rest >= divisor) {
            rest -= divisor;
            quotient |= 1;
        }
    }
    remainder = rest;
    return quotient;
}

std::uint64_t wideQuotient(WideInteger numerator, std::uint64_t divisor, std::uint64_t &remainder)
{
#ifdef DIMENSCALE_HAS_INT128
    const unsigned __int128 value = native(numerator);
    remainder = static_cast<std::uint64_t>(value % divisor);
    return static_cast<std::uint64_t>(value / divisor);
#else
    return portableWideQuotient(numerator, divisor, remainder);
#endif
}

int bitLength(WideInteger value)
{
    return value.high != 0 ? 128 - std::countl_zero(value.high) : 64 - std::countl_zero(value.low);
}

WideInteger operator+(WideInteger a, WideInteger b)
{
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

// Shifts by 64 or more are done by moving halves: shifting a 64-bit value by
// 64 would be undefined.
WideInteger shiftedLeft(WideInteger value, int bits)
{
    if (bits <= 0)
        return value;
    if (bits >= 128)
        return {};
    if (bits >= 64)
        return {value.low << (bits - 64), 0};
    return {(value.high << bits) | (value.low >> (64 - bits)), value.low << bits};
}

WideInteger shiftedRight(WideInteger value, int bits)
{
    if (bits <= 0)
        return value;
    if (bits >= 128)
        return {};
    if (bits >= 64)
        return {0, value.high >> (bits - 64)};
    return {value.high >> bits, (value.low >> bits) | (value.high << (64 - bits))};
}

bool anyLowBit(WideInteger value, int bits)
{
    if (bits <= 0)
        return false;
    if (bits >= 128)
        return value.high != 0 || value.low != 0;
    if (bits >= 64)
        return value.low != 0 || (bits > 64 && (value.high << (128 - bits)) != 0);
    return (value.low << (64 - bits)) != 0;
}

bool bitAt(WideInteger value, int index)
{
    if (index < 0 || index >= 128)
        return false;
    return index >= 64 ? ((value.high >> (index - 64)) & 1) != 0 : ((value.low >> index) & 1) != 0;
}
