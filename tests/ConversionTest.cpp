/*
 * Calls the conversion directly, with the input path, the factor and the output path as texts and
 * a point as decimal separator, and checks the written file or the message of the Failure thrown.
 * A table of faulty inputs fixes which of several problems is reported. A loop over many files
 * then compares convertDimensionFile() with convertDimensionDocument(), which works in memory. The
 * remaining tests look at single outputs and at what becomes of files that already exist. Files
 * are written only inside a TestFolder, so the test data is read but not changed.
 */
#include "base/Failure.h"
#include "conversion/Conversion.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

namespace {

// The bad value stands between two good ones, so the conversion fails after one value has already
// been scaled.
constexpr char twoDimens[] = "<resources>\n    <dimen name='a'>1dp</dimen>\n    <dimen name='b'>xdp</dimen>\n"
                             "    <dimen name='c'>2dp</dimen>\n</resources>\n";

struct OrderCase {
    const char *name;
    const char *input; // content of the input file
    // In the order input path, factor, output path.
    ConversionTexts texts; // "IN" and "OUT" stand for the paths in the test's folder
    const char *expected;
};

void PrintTo(const OrderCase &c, std::ostream *out) { *out << c.name; }

// Works on its own copy of the text. It serves both the paths of a case and its expected message;
// the factor is left out and reaches the conversion as written.
QString placePaths(QString text, const TestFolder &folder)
{
    return text.replace(QStringLiteral("IN"), folder.path(QStringLiteral("in.xml")))
        .replace(QStringLiteral("OUT"), folder.path(QStringLiteral("out.xml")));
}

class FailureOrder : public testing::TestWithParam<OrderCase> {};

// The input path is looked at first, each value before the factor, and the
// output path only after the last child; a failure writes no file.
TEST_P(FailureOrder, TheFirstProblemIsReportedAndNothingIsWritten)
{
    const OrderCase &c = GetParam();
    TestFolder folder;
    folder.write(QStringLiteral("in.xml"), c.input);
    const ConversionTexts texts{placePaths(c.texts.inputFileName, folder), c.texts.transNum,
                                placePaths(c.texts.saveFileName, folder)};
    try {
        convertDimensionFile(texts, u'.');
        // Reached only when nothing was thrown.
        FAIL() << "converted";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message(), placePaths(QString::fromUtf8(c.expected), folder));
    }
    // The whole listing is compared, so a temporary file left behind would fail the case as well
    // as an output file.
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("in.xml")});
}

// Most rows hold more than one mistake, and the message tells which was met first. In "5pdp" the
// last two letters are the unit, so the number complained about is "5p". The empty <d/> passes
// without the factor being read, and the factor " 1,5 " is quoted without its blanks. In the last
// row the parser's message wins although the bad value stands earlier in the file: a file that is
// not well-formed is reported as such whatever its values are.
INSTANTIATE_TEST_SUITE_P(
    Conversion, FailureOrder,
    testing::Values(
        OrderCase{"blank input path", twoDimens, {QStringLiteral(" \t\r\n"), QStringLiteral("x"), QString()},
                  "FileName cannot be blank"},
        OrderCase{"bad value before bad factor and blank output", "<r><!-- 5 --><d>5pdp</d></r>",
                  {QStringLiteral("IN"), QStringLiteral("y"), QString()}, "'5p' is not a valid floating point value"},
        OrderCase{"bad factor at the first value", "<r><!-- 5 --><d/><d>1dp</d></r>",
                  {QStringLiteral("IN"), QStringLiteral(" 1,5 "), QString()}, "'1,5' is not a valid floating point value"},
        OrderCase{"first bad value stops all", twoDimens, {QStringLiteral("\tIN "), QStringLiteral("2"), QString()},
                  "'x' is not a valid floating point value"},
        OrderCase{"nested element", "<r><d>1dp</d><style><item>2dp</item></style></r>",
                  {QStringLiteral("IN"), QStringLiteral("2"), QStringLiteral("OUT")},
                  "Element \"style\" does not contain a single text node"},
        OrderCase{"blank output path last", "<r><d>1dp</d></r>", {QStringLiteral("IN"), QStringLiteral("2"), QStringLiteral(" ")},
                  "Cannot save to \"\": no file name was given"},
        OrderCase{"bad value before an output folder that does not exist", twoDimens,
                  {QStringLiteral("IN"), QStringLiteral("2"), QStringLiteral("OUT/none.xml")}, "'x' is not a valid floating point value"},
        OrderCase{"a file that is not XML after a bad value", "<r><d>xdp</d><d>1dp</d></r>\n<",
                  {QStringLiteral("IN"), QStringLiteral("2"), QStringLiteral("OUT")},
                  "Extra content at the end of the document\r\nLine: 2\r\n<"}));

