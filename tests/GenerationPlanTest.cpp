// What a plan decides, in-process: values beyond Android's range, files no
// run makes any more, and the bases read beside a file given.
#include "base/Failure.h"
#include "generation/GeneratedMarker.h"
#include "generation/Generation.h"
#include "generation/ResourceTree.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Keeps a res tree in a temporary test folder, so that tests name files as they stand below res,
// such as values/dimens.xml. Its methods are const because they change the disk and not the
// object, which lets every test hold a const Res.
class Res {
public:
    QString write(const QString &name, const QByteArray &entries) const
    {
        // The qualifier folder has to be there before the file. mkpath also succeeds on a folder
        // that exists, so several files can go into one.
        QDir().mkpath(QFileInfo(folder_.path(QStringLiteral("res/") + name)).path());
        return folder_.write(QStringLiteral("res/") + name, "<resources>\n" + entries + "\n</resources>\n");
    }
    // Without a name this is the res folder itself, the root that most tests hand to
    // planGeneration.
    QString path(const QString &name = {}) const { return folder_.path(QStringLiteral("res/") + name); }

private:
    TestFolder folder_;
};

// Sets the widths alone. Everything else keeps its default, including the base width of 360dp that
// the expected numbers are worked out with.
GenerationSettings widths(QList<int> list)
{
    GenerationSettings settings;
    settings.widths = std::move(list);
    return settings;
}

// One dimension value planned at one width. The failure text holds only what follows the file's
// path, as the path is known only once the test has its folder.
struct RangeCase {
    const char *value;
    int width;
    const char *failure; // nullptr: planned
};

// GoogleTest finds this by its name and the namespace of its argument, so it must stay beside
// RangeCase to be used in test output.
void PrintTo(const RangeCase &c, std::ostream *out) { *out << c.value << " at " << c.width; }

class AndroidsRange : public testing::TestWithParam<RangeCase> {};

// Android keeps a dimension in 24 bits and wraps a larger one silently.
TEST_P(AndroidsRange, BoundsEveryScaledValue)
{
    const Res res;
    res.write(QStringLiteral("values/dimens.xml"), QByteArray("<dimen name='big'>") + GetParam().value + "</dimen>");
    try {
        // Planning alone has to find the problem: nothing is written in this test, and the plan
        // itself is dropped.
        planGeneration({res.path()}, widths({GetParam().width}));
        EXPECT_EQ(GetParam().failure, nullptr);
    } catch (const Failure &failure) {
        // This must stop the test when no failure was expected, since the next line appends the
        // text to a std::string, which must not be given a null pointer.
        ASSERT_NE(GetParam().failure, nullptr) << failure.message().toStdString();
        EXPECT_EQ(failure.message().toStdString(), res.path(QStringLiteral("values/dimens.xml")).toStdString() + GetParam().failure);
    }
}

// The bound is 2^23 = 8388608 and is itself excluded. At 360dp the factor is 1, so the first three
// values are judged as they stand. -4194304 at 720dp doubles to exactly -8388608 and fails.
// 9000000 at 320dp becomes 8000000 and is planned: the scaled value is what counts, not the one in
// the source.
INSTANTIATE_TEST_SUITE_P(
    Generation, AndroidsRange,
    testing::Values(RangeCase{"8388607.99dp", 360, nullptr}, RangeCase{"-8388607.99sp", 360, nullptr},
                    RangeCase{"8388608dp", 360, ":2: dimen \"big\": '8388608dp' gives 8388608 at smallest width 360dp, beyond the "
                                                "range of an Android dimension (-8388608 to 8388608, both excluded)"},
                    RangeCase{"-4194304dip", 720, ":2: dimen \"big\": '-4194304dip' gives -8388608 at smallest width 720dp, beyond "
                                                  "the range of an Android dimension (-8388608 to 8388608, both excluded)"},
                    RangeCase{"9000000dp", 320, nullptr}));

