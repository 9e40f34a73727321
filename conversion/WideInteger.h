#pragma once

#include <cstdint>

// An unsigned 128-bit integer in two halves, with the few operations the
// extended arithmetic needs. GCC and Clang compute the product and the
// quotient with their own 128-bit type; other compilers (MSVC) take the
// portable forms, which are always built and tested against the others.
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
int bitLength(WideInteger value);

WideInteger operator+(WideInteger a, WideInteger b);
// Shifts by any amount: bits shifted out are lost, 128 or more gives 0.
WideInteger shiftedLeft(WideInteger value, int bits);
WideInteger shiftedRight(WideInteger value, int bits);
// Whether any of the lowest `bits` bits is set (all bits from 128 on).
bool anyLowBit(WideInteger value, int bits);
bool bitAt(WideInteger value, int index);
