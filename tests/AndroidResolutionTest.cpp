// Generated trees as Android sees them: its resource compilers (Debian's
// aapt, and aapt2 compile and link) accept each, and every device gets the value it got before the run,
// scaled from the width its file was written for to the widest generated or
// hand-written width it reaches.
#include "base/Failure.h"
#include "generation/Generation.h"
#include "generation/Qualifiers.h"
#include "tests/AndroidJudge.h"
#include "tests/CliInProcess.h"
#include "tests/CliProcess.h"
#include "tests/RandomTrees.h"
#include "tests/ScalingModel.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <cmath>
#include <map>
#include <optional>

namespace {

// name -> value of every dimension of every values folder, read plainly.
using Definitions = std::map<QString, std::map<QString, QString>>; // folder -> name -> value

Definitions definitionsIn(const QString &res)
{
    static const QRegularExpression entry(
        QStringLiteral("<(dimen|item)\\s[^>]*?\\bname=[\"']([^\"']+)[\"'][^>]*>([^<]*)</"));
    Definitions definitions;
    for (const QString &folder : QDir(res).entryList({QStringLiteral("values*")}, QDir::Dirs)) {
        definitions[folder];
        for (const QString &file : QDir(res + u'/' + folder).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            const QByteArray bytes = readFile(res + u'/' + folder + u'/' + file);
            const QString text = bytes.startsWith("\xFF\xFE") ? QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                                                              : QString::fromUtf8(bytes);
            for (const auto &match : entry.globalMatch(text)) {
                // A value marked to be kept is never scaled.
                const QString kept = match.captured(0).contains(u"tools:dimenscale") ? QStringLiteral("kept ") : QString();
                definitions[folder][match.captured(2)] = kept + match.captured(3).trimmed();
            }
        }
    }
    return definitions;
}

// The folder of definitions that Android compiles into configuration, or nothing.
std::optional<QString> folderOf(const Definitions &definitions, const QString &configuration, const QString &name)
{
    const Qualifiers compiled = Qualifiers::ofFolder(configuration.isEmpty() ? QStringLiteral("values") : QStringLiteral("values-") + configuration).asCompiled();
    for (const auto &[folder, entries] : definitions) {
        if (entries.count(name) != 0 && Qualifiers::ofFolder(folder).asCompiled() == compiled)
            return folder;
    }
    return std::nullopt;
}

const QList<int> widths{320, 360, 411, 600, 720, 1024};

// The value a device of smallest width sw must get after the run: scaled to
// the widest width of the list it reaches, or kept at the width of the
// hand-written folder it came from.
QString expectedAfter(const QString &folder, const QString &value, int sw, const ScalingSettings &scaling = {})
{
    // Written for a window's width or height, or a screen size: the designer's own value.
    const Qualifiers qualifiers = Qualifiers::ofFolder(folder);
    if (qualifiers.has(QualifierKind::availableWidth) || qualifiers.has(QualifierKind::availableHeight) || qualifiers.has(QualifierKind::screenSize))
        return value;
    static const QRegularExpression scalable(QStringLiteral("^(-?[0-9]*\\.?[0-9]+)(dp|dip|sp)$"));
    const QRegularExpressionMatch match = scalable.match(value);
    QList<int> levels = widths;
    if (Qualifiers::ofFolder(folder).has(QualifierKind::smallestWidth))
        levels << Qualifiers::ofFolder(folder).number(QualifierKind::smallestWidth);
    std::sort(levels.begin(), levels.end());
    int reached = 0;
    for (const int level : levels)
        reached = level <= sw ? level : reached;
    if (!match.hasMatch() || reached == 0)
        return value;
    const int writtenFor = Qualifiers::ofFolder(folder).has(QualifierKind::smallestWidth)
                               ? Qualifiers::ofFolder(folder).number(QualifierKind::smallestWidth)
                               : defaultBaseWidth;
    const QString unit = match.captured(2) == u"sp" ? QStringLiteral("sp") : QStringLiteral("dp");
    const int strength = unit == u"sp" ? scaling.textStrength.value_or(scaling.strength) : scaling.strength;
    return QString::fromStdString(model::scaledAsFarAs(match.captured(1).toStdString(), reached, writtenFor, strength, scaling.minScale, scaling.maxScale,
                                                       scaling.decimals)) +
           unit;
}

#ifndef _WIN32
// What Android's resource compilers say against the tree: nothing when
// both accept it. aapt2 link finds what aapt lets pass: one resource
// defined twice for one configuration written in two ways
// (values-sw600dp and values-sw600dp-v13).
QString aaptErrors(const QString &res)
{
    TestFolder folder;
    const QByteArray framework = "/usr/share/android-framework-res/framework-res.apk";
    const QByteArray manifest = QFile::encodeName(folder.write(
        QStringLiteral("AndroidManifest.xml"),
        "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"com.example.app\"/>\n"));
    const QByteArray compiled = QFile::encodeName(folder.path(QStringLiteral("res.zip")));
    for (const QList<QByteArray> &command :
         {QList<QByteArray>{"/usr/bin/aapt", "package", "-f", "-M", manifest, "-S", QFile::encodeName(res), "-I", framework, "-F",
                            QFile::encodeName(folder.path(QStringLiteral("app.apk")))},
          QList<QByteArray>{"/usr/bin/aapt2", "compile", "--dir", QFile::encodeName(res), "-o", compiled},
          QList<QByteArray>{"/usr/bin/aapt2", "link", "-o", QFile::encodeName(folder.path(QStringLiteral("app2.apk"))), "-I", framework,
                            "--manifest", manifest, compiled}}) {
        const CliRun run = runProgram(command);
        if (run.exitCode != 0)
            return QString::fromUtf8(command[0] + ' ' + command[1]) + QStringLiteral(": ") + run.standardError + QStringLiteral("(exit %1)").arg(run.exitCode);
    }
    return QString();
}
#endif

// Generates res at the widths of the list and checks what Android makes of
// it: hand-written files unchanged, both compilers content, and every device
// of a grid (portrait and landscape, screen sizes, locales, night, versions)
// given the value expectedAfter() says, by Android's own selection over the
// APKs aapt2 links of the tree before and after, deduped as the Android plugin
// links them and not.
void checkEveryDevice(const QString &res, const std::map<QString, QByteArray> &handWritten, const ScalingSettings &scaling = {})
{
    const Definitions before = definitionsIn(res);
    TestFolder apks;
    QDir().mkpath(apks.path(QStringLiteral("before")));
    const QString beforeApk = linkedApk({res}, Linking::withoutDeduping, apks.path(QStringLiteral("before")));
    GenerationSettings settings;
    settings.widths = widths;
    settings.scaling = scaling;
    GenerationPlan plan;
    try {
        plan = planGeneration({res}, settings);
        writeGeneration(plan, [](const GeneratedFile &, bool) {});
    } catch (const Failure &failure) {
        FAIL() << failure.message().toStdString();
    }
    for (const auto &[name, bytes] : handWritten)
        EXPECT_EQ(readFile(name), bytes) << name.toStdString();
#ifndef _WIN32
    EXPECT_EQ(aaptErrors(res), QString());
#endif

    const ApkJudge was(beforeApk);
    const QStringList names = was.dimensionNames();
    ASSERT_FALSE(names.isEmpty());
    static const QRegularExpression dimension(QStringLiteral("^(-?[0-9]*\\.?[0-9]+)(dp|dip|sp|px)?$"));
    for (const Linking linking : {Linking::withoutDeduping, Linking::asThePluginLinks}) {
        SCOPED_TRACE(nameOf(linking));
        // aapt2's deduping removes an entry that a dominating configuration
        // holds too, even where a device still needs it: where it would, the
        // run says so, and the build routes of dimenscale link without it.
        // Later releases of aapt2 than the judge's remove more.
        const bool noted = linking == Linking::asThePluginLinks && plan.lostToDeduping.size() > plan.lostOnlyToLaterDeduping.size();
        const QString folder = apks.path(QString::fromLatin1(nameOf(linking)));
        QDir().mkpath(folder);
        const ApkJudge is(linkedApk({res}, linking, folder));
        EXPECT_EQ(is.dimensionNames(), names);
        qsizetype wrong = 0;
        for (const Device &device : androidDevices(widths)) {
            for (const QString &name : names) {
                const std::optional<DeviceValue> got = was.valueFor(name, device.configuration);
                const std::optional<DeviceValue> gets = is.valueFor(name, device.configuration);
                ASSERT_EQ(got.has_value(), gets.has_value()) << device.configuration.toStdString() << " " << name.toStdString();
                if (!got)
                    continue;
                const std::optional<QString> from = folderOf(before, got->configuration, name);
                ASSERT_TRUE(from) << name.toStdString() << " of " << got->configuration.toStdString();
                // A value marked to be kept is never scaled.
                const QString written = before.at(*from).at(name);
                const QString expected = written.startsWith(u"kept ") ? written.mid(5) : expectedAfter(*from, written, device.smallestWidth, scaling);
                const QRegularExpressionMatch number = dimension.match(expected);
                const bool right = gets->reference.isEmpty() && number.hasMatch()
                                       ? std::abs(gets->number - number.captured(1).toDouble()) <= resolutionOf(number.captured(1).toDouble()) &&
                                             gets->unit == (number.captured(2) == u"dip" ? QStringLiteral("dp") : number.captured(2))
                                       : gets->text() == expected;
                // One line for each of the first wrong values says enough.
                if (!right && ++wrong <= 20 && !noted)
                    ADD_FAILURE() << nameOf(linking) << ": " << device.configuration.toStdString() << " " << name.toStdString() << ": gets " << gets->text().toStdString()
                                  << " from '" << gets->configuration.toStdString() << "', want " << expected.toStdString() << " (before: "
                                  << before.at(*from).at(name).toStdString() << " from " << from->toStdString() << ")";
            }
        }
        // The run asks for a link without deduping exactly where the deduped
        // link gives some device another value (or where later releases would).
        if (noted)
            EXPECT_GT(wrong, 0) << "a link without deduping asked for, but the deduped link gives every device its value: "
                                << plan.lostToDeduping.join(QStringLiteral(", ")).toStdString();
        else
            EXPECT_EQ(wrong, 0) << nameOf(linking);
    }
}

struct TreeCase {
    const char *name;
    std::vector<std::pair<const char *, const char *>> files; // under res/, and the entries of each
};

void PrintTo(const TreeCase &c, std::ostream *out) { *out << c.name; }

class AndroidResolution : public testing::TestWithParam<TreeCase> {};

TEST_P(AndroidResolution, GivesEveryDeviceItsValueScaled)
{
    if (!androidJudgeBuilt())
        GTEST_SKIP() << "Android's resource selection (libandroidfw) is not there for this build";
    TestFolder project;
    const QString res = project.path(QStringLiteral("res"));
    std::map<QString, QByteArray> handWritten;
    for (const auto &[path, entries] : GetParam().files) {
        // "utf16:" marks a file written in UTF-16, as aapt reads it too.
        const bool utf16 = QByteArray(path).startsWith("utf16:");
        const QString name = QStringLiteral("res/") + QString::fromLatin1(path).mid(utf16 ? 6 : 0);
        QDir().mkpath(QFileInfo(project.path(name)).path());
        const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-%1\"?>\n<resources>\n%2\n</resources>\n")
                                 .arg(utf16 ? 16 : 8)
                                 .arg(QString::fromUtf8(entries));
        const QByteArray bytes = utf16 ? QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2) : text.toUtf8();
        handWritten[project.write(name, bytes)] = bytes;
    }
    checkEveryDevice(res, handWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Generation, AndroidResolution,
    testing::Values(
        TreeCase{"overrides",
                 {{"values/dimens.xml", "<dimen name='a'>16dp</dimen><dimen name='b'>10.5dip</dimen><dimen name='c'>4px</dimen>"
                                        "<dimen name='d'>14sp</dimen><item name='e' type='dimen'>-3dp</item><dimen name='f'>@dimen/a</dimen>"},
                  {"values-land/dimens.xml", "<dimen name='a'>24dp</dimen><dimen name='c'>8dp</dimen>"},
                  {"values-w820dp/dimens.xml", "<dimen name='b'>64dp</dimen><dimen name='f'>2dp</dimen>"},
                  {"values-night/dimens.xml", "<dimen name='a'>17dp</dimen><dimen name='e'>5px</dimen>"},
                  {"values-v21/dimens.xml", "<dimen name='a'>18dp</dimen><dimen name='c'>@dimen/b</dimen>"},
                  {"values-de/dimens.xml", "<dimen name='d'>12sp</dimen>"},
                  {"values-ldrtl/dimens.xml", "<dimen name='a'>19dp</dimen><dimen name='b'>11dp</dimen>"},
                  {"values-ar/dimens.xml", "<dimen name='b'>13dp</dimen>"},
                  {"values-land/overrides.xml", "<dimen name='d'>20sp</dimen>"},
                  {"values/strings.xml", "<string name='s'>16dp</string>"},
                  {"values/kept.xml", "<dimen xmlns:tools='http://schemas.android.com/tools' name='k' tools:dimenscale='keep'>5dp</dimen>"},
                  {"values-land/kept.xml", "<dimen name='k2'>7dp</dimen><dimen xmlns:tools='http://schemas.android.com/tools' "
                                           "name='k' tools:dimenscale='keep'>6dp</dimen>"}}},
        TreeCase{"hand-written tablet files",
                 {{"values/dimens.xml", "<dimen name='popup'>180dp</dimen><dimen name='margin'>16dp</dimen><dimen name='gap'>8dp</dimen>"},
                  {"values-land/dimens.xml", "<dimen name='popup'>200dp</dimen><dimen name='gap'>12dp</dimen>"},
                  {"values-v21/dimens.xml", "<dimen name='margin'>15dp</dimen>"},
                  {"values-sw600dp/dimens.xml", "<dimen name='popup'>230dp</dimen>"},
                  {"utf16:values-sw600dp/dimens_tablet.xml", "<dimen name='margin'>24dp</dimen>"},
                  {"values-sw700dp-land/dimens.xml", "<dimen name='gap'>30dp</dimen>"},
                  // Widths of no list: a level for their own names only.
                  {"values-sw380dp/dimens.xml", "<dimen name='gap'>9dp</dimen>"},
                  {"values-sw1000dp/floats.xml", "<item name='ratio' type='dimen' format='float'>0.5</item>"}}},
        // Android's compiler gives every smallest-width folder version 13:
        // values-sw600dp-v13 and values-sw600dp are one configuration.
        TreeCase{"implied platform versions",
                 {{"values/dimens.xml", "<dimen name='a'>16dp</dimen><dimen name='b'>10dp</dimen><dimen name='c'>8dp</dimen>"
                                        "<dimen name='d'>4dp</dimen>"},
                  {"values-v13/dimens.xml", "<dimen name='b'>12dp</dimen>"},
                  {"values-v11/dimens.xml", "<dimen name='c'>9dp</dimen>"},
                  {"values-sw600dp-v13/dimens.xml", "<dimen name='a'>30dp</dimen>"},
                  {"values-land-v13/dimens.xml", "<dimen name='d'>5dp</dimen>"}}},
        // Values written for a window's width or height or a screen size
        // are the designer's own: never scaled again, never hidden.
        TreeCase{"written for window sizes",
                 {{"values/dimens.xml", "<dimen name='column'>-1px</dimen><dimen name='margin'>16dp</dimen><dimen name='spacing'>0dp</dimen>"
                                        "<dimen name='scroll'>-1px</dimen><dimen name='gap'>8dp</dimen>"},
                  {"values-w640dp/dimens.xml", "<dimen name='column'>640dp</dimen>"},
                  {"values-w820dp/dimens.xml", "<dimen name='margin'>64dp</dimen>"},
                  {"values-w1000dp/dimens.xml", "<dimen name='spacing'>56dp</dimen>"},
                  {"values-h720dp/dimens.xml", "<dimen name='gap'>12dp</dimen>"},
                  {"values-large/dimens.xml", "<dimen name='scroll'>400dp</dimen>"},
                  {"values-large-land/dimens.xml", "<dimen name='scroll'>180dp</dimen>"},
                  {"values-sw600dp/dimens.xml", "<dimen name='gap'>10dp</dimen>"},
                  {"values-sw600dp-w900dp/dimens.xml", "<dimen name='margin'>80dp</dimen>"}}},
        // A device fits several folders at once: a 1280x800dp landscape
        // tablet takes the hand-written landscape tier over a value written
        // for wide windows, which a device that is only wide would take.
        TreeCase{"tiers with other qualifiers beside values for window sizes and screen sizes",
                 {{"values/dimens.xml", "<dimen name='a'>16dp</dimen><dimen name='b'>10dp</dimen><dimen name='c'>12dp</dimen>"
                                        "<dimen name='d'>14dp</dimen>"},
                  {"values-w820dp/dimens.xml", "<dimen name='a'>64dp</dimen><dimen name='b'>40dp</dimen>"},
                  {"values-sw720dp-land/dimens.xml", "<dimen name='a'>128dp</dimen>"},
                  {"values-sw600dp-land/dimens.xml", "<dimen name='b'>50dp</dimen><dimen name='c'>20dp</dimen>"},
                  {"values-large/dimens.xml", "<dimen name='c'>30dp</dimen>"},
                  {"values-land/dimens.xml", "<dimen name='d'>15dp</dimen>"},
                  {"values-sw600dp-night/dimens.xml", "<dimen name='d'>22dp</dimen>"}}},
        // Android weighs an available width and height together: of those
        // that fit, the larger sum wins.
        TreeCase{"an available width and height weighed together",
                 {{"values/dimens.xml", "<dimen name='a'>16dp</dimen><dimen name='b'>9dp</dimen>"},
                  {"values-w600dp/dimens.xml", "<dimen name='a'>20dp</dimen>"},
                  {"values-h720dp/dimens.xml", "<dimen name='a'>30dp</dimen><dimen name='b'>3px</dimen>"},
                  {"values-de/dimens.xml", "<dimen name='a'>18dp</dimen>"}}},
        // Seed 1 of the differential test, which the planner once got wrong:
        // a tier for API 21 beats a value for wide windows on every device of
        // that version.
        TreeCase{"differential seed 1: a tier for a version beside a value for wide windows",
                 {{"values/dimens.xml", "<dimen name='d0'>8px</dimen>"},
                  {"values/more.xml", "<dimen name='d1'>243dp</dimen>"},
                  {"values-w600dp/dimens.xml", "<dimen name='d0'>17dp</dimen>"},
                  {"values-sw600dp-land/dimens.xml", "<dimen name='d0'>60dp</dimen>"},
                  {"values-sw600dp-v21/dimens.xml", "<dimen name='d0'>0dp</dimen>"}}},
        // A density is no filter: Android takes the nearest, below the
        // smallest width, so a tier written for one density is every
        // density's at its width, and a value for a density never hides one
        // that others take (a px, a 0dp, a reference).
        TreeCase{"a tier written for one density",
                 {{"values/dimens.xml", "<dimen name='margin'>16dp</dimen><dimen name='gap'>8dp</dimen>"},
                  {"values-sw600dp-xhdpi/dimens.xml", "<dimen name='margin'>30dp</dimen>"},
                  {"values-hdpi/dimens.xml", "<dimen name='gap'>9dp</dimen>"},
                  {"values-sw720dp-xxhdpi/dimens.xml", "<dimen name='gap'>20dp</dimen>"},
                  {"values-sw600dp-nodpi/dimens.xml", "<dimen name='gap'>14dp</dimen>"}}},
        TreeCase{"values for densities beside ones that stay",
                 {{"values/dimens.xml", "<dimen name='divider'>1px</dimen><dimen name='none'>0dp</dimen><dimen name='base'>@dimen/none</dimen>"},
                  {"values-xhdpi/dimens.xml", "<dimen name='divider'>0.5dp</dimen><dimen name='none'>2dp</dimen>"},
                  {"values-nodpi/dimens.xml", "<dimen name='base'>32dp</dimen>"},
                  {"values-anydpi/dimens.xml", "<dimen name='none'>3dp</dimen>"}}},
        // As a file manager writes its drawer's width for every density.
        TreeCase{"a value for every density",
                 {{"values/dimens.xml", "<dimen name='drawer_width'>240dp</dimen>"},
                  {"values-ldpi/dimens.xml", "<dimen name='drawer_width'>200dp</dimen>"},
                  {"values-mdpi/dimens.xml", "<dimen name='drawer_width'>250dp</dimen>"},
                  {"values-hdpi/dimens.xml", "<dimen name='drawer_width'>260dp</dimen>"},
                  {"values-xhdpi/dimens.xml", "<dimen name='drawer_width'>270dp</dimen>"},
                  {"values-xxhdpi/dimens.xml", "<dimen name='drawer_width'>304dp</dimen>"}}},
        // Android's compiler gives either colour mode version 26: a
        // generated lowdr folder beside a tier for 24 is one configuration.
        TreeCase{"colour modes beside a tier for a version",
                 {{"values/dimens.xml", "<dimen name='a'>16dp</dimen><dimen name='b'>10dp</dimen>"},
                  {"values-lowdr/dimens.xml", "<dimen name='a'>12dp</dimen>"},
                  {"values-nowidecg/dimens.xml", "<dimen name='b'>11dp</dimen>"},
                  {"values-sw600dp-v24/dimens.xml", "<dimen name='a'>20dp</dimen><dimen name='b'>21dp</dimen>"}}},
        TreeCase{"case forms, encodings and file names",
                 {{"values/x--y.xml", "<dimen name='a'>16dp</dimen><dimen name='b'>10dp</dimen><dimen name='c'>3dp</dimen>"},
                  {"values-EN/dimens.xml", "<dimen name='a'>20dp</dimen>"},
                  {"values-MCC310/dimens.xml", "<dimen name='b'>11dp</dimen>"},
                  {"utf16:values-land/dimens.xml", "<dimen name='a'>24dp</dimen><dimen name='c'>4dp</dimen>"}}}));

