/*
 * Multiplies two 64-bit numbers into 128 bits and divides 128 bits by 64, picking the means at
 * compile time. The portable functions need only 64-bit arithmetic and serve as the fallback.
 */
#include "conversion/WideInteger.h"

#if defined(__SIZEOF_INT128__)
#define DIMENSCALE_HAS_INT128 1
// GCC's and Clang's own type; __extension__ tells -Wpedantic that it is meant.
__extension__ typedef unsigned __int128 NativeWideInteger;
#endif

WideInteger portableWideProduct(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32, bLow = b & 0xffffffffu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow, highHigh = aHigh * bHigh;
    // Three terms below 2^32 cannot overflow here, and what exceeds 32 bits is the carry into the
    // high half: for a = b = 2^64 - 1 the sum is 0xfffffffe + 1 + 1 = 2^32, a carry of 1.
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xffffffffu) + (highLow & 0xffffffffu);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xffffffffu)};
}

WideInteger wideProduct(std::uint64_t a, std::uint64_t b)
{
#ifdef DIMENSCALE_HAS_INT128
    const NativeWideInteger product = static_cast<NativeWideInteger>(a) * b;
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
        // The bit shifted out is worth 2^64, more than any divisor, so it forces a subtraction,
        // whose unsigned wraparound gives the true rest.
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
#if defined(__x86_64__) && defined(__GNUC__)
    // One divq: the quotient fits, as numerator.high < divisor. The compiler
    // would call a full 128-by-128-bit division instead.
    std::uint64_t quotient = 0;
    // A numerator.high not below divisor, zero included, would raise a divide error here, not a
    // truncated quotient.
    __asm__("divq %[divisor]" : "=a"(quotient), "=d"(remainder) : [divisor] "r"(divisor), "a"(numerator.low), "d"(numerator.high));
    return quotient;
#elif defined(DIMENSCALE_HAS_INT128)
    const NativeWideInteger value = (static_cast<NativeWideInteger>(numerator.high) << 64) | numerator.low;
    const auto quotient = static_cast<std::uint64_t>(value / divisor);
    // Arithmetic modulo 2^64 suffices, as the true remainder is below divisor.
    remainder = numerator.low - quotient * divisor;
    return quotient;
#else
    return portableWideQuotient(numerator, divisor, remainder);
#endif
}