// What the conversion of the whole document in memory gives: its bytes or its message.
std::string wholeDocumentConversion(const QString &input, const QString &factor)
{
    // Bytes and message come back as the same type, so the caller compares success and failure
    // with one EXPECT_EQ. No output path is needed, as nothing is saved.
    try {
        return convertDimensionDocument({input, factor, QString()}, u'.').toBytes().toStdString();
    } catch (const Failure &failure) {
        return failure.message().toStdString();
    }
}

// A file is converted one child of the root at a time: every file of the
// tests and of the fuzzers' corpus gives the bytes, or the message, of the
// whole document converted in memory.
TEST(Conversion, ChildByChildGivesWhatTheWholeDocumentGives)
{
    QStringList inputs;
    for (const QString &folder : {QStringLiteral(TEST_DATA_DIR), QStringLiteral(FUZZ_CORPUS_DIR "/conversion")}) {
        for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files))
            inputs << file.filePath();
    }
    // Without this, wrong folder paths would go unnoticed, as the made files below would still be
    // compared.
    ASSERT_FALSE(inputs.isEmpty());
    TestFolder folder;
    // Files where what decides comes after the first few hundred children.
    QByteArray manyChildren = "<!DOCTYPE resources [<!ENTITY e '2dp'>]>\n<resources>\n";
    for (int i = 0; i < 600; ++i)
        manyChildren += "<dimen name='d" + QByteArray::number(i) + "'>" + QByteArray::number(i) + "dp</dimen>\n";
    // In order: a good end, text directly in the root, an entity from the DOCTYPE, a bad value, a
    // bad value followed by a broken end of the file, and a broken end after good values only. The
    // last two tell whether an error behind the root is still noticed after hundreds of children.
    for (const char *end : {"</resources>", "3dp</resources>", "<dimen>&e;</dimen></resources>", "<dimen>x</dimen></resources>",
                            "<dimen>x</dimen></resources><", "</resources><"}) {
        // The size of the list grows with every file added, which makes it a distinct number for
        // each name.
        inputs << folder.write(QStringLiteral("many%1.xml").arg(inputs.size()), manyChildren + end);
    }
    const QString output = folder.path(QStringLiteral("out.xml"));
    for (const QString &input : inputs) {
        // The factor "x" is invalid, so each file is also compared in the case where the factor
        // may fail before or after something else.
        for (const QString &factor : {QStringLiteral("1.5"), QStringLiteral("x")}) {
            SCOPED_TRACE(input.toStdString() + " x " + factor.toStdString());
            std::string converted;
            try {
                convertDimensionFile({input, factor, output}, u'.');
                converted = readFile(output).toStdString();
            } catch (const Failure &failure) {
                converted = failure.message().toStdString();
            }
            EXPECT_EQ(converted, wholeDocumentConversion(input, factor));
            // Otherwise a later round could read the result of this one.
            QFile::remove(output);
        }
    }
}