// The names of the files a generated one is made from may hold anything a
// file name can: none is ever read as part of the marker's own text, which
// still gives the options and the digest, and an edit still shows.
TEST(GenerationPlan, TheMarkerNamesItsSourcesWhateverTheyHold)
{
    const QStringList names = {QStringLiteral("values/a\nb.xml"), QStringLiteral("values/%1.xml"), QStringLiteral("values/%0A.xml"),
                               QStringLiteral("values/x--y.xml"), QStringLiteral("values/it's \"q\".xml"),
                               QStringLiteral("values/ File digest 0123456789abcdef. for smallest width 1dp (x).xml")};
    const ScalingSettings settings;
    const QByteArray made = withFileDigest("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--" + generatedComment(names, 600, settings).toUtf8() +
                                           "-->\n<resources>\n    <dimen name=\"margin\">26.67dp</dimen>\n</resources>\n");
    const std::optional<GeneratedMarker> marker = generatedMarkerOf(made);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->options, QStringLiteral("base width 360dp, 2 decimals, sp scaled"));
    EXPECT_EQ(marker->digestKind, DigestKind::wholeFile);
    EXPECT_EQ(marker->digest.size(), 16);
    EXPECT_EQ(marker->digest, fileDigestOf(*marker, made));
    EXPECT_TRUE(made.contains(" from values/a%0Ab.xml, values/%251.xml, values/%250A.xml, values/x-%2Dy.xml, values/it's \"q\".xml, "))
        << made.toStdString();
    EXPECT_FALSE(editedSinceGenerated(made, {}));
    EXPECT_FALSE(editedSinceGenerated(QByteArray(made).replace("\n", "\r\n"), {}));
    EXPECT_TRUE(editedSinceGenerated(QByteArray(made).replace("26.67dp", "27dp"), {}));
    EXPECT_TRUE(editedSinceGenerated(QByteArray(made).replace("a%0Ab.xml", "c.xml"), {}));
}

// A generated file is the run's where its sources put it, or, where they
// cannot say (an overlay's value that hides one below in a folder of other
// qualifiers), where its marker names; anywhere else it is a person's copy.
TEST(GenerationPlan, AGeneratedFileIsTheRunsWhereItWasMadeAlone)
{
    struct Case {
        const char *sources;
        int width;
        const char *place;
        const char *at;
        bool isTheRuns;
    };
    const Case cases[] = {
        {"values/dimens.xml", 600, "", "values-sw600dp/dimens.xml", true},
        {"values/dimens.xml", 600, "", "values-sw600dp-v13/dimens.xml", true},
        {"values/dimens.xml", 600, "", "values-sw600dp/dimens_generated.xml", true},
        {"values-land/dimens.xml", 600, "", "values-sw600dp-land/dimens.xml", true},
        {"values/dimens.xml, values-sw600dp/dimens.xml", 720, "", "values-sw720dp/dimens.xml", true},
        {"values/dimens.xml", 600, "", "values-sw600dp-land/dimens.xml", false},
        {"values/dimens.xml", 600, "", "values-sw720dp/dimens.xml", false},
        {"values/dimens.xml", 600, "", "values-sw600dp/tablet.xml", false},
        {"values-land/dimens.xml", 600, "", "values-sw600dp/dimens.xml", false},
        {"values/dimens.xml", 720, "values-sw720dp-land/dimens.xml", "values-sw720dp-land/dimens.xml", true},
        {"values/dimens.xml", 720, "values-sw720dp-land/dimens.xml", "values-sw720dp/dimens.xml", false},
        {"values/my file.xml", 720, "values-sw720dp-land/my file.xml", "values-sw720dp-land/my file.xml", true},
    };
    for (const Case &c : cases) {
        const QStringList sources = QString::fromUtf8(c.sources).split(QStringLiteral(", "));
        const QString at = QString::fromUtf8(c.at);
        const QByteArray made = withFileDigest("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--" +
                                               generatedComment(sources, c.width, ScalingSettings(), QString::fromUtf8(c.place)).toUtf8() +
                                               "-->\n<resources/>\n");
        const std::optional<GeneratedMarker> marker = generatedMarkerOf(made);
        ASSERT_TRUE(marker) << made.toStdString();
        EXPECT_EQ(marker->sources, sources) << made.toStdString();
        EXPECT_EQ(marker->width, c.width);
        EXPECT_EQ(marker->place, QString::fromUtf8(c.place)) << made.toStdString();
        EXPECT_EQ(isWhereItWasMade(*marker, at.section(u'/', 0, 0), at.section(u'/', 1)), c.isTheRuns) << c.sources << " at " << c.at;
        EXPECT_FALSE(editedSinceGenerated(made, {}));
    }
}

