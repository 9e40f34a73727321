// Literal sizes of layouts and styles made references to value-named
// dimensions: what is found and what stays, the bytes written (nothing but
// the values changes), and the errors that stop a run before it writes.
#include "base/Failure.h"
#include "extraction/Extraction.h"
#include "extraction/LiteralSizes.h"
#include "tests/CliInProcess.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

namespace {

struct NameCase {
    const char *text;
    const char *name; // nullptr: no size in dp, dip or sp
    const char *value;
};

TEST(Extraction, NamesADimensionByItsValue)
{
    const NameCase cases[] = {
        {"16dp", "dp_16", "16dp"},      {"0.5dip", "dp_0_5", "0.5dp"}, {"-8dp", "dp_minus_8", "-8dp"},
        {"14sp", "sp_14", "14sp"},      {"16.0dp", "dp_16", "16dp"},   {"+4dp", "dp_4", "4dp"},
        {"-0dp", "dp_0", "0dp"},        {"007dp", "dp_7", "7dp"},      {".5dp", "dp_0_5", "0.5dp"},
        {" 12dp ", "dp_12", "12dp"},    {"16px", nullptr, nullptr},    {"16", nullptr, nullptr},
        {"@dimen/x", nullptr, nullptr}, {"dp", nullptr, nullptr},      {"1.2.3dp", nullptr, nullptr},
        {"1e1dp", "dp_10", "10dp"},     {"2.5E-1sp", "sp_0_25", "0.25sp"}, {"16.dp", "dp_16", "16dp"},
        {"16 dp", nullptr, nullptr},    {"16DP", nullptr, nullptr},
    };
    for (const NameCase &c : cases) {
        const auto named = valueNamedDimension(QString::fromLatin1(c.text));
        if (c.name == nullptr) {
            EXPECT_FALSE(named) << c.text;
        } else {
            ASSERT_TRUE(named) << c.text;
            EXPECT_EQ(named->first.toStdString(), c.name) << c.text;
            EXPECT_EQ(named->second.toStdString(), c.value) << c.text;
        }
    }
}

struct ScanCase {
    const char *what;
    QByteArray content;
    bool valuesFile;
    QStringList found; // attribute=written
    qsizetype leftAlone;
};

void PrintTo(const ScanCase &c, std::ostream *out) { *out << c.what; }

class Scans : public testing::TestWithParam<ScanCase> {};

TEST_P(Scans, FindWhatALayoutOrAStyleWritesAsALiteral)
{
    const ScanCase &c = GetParam();
    const ScannedFile scanned = literalSizesIn(c.content, c.valuesFile, ExtractionRules{});
    QStringList found;
    for (const LiteralSize &size : scanned.sizes) {
        found << QStringLiteral("%1=%2").arg(size.attribute, size.written);
        EXPECT_EQ(c.content.mid(size.offset, size.length).trimmed(), size.written.toUtf8());
    }
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(scanned.leftAlone, c.leftAlone);
}

const QByteArray android = "xmlns:android=\"http://schemas.android.com/apk/res/android\"";

INSTANTIATE_TEST_SUITE_P(
    Extraction, Scans,
    testing::Values(
        ScanCase{"attributes, either quote", "<View " + android + " android:padding='8dp' android:layout_margin=\"16dp\"/>", false,
                 {"android:padding=8dp", "android:layout_margin=16dp"}, 0},
        ScanCase{"tools: under any prefix",
                 "<View " + android + " xmlns:t=\"http://schemas.android.com/tools\" t:layout_width=\"5dp\" android:x=\"1dp\"/>", false,
                 {"android:x=1dp"}, 0},
        ScanCase{"texts that read as sizes are texts",
                 "<View " + android + " android:text=\"16dp\" android:hint=\"16 dp\" android:helperText=\"2sp\" android:textSize=\"2sp\"/>",
                 false, {"android:textSize=2sp"}, 0},
        ScanCase{"0dp and a character reference stay",
                 "<View " + android + " android:layout_width=\"0dp\" android:y=\"16&#100;p\" android:x=\"2sp\"/>", false,
                 {"android:x=2sp"}, 2},
        ScanCase{"comments, CDATA and text are no attributes",
                 "<!-- <View android:x=\"1dp\"/> --><View " + android + "><![CDATA[ x=\"2dp\" ]]>3dp</View>", false, {}, 0},
        ScanCase{"nested elements", "<A " + android + "><B android:x=\"1dp\"><C android:y=\"2dp\"/></B><D android:z=\"3dp\"/></A>",
                 false, {"android:x=1dp", "android:y=2dp", "android:z=3dp"}, 0},
        ScanCase{"a style's items, not dimensions nor items elsewhere",
                 "<resources><dimen name=\"d\">4dp</dimen><item name=\"i\" type=\"dimen\">5dp</item>"
                 "<style name=\"S\"><item name=\"android:textSize\">\n 14sp\n</item><item name=\"a\">@dimen/d</item>"
                 "<item name=\"b\"><!-- 1dp -->2dp</item><item name=\"c\"/></style></resources>",
                 true, {"android:textSize=14sp"}, 0},
        ScanCase{"a values file's attributes are not read", "<resources><style name=\"S\" x=\"4dp\"/></resources>", true, {}, 0},
        ScanCase{"attributes without a namespace are the app's own texts",
                 "<Preference " + android + " width=\"16dp\" android:x=\"1dp\"/>", false, {"android:x=1dp"}, 0},
        ScanCase{"a ']' or '>' in the document type's entity values",
                 "<!DOCTYPE View [<!ENTITY e \"a]>b\"><!-- ] -->]>\n<View " + android + " android:x=\"1dp\"/>", false, {"android:x=1dp"}, 0}));

// Lines end in LF, CR LF or CR alone, as the parser counts them.
TEST(Extraction, CountsLinesAsTheParserDoes)
{
    for (const QByteArray &lineEnd : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")}) {
        const QByteArray content = "<View " + android + lineEnd + " android:x=\"1dp\"" + lineEnd + lineEnd + " android:y=\"2dp\"/>";
        std::vector<long> lines;
        for (const LiteralSize &size : literalSizesIn(content, false, ExtractionRules{}).sizes)
            lines.push_back(size.line);
        EXPECT_EQ(lines, std::vector<long>({2, 4})) << lineEnd.toHex().toStdString();
    }
}

// A small app as a user has it: a ConstraintLayout with CR LF line ends,
// a tools: attribute, 0dp, an entity, a drawable and a style.
class ExtractApp {
public:
    ExtractApp()
    {
        write(QStringLiteral("settings.gradle"), "");
        write(layout, layoutBytes);
        write(QStringLiteral("app/src/main/res/drawable/round.xml"),
              "<shape " + android + ">\n  <corners android:radius=\"4dp\"/>\n</shape>\n");
        write(QStringLiteral("app/src/main/res/values/styles.xml"),
              "<resources>\n  <style name=\"Body\">\n    <item name=\"android:textSize\">14sp</item>\n  </style>\n</resources>\n");
    }

