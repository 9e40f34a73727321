/*
 * Parses number texts and forms rounded products in the processor's 80-bit arithmetic, and
 * translates values to and from Extended for comparison bit by bit. bitsOf and valueOf are each
 * other's inverse and go through the bytes in memory. parse collects all digits as one integer
 * mantissa, then applies the decimal scale in up to three steps with factors from powerOfTen.
 * scaledProduct takes numbers of that kind and turns their product into a dp text or a message.
 * Each step rounds, so the order of the operations is part of the result.
 */
#pragma once

// The number and value rules on the x87's own long double, as they were
// before the extended format was done in software: the reference that the
// software must match bit for bit. Only where long double is that format.
#include <cfloat>

#if LDBL_MANT_DIG == 64

#include "conversion/Extended.h"

#include <QString>
#include <QStringView>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace hardware {

// The first eight bytes are the significand, the next two hold the exponent with the sign in the
// top bit, and the rest is padding that is not read. 1.5 gives exponent 0x3fff and significand
// 0xc000000000000000.
inline Extended bitsOf(long double value)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof bytes);
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes, 8);
    const unsigned signAndExponent = bytes[8] | (bytes[9] << 8);
    return Extended((signAndExponent & 0x8000) != 0, static_cast<std::uint16_t>(signAndExponent & 0x7fff), significand);
}

inline long double valueOf(Extended bits)
{
    // Cleared first, so that the padding bytes are defined too.
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = bits.significand();
    std::memcpy(bytes, &significand, 8);
    const unsigned signAndExponent = bits.biasedExponent() | (bits.isNegative() ? 0x8000 : 0);
    bytes[8] = static_cast<unsigned char>(signAndExponent & 0xff);
    bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Expects p from 0 to 31, a multiple of 32 below 512, or a multiple of 512 up to 4608. Other
// values are rounded down to a table entry: 40 would give 1e32.
inline long double powerOfTen(int p)
{
    static const long double units[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
                                        1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
                                        1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
    static const long double thirtyTwos[] = {1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L, 1e256L,
                                             1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L};
    static const long double fiveHundredTwelves[] = {1e512L,  1e1024L, 1e1536L, 1e2048L, 1e2560L,
                                                     1e3072L, 1e3584L, 1e4096L, 1e4608L};
    if (p < 32)
        return units[p];
    if (p < 512)
        return thirtyTwos[p / 32 - 1];
    return fiveHundredTwelves[p / 512 - 1];
}

// The number rule, step for step, on long double.
inline std::optional<long double> parse(QStringView text, QChar separator)
{
    qsizetype i = 0;
    // Past the end this gives a null character, so the loops below stop there without checks of
    // their own.
    const auto at = [&](qsizetype k) { return k < text.size() ? text[k] : QChar(); };
    const auto digitAt = [&](qsizetype k) { return at(k) >= u'0' && at(k) <= u'9' ? at(k).unicode() - u'0' : -1; };
    while (at(i) == u' ')
        ++i;
    int sign = 1;
    if (at(i) == u'-') {
        sign = -1;
        ++i;
    } else if (at(i) == u'+') {
        ++i;
    }
    long double mantissa = 0;
    bool hasMantissa = false, afterSeparator = false;
    std::int64_t fractionDigits = 0;
    for (;;) {
        if (const int digit = digitAt(i); digit >= 0) {
            // Multiplication and addition round separately. Joining them could change the last bit
            // for long digit strings.
            mantissa = mantissa * 10;
            mantissa = mantissa + digit;
            hasMantissa = true;
            fractionDigits += afterSeparator ? 1 : 0;
            ++i;
        } else if (!afterSeparator && at(i) == separator && i < text.size()) {
            // The separator alone counts as a mantissa, so "." is 0. A second separator ends the
            // loop and is rejected by the check for unread text.
            afterSeparator = hasMantissa = true;
            ++i;
        } else {
            break;
        }
    }
    if (!hasMantissa || std::isinf(mantissa))
        return std::nullopt;
    std::int64_t exponent = 0;
    if (at(i) == u'e' || at(i) == u'E') {
        ++i;
        int exponentSign = 1;
        if (at(i) == u'-') {
            exponentSign = -1;
            ++i;
        } else if (at(i) == u'+') {
            ++i;
        }
        // Stops once the exponent has reached 500, so 4999 is the largest that can be read. In
        // 5000 the last digit stays unread and makes the text invalid.
        while (exponent < 500 && digitAt(i) >= 0)
            exponent = exponent * 10 + digitAt(i++);
        exponent *= exponentSign;
    }
    while (at(i) == u' ')
        ++i;
    if (i != text.size())
        return std::nullopt;
    // "1.25e1" has mantissa 125, two fraction digits and exponent 1, so the scale is -1 and the
    // value 125 / 10 = 12.5.
    const std::int64_t scale = exponent - fractionDigits;
    const std::int64_t p = scale < 0 ? -scale : scale;
    long double value = mantissa;
    // 5120 would index past the last table. A positive scale is at most 4999 and cannot get there.
    if (!(scale < 0 && p >= 5120)) {
        const auto apply = [&](long double power) { value = scale < 0 ? value / power : value * power; };
        // The scale is split by table: 4999 is applied as 7, then 384, then 4608.
        apply(powerOfTen(int(p % 32)));
        if ((p / 32) % 16 != 0)
            apply(powerOfTen(int((p / 32) % 16 * 32)));
        if (p / 512 != 0)
            apply(powerOfTen(int(p / 512 * 512)));
    } else {
        value = 0;
    }
    if (std::isinf(value))
        return std::nullopt;
    // The sign comes last, so "-." gives minus zero.
    return sign < 0 ? -value : value;
}

// The value rule's arithmetic: the rounded product, or the failure's message.
inline QString scaledProduct(long double number, long double factor)
{
    const long double product = factor * number;
    if (std::isinf(product))
        return QStringLiteral("Floating point overflow");
    const long double rounded = std::rintl(product);
    // Written as a negation so that a NaN is refused as well. 2^63 itself does not fit a qint64
    // and is excluded.
    if (!(rounded >= -0x1p63L && rounded < 0x1p63L))
        return QStringLiteral("Invalid floating point operation");
    return QString::number(static_cast<qint64>(rounded)) + QStringLiteral("dp");
}

} // namespace hardware

#endif