// A value written for wide windows keeps winning on tablets through its
// copies in the smallest-width folders; aapt2's deduping, on by default in
// the Android plugin, removes the top one, and an 800dp tablet in landscape
// then gets the scaled 20dp of sw720dp. The run says what to add to the build file,
// until it is there.
TEST(AndroidResolution, ValuesDedupingWouldTakeAskForALinkWithoutIt)
{
    if (!androidJudgeBuilt())
        GTEST_SKIP() << "Android's resource selection (libandroidfw) is not there for this build";
    TestFolder project;
    const QString res = QStringLiteral("app/src/main/res");
    QDir().mkpath(project.path(res + QStringLiteral("/values-w820dp")));
    QDir().mkpath(project.path(res + QStringLiteral("/values")));
    project.write(res + QStringLiteral("/values/dimens.xml"), "<resources><dimen name='margin'>10dp</dimen></resources>\n");
    project.write(res + QStringLiteral("/values-w820dp/dimens.xml"), "<resources><dimen name='margin'>64dp</dimen></resources>\n");
    project.write(QStringLiteral("app/build.gradle"), "android {\n}\n");
    CliRun run = runCliInProcess({QStringLiteral("generate"), res}, project.path(QString()));
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(
        QStringLiteral("note: aapt2, which the Android plugin links with, would take the value of 1 dimension "
                       "(app/src/main/res/values/dimens.xml: margin) from some devices: it removes entries it takes for duplicates that "
                       "those devices need, unless it links without resource deduping: add to the android block of app/build.gradle: "
                       "aaptOptions { additionalParameters '--no-resource-deduping' }")))
        << run.standardError.toStdString();

    const QString tablet = QStringLiteral("en-rUS-ldltr-sw800dp-w1422dp-h800dp-xlarge-long-land-notnight-xhdpi-v30");
    for (const Linking linking : {Linking::withoutDeduping, Linking::asThePluginLinks}) {
        const QString folder = project.path(QString::fromLatin1(nameOf(linking)));
        QDir().mkpath(folder);
        const std::optional<DeviceValue> value = ApkJudge(linkedApk({project.path(res)}, linking, folder)).valueFor(QStringLiteral("margin"), tablet);
        ASSERT_TRUE(value);
        if (linking == Linking::withoutDeduping)
            EXPECT_EQ(value->text(), QStringLiteral("64dp"));
        else
            EXPECT_EQ(value->text(), QStringLiteral("20dp")) << "aapt2 keeps the copies now: the note may go";
    }

    project.write(QStringLiteral("app/build.gradle"), "android {\n    aaptOptions { additionalParameters '--no-resource-deduping' }\n}\n");
    run = runCliInProcess({QStringLiteral("generate"), res}, project.path(QString()));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.standardError.contains(QStringLiteral("deduping"))) << run.standardError.toStdString();
}