    void write(const QString &name, const QByteArray &content) const
    {
        QDir().mkpath(QFileInfo(folder_.path(name)).path());
        folder_.write(name, content);
    }
    QByteArray read(const QString &name) const { return readFile(folder_.path(name)); }
    QString path(const QString &name) const { return folder_.path(name); }
    CliRun extract(const QStringList &arguments) const
    {
        return runCliInProcess(QStringList{QStringLiteral("extract")} + arguments, folder_.path(QString()));
    }

    const QString layout = QStringLiteral("app/src/main/res/layout/item.xml");
    const QByteArray layoutBytes = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                   "<!-- 38 + 6 + 18 = 14 + 48 -->\r\n"
                                   "<androidx.constraintlayout.widget.ConstraintLayout " +
                                   android +
                                   "\r\n    xmlns:tools=\"http://schemas.android.com/tools\">\r\n"
                                   "    <TextView android:layout_width=\"0dp\" android:layout_margin=\"16dp\"\r\n"
                                   "        android:textSize='14sp' tools:layout_marginTop=\"99dp\" android:text=\"Tom &amp; Jerry\" />\r\n"
                                   "</androidx.constraintlayout.widget.ConstraintLayout>\r\n";

private:
    TestFolder folder_;
};

TEST(Extraction, ReportsThenReplacesOnlyTheValues)
{
    const ExtractApp app;
    CliRun run = app.extract({});
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    EXPECT_EQ(linuxForm(run.standardOutput), QStringLiteral("app/src/main/res/drawable/round.xml:2: android:radius=\"4dp\" -> @dimen/dp_4\n"
                                                            "app/src/main/res/layout/item.xml:5: android:layout_margin=\"16dp\" -> @dimen/dp_16\n"
                                                            "app/src/main/res/layout/item.xml:6: android:textSize=\"14sp\" -> @dimen/sp_14\n"
                                                            "app/src/main/res/values/styles.xml:3: android:textSize=\"14sp\" -> @dimen/sp_14\n"
                                                            "4 literal sizes in 3 files; 1 left as it is\n"));
    EXPECT_EQ(app.read(app.layout), app.layoutBytes);

    run = app.extract({QStringLiteral("--write"), QStringLiteral("--quiet")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(run.standardOutput, QStringLiteral("4 literal sizes in 3 files replaced; 1 left as it is\n"));
    EXPECT_EQ(app.read(app.layout), QByteArray(app.layoutBytes)
                                        .replace("\"16dp\"", "\"@dimen/dp_16\"")
                                        .replace("'14sp'", "'@dimen/sp_14'"));
    EXPECT_EQ(app.read(QStringLiteral("app/src/main/res/values/styles.xml")),
              "<resources>\n  <style name=\"Body\">\n    <item name=\"android:textSize\">@dimen/sp_14</item>\n  </style>\n</resources>\n");
    EXPECT_EQ(app.read(QStringLiteral("app/src/main/res/values/dimens_extracted.xml")),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<!-- Sizes that were written as literals in layouts and styles, named by their value. -->\n"
              "<resources>\n    <dimen name=\"dp_4\">4dp</dimen>\n    <dimen name=\"dp_16\">16dp</dimen>\n"
              "    <dimen name=\"sp_14\">14sp</dimen>\n</resources>\n");

    // A literal added later goes into the same file, the rest of it as it was.
    app.write(QStringLiteral("app/src/main/res/layout/more.xml"), "<View " + android + " android:x=\"2dp\" android:y=\"16dp\"/>");
    run = app.extract({QStringLiteral("--write"), QStringLiteral("--quiet")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(app.read(QStringLiteral("app/src/main/res/values/dimens_extracted.xml")),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<!-- Sizes that were written as literals in layouts and styles, named by their value. -->\n"
              "<resources>\n    <dimen name=\"dp_4\">4dp</dimen>\n    <dimen name=\"dp_16\">16dp</dimen>\n"
              "    <dimen name=\"sp_14\">14sp</dimen>\n    <dimen name=\"dp_2\">2dp</dimen>\n</resources>\n");
    run = app.extract({QStringLiteral("--check")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardOutput, QStringLiteral("0 literal sizes in 0 files; 1 left as it is\n"));
}

// A source set's own res is not read, and the run says so.
TEST(Extraction, NamesTheSourceSetsItLeaves)
{
    const ExtractApp app;
    app.write(QStringLiteral("app/src/debug/res/layout/debug.xml"), "<View " + android + " android:x=\"2dp\"/>");
    CliRun run = app.extract({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardOutput.endsWith(QStringLiteral("\n4 literal sizes in 3 files; 1 left as it is\n")));
    EXPECT_EQ(linuxForm(run.standardError), QStringLiteral("dimenscale-cli: note: app/src/debug/res is not read: builds overlay it on "
                                                           "app/src/main/res, and its layouts and styles keep their literal sizes\n"));
    // --quiet prints errors only, so that a hook is silent when all is well.
    run = app.extract({QStringLiteral("--quiet")});
    EXPECT_EQ(run.standardError, QString());
}

TEST(Extraction, TheSettingsNameMoreThatStays)
{
    const ExtractApp app;
    app.write(QStringLiteral("dimenscale.toml"),
              "[extract]\nkeep-values = [\"4dip\"]\nkeep-attributes = [\"android:text*\"]\nname-form = \"size_{number}{unit}\"\n");
    const CliRun run = app.extract({});
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    EXPECT_EQ(linuxForm(run.standardOutput), QStringLiteral("app/src/main/res/layout/item.xml:5: android:layout_margin=\"16dp\" -> @dimen/size_16dp\n"
                                                            "1 literal size in 1 file; 4 left as they are\n"));
}

#ifndef _WIN32
// What Android's compiler makes of a res folder at the default
// configuration: every attribute of the compiled XML files and every item
// of the styles, with references to the app's dimensions resolved.
QStringList compiledValues(const QString &res, const QStringList &xmlFiles)
{
    TestFolder folder;
    const QString manifest = folder.write(QStringLiteral("AndroidManifest.xml"),
                                          "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"com.example\"/>");
    const QByteArray apk = QFile::encodeName(folder.path(QStringLiteral("app.apk")));
    const CliRun built = runProgram({"/usr/bin/aapt", "package", "-f", "-M", QFile::encodeName(manifest), "-S", QFile::encodeName(res), "-I",
                                     "/usr/share/android-framework-res/framework-res.apk", "-F", apk});
    EXPECT_EQ(built.exitCode, 0) << built.standardError.toStdString();
    // id -> (the xml tree's form of the value, the resource table's form)
    std::map<QString, std::pair<QString, QString>> dimensions;
    const QStringList table = runProgram({"/usr/bin/aapt", "dump", "--values", "resources", apk}).standardOutput.split(u'\n');
    static const QRegularExpression config(QStringLiteral("^ +config (.*):$"));
    static const QRegularExpression resource(QStringLiteral("^ +resource (0x[0-9a-f]+) [^:]+:dimen/[a-z_0-9]+: t=0x([0-9a-f]+) d=0x([0-9a-f]+)"));
    bool byDefault = false;
    for (qsizetype i = 0; i + 1 < table.size(); ++i) {
        if (const auto match = config.match(table[i]); match.hasMatch())
            byDefault = match.captured(1) == u"(default)";
        else if (const auto match = resource.match(table[i]); match.hasMatch() && byDefault)
            dimensions[match.captured(1)] = {QStringLiteral("(type 0x%1)0x%2").arg(match.captured(2).toUInt(nullptr, 16), 0, 16).arg(match.captured(3).toUInt(nullptr, 16), 0, 16),
                                             table[i + 1].trimmed()};
    }
    static const QRegularExpression reference(QStringLiteral("@(0x7f[0-9a-f]+)$|\\(reference\\) (0x7f[0-9a-f]+)$"));
    const auto resolved = [&](QString line) {
        if (const auto match = reference.match(line); match.hasMatch()) {
            const QString id = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
            if (dimensions.count(id) != 0)
                line.replace(match.capturedStart(), match.capturedLength(),
                             match.captured(1).isEmpty() ? dimensions[id].second : u'=' + dimensions[id].first);
        }
        return line.replace(QStringLiteral("=="), QStringLiteral("="));
    };
    QStringList values;
    for (const QString &file : xmlFiles) {
        for (const QString &line : runProgram({"/usr/bin/aapt", "dump", "xmltree", apk, file.toUtf8()}).standardOutput.split(u'\n')) {
            if (line.trimmed().startsWith(u"A: "))
                values << file + u' ' + resolved(line.trimmed());
        }
    }
    static const QRegularExpression styleItem(QStringLiteral("^ +#\\d+ \\(Key=0x[0-9a-f]+\\): "));
    for (const QString &line : table) {
        if (styleItem.match(line).hasMatch())
            values << resolved(line.trimmed());
    }
    return values;
}

// Android is the judge: every attribute and style item has the same value
// at the default configuration before and after.
TEST(Extraction, AndroidSeesTheSameValuesBeforeAndAfter)
{
    const ExtractApp app;
    app.write(QStringLiteral("app/src/main/res/layout/more.xml"),
              "<LinearLayout " + android + " android:padding=\"0.5dip\" android:layout_marginTop=\"-8dp\" android:minWidth=\"16.0dp\""
              " android:minHeight=\"1e1dp\"><TextView android:text=\"16dp\"/></LinearLayout>");
    const QString res = app.path(QStringLiteral("app/src/main/res"));
    const QStringList files{QStringLiteral("res/layout/item.xml"), QStringLiteral("res/layout/more.xml"), QStringLiteral("res/drawable/round.xml")};
    const QStringList before = compiledValues(res, files);
    const CliRun run = app.extract({QStringLiteral("--write"), QStringLiteral("--quiet")});
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QStringList after = compiledValues(res, files);
    EXPECT_EQ(after, before);
    EXPECT_EQ(before.size(), 11) << before.join(u'\n').toStdString();
    EXPECT_TRUE(app.read(QStringLiteral("app/src/main/res/layout/more.xml")).contains("@dimen/dp_minus_8"));
}
#endif

TEST(Extraction, BadInputStopsItBeforeAnythingIsWritten)
{
    struct Case {
        const char *file;
        QByteArray content;
        const char *error;
    };
    const Case cases[] = {
        {"app/src/main/res/values/dimens.xml", "<resources>\n<dimen name=\"dp_16\">15dp</dimen>\n</resources>\n",
         "dimenscale-cli: app/src/main/res/values/dimens.xml:2: dimen \"dp_16\" is 15dp, but "
         "app/src/main/res/layout/item.xml:5 needs it to be 16dp; nothing was written\n"},
        {"app/src/main/res/layout/spaced.xml", "<View xmlns:android=\"http://schemas.android.com/apk/res/android\"\n android:x=\"16 dp\"/>\n",
         "dimenscale-cli: app/src/main/res/layout/spaced.xml:2: android:x=\"16 dp\", which is no size Android's compiler reads; "
         "nothing was written\n"},
        {"app/src/main/res/layout/broken.xml", "<View x=\"1dp\">\n</Vew>\n",
         "dimenscale-cli: app/src/main/res/layout/broken.xml:2: Opening and ending tag mismatch: View line 1 and Vew; "
         "nothing was written\n"},
    };
    for (const Case &c : cases) {
        const ExtractApp app;
        app.write(QString::fromLatin1(c.file), c.content);
        const CliRun run = app.extract({QStringLiteral("--write")});
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_EQ(linuxForm(run.standardError).toStdString(), c.error);
        EXPECT_EQ(app.read(app.layout), app.layoutBytes) << c.file;
    }
}

// The definitions are in place before any file names them: a run that
// stops halfway leaves no reference to a dimension defined nowhere.
TEST(Extraction, DefinesBeforeItNames)
{
    const ExtractApp app;
    const CliRun run = app.extract({QStringLiteral("--write")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(linuxForm(run.standardOutput).startsWith(QStringLiteral("wrote app/src/main/res/values/dimens_extracted.xml\nwrote app/src/main/res/")))
        << run.standardOutput.toStdString();
}

// A plan holds no layout's bytes: each is made again as it is written, from
// the file as it was read. One changed meanwhile stops the write before any
// file is replaced, and the others stay as they were.
TEST(Extraction, AFileChangedSinceThePlanStopsTheWrite)
{
    const ExtractApp app;
    const QString res = app.path(QStringLiteral("app/src/main/res"));
    const ExtractionPlan plan = planExtraction({res}, app.path(QString()), ExtractionRules{});
    ASSERT_GE(plan.files.size(), 3u);
    for (const ExtractedFile &file : plan.files)
        EXPECT_TRUE(file.digest.isEmpty() != file.bytes.isEmpty()) << file.shown.toStdString();
    const QByteArray styles = app.read(QStringLiteral("app/src/main/res/values/styles.xml"));
    const QByteArray edited = QByteArray(app.layoutBytes).replace("16dp", "18dp");
    app.write(app.layout, edited);
    try {
        writeExtraction(plan, [](const ExtractedFile &) {});
        ADD_FAILURE() << "the write went through";
    } catch (const Failure &failure) {
        EXPECT_EQ(linuxForm(failure.message()), QStringLiteral("app/src/main/res/layout/item.xml changed since it was read; nothing was written; no file was replaced"));
    }
    EXPECT_EQ(app.read(app.layout), edited);
    EXPECT_EQ(app.read(QStringLiteral("app/src/main/res/values/styles.xml")), styles);
    EXPECT_FALSE(QFileInfo::exists(app.path(QStringLiteral("app/src/main/res/values/dimens_extracted.xml"))));
    EXPECT_EQ(QDir(app.path(QStringLiteral("app/src/main/res/layout"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("item.xml")});
}

QByteArray utf16(const QByteArray &utf8)
{
    const QString text = QString::fromUtf8(utf8);
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Every definition Android reads counts, whatever the encoding of its file
// and whatever marks it; one of a qualified folder only is none for the
// devices outside it, so the name is defined for all of them.
TEST(Extraction, EveryDefinitionAndroidReadsCounts)
{
    struct Case {
        const char *what;
        const char *file;
        QByteArray content;
        bool definedAgain;
    };
    const QByteArray dp16 = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<resources><dimen name=\"dp_16\">16dp</dimen></resources>\n";
    const Case cases[] = {
        {"in UTF-16", "app/src/main/res/values/sizes.xml", utf16(dp16), false},
        {"in a file with the generated mark outside the smallest-width folders", "app/src/main/res/values/sizes.xml",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- Generated by dimenscale-cli generate from x for smallest width 600dp "
         "(base width 360dp, 2 decimals, sp scaled). File digest 0000000000000000. Do not edit: it is replaced when it is generated again. -->\n"
         "<resources><dimen name=\"dp_16\">16dp</dimen></resources>\n",
         false},
        {"in a landscape folder only", "app/src/main/res/values-land/sizes.xml", "<resources><dimen name=\"dp_16\">16dp</dimen></resources>\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ExtractApp app;
        app.write(QString::fromLatin1(c.file), c.content);
        const CliRun run = app.extract({QStringLiteral("--write"), QStringLiteral("--quiet")});
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        EXPECT_EQ(app.read(QStringLiteral("app/src/main/res/values/dimens_extracted.xml")).contains("\"dp_16\""), c.definedAgain);
#ifndef _WIN32
        TestFolder out;
        const QString manifest = out.write(QStringLiteral("AndroidManifest.xml"),
                                           "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"com.example\"/>");
        const CliRun built = runProgram({"/usr/bin/aapt", "package", "-f", "-M", QFile::encodeName(manifest), "-S",
                                         QFile::encodeName(app.path(QStringLiteral("app/src/main/res"))), "-I",
                                         "/usr/share/android-framework-res/framework-res.apk", "-F", QFile::encodeName(out.path(QStringLiteral("app.apk")))});
        EXPECT_EQ(built.exitCode, 0) << built.standardError.toStdString();
#endif
    }
}

// New definitions go inside the root element as the parser sees it,
// whatever comments stand after it, and an empty root is opened.
TEST(Extraction, AddsInsideTheRootElement)
{
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"<resources>\n    <dimen name=\"dp_2\">2dp</dimen>\n</resources>\n<!-- was: </resources> -->\n",
         "<resources>\n    <dimen name=\"dp_2\">2dp</dimen>\n    <dimen name=\"dp_4\">4dp</dimen>\n    <dimen name=\"dp_16\">16dp</dimen>\n"
         "    <dimen name=\"sp_14\">14sp</dimen>\n</resources>\n<!-- was: </resources> -->\n"},
        {"<?xml version=\"1.0\"?>\n<resources/>\n",
         "<?xml version=\"1.0\"?>\n<resources>\n    <dimen name=\"dp_4\">4dp</dimen>\n    <dimen name=\"dp_16\">16dp</dimen>\n"
         "    <dimen name=\"sp_14\">14sp</dimen>\n</resources>\n"},
    };
    for (const auto &[before, after] : cases) {
        const ExtractApp app;
        app.write(QStringLiteral("app/src/main/res/values/dimens_extracted.xml"), before);
        const CliRun run = app.extract({QStringLiteral("--write"), QStringLiteral("--quiet")});
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        EXPECT_EQ(app.read(QStringLiteral("app/src/main/res/values/dimens_extracted.xml")).toStdString(), after.toStdString());
    }
}

// A size in a folder for screens of a size is the designer's value for
// them: it stays, and the run says so, so that generate never scales it
// again from the phone's width.
TEST(Extraction, SizesForScreensOfASizeStayAsWritten)
{
    const ExtractApp app;
    const std::pair<const char *, QByteArray> adapted[] = {
        {"app/src/main/res/layout-sw640dp/timeline.xml", "<View " + android + " android:layout_width=\"640dp\"/>"},
        {"app/src/main/res/layout-w600dp-land/item.xml", "<View " + android + " android:layout_margin=\"24dp\"/>"},
        {"app/src/main/res/values-large/styles.xml", "<resources><style name=\"Drawer\"><item name=\"android:width\">320dp</item></style></resources>"},
    };
    for (const auto &[file, content] : adapted)
        app.write(QString::fromLatin1(file), content);
    const CliRun run = app.extract({QStringLiteral("--write")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardOutput.endsWith(QStringLiteral("\n4 literal sizes in 3 files replaced; 4 left as they are\n")));
    EXPECT_EQ(linuxForm(run.standardError).toStdString(),
              "dimenscale-cli: note: app/src/main/res/layout-sw640dp: 1 literal size left as written: its files are for screens of sw640dp, "
              "and a size there is the designer's own for them, not one to scale from the base width\n"
              "dimenscale-cli: note: app/src/main/res/layout-w600dp-land: 1 literal size left as written: its files are for screens of w600dp, "
              "and a size there is the designer's own for them, not one to scale from the base width\n"
              "dimenscale-cli: note: app/src/main/res/values-large: 1 literal size left as written: its files are for screens of large, "
              "and a size there is the designer's own for them, not one to scale from the base width\n");
    for (const auto &[file, content] : adapted)
        EXPECT_EQ(app.read(QString::fromLatin1(file)), content) << file;
}

// A drawable is drawn at its own size: a 24dp icon's width and height, and a
// shape's <size>, stay unless the settings ask for them; a stroke's width
// and a corner's radius are sizes of the layout as any other.
TEST(Extraction, DrawablesKeepTheirIntrinsicSizes)
{
    const ExtractApp app;
    const QString icon = QStringLiteral("app/src/main/res/drawable/ic_add.xml");
    const QString dot = QStringLiteral("app/src/main/res/drawable-night/dot.xml");
    const QByteArray iconBytes = "<vector " + android + " android:width=\"24dp\" android:height=\"24dp\" android:viewportWidth=\"24\""
                                 " android:viewportHeight=\"24\">\n  <path android:pathData=\"M0,0h24v24z\"/>\n</vector>\n";
    const QByteArray dotBytes = "<shape " + android + ">\n  <size android:width=\"8dp\" android:height=\"8dp\"/>\n"
                                "  <stroke android:width=\"2dp\"/>\n</shape>\n";
    app.write(icon, iconBytes);
    app.write(dot, dotBytes);
    const struct {
        const char *settings;
        const char *note;
        bool iconChanges;
    } cases[] = {
        {"", "dimenscale-cli: note: app/src/main/res: 4 intrinsic sizes of drawables (android:width and android:height of a <vector> or a "
             "shape's <size>) left as written: a drawable is drawn at its own size, not one to scale (drawable-sizes = true in [extract] of "
             "dimenscale.toml extracts them)\n",
         false},
        {"[extract]\ndrawable-sizes = true\n", "", true},
    };
    for (const auto &c : cases) {
        app.write(QStringLiteral("dimenscale.toml"), c.settings);
        const CliRun run = app.extract({});
        EXPECT_EQ(run.exitCode, 1) << c.settings;
        EXPECT_EQ(linuxForm(run.standardError).contains(QStringLiteral("intrinsic")), *c.note != 0) << run.standardError.toStdString();
        EXPECT_TRUE(linuxForm(run.standardError).contains(QString::fromLatin1(c.note))) << run.standardError.toStdString();
        EXPECT_TRUE(run.standardOutput.contains(QStringLiteral("android:width=\"24dp\""))  == c.iconChanges) << run.standardOutput.toStdString();
        EXPECT_TRUE(run.standardOutput.contains(QStringLiteral("dot.xml:3: android:width=\"2dp\""))) << run.standardOutput.toStdString();
    }
    const CliRun run = app.extract({QStringLiteral("--write"), QStringLiteral("--quiet")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(app.read(icon).contains("android:width=\"@dimen/dp_24\""));
}

#ifndef _WIN32
// A layout that is a link to a file outside the res folder is not
// rewritten there: the run stops, naming where it leads.
TEST(Extraction, NeverWritesOutsideTheResFolder)
{
    const ExtractApp app;
    const QString outside = app.path(QStringLiteral("elsewhere/item.xml"));
    app.write(QStringLiteral("elsewhere/item.xml"), "<View " + android + " android:x=\"2dp\"/>");
    ASSERT_TRUE(QFile::link(outside, app.path(QStringLiteral("app/src/main/res/layout/linked.xml"))));
    const CliRun run = app.extract({QStringLiteral("--write")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardError.toStdString(), "dimenscale-cli: app/src/main/res/layout/linked.xml leads to " + QFileInfo(outside).canonicalFilePath().toStdString() +
                                                   ", outside the res folder: it is not changed there; nothing was written\n");
    EXPECT_EQ(app.read(QStringLiteral("elsewhere/item.xml")), "<View " + android + " android:x=\"2dp\"/>");
    EXPECT_EQ(app.read(app.layout), app.layoutBytes);
}
#endif

} // namespace
