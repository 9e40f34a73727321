/*
 * Checks parseNumberText against results known bit by bit, and the tables of powers of ten it
 * relies on. A table of texts covers the accepted shapes, and separate tests cover overflow and
 * very small values. Where long double is the x87 format, strtold provides a second opinion: each
 * power is compared with it, and so are many random texts. bitsOf from the hardware rule turns
 * those references into Extended for the comparison.
 */
#include "conversion/NumberText.h"
#include "conversion/PowersOfTen.h"
#include "tests/HardwareNumberRule.h"

#include <gtest/gtest.h>

#include <QString>

#include <cfloat>
#include <cstdlib>
#include <random>
#include <optional>
#include <string>

namespace {

// Values by their bits: sign, biased exponent, significand.
const Extended zero;
const Extended minusZero(true, 0, 0);
// The exponent is biased by 0x3fff, and the leading 1 of the significand is stored, not implied.
// So 1 has just the top bit set.
const Extended one(false, 0x3fff, 0x8000000000000000);
const Extended half(false, 0x3ffe, 0x8000000000000000);
const Extended oneAndAHalf(false, 0x3fff, 0xc000000000000000);
const Extended twoAndAHalf(false, 0x4000, 0xa000000000000000);
const Extended five(false, 0x4001, 0xa000000000000000);
const Extended sixteen(false, 0x4003, 0x8000000000000000);
// The exponent stands for 2^6 = 64 and the significand for 0xc8 / 0x80 = 1.5625; 64 * 1.5625 =
// 100.
const Extended hundred(false, 0x4005, 0xc800000000000000);
const Extended hundredAndFifty(false, 0x4006, 0x9600000000000000);
// The nearest extended value of 10^4932, worked out with exact integers.
const Extended tenTo4932(false, 0x7ffe, 0xd72cb2a95c7ef6cd);

// The text is UTF-16 so that a no-break space and full-width digits can be given as cases.
struct NumberCase {
    const char16_t *text;
    char16_t separator;
    std::optional<Extended> expected; // nothing for an invalid text
};

void PrintTo(const NumberCase &c, std::ostream *out)
{
    *out << '"' << QString::fromUtf16(c.text).toStdString() << "\" with " << static_cast<char>(c.separator);
}

class NumberTextCases : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextCases, ParsesToTheExpectedBits)
{
    EXPECT_EQ(parseNumberText(QStringView(GetParam().text), QChar(GetParam().separator)), GetParam().expected);
}

// An exponent without digits counts as 0, so "1e" is 1. Leading zeros do no harm, as in
// 1e0000000002. 0e4999 is accepted but 0e5000 is not, although both would be 0: in the rule, as
// hardware::parse spells it out, reading stops once the exponent reaches 500, and a digit left
// over makes the text invalid.
INSTANTIATE_TEST_SUITE_P(
    Shapes, NumberTextCases,
    testing::Values(
        NumberCase{u"16", u'.', sixteen}, NumberCase{u"1.5", u'.', oneAndAHalf}, NumberCase{u"1,5", u',', oneAndAHalf},
        NumberCase{u"1.5", u',', std::nullopt}, NumberCase{u"1,5", u'.', std::nullopt}, NumberCase{u"1,000", u'.', std::nullopt},
        NumberCase{u".5", u'.', half}, NumberCase{u"5.", u'.', five}, NumberCase{u".", u'.', zero},
        NumberCase{u"-.", u'.', minusZero}, NumberCase{u"1.2.3", u'.', std::nullopt}, NumberCase{u"+5", u'.', five},
        NumberCase{u"-5", u'.', -five}, NumberCase{u"-", u'.', std::nullopt}, NumberCase{u"+-5", u'.', std::nullopt},
        NumberCase{u"- 5", u'.', std::nullopt}, NumberCase{u"", u'.', std::nullopt}, NumberCase{u"   ", u'.', std::nullopt},
        // only U+0020 counts as a space, before and after
        NumberCase{u"  16  ", u'.', sixteen}, NumberCase{u"\t16", u'.', std::nullopt}, NumberCase{u"16\n", u'.', std::nullopt},
        NumberCase{u"\u00a016", u'.', std::nullopt}, NumberCase{u"1 6", u'.', std::nullopt},
        // exponents
        NumberCase{u"1e", u'.', one}, NumberCase{u"1E+", u'.', one}, NumberCase{u"25e-1", u'.', twoAndAHalf},
        NumberCase{u"1.5E2 ", u'.', hundredAndFifty}, NumberCase{u"1e0000000002", u'.', hundred}, NumberCase{u"e5", u'.', std::nullopt},
        NumberCase{u".e5", u'.', zero}, NumberCase{u"1e2.5", u'.', std::nullopt}, NumberCase{u"1e 2", u'.', std::nullopt},
        NumberCase{u"0e4999", u'.', zero}, NumberCase{u"0e5000", u'.', std::nullopt}, NumberCase{u"1e-5000", u'.', std::nullopt},
        NumberCase{u"1e4932", u'.', tenTo4932}, NumberCase{u"1e4933", u'.', std::nullopt},
        NumberCase{u"-1e4933", u'.', std::nullopt},
        // what only looks like a number
        NumberCase{u"16dp", u'.', std::nullopt}, NumberCase{u"\uff11\uff16", u'.', std::nullopt},
        NumberCase{u"INF", u'.', std::nullopt}, NumberCase{u"NAN", u'.', std::nullopt}, NumberCase{u"0x10", u'.', std::nullopt},
        NumberCase{u"$5", u'.', std::nullopt}));

