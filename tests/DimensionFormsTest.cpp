/*
 * Checks how scalableDimension() sorts the text of a value: into a number and unit to scale, into
 * something to leave alone, or into a Failure. formOf() turns these three outcomes into one
 * string, so a single parameterised test can compare them. The rows are grouped into one suite per
 * outcome.
 */
#include "base/Failure.h"
#include "generation/DimensionForms.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

namespace {

struct FormCase {
    const char *value;
    // Makes sp values stay as they are: "14sp" gives "14|sp" without it and "(stays)" with it.
    bool keepSp;
    const char *expected; // "number|unit" when scaled, "(stays)", or the failure's message
};

void PrintTo(const FormCase &c, std::ostream *out) { *out << "'" << c.value << "'" << (c.keepSp ? " keep-sp" : ""); }

std::string formOf(const FormCase &c)
{
    try {
        const std::optional<ScalableDimension> dimension = scalableDimension(QString::fromUtf8(c.value), c.keepSp);
        // An empty optional is the answer for a valid value that is not to be scaled; text that is
        // no dimension at all throws instead.
        return dimension ? (dimension->number + u'|' + dimension->unit).toStdString() : "(stays)";
    } catch (const Failure &failure) {
        return failure.message().toStdString();
    }
}

class DimensionForms : public testing::TestWithParam<FormCase> {};

TEST_P(DimensionForms, AreReadTheWayAndroidReadsThem) { EXPECT_EQ(formOf(GetParam()), GetParam().expected); }

// White space around the value is dropped and dip becomes dp, but the number keeps its spelling:
// "+.5" and "5." are not tidied.
INSTANTIATE_TEST_SUITE_P(
    Scaled, DimensionForms,
    testing::Values(FormCase{"16dp", false, "16|dp"}, FormCase{"16dip", false, "16|dp"}, FormCase{"14sp", false, "14|sp"},
                    FormCase{" \t-1.5dp\n", false, "-1.5|dp"}, FormCase{"+.5dp", false, "+.5|dp"}, FormCase{"5.dip", false, "5.|dp"},
                    FormCase{"0dp", false, "0|dp"}));

// Other units, references to resources or attributes, plain numbers and percentages are all valid
// and left alone.
INSTANTIATE_TEST_SUITE_P(
    LeftAsTheyStand, DimensionForms,
    testing::Values(FormCase{"14sp", true, "(stays)"}, FormCase{"1px", false, "(stays)"}, FormCase{"2pt", false, "(stays)"},
                    FormCase{"3mm", false, "(stays)"}, FormCase{"0.5in", false, "(stays)"}, FormCase{"@dimen/margin", false, "(stays)"},
                    FormCase{"@android:dimen/app_icon_size", false, "(stays)"}, FormCase{"?attr/actionBarSize", false, "(stays)"},
                    FormCase{"1.0", false, "(stays)"}, FormCase{"-3", false, "(stays)"}, FormCase{"50%", false, "(stays)"},
                    FormCase{"21.88%p", false, "(stays)"}));

// The number takes no comma, exponent or second point and needs a digit, and the unit is lower
// case and follows directly. The last row holds a full-width digit one, which is not accepted as a
// digit. Its literal is split because the d of "dp" would otherwise be read as part of the
// hexadecimal escape.
INSTANTIATE_TEST_SUITE_P(
    NotDimensions, DimensionForms,
    testing::Values(FormCase{"16dpx", false, "'16dpx' is not a dimension"}, FormCase{"abc", false, "'abc' is not a dimension"},
                    FormCase{"1,5dp", false, "'1,5dp' is not a dimension"}, FormCase{"16 dp", false, "'16 dp' is not a dimension"},
                    FormCase{"1e3dp", false, "'1e3dp' is not a dimension"}, FormCase{"16DP", false, "'16DP' is not a dimension"},
                    FormCase{".dp", false, "'.dp' is not a dimension"}, FormCase{"-dp", false, "'-dp' is not a dimension"},
                    FormCase{"1.2.3dp", false, "'1.2.3dp' is not a dimension"}, FormCase{"\xef\xbc\x91" "dp", false, "'\xef\xbc\x91" "dp' is not a dimension"}));

} // namespace