TEST(GenerationPlan, RemovesTheUntouchedFilesOfABaseThatIsGone)
{
    const Res res;
    res.write(QStringLiteral("values/dimens.xml"), "<dimen name='a'>16dp</dimen>");
    const QString wide = res.write(QStringLiteral("values-w820dp/dimens.xml"), "<dimen name='a'>32dp</dimen>");
    // This puts the files of both bases on disk. The later plan has something stale to find only
    // because of this run.
    writeGeneration(planGeneration({res.path()}, widths({600})), [](const GeneratedFile &, bool) {});
    ASSERT_TRUE(QFileInfo::exists(res.path(QStringLiteral("values-sw600dp-w820dp/dimens.xml"))));

    QFile::remove(wide);
    // With the w820dp base deleted, its generated file has no source left. The file made from
    // values is still wanted, and is unchanged because neither its source nor the settings differ.
    const GenerationPlan plan = planGeneration({res.path()}, widths({600}));
    ASSERT_EQ(plan.stale.size(), 1u);
    EXPECT_EQ(plan.stale[0].path, res.path(QStringLiteral("values-sw600dp-w820dp/dimens.xml")));
    EXPECT_TRUE(plan.stale[0].removed);
    ASSERT_EQ(plan.files.size(), 1u);
    EXPECT_EQ(plan.files[0].state, GeneratedFile::State::unchanged);
    QStringList removed;
    // The second callback is told of the stale files as they are dealt with. Planning only lists
    // them; the removal belongs to writeGeneration.
    writeGeneration(plan, [](const GeneratedFile &, bool) {}, [&](const StaleFile &file) { removed << file.path; });
    EXPECT_EQ(removed, QStringList{plan.stale[0].path});
    // The folder held nothing else, and goes with it.
    EXPECT_FALSE(QFileInfo::exists(res.path(QStringLiteral("values-sw600dp-w820dp"))));
}