// A 1 with 4932 zeros is 10^4932, the largest power of ten the format holds, and one more zero
// overflows. The exponent e-10 would bring the value back into range, but the digits are gathered
// first, so the overflow already decides.
TEST(NumberText, OverflowWhileAccumulatingDigitsIsInvalid)
{
    const QString fits = QStringLiteral("1") + QString(4932, u'0');
    const QString overflows = fits + u'0';
    EXPECT_EQ(parseNumberText(fits, u'.'), tenTo4932);
    EXPECT_FALSE(parseNumberText(overflows, u'.').has_value());
    EXPECT_FALSE(parseNumberText(overflows + QStringLiteral("e-10"), u'.').has_value());
}

TEST(NumberText, TinyValuesComeOutSubnormal)
{
    // 1e-4940 lies below the smallest normal value, about 3.4e-4932, but above the smallest
    // subnormal one. So the biased exponent is 0 while the significand is not.
    const auto tiny = parseNumberText(u"1e-4940", u'.');
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(tiny->biasedExponent(), 0);
    EXPECT_NE(tiny->significand(), 0u);

    // A scale of -5120 or below leaves 0, even where the digits would still count.
    const QString digits = QStringLiteral("0.") + QString(130, u'0') + QStringLiteral("9e-4990");
    // The text has 131 digits after the point, so its scale is -4990 - 131 = -5121, just beyond
    // the limit.
    EXPECT_EQ(parseNumberText(digits, u'.'), zero);
}

#if LDBL_MANT_DIG == 64
// Where long double is the x87 format, strtold gives the correctly rounded
// value independently of the rule.
long double correctlyRounded(const std::string &decimal) { return std::strtold(decimal.c_str(), nullptr); }

TEST(PowersOfTen, EveryEntryIsTheNearestExtendedValue)
{
    // Entry i of a table must be 10 to the power firstExponent + i * step. In the table of 512s,
    // entry 2 is therefore 10^1536.
    const auto check = [](const auto &table, int step, int firstExponent) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            const int exponent = firstExponent + static_cast<int>(i) * step;
            EXPECT_EQ(table[i], hardware::bitsOf(correctlyRounded("1e" + std::to_string(exponent)))) << "10^" << exponent;
        }
    };
    check(powers_of_ten::units, 1, 0);
    check(powers_of_ten::thirtyTwos, 32, 32);
    check(powers_of_ten::fiveHundredTwelves, 512, 512);
}

// Up to 19 significant digits and a decimal scale of at most 27 either way the
// rule gives the correctly rounded value, which strtold computes independently.
TEST(NumberText, AgreesWithCorrectRoundingForOrdinaryTexts)
{
    // The seed is fixed, so a failing text turns up again on the next run with the same library.
    std::mt19937_64 random(20261215);
    for (int run = 0; run < 200000; ++run) {
        // Both limits keep the operands exact: 19 digits stay below 2^64, and 10^27 fits because
        // 5^27 is below 2^64. A single multiplication or division then rounds once, which is what
        // makes the result the correctly rounded one.
        const int digitCount = std::uniform_int_distribution<int>(1, 19)(random);
        std::string digits;
        for (int i = 0; i < digitCount; ++i)
            digits += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
        // May be 0 or the full count, so texts such as ".5" and "5." occur as well.
        const int separatorAt = std::uniform_int_distribution<int>(0, digitCount)(random);
        const int fractionDigits = digitCount - separatorAt;
        const int scale = std::uniform_int_distribution<int>(-27, 27)(random);
        // The parser subtracts the fraction digits from the exponent, so they are added here to
        // arrive at the chosen scale. For digits 125, a separator after the first and scale -1,
        // the exponent is 1 and the text "1.25e1".
        const int exponent = scale + fractionDigits;
        const bool negative = random() % 2 == 0;

        std::string text = negative ? "-" : "";
        text += digits.substr(0, separatorAt) + "." + digits.substr(separatorAt);
        // A zero exponent is written only about half the time, so both "1.5" and "1.5e0" are
        // tried.
        if (exponent != 0 || random() % 2 == 0) {
            text += 'e';
            text += std::to_string(exponent);
        }

        const auto parsed = parseNumberText(QString::fromLatin1(text), u'.');
        // Ends the test at the first bad text, both to guard the dereference below and to spare
        // the output up to 200000 failures.
        ASSERT_TRUE(parsed.has_value()) << text;
        ASSERT_EQ(*parsed, hardware::bitsOf(correctlyRounded(text))) << text;
    }
}

#endif

} // namespace
