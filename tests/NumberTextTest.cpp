#include "NumberText.h"
#include "PowersOfTen.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

bool sameBits(Extended a, Extended b)
{
    // Only the 80 bits of the value count; the rest of the 16 bytes is padding.
    return std::memcmp(&a, &b, 10) == 0;
}

Extended correctlyRounded(const std::string &decimal) { return std::strtold(decimal.c_str(), nullptr); }

struct NumberCase {
    const char16_t *text;
    char16_t separator;
    const char *expected; // decimal text of the value, or nullptr for an invalid text
};

void PrintTo(const NumberCase &c, std::ostream *out)
{
    *out << '"' << QString::fromUtf16(c.text).toStdString() << "\" with " << static_cast<char>(c.separator);
}

class NumberTextCases : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextCases, ParsesToTheExpectedBits)
{
    const NumberCase &c = GetParam();
    const auto parsed = parseNumberText(QStringView(c.text), QChar(c.separator));
    if (c.expected == nullptr) {
        EXPECT_FALSE(parsed.has_value()) << "gave " << static_cast<double>(*parsed);
    } else {
        ASSERT_TRUE(parsed.has_value());
        EXPECT_TRUE(sameBits(*parsed, correctlyRounded(c.expected))) << static_cast<double>(*parsed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, NumberTextCases,
    testing::Values(
        NumberCase{u"16", u'.', "16"}, NumberCase{u"1.5", u'.', "1.5"}, NumberCase{u"1,5", u',', "1.5"},
        NumberCase{u"1.5", u',', nullptr}, NumberCase{u"1,5", u'.', nullptr}, NumberCase{u"1,000", u'.', nullptr},
        NumberCase{u".5", u'.', "0.5"}, NumberCase{u"5.", u'.', "5"}, NumberCase{u".", u'.', "0"},
        NumberCase{u"-.", u'.', "-0"}, NumberCase{u"1.2.3", u'.', nullptr}, NumberCase{u"+5", u'.', "5"},
        NumberCase{u"-5", u'.', "-5"}, NumberCase{u"-", u'.', nullptr}, NumberCase{u"+-5", u'.', nullptr},
        NumberCase{u"- 5", u'.', nullptr}, NumberCase{u"", u'.', nullptr}, NumberCase{u"   ", u'.', nullptr},
        // only U+0020 counts as a space, before and after
        NumberCase{u"  16  ", u'.', "16"}, NumberCase{u"\t16", u'.', nullptr}, NumberCase{u"16\n", u'.', nullptr},
        NumberCase{u"\u00a016", u'.', nullptr}, NumberCase{u"1 6", u'.', nullptr},
        // exponents
        NumberCase{u"1e", u'.', "1"}, NumberCase{u"1E+", u'.', "1"}, NumberCase{u"25e-1", u'.', "2.5"},
        NumberCase{u"1.5E2 ", u'.', "150"}, NumberCase{u"1e0000000002", u'.', "100"}, NumberCase{u"e5", u'.', nullptr},
        NumberCase{u".e5", u'.', "0"}, NumberCase{u"1e2.5", u'.', nullptr}, NumberCase{u"1e 2", u'.', nullptr},
        NumberCase{u"0e4999", u'.', "0"}, NumberCase{u"0e5000", u'.', nullptr}, NumberCase{u"1e-5000", u'.', nullptr},
        NumberCase{u"1e4932", u'.', "1e4932"}, NumberCase{u"1e4933", u'.', nullptr},
        NumberCase{u"-1e4933", u'.', nullptr},
        // what only looks like a number
        NumberCase{u"16dp", u'.', nullptr}, NumberCase{u"\uff11\uff16", u'.', nullptr},
        NumberCase{u"INF", u'.', nullptr}, NumberCase{u"NAN", u'.', nullptr}, NumberCase{u"0x10", u'.', nullptr},
        NumberCase{u"$5", u'.', nullptr}));

TEST(NumberText, OverflowWhileAccumulatingDigitsIsInvalid)
{
    const QString fits = QStringLiteral("1") + QString(4932, u'0');
    const QString overflows = fits + u'0';
    EXPECT_TRUE(sameBits(*parseNumberText(fits, u'.'), correctlyRounded("1e4932")));
    EXPECT_FALSE(parseNumberText(overflows, u'.').has_value());
    EXPECT_FALSE(parseNumberText(overflows + QStringLiteral("e-10"), u'.').has_value());
}

TEST(NumberText, TinyValuesComeOutSubnormal)
{
    const auto tiny = parseNumberText(u"1e-4940", u'.');
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(std::fpclassify(*tiny), FP_SUBNORMAL);

    // A scale of -5120 or below leaves 0, even where the digits would still count.
    const QString digits = QStringLiteral("0.") + QString(130, u'0') + QStringLiteral("9e-4990");
    EXPECT_TRUE(sameBits(*parseNumberText(digits, u'.'), 0.0L));
}

TEST(PowersOfTen, EveryEntryIsTheNearestExtendedValue)
{
    const auto check = [](const auto &table, int step, int firstExponent) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            const int exponent = firstExponent + static_cast<int>(i) * step;
            EXPECT_TRUE(sameBits(table[i], correctlyRounded("1e" + std::to_string(exponent)))) << "10^" << exponent;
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
    std::mt19937_64 random(20261215);
    for (int run = 0; run < 200000; ++run) {
        const int digitCount = std::uniform_int_distribution<int>(1, 19)(random);
        std::string digits;
        for (int i = 0; i < digitCount; ++i)
            digits += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
        const int separatorAt = std::uniform_int_distribution<int>(0, digitCount)(random);
        const int fractionDigits = digitCount - separatorAt;
        const int scale = std::uniform_int_distribution<int>(-27, 27)(random);
        const int exponent = scale + fractionDigits;
        const bool negative = random() % 2 == 0;

        std::string text = negative ? "-" : "";
        text += digits.substr(0, separatorAt) + "." + digits.substr(separatorAt);
        if (exponent != 0 || random() % 2 == 0) {
            text += 'e';
            text += std::to_string(exponent);
        }

        const auto parsed = parseNumberText(QString::fromLatin1(text), u'.');
        ASSERT_TRUE(parsed.has_value()) << text;
        ASSERT_TRUE(sameBits(*parsed, correctlyRounded(text))) << text;
    }
}

} // namespace