// Seeded random trees, generated and judged by Android on the grid: a few
// hundred in a run of the tests, as many as DIMENSCALE_DIFFERENTIAL_TREES
// says in a longer one (scripts/differential). A tree it fails on is kept
// as a case of its own above.
TEST(AndroidResolution, RandomTreesGiveEveryDeviceItsDesignersValue)
{
    if (!androidJudgeBuilt())
        GTEST_SKIP() << "Android's resource selection (libandroidfw) is not there for this build";
    // 4190 once found a fault: an entry for night devices at one density
    // that aapt2's deduping removes, though mdpi devices need it.
    for (const uint32_t seed : differentialSeeds("DIMENSCALE_DIFFERENTIAL_TREES", 200, {4190})) {
        if (HasFailure())
            break;
        TestFolder project;
        const QString res = project.path(QStringLiteral("res"));
        std::map<QString, QByteArray> handWritten;
        QString listing;
        for (const auto &[path, bytes] : randomTree(seed)) {
            QDir().mkpath(QFileInfo(res + u'/' + path).path());
            handWritten[project.write(QStringLiteral("res/") + path, bytes)] = bytes;
            listing += u'\n' + path + u'\n' + QString::fromUtf8(bytes);
        }
        SCOPED_TRACE(QStringLiteral("seed %1:%2").arg(seed).arg(listing).toStdString());
        checkEveryDevice(res, handWritten);
    }
}