// An empty factor is not a number and would fail if it were read, so the mere success of the call
// is the proof.
TEST(Conversion, ARootWithoutValuesNeverReadsTheFactor)
{
    TestFolder folder;
    const QString output = folder.path(QStringLiteral("out.xml"));
    convertDimensionFile({testData("dotnet-android-samples-contactables-values-sw600dp-dimens.xml"), QString(), output}, u'.');
    EXPECT_TRUE(readFile(output).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources>\n    <!--"));
}

TEST(Conversion, LeavesCommentsAndConvertsTheAndroidStudioTemplate)
{
    TestFolder folder;
    const QString output = folder.path(QStringLiteral("out.xml"));
    convertDimensionFile({testData("googlesamples-testing-templates-values-dimens.xml"), QStringLiteral("1.5"), output}, u'.');
    EXPECT_EQ(readFile(output).toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<resources>\n"
              "    <!-- Default screen margins, per the Android Design guidelines. -->\n"
              "    <dimen name=\"activity_horizontal_margin\">24dp</dimen>\n"
              "    <dimen name=\"activity_vertical_margin\">24dp</dimen>\n"
              "</resources>\n");
}

// The sw600dp file of the sdp library holds every value of the base file doubled.
TEST(Conversion, DoublingTheSdpFileGivesItsTabletVariant)
{
    TestFolder folder;
    const QString output = folder.path(QStringLiteral("out.xml"));
    convertDimensionFile({testData("intuit-sdp-values-positive_sdps.xml"), QStringLiteral("2"), output}, u'.');

    // Captures the name and the number of each element; the unit must be dp for it to be counted.
    const QRegularExpression dimen(QStringLiteral("<dimen name=\"(\\w+)\">([-\\d.]+)dp</dimen>"));
    const auto valuesOf = [&](const QString &text) {
        QStringList values;
        // The number is parsed and printed again so that different spellings compare equal: "2.0"
        // and "2" both give "name=2". The list keeps the order of the file, so the order is
        // compared too.
        for (const auto &match : dimen.globalMatch(text))
            values << match.captured(1) + u'=' + QString::number(match.captured(2).toDouble());
        return values;
    };
    const QStringList converted = valuesOf(QString::fromUtf8(readFile(output)));
    // Two empty lists would be equal, so the count makes sure that the expression has matched.
    EXPECT_EQ(converted.size(), 600);
    EXPECT_EQ(converted, valuesOf(QString::fromUtf8(readFile(testData("intuit-sdp-values-sw600dp-positive_sdps.xml")))));
}

TEST(Conversion, TheOutputMayReplaceTheInput)
{
    // The output path has a blank in front and still names the input file, because it is trimmed.
    // The listing at the end shows that the replacement leaves no second file behind.
    TestFolder folder;
    const QString path = folder.write(QStringLiteral("dimens.xml"), "<resources><dimen name='a'>10dp</dimen></resources>");
    convertDimensionFile({path, QStringLiteral("3"), QStringLiteral(" ") + path}, u'.');
    EXPECT_EQ(readFile(path).toStdString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<resources>\n    <dimen name=\"a\">30dp</dimen>\n</resources>\n");
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("dimens.xml")});
}

// Deliberate: an element read while empty is left empty, with a start and an end tag.
TEST(Conversion, AnEmptyElementGetsAStartAndAnEndTag)
{
    TestFolder folder;
    // The second element shows that the empty one is passed over without stopping the conversion:
    // b still goes from 1dp to 2dp.
    const QString path = folder.write(QStringLiteral("dimens.xml"), "<resources><dimen name='a'/><dimen name='b'>1dp</dimen></resources>");
    convertDimensionFile({path, QStringLiteral("2"), path}, u'.');
    EXPECT_EQ(readFile(path).toStdString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources>\n"
                                            "    <dimen name=\"a\"></dimen>\n    <dimen name=\"b\">2dp</dimen>\n</resources>\n");
}

TEST(Conversion, AFailedConversionLeavesAnExistingOutputAlone)
{
    TestFolder folder;
    // The input fails at its second value, when the first has already been scaled, so the old
    // content has to survive a conversion that had begun.
    const QString output = folder.write(QStringLiteral("out.xml"), "precious");
    EXPECT_THROW(convertDimensionFile({folder.write(QStringLiteral("in.xml"), twoDimens), QStringLiteral("2"), output}, u'.'),
                 Failure);
    EXPECT_EQ(readFile(output), "precious");
}

} // namespace
