#pragma once

// An independent model of the exact scaling, on GMP's rationals: it shares
// no code with generation/, so that the two can be compared.
#include <gmpxx.h>

#include <string>

namespace model {

// The number text (optional sign, digits with at most one ".") as a rational.
inline mpq_class rationalOf(const std::string &number)
{
    std::string digits;
    long fractionDigits = -1;
    for (const char c : number) {
        if (c == '.')
            fractionDigits = 0;
        else if (c >= '0' && c <= '9') {
            digits += c;
            if (fractionDigits >= 0)
                ++fractionDigits;
        }
    }
    mpz_class denominator;
    mpz_ui_pow_ui(denominator.get_mpz_t(), 10, fractionDigits < 0 ? 0 : fractionDigits);
    mpq_class value(mpz_class(digits, 10), denominator);
    value.canonicalize();
    return !number.empty() && number[0] == '-' ? mpq_class(-value) : value;
}

inline mpz_class powerOfTen(unsigned long exponent)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
    return power;
}

// value * 10^decimals rounded to the nearest integer, ties to the even one.
inline mpz_class roundedHalfToEven(const mpq_class &value, int decimals)
{
    const mpq_class scaled = value * powerOfTen(decimals);
    mpz_class floor;
    mpz_fdiv_q(floor.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    const int side = cmp(mpq_class(scaled - floor), mpq_class(1, 2));
    if (side > 0 || (side == 0 && mpz_odd_p(floor.get_mpz_t())))
        ++floor;
    return floor;
}

// units / 10^decimals as the shortest decimal text: no trailing zeros, no
// exponent, "0" for zero.
inline std::string decimalText(const mpz_class &units, int decimals)
{
    if (units == 0)
        return "0";
    std::string digits = mpz_class(abs(units)).get_str();
    if (digits.size() <= size_t(decimals))
        digits.insert(0, size_t(decimals) - digits.size() + 1, '0');
    std::string text = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += '.' + fraction;
    return units < 0 ? '-' + text : text;
}

inline mpq_class exactlyScaled(const std::string &number, int width, int baseWidth)
{
    return rationalOf(number) * width / baseWidth;
}

inline std::string scaledDecimal(const std::string &number, int width, int baseWidth, int decimals)
{
    return decimalText(roundedHalfToEven(exactlyScaled(number, width, baseWidth), decimals), decimals);
}

// A value written for width writtenFor at width, following the width as far
// as strength (hundredths) says, its factor held between minScale and
// maxScale (hundredths, 0 for none): v (1 + S (W/N - 1)) rounded half to even.
inline std::string scaledAsFarAs(const std::string &number, int width, int writtenFor, int strength, int minScale, int maxScale, int decimals)
{
    mpq_class factor = 1 + mpq_class(strength, 100) * (mpq_class(width, writtenFor) - 1);
    factor.canonicalize();
    if (maxScale != 0 && factor > mpq_class(maxScale, 100))
        factor = mpq_class(maxScale, 100);
    else if (minScale != 0 && factor < mpq_class(minScale, 100))
        factor = mpq_class(minScale, 100);
    factor.canonicalize();
    return decimalText(roundedHalfToEven(rationalOf(number) * factor, decimals), decimals);
}

}