// A file given stands for its whole res folder: a qualified base left out
// would be hidden by the files of the one given.
// The value each device gets at each width, where it comes from, and
// whether the files there now hold it.
TEST(GenerationPlan, PreviewsEveryValueAtEveryWidth)
{
    const Res res;
    res.write(QStringLiteral("values/dimens.xml"),
              "<dimen name='margin'>16dp</dimen><dimen name='line'>1px</dimen><dimen name='divider'>2dp</dimen>");
    res.write(QStringLiteral("values-land/dimens.xml"), "<dimen name='margin'>24dp</dimen>");
    res.write(QStringLiteral("values-sw600dp/dimens.xml"), "<dimen name='margin'>30dp</dimen>");
    // The widths are out of order on purpose: the preview must give them ascending, and its cells
    // follow that order.
    GenerationSettings settings = widths({720, 360, 600});
    settings.exclude = QStringList{QStringLiteral("divider")};
    // The files are written with the default decimals and then previewed with one decimal, so the
    // changes flags compare new results with files made under another setting.
    writeGeneration(planGeneration({res.path()}, settings), [](const GeneratedFile &, bool) {});
    settings.scaling.decimals = 1;

    GenerationPreview preview;
    planGeneration({res.path()}, settings, &preview);
    EXPECT_EQ(preview.widths, QList<int>({360, 600, 720}));
    EXPECT_EQ(preview.bases, QStringList{res.path(QStringLiteral("values/dimens.xml"))});
    EXPECT_EQ(preview.overrides, QStringList{res.path(QStringLiteral("values-land/dimens.xml"))});
    EXPECT_EQ(preview.tiers, QStringList{res.path(QStringLiteral("values-sw600dp/dimens.xml"))});
    struct Expected {
        const char *folder;
        const char *name;
        std::vector<std::pair<const char *, ValueOrigin>> cells;
    };
    // At 360dp the factor is 1 and margin stays 16dp. From 600dp on the handwritten sw600dp value
    // takes over and is scaled from its own width: 30 * 720 / 600 = 36. Pixels are left alone and
    // excluded names keep their value, yet both still get a row.
    const std::vector<Expected> expected{
        {"values", "margin", {{"16dp", ValueOrigin::scaled}, {"30dp", ValueOrigin::fromTier}, {"36dp", ValueOrigin::fromTier}}},
        // A tier beats an orientation in Android's order.
        {"values-land", "margin", {{"24dp", ValueOrigin::fromOverride}, {"30dp", ValueOrigin::fromTier}, {"36dp", ValueOrigin::fromTier}}},
        {"values", "line", {{"1px", ValueOrigin::leftAlone}, {"1px", ValueOrigin::leftAlone}, {"1px", ValueOrigin::leftAlone}}},
        {"values", "divider", {{"2dp", ValueOrigin::excluded}, {"2dp", ValueOrigin::excluded}, {"2dp", ValueOrigin::excluded}}},
    };
    // The loop indexes the preview by the expected rows, so a different count has to stop the test
    // first.
    ASSERT_EQ(preview.rows.size(), expected.size());
    for (size_t row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(preview.rows[row].folder, QString::fromLatin1(expected[row].folder));
        EXPECT_EQ(preview.rows[row].name, QString::fromLatin1(expected[row].name));
        for (size_t column = 0; column < 3; ++column) {
            const PreviewCell &cell = preview.rows[row].cells[column];
            EXPECT_EQ(cell.value, QString::fromLatin1(expected[row].cells[column].first)) << row << ',' << column;
            EXPECT_EQ(cell.origin, expected[row].cells[column].second) << row << ',' << column;
        }
    }
    EXPECT_EQ(preview.rows[0].cells[1].file, res.path(QStringLiteral("values-sw600dp/dimens.xml")));
    EXPECT_EQ(preview.rows[0].cells[1].line, 2);
    // Every value is whole, so one decimal less changes none of them.
    for (const PreviewRow &row : preview.rows)
        for (const PreviewCell &cell : row.cells)
            EXPECT_FALSE(cell.changes) << row.name.toStdString();

    // With a base of 320dp, margin at 360dp becomes 16 * 360 / 320 = 18dp and differs from the
    // files. The cell at 600dp comes from the tier, which does not depend on the base width.
    settings.scaling.baseWidth = 320;
    // The same preview object is passed again. Its first row must be the new one, so a call has to
    // replace the rows and not append to them.
    planGeneration({res.path()}, settings, &preview);
    EXPECT_EQ(preview.rows[0].cells[0].value, QStringLiteral("18dp"));
    EXPECT_TRUE(preview.rows[0].cells[0].changes);
    EXPECT_FALSE(preview.rows[0].cells[1].changes);
}

