#pragma once

#include <bit>
#include <cstdint>

// An unsigned 128-bit integer in two halves, with the few operations the
// extended arithmetic needs. GCC and Clang compute the product with their own
// 128-bit type and the quotient with it or, on x86-64, with one divq; other
// compilers (MSVC) take the portable forms, which are always built and
// tested against the others.
struct WideInteger {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    friend bool operator==(const WideInteger &, const WideInteger &) = default;
};

// a * b, exactly.
WideInteger wideProduct(std::uint64_t a, std::uint64_t b);
WideInteger portableWideProduct(std::uint64_t a, std::uint64_t b);

// numerator / divisor and its remainder; numerator.high must be below divisor,
// so that the quotient fits in 64 bits.
std::uint64_t wideQuotient(WideInteger numerator, std::uint64_t divisor, std::uint64_t &remainder);
std::uint64_t portableWideQuotient(WideInteger numerator, std::uint64_t divisor, std::uint64_t &remainder);

// The number of significant bits, 0 for 0.
inline int bitLength(WideInteger value)
{
    return value.high != 0 ? 128 - std::countl_zero(value.high) : 64 - std::countl_zero(value.low);
}

inline WideInteger operator+(WideInteger a, WideInteger b)
{
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

// Shifts by 64 or more are done by moving halves: shifting a 64-bit value by
// 64 would be undefined.
inline WideInteger shiftedLeft(WideInteger value, int bits)
{
    if (bits <= 0)
        return value;
    if (bits >= 128)
        return {};
    if (bits >= 64)
        return {value.low << (bits - 64), 0};
    return {(value.high << bits) | (value.low >> (64 - bits)), value.low << bits};
}

inline WideInteger shiftedRight(WideInteger value, int bits)
{
    if (bits <= 0)
        return value;
    if (bits >= 128)
        return {};
    if (bits >= 64)
        return {0, value.high >> (bits - 64)};
    return {value.high >> bits, (value.low >> bits) | (value.high << (64 - bits))};
}

inline bool anyLowBit(WideInteger value, int bits)
{
    if (bits <= 0)
        return false;
    if (bits >= 128)
        return value.high != 0 || value.low != 0;
    if (bits >= 64)
        return value.low != 0 || (bits > 64 && (value.high << (128 - bits)) != 0);
    return (value.low << (64 - bits)) != 0;
}

inline bool bitAt(WideInteger value, int index)
{
    if (index < 0 || index >= 128)
        return false;
    return index >= 64 ? ((value.high >> (index - 64)) & 1) != 0 : ((value.low >> index) & 1) != 0;
}