// A name defined for build products is the build's to pick: a generated
// file with the tablet product alone would stop aapt2 ("no default product
// defined"), so the name stays as written, and the run says so.
TEST(AndroidResolution, ProductsStayAsWritten)
{
    TestFolder project;
    QDir().mkpath(project.path(QStringLiteral("res/values")));
    project.write(QStringLiteral("res/values/dimens.xml"),
                  "<resources>\n<dimen name='margin' product='tablet'>40dp</dimen>\n<dimen name='margin'>20dp</dimen>\n"
                  "<dimen name='gap'>8dp</dimen>\n</resources>\n");
    const CliRun run = runCliInProcess({QStringLiteral("generate"), QStringLiteral("--widths"), QStringLiteral("600"), QStringLiteral("res")},
                                       project.path(QString()));
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(linuxForm(run.standardError),
              QStringLiteral("dimenscale-cli: note: res/values/dimens.xml:2: dimen \"margin\" is defined for build products (product=...), "
                             "which the build picks between: not scaled, every device keeps the app's values\n"));
    const QByteArray generated = readFile(project.path(QStringLiteral("res/values-sw600dp/dimens.xml")));
    EXPECT_TRUE(generated.contains("gap")) << generated.toStdString();
    EXPECT_FALSE(generated.contains("margin")) << generated.toStdString();
#ifndef _WIN32
    EXPECT_EQ(aaptErrors(project.path(QStringLiteral("res"))), QString());
#endif
}