// Each cell says what a device of its width gets now, from the files as they
// are (the generated ones too), and whether the app's limit made the value.
TEST(GenerationPlan, PreviewsWhatADeviceGetsNowAndWhatIsCapped)
{
    const Res res;
    res.write(QStringLiteral("values/dimens.xml"), "<dimen name='margin'>16dp</dimen><dimen name='line'>1px</dimen>");
    res.write(QStringLiteral("values-land/dimens.xml"), "<dimen name='margin'>24dp</dimen>");
    GenerationSettings settings = widths({360, 533, 720});
    settings.scaling.maxScale = 150;
    const auto cellsOf = [&](const char *folder, const char *name) {
        GenerationPreview preview;
        planGeneration({res.path()}, settings, &preview);
        for (const PreviewRow &row : preview.rows) {
            if (row.folder == QLatin1String(folder) && row.name == QLatin1String(name))
                return row.cells;
        }
        ADD_FAILURE() << folder << " " << name;
        return std::vector<PreviewCell>();
    };
    // Nothing generated yet: a landscape device of 533dp gets values-land's 24dp now.
    std::vector<PreviewCell> land = cellsOf("values-land", "margin");
    ASSERT_EQ(land.size(), 3u);
    const struct {
        const char *value;
        const char *now;
        bool capped;
    } before[] = {{"24dp", "24dp", false}, {"35.53dp", "24dp", false}, {"36dp", "24dp", true}};
    for (size_t column = 0; column < 3; ++column) {
        EXPECT_EQ(land[column].value, QString::fromLatin1(before[column].value)) << column;
        EXPECT_EQ(land[column].now, QString::fromLatin1(before[column].now)) << column;
        EXPECT_EQ(land[column].capped, before[column].capped) << column;
    }
    // Generated, every device gets its value already; with a lower limit,
    // a device of 720dp gets the 36dp generated now, and 28.8dp after.
    writeGeneration(planGeneration({res.path()}, settings), [](const GeneratedFile &, bool) {});
    for (const PreviewCell &cell : cellsOf("values-land", "margin"))
        EXPECT_EQ(cell.now, cell.value);
    settings.scaling.maxScale = 120;
    land = cellsOf("values-land", "margin");
    EXPECT_EQ(land[2].value, QStringLiteral("28.8dp"));
    EXPECT_EQ(land[2].now, QStringLiteral("36dp"));
    EXPECT_EQ(cellsOf("values", "line")[2].now, QStringLiteral("1px"));

    // A name excluded since it was generated: a device gets the generated
    // value now, and the written one after the run takes it out.
    settings.scaling.maxScale = 150;
    settings.exclude = {QStringLiteral("margin")};
    for (const char *folder : {"values", "values-land"}) {
        const std::vector<PreviewCell> cells = cellsOf(folder, "margin");
        ASSERT_EQ(cells.size(), 3u);
        EXPECT_NE(cells[2].now, cells[2].value) << folder;
        EXPECT_TRUE(cells[2].changes) << folder;
    }

    // The floor holds a value up, and says so apart from the cap.
    settings = widths({320, 720});
    settings.scaling.minScale = 100;
    settings.scaling.maxScale = 150;
    const std::vector<PreviewCell> margin = cellsOf("values", "margin");
    ASSERT_EQ(margin.size(), 2u);
    EXPECT_EQ(margin[0].value, QStringLiteral("16dp"));
    EXPECT_TRUE(margin[0].floored);
    EXPECT_FALSE(margin[0].capped);
    EXPECT_EQ(margin[0].proportional, QStringLiteral("14.22dp"));
    EXPECT_EQ(margin[1].value, QStringLiteral("24dp"));
    EXPECT_TRUE(margin[1].capped);
    EXPECT_FALSE(margin[1].floored);
}

TEST(GenerationPlan, AFileGivenReadsTheBasesBesideIt)
{
    const Res res;
    const QString base = res.write(QStringLiteral("values/dimens.xml"), "<dimen name='a'>16dp</dimen>");
    res.write(QStringLiteral("values-land/dimens.xml"), "<dimen name='a'>20dp</dimen>");
    res.write(QStringLiteral("values-land/other.xml"), "<dimen name='b'>1px</dimen>");
    // Only the file in values is given. The file of the same name in values-land is read along
    // with it and reported in alsoRead, while other.xml is neither listed there nor given a
    // target.
    const GenerationPlan plan = planGeneration({base}, widths({600}));
    EXPECT_EQ(plan.alsoRead, QStringList{res.path(QStringLiteral("values-land/dimens.xml"))});
    ASSERT_EQ(plan.files.size(), 2u);
    // The order agrees with that of the paths as plain text, where a hyphen sorts before a slash,
    // so the land file comes first.
    EXPECT_EQ(plan.files[0].path, res.path(QStringLiteral("values-sw600dp-land/dimens.xml")));
    EXPECT_EQ(plan.files[1].path, res.path(QStringLiteral("values-sw600dp/dimens.xml")));
}

