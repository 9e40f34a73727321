/*
 * Checks scaleDimensionValue(), which takes a value, a factor and a decimal separator as texts and
 * gives the product, rounded to a whole number, with the unit behind it. A thrown Failure is
 * turned into its message, so one parameterised test compares results and failures alike. The
 * first table covers rounding, precision and range, the second the messages and their order.
 */
#include "base/Failure.h"
#include "conversion/DimensionValue.h"

#include <gtest/gtest.h>

namespace {

struct ValueCase {
    const char16_t *value;
    const char16_t *factor;
    // Holds for the value and the factor alike: with a comma, "1,5dp" times "2,5" is 3.75 and
    // gives 4dp.
    char16_t separator;
    const char16_t *expected; // the new value, or the failure's message
};

void PrintTo(const ValueCase &c, std::ostream *out)
{
    *out << QString::fromUtf16(c.value).toStdString() << " x " << QString::fromUtf16(c.factor).toStdString();
}

class DimensionValueCases : public testing::TestWithParam<ValueCase> {};

TEST_P(DimensionValueCases, GivesTheScaledValueOrTheFailure)
{
    const ValueCase &c = GetParam();
    QString outcome;
    try {
        outcome = scaleDimensionValue(QString::fromUtf16(c.value), QString::fromUtf16(c.factor), QChar(c.separator));
    } catch (const Failure &failure) {
        outcome = failure.message();
    }
    EXPECT_EQ(outcome.toStdString(), QString::fromUtf16(c.expected).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    ExtendedArithmeticAndHalfToEven, DimensionValueCases,
    testing::Values(
        ValueCase{u"16dp", u"1.5", u'.', u"24dp"}, ValueCase{u"14sp", u"1.5", u'.', u"21dp"},
        ValueCase{u"5dp", u"0.5", u'.', u"2dp"}, ValueCase{u"7dp", u"0.5", u'.', u"4dp"},
        ValueCase{u"-5dp", u"0.5", u'.', u"-2dp"}, ValueCase{u"2.5dp", u"1", u'.', u"2dp"},
        ValueCase{u"3.5px", u"1", u'.', u"4dp"}, ValueCase{u"0.5dp", u"1", u'.', u"0dp"},
        ValueCase{u"-0.4dp", u"1", u'.', u"0dp"}, ValueCase{u"-8dp", u"1.5", u'.', u"-12dp"},
        // double arithmetic would give 32dp, 31dp and 28dp here
        ValueCase{u"15dp", u"2.1", u'.', u"31dp"}, ValueCase{u"22.5dp", u"1.4", u'.', u"32dp"},
        ValueCase{u"47.5dp", u"0.6", u'.', u"29dp"}, ValueCase{u"0.1dp", u"25", u'.', u"2dp"},
        ValueCase{u".dp", u"5", u'.', u"0dp"}, ValueCase{u"1edp", u"5", u'.', u"5dp"},
        ValueCase{u" 16 dp", u"1", u'.', u"16dp"}, ValueCase{u"1e-3000dp", u"1e-3000", u'.', u"0dp"},
        ValueCase{u"1,5dp", u"2,5", u',', u"4dp"},
        // whole 64-bit results, not their low 32 bits
        ValueCase{u"4294967296dp", u"1", u'.', u"4294967296dp"},
        ValueCase{u"-9223372036854775808dp", u"1", u'.', u"-9223372036854775808dp"}));

// The last two characters are cut off before the number is read, so "16" leaves an empty number
// and "1.5dip" leaves "1.5d". "160" leaves a valid 1, and only then is "60" refused as a unit.
// Results must fit a signed 64-bit integer: 9223372036854775808 is one too large, while its
// negative is accepted above. 1e3000 times 1e3000 already exceeds the floating point range, before
// any rounding, and so has a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Failures, DimensionValueCases,
    testing::Values(
        ValueCase{u"16", u"1", u'.', u"'' is not a valid floating point value"},
        ValueCase{u"xdp", u"1", u'.', u"'x' is not a valid floating point value"},
        ValueCase{u"1.5dip", u"1", u'.', u"'1.5d' is not a valid floating point value"},
        ValueCase{u"1.5dp", u"1", u',', u"'1.5' is not a valid floating point value"},
        ValueCase{u"160", u"2", u'.', u"'160' does not end in a two-letter unit"},
        ValueCase{u"0.5", u"1", u'.', u"'0.5' does not end in a two-letter unit"},
        ValueCase{u"60%", u"1", u'.', u"'60%' does not end in a two-letter unit"},
        ValueCase{u"16dp", u"", u'.', u"'' is not a valid floating point value"},
        ValueCase{u"16dp", u"1,5", u'.', u"'1,5' is not a valid floating point value"},
        // the value is read first, then its unit, then the factor
        ValueCase{u"xdp", u"y", u'.', u"'x' is not a valid floating point value"},
        ValueCase{u"160", u"y", u'.', u"'160' does not end in a two-letter unit"},
        ValueCase{u"1e20dp", u"1", u'.', u"Invalid floating point operation"},
        ValueCase{u"9223372036854775808dp", u"1", u'.', u"Invalid floating point operation"},
        ValueCase{u"1e3000dp", u"1e3000", u'.', u"Floating point overflow"}));

} // namespace