// The res files of a real app of tests/data/adapted, copied into res: their paths and bytes.
std::map<QString, QByteArray> copyOfRealApp(const char *app, const QString &res)
{
    std::map<QString, QByteArray> handWritten;
    const QString source = testData("adapted/") + QString::fromLatin1(app) + QStringLiteral("/res");
    for (QDirIterator file(source, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories); file.hasNext();) {
        const QString path = res + file.next().mid(source.size());
        QDir().mkpath(QFileInfo(path).path());
        handWritten[path] = readFile(file.filePath());
        EXPECT_TRUE(QFile::copy(file.filePath(), path)) << path.toStdString();
    }
    return handWritten;
}

// Real apps whose designers wrote values for wide windows and large screens
// (tests/data/adapted): every device keeps what they wrote for it.
TEST(AndroidResolution, RealAppsKeepWhatTheirDesignersAdapted)
{
    if (!androidJudgeBuilt())
        GTEST_SKIP() << "Android's resource selection (libandroidfw) is not there for this build";
    for (const char *app : {"tusky", "antennapod"}) {
        SCOPED_TRACE(app);
        TestFolder project;
        const QString res = project.path(QStringLiteral("res"));
        const std::map<QString, QByteArray> handWritten = copyOfRealApp(app, res);
        ASSERT_GE(handWritten.size(), 2u);
        checkEveryDevice(res, handWritten);
    }
}