// The preview's rows keep one order whatever the widths: by where a name
// first stands, then its sets in Android's order of qualifiers.
TEST(GenerationPlan, PreviewRowsKeepOneOrder)
{
    const Res res;
    res.write(QStringLiteral("values/dimens.xml"), "<dimen name='margin'>16dp</dimen><dimen name='gap'>8dp</dimen>");
    // The folders are written in an order that differs from the expected one, so creation order
    // cannot make the test pass by chance.
    for (const char *folder : {"values-port", "values-land-night", "values-land", "values-night"})
        res.write(QString::fromLatin1(folder) + QStringLiteral("/dimens.xml"), "<dimen name='margin'>20dp</dimen>");
    // A row for each set that defines the name.
    const QStringList expected{QStringLiteral("margin values"),          QStringLiteral("margin values-night"),
                               QStringLiteral("margin values-land"),     QStringLiteral("margin values-land-night"),
                               QStringLiteral("margin values-port"),     QStringLiteral("gap values")};
    // One width, several in disorder, and a pair without the base width: the rows must not depend
    // on any of it.
    for (const QList<int> &list : {QList<int>{600}, QList<int>{360, 600, 720}, QList<int>{720, 411}}) {
        GenerationPreview preview;
        planGeneration({res.path()}, widths(list), &preview);
        QStringList rows;
        for (const PreviewRow &row : preview.rows)
            rows << row.name + u' ' + row.folder;
        EXPECT_EQ(rows, expected);
    }
}

// Files are read, and targets made, on several threads: whichever comes
// first, a failure is the one of the first file in order.
TEST(GenerationPlan, ATreeReadSideBySideFailsAtItsFirstProblemInOrder)
{
    const Res res;
    res.write(QStringLiteral("values/dimens.xml"), "<dimen name='margin'>16dp</dimen>");
    // Pads the number to three digits, so 7 gives values-mcc007 and sorting the names as text
    // gives the order of the numbers.
    const auto folder = [](int mcc) { return QStringLiteral("values-mcc%1").arg(mcc, 3, 10, QLatin1Char('0')); };
    for (int mcc = 1; mcc <= 60; ++mcc)
        res.write(folder(mcc) + QStringLiteral("/dimens.xml"), "<dimen name='margin'>" + QByteArray::number(mcc) + "dp</dimen>");
    GenerationSettings settings = widths({360, 600});
    // Returns a plain word when planning succeeds, which then fails the prefix checks below with a
    // readable text. The settings are captured by reference, so the change to overwrite further
    // down takes effect here.
    const auto failureOfPlan = [&] {
        try {
            planGeneration({res.path()}, settings);
        } catch (const Failure &failure) {
            return failure.message();
        }
        return QStringLiteral("planned");
    };

    for (const int mcc : {10, 50})
        res.write(folder(mcc) + QStringLiteral("/dimens.xml"), "<dimen name='margin'>1dp</dimen");
    // Thread timing differs from run to run, hence ten tries. The text after << is evaluated only
    // on a failed check, so it comes from one more planning run.
    for (int run = 0; run < 10; ++run)
        EXPECT_TRUE(failureOfPlan().startsWith(res.path(folder(10) + QStringLiteral("/dimens.xml:3:")))) << failureOfPlan().toStdString();

    // Both files are made well-formed again, since a read failure would otherwise hide the
    // failures of the targets tested next.
    for (const int mcc : {10, 50})
        res.write(folder(mcc) + QStringLiteral("/dimens.xml"), "<dimen name='margin'>1dp</dimen>");
    // Replaced with --overwrite, it would lose its string; kept, it would define margin twice.
    settings.overwrite = true;
    // These stand exactly where the targets for 600dp belong, so now it is the making of targets,
    // and no longer the reading, that meets two problems.
    for (const int mcc : {20, 45})
        res.write(folder(mcc) + QStringLiteral("-sw600dp/dimens.xml"), "<dimen name='margin'>1dp</dimen><string name='s'>s</string>");
    for (int run = 0; run < 10; ++run)
        EXPECT_TRUE(failureOfPlan().startsWith(res.path(folder(20) + QStringLiteral("-sw600dp/dimens.xml holds dimensions"))))
            << failureOfPlan().toStdString();
}

} // namespace
