#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

// A number in the 80-bit x87 extended format, computed in software so that
// every platform gives the same bits: a sign, a 15-bit biased exponent and a
// 64-bit significand with an explicit integer bit. Every result is rounded to
// nearest, ties to even, with gradual underflow to subnormal values and
// overflow to infinity, as the x87 does with its default control word.
// It has the operations of the number and value rules, nothing more (no NaN:
// 0 times infinity never arises there).
class Extended {
public:
    static constexpr int exponentBias = 16383;
    static constexpr std::uint16_t infiniteExponent = 0x7fff;

    constexpr Extended() = default; // +0
    constexpr Extended(bool negative, std::uint16_t biasedExponent, std::uint64_t significand)
        : negative_(negative), biasedExponent_(biasedExponent), significand_(significand)
    {
    }
    // Exact: every integer below 2^64 is an extended value.
    static Extended fromInteger(std::uint64_t value);

    bool isNegative() const { return negative_; }
    std::uint16_t biasedExponent() const { return biasedExponent_; }
    std::uint64_t significand() const { return significand_; }
    bool isZero() const { return significand_ == 0 && biasedExponent_ == 0; }
    bool isInfinite() const { return biasedExponent_ == infiniteExponent; }

    Extended operator-() const { return {!negative_, biasedExponent_, significand_}; }
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    // The sum of a non-negative value and a digit (0 to 9).
    friend Extended plusDigit(Extended a, unsigned digit);

    // Rounded to the nearest integer, a tie going to the even one; nothing
    // when that lies outside the signed 64-bit range, or for infinity.
    std::optional<std::int64_t> roundedToInt64() const;

    friend bool operator==(const Extended &, const Extended &) = default;

private:
    bool negative_ = false;
    std::uint16_t biasedExponent_ = 0;
    std::uint64_t significand_ = 0;
};

// Sign, biased exponent and significand, for test messages.
inline std::ostream &operator<<(std::ostream &out, const Extended &value)
{
    return out << (value.isNegative() ? "-" : "+") << std::hex << value.biasedExponent() << ':' << value.significand() << std::dec;
}