// Tusky's and AntennaPod's files with values that follow the width half as
// far, text a quarter, never below the base (a 48dp touch target stays 48dp
// on small phones) and at most 1.5 times: every device gets that value.
TEST(AndroidResolution, RealAppsFollowTheWidthAsFarAsAsked)
{
    if (!androidJudgeBuilt())
        GTEST_SKIP() << "Android's resource selection (libandroidfw) is not there for this build";
    ScalingSettings scaling;
    scaling.strength = 50;
    scaling.textStrength = 25;
    scaling.minScale = 100;
    scaling.maxScale = 150;
    for (const char *app : {"tusky", "antennapod"}) {
        SCOPED_TRACE(app);
        TestFolder project;
        const QString res = project.path(QStringLiteral("res"));
        checkEveryDevice(res, copyOfRealApp(app, res), scaling);
    }
}

// Three of the real files do not compile on their own (they are parts of the
// Android sources and of a library that define what they refer to elsewhere):
// for them, the compiler's complaint stays the same.
TEST(AndroidResolution, RealFilesCompileAsBefore)
{
#ifdef _WIN32
    GTEST_SKIP() << "aapt, the resource compiler, is a Linux program";
#else
    TestFolder project;
    const QStringList files = QDir(testData("")).entryList({QStringLiteral("*.xml")});
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        const QString folder = name.contains(u"sw600dp") ? QStringLiteral("values-sw600dp") : QStringLiteral("values");
        const QString res = project.path(name.chopped(4) + QStringLiteral("/res"));
        QDir().mkpath(res + u'/' + folder);
        ASSERT_TRUE(QFile::copy(testData(name.toUtf8().constData()), res + u'/' + folder + QStringLiteral("/dimens.xml")));
        SCOPED_TRACE(name.toStdString());
        const QString before = aaptErrors(res);
        try {
            writeGeneration(planGeneration({res}, {}), [](const GeneratedFile &, bool) {});
        } catch (const Failure &failure) {
            ADD_FAILURE() << failure.message().toStdString();
        }
        EXPECT_EQ(aaptErrors(res), before);
    }
#endif
}

} // namespace
