/*
 * Checks scaledDecimal row by row: number times width over baseWidth, rounded once from the exact
 * quotient with ties to even. Results are compared as text, so their form counts too: no trailing
 * zeros, no plus sign, no negative zero.
 */
#include "generation/ExactScaling.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

namespace {

struct ScalingCase {
    // Text rather than a double, which could not tell 0.1250000000000000000001 from 0.125; at two
    // decimals the first gives 0.13, the second 0.12.
    const char *number;
    int width;
    // The divisor, so it is nonzero in every row.
    int baseWidth;
    // The most fraction digits a result may have, not a fixed count: 16 * 360 / 360 at 2 gives
    // "16", not "16.00".
    int decimals;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScalingCase; without it a failing row is shown as raw bytes.
void PrintTo(const ScalingCase &c, std::ostream *out)
{
    *out << c.number << " * " << c.width << " / " << c.baseWidth << " at " << c.decimals;
}

class ExactScaling : public testing::TestWithParam<ScalingCase> {};

TEST_P(ExactScaling, RoundsTheExactProductHalfToEven)
{
    const ScalingCase &c = GetParam();
    EXPECT_EQ(scaledDecimal(QString::fromLatin1(c.number), c.width, c.baseWidth, c.decimals), QString::fromLatin1(c.expected));
}

// Tests are named by a row's position, so a row inserted in the middle renumbers those after it. 3
// / 2 = 1.5 and 5 / 2 = 2.5 both give 2, which tells half-to-even from half-up.
INSTANTIATE_TEST_SUITE_P(
    Results, ExactScaling,
    testing::Values(
        ScalingCase{"16", 600, 360, 2, "26.67"}, ScalingCase{"16", 360, 360, 2, "16"}, ScalingCase{"4.5", 600, 360, 2, "7.5"},
        ScalingCase{"-8", 600, 360, 2, "-13.33"}, ScalingCase{"+8", 720, 360, 0, "16"}, ScalingCase{"016.50", 360, 360, 6, "16.5"},
        ScalingCase{".5", 720, 360, 2, "1"}, ScalingCase{"5.", 720, 360, 2, "10"},
        // ties go to the even neighbour at every number of decimals, both signs
        ScalingCase{"1", 1, 2, 0, "0"}, ScalingCase{"3", 1, 2, 0, "2"}, ScalingCase{"5", 1, 2, 0, "2"}, ScalingCase{"-5", 1, 2, 0, "-2"},
        ScalingCase{"0.125", 1, 1, 2, "0.12"}, ScalingCase{"0.135", 1, 1, 2, "0.14"}, ScalingCase{"-0.125", 1, 1, 2, "-0.12"},
        ScalingCase{"0.000015", 1, 1, 5, "0.00002"}, ScalingCase{"0.000025", 1, 1, 5, "0.00002"}, ScalingCase{"0.0000135", 1, 1, 6, "0.000014"},
        ScalingCase{"0.00000125", 1, 1, 6, "0.000001"}, ScalingCase{"2.5", 1, 1, 0, "2"}, ScalingCase{"3.5", 1, 1, 0, "4"},
        // just off a tie, which binary floating point would miss
        ScalingCase{"0.1250000000000000000001", 1, 1, 2, "0.13"}, ScalingCase{"1.005", 1, 1, 2, "1"},
        ScalingCase{"2.675", 1, 1, 2, "2.68"}, ScalingCase{"15", 21, 10, 0, "32"},
        // more fraction digits than decimals: the remainder of the division still counts
        ScalingCase{"16.875", 411, 360, 2, "19.27"}, ScalingCase{"121.461", 320, 360, 2, "107.97"},
        ScalingCase{"5.1", 320, 360, 0, "5"},
        // never -0, never an exponent, any number of digits
        ScalingCase{"-0.001", 600, 360, 2, "0"}, ScalingCase{"-0", 600, 360, 0, "0"}, ScalingCase{"0.0000001", 1, 1, 6, "0"},
        ScalingCase{"123456789012345678901234567890.5", 3, 1, 1, "370370367037037036703703703671.5"},
        ScalingCase{"99999999999999999999", 100000, 1, 0, "9999999999999999999900000"},
        ScalingCase{"1", 1, 100000, 6, "0.00001"}, ScalingCase{"1", 2, 3, 6, "0.666667"}, ScalingCase{"1", 1, 3, 0, "0"}));

} // namespace
