// An Android project as Gradle builds it: modules at any depth, source sets
// overlaid on main, and settings that stay inside the project. Android's
// compiler is the judge of the overlays: aapt merges each variant's res
// folders, and every device of the grid must get the value it got before,
// scaled.
#include "base/Failure.h"
#include "generation/Qualifiers.h"
#include "generation/Resolution.h"
#include "project/AppFolders.h"
#include "project/GradleSettings.h"
#include "project/ProjectSettings.h"
#include "project/ShellWords.h"
#include "tests/ApkValues.h"
#include "tests/CliInProcess.h"
#include "tests/RandomTrees.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <cmath>
#include <map>
#include <tuple>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

const QByteArray manifest = "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"com.example.app\"/>\n";

QByteArray resources(const char *entries)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n") + entries + "\n</resources>\n";
}

// Two modules, one three folders down; main with a hand-written tablet tier,
// a nightly source set that overrides, and build output that must stay.
class AndroidProject {
public:
    AndroidProject()
    {
        write(QStringLiteral("settings.gradle"), "rootProject.name = 'fixture'\ninclude ':app'\ninclude ':library:external:dialpad'\n");
        write(QStringLiteral("app/src/main/AndroidManifest.xml"), manifest);
        write(QStringLiteral("app/src/main/res/values/dimens.xml"),
              resources("<dimen name='logo'>18dp</dimen><dimen name='margin'>16dp</dimen><dimen name='gap'>8dp</dimen>"
                        "<dimen name='line'>2dp</dimen>"));
        write(QStringLiteral("app/src/main/res/values-land/dimens.xml"), resources("<dimen name='gap'>12dp</dimen>"));
        write(QStringLiteral("app/src/main/res/values-sw600dp/dimens.xml"), resources("<dimen name='margin'>24dp</dimen>"));
        write(QStringLiteral("app/src/nightly/res/values/dimens.xml"),
              resources("<dimen name='logo'>24dp</dimen><dimen name='margin'>10dp</dimen><dimen name='line'>1px</dimen>"));
        write(QStringLiteral("app/src/nightly/res/values-land/dimens.xml"), resources("<dimen name='gap'>14dp</dimen>"));
        write(QStringLiteral("app/src/androidTest/res/values/dimens.xml"), resources("<dimen name='logo'>99dp</dimen>"));
        write(QStringLiteral("app/build/intermediates/res/values/dimens.xml"), build);
        write(QStringLiteral("library/external/dialpad/src/main/res/values/dimens.xml"), resources("<dimen name='pad'>8dp</dimen>"));
    }

    QString path(const QString &name) const { return folder_.path(name); }
    void write(const QString &name, const QByteArray &content) const
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        folder_.write(name, content);
    }
    CliRun generate(const QStringList &arguments, const QString &in = QString()) const
    {
        return runCliInProcess(QStringList{QStringLiteral("generate")} + arguments, path(in));
    }

    const QByteArray build = resources("<dimen name='logo'>1dp</dimen>");

private:
    TestFolder folder_;
};

const QList<int> widths{360, 600, 720};

// With no RES and no settings file, a run inside a project takes every
// module's main res folder, and gives each source set that builds overlay
// on main (nightly) the files that keep its own values winning there.
TEST(Project, EveryVariantKeepsItsDesignersValues)
{
    const AndroidProject project;
    // A flavour's own tablet file: at sw720 it wins over main's landscape
    // value, which main's generated values-sw720dp-land would hold.
    project.write(QStringLiteral("app/src/paid/res/values-sw720dp/dimens.xml"), resources("<dimen name='gap'>30dp</dimen>"));
    const QString main = project.path(QStringLiteral("app/src/main/res"));
    const QString nightly = project.path(QStringLiteral("app/src/nightly/res"));
    const QString paid = project.path(QStringLiteral("app/src/paid/res"));
#ifndef _WIN32
    const std::map<QString, Table> before{{QStringLiteral("main"), compiled({main})},
                                          {QStringLiteral("nightly"), compiled({nightly, main})},
                                          {QStringLiteral("paid"), compiled({paid, main})}};
#endif
    const QStringList arguments{QStringLiteral("--widths"), QStringLiteral("360,600,720")};
    CliRun run = project.generate(arguments, QStringLiteral("app/src"));
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QString written = linuxForm(run.standardOutput);
    EXPECT_TRUE(written.contains(QStringLiteral("wrote ../../library/external/dialpad/src/main/res/values-sw600dp/dimens.xml\n")))
        << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("wrote nightly/res/values-sw600dp/dimens.xml\n"))) << written.toStdString();
    EXPECT_FALSE(QFileInfo::exists(project.path(QStringLiteral("app/src/androidTest/res/values-sw600dp"))));
    EXPECT_EQ(readFile(project.path(QStringLiteral("app/build/intermediates/res/values/dimens.xml"))), project.build);
    EXPECT_EQ(QDir(project.path(QStringLiteral("app/build/intermediates/res"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("values")});
#ifndef _WIN32
    expectEveryDeviceScaled(before,
                            {{QStringLiteral("main"), compiled({main})},
                             {QStringLiteral("nightly"), compiled({nightly, main})},
                             {QStringLiteral("paid"), compiled({paid, main})}},
                            widths);
#endif
    run = project.generate(QStringList{QStringLiteral("--check"), QStringLiteral("--quiet")} + arguments);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
}

// The files below a folder, by path relative to it, and their bytes.
std::map<QString, QByteArray> filesBelow(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator found(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        files[QDir(folder).relativeFilePath(path)] = readFile(path);
    }
    return files;
}

// A build variant's res folders, lowest priority first, merged as Gradle
// merges them: the output gives every device what the merged tree gave it,
// scaled, whatever priority the build gives the output; of main alone, it
// is what generate writes into main; the output folder is the run's own;
// and it never defines what a res folder defines in the same configuration.
TEST(Project, AVariantIsGeneratedFromItsMergedResFolders)
{
    const AndroidProject project;
    project.write(QStringLiteral("app/src/paid/res/values-sw720dp/dimens.xml"), resources("<dimen name='gap'>30dp</dimen>"));
    project.write(QStringLiteral("app/src/paidNightly/res/layout/main.xml"), "<FrameLayout/>\n");
    const QString outShown = QStringLiteral("app/build/generated/res/dimenscale/paidNightly");
    const QString out = project.path(outShown);
    const QStringList sourceSets{QStringLiteral("app/src/main/res"), QStringLiteral("app/src/nightly/res"), QStringLiteral("app/src/paid/res"),
                                 QStringLiteral("app/src/paidNightly/res")};
    const auto variant = [&](const QStringList &res, const QString &output, const char *widthList = "360,600,720") {
        return project.generate(QStringList{QStringLiteral("--variant"), QStringLiteral("--quiet"), QStringLiteral("--widths"),
                                            QString::fromLatin1(widthList), QStringLiteral("--output-res"), output} +
                                res);
    };
    CliRun run = variant(sourceSets, outShown);
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(run.standardError, QString());
#ifndef _WIN32
    const QString main = project.path(QStringLiteral("app/src/main/res"));
    const QString nightly = project.path(QStringLiteral("app/src/nightly/res"));
    const QString paid = project.path(QStringLiteral("app/src/paid/res"));
    const std::map<QString, Table> before{{QStringLiteral("paidNightly"), compiled({paid, nightly, main})}};
    expectEveryDeviceScaled(before, {{QStringLiteral("paidNightly"), compiled({out, paid, nightly, main})}}, widths);
    expectEveryDeviceScaled(before, {{QStringLiteral("paidNightly"), compiled({paid, nightly, main, out})}}, widths);
#endif

    // An edit there stops the run as it stops one in place; --replace-edited
    // (which the Gradle tasks pass) replaces it, and what is no longer made goes.
    const std::map<QString, QByteArray> made = filesBelow(out);
    project.write(QStringLiteral("app/build/generated/res/dimenscale/paidNightly/values-sw600dp/dimens.xml"),
                  made.at(QStringLiteral("values-sw600dp/dimens.xml")) + "<!-- edited -->\n");
    run = variant(sourceSets, outShown, "360,600");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("edited by hand since it was generated"))) << run.standardError.toStdString();
    run = variant(QStringList{QStringLiteral("--replace-edited")} + sourceSets, outShown, "360,600");
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    std::map<QString, QByteArray> without720 = made;
    std::erase_if(without720, [](const auto &file) { return file.first.startsWith(u"values-sw720dp"); });
    EXPECT_EQ(filesBelow(out), without720);
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/values-sw720dp")));

    // Main alone: what generate writes into main, byte for byte (there beside
    // the hand-written tier as dimens_generated.xml).
    const QString mainOut = project.path(QStringLiteral("app/build/generated/res/dimenscale/main"));
    run = variant({QStringLiteral("app/src/main/res")}, mainOut);
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    run = project.generate({QStringLiteral("--quiet"), QStringLiteral("--widths"), QStringLiteral("360,600,720"), QStringLiteral("app/src/main/res")});
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const std::map<QString, QByteArray> inMain = filesBelow(project.path(QStringLiteral("app/src/main/res")));
    for (const auto &[file, bytes] : filesBelow(mainOut)) {
        const QString beside = file.chopped(4) + QStringLiteral("_generated.xml");
        EXPECT_EQ(inMain.count(beside) == 1 ? inMain.at(beside) : inMain.count(file) == 1 ? inMain.at(file) : QByteArray(), bytes) << file.toStdString();
    }

    // Files generated into a source set would meet the variant's in one configuration.
    const std::map<QString, QByteArray> outBefore = filesBelow(out);
    run = variant(sourceSets, outShown);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(linuxForm(run.standardError)
                    .startsWith(QStringLiteral("dimenscale-cli: app/src/main/res/values-sw600dp/dimens_generated.xml defines dimen \"logo\", which "
                                               "app/build/generated/res/dimenscale/paidNightly/values-sw600dp/dimens.xml would define too")))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("dimenscale-cli clean"))) << run.standardError.toStdString();
    EXPECT_EQ(filesBelow(out), outBefore);
}

struct GivenCase {
    const char *given;
    const char *message; // nullptr: it runs
};

void PrintTo(const GivenCase &c, std::ostream *out) { *out << c.given; }

class GivenFolders : public testing::TestWithParam<GivenCase> {};

// A folder given is a res folder or holds some; anything else is named.
TEST_P(GivenFolders, AreResFoldersOrHoldSome)
{
    const AndroidProject project;
    project.write(QStringLiteral("docs/readme.txt"), "");
    // Before main by name, but not what one means.
    project.write(QStringLiteral("app/src/debug/res/values/dimens.xml"), resources("<dimen name='gap'>9dp</dimen>"));
    const CliRun run = project.generate({QStringLiteral("--check"), QStringLiteral("--quiet"), QString::fromLatin1(GetParam().given)});
    if (GetParam().message == nullptr) {
        EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(QStringLiteral("missing: "))) << run.standardError.toStdString();
    } else {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(linuxForm(run.standardError).toStdString(), std::string("dimenscale-cli: ") + GetParam().message + '\n');
    }
}

INSTANTIATE_TEST_SUITE_P(Project, GivenFolders,
                         testing::Values(GivenCase{"app", nullptr}, GivenCase{".", nullptr},
                                         GivenCase{"app/src/mian/res", "app/src/mian/res: no such folder"},
                                         GivenCase{"app/src", "app/src holds no values folder; did you mean app/src/main/res?"},
                                         GivenCase{"docs", "docs holds no values folder; did you mean app/src/main/res?"}));

// An app overrides a library's dimensions in its own values/, as Android lets
// an app adjust a library (here with values that stay: px, a reference): the
// build merges the library's files below the app's, so the library's
// generated values-sw600dp would win on tablets. A
// run over the project plans the app over the libraries it depends on (and
// theirs), and the app's files keep its overrides winning.
TEST(Project, AnAppsOverridesOfItsLibrariesKeepWinning)
{
    TestFolder folder;
    const auto write = [&](const QString &name, const QByteArray &content) {
        QDir().mkpath(QFileInfo(folder.path(name)).path());
        folder.write(name, content);
    };
    write(QStringLiteral("settings.gradle"), "include ':app', ':ui:buttons', ':ui:theme'\n");
    write(QStringLiteral("app/build.gradle"), "dependencies {\n    implementation project(':ui:buttons')\n}\n");
    write(QStringLiteral("ui/buttons/build.gradle"), "dependencies {\n    api project(path: ':ui:theme')\n}\n");
    write(QStringLiteral("app/src/main/res/values/dimens.xml"),
          resources("<dimen name='button_height'>30px</dimen><dimen name='corner'>@dimen/own</dimen><dimen name='own'>10dp</dimen>"
                    "<dimen name='inset'>5dp</dimen>"));
    write(QStringLiteral("ui/buttons/src/main/res/values/dimens.xml"), resources("<dimen name='button_height'>48dp</dimen><dimen name='inset'>4dp</dimen>"
                                                                             "<dimen name='ripple'>12dp</dimen>"));
    write(QStringLiteral("ui/theme/src/main/res/values/dimens.xml"), resources("<dimen name='corner'>2dp</dimen><dimen name='inset'>3dp</dimen>"));
    write(QStringLiteral("ui/theme/src/main/res/values-land/dimens.xml"), resources("<dimen name='corner'>3dp</dimen>"));
    const QString app = folder.path(QStringLiteral("app/src/main/res"));
    const QString buttons = folder.path(QStringLiteral("ui/buttons/src/main/res"));
    const QString theme = folder.path(QStringLiteral("ui/theme/src/main/res"));
    EXPECT_EQ(librariesOf({app, buttons, theme}), (QHash<QString, QStringList>{{app, {theme, buttons}}, {buttons, {theme}}}));
#ifndef _WIN32
    const std::map<QString, Table> before{{QStringLiteral("app"), compiled({app, buttons, theme})}};
#endif
    // As the Gradle tasks run it: the libraries' own files made by their own
    // runs, the app's variant over them into a folder of its own, which
    // holds the app's overrides and nothing of the libraries' own.
    CliRun run = runCliInProcess({QStringLiteral("generate"), QStringLiteral("--quiet"), QStringLiteral("--widths"), QStringLiteral("360,600,720"),
                                  QStringLiteral("ui/buttons/src/main/res"), QStringLiteral("ui/theme/src/main/res")},
                                 folder.path(QString()));
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    run = runCliInProcess({QStringLiteral("generate"), QStringLiteral("--variant"), QStringLiteral("--quiet"), QStringLiteral("--widths"),
                           QStringLiteral("360,600,720"), QStringLiteral("--output-res"), QStringLiteral("app/build/out"), QStringLiteral("--library-res"),
                           QStringLiteral("ui/theme/src/main/res"), QStringLiteral("--library-res"), QStringLiteral("ui/buttons/src/main/res"),
                           QStringLiteral("app/src/main/res")},
                          folder.path(QString()));
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QString out = folder.path(QStringLiteral("app/build/out"));
    EXPECT_FALSE(readFile(out + QStringLiteral("/values-sw600dp/dimens.xml")).contains("ripple"));
#ifndef _WIN32
    expectEveryDeviceScaled(before, {{QStringLiteral("app"), compiled({out, app, buttons, theme})}}, widths);
#endif

    run = runCliInProcess({QStringLiteral("generate"), QStringLiteral("--quiet"), QStringLiteral("--widths"), QStringLiteral("360,600,720")},
                          folder.path(QString()));
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // The library's own files scale its own value, for its other users.
    EXPECT_TRUE(readFile(buttons + QStringLiteral("/values-sw600dp/dimens.xml")).contains("<dimen name=\"button_height\">80dp</dimen>"));
#ifndef _WIN32
    expectEveryDeviceScaled(before, {{QStringLiteral("app"), compiled({app, buttons, theme})}}, widths);
#endif
}

#ifndef _WIN32
// Seeded random trees as an app module over a library module that defines
// the same names (random trees name theirs d0, d1, ...): one run over the
// whole project, and every device of the app and of the library alone gets
// its designer's value, judged by Android over the APKs linked as the
// build links a module over its libraries.
TEST(Project, RandomAppsOverALibraryGiveEveryDeviceItsDesignersValue)
{
    const QList<int> someWidths{320, 360, 600, 720, 1024};
    // As many as DIMENSCALE_DIFFERENTIAL_APPS says in a longer run (scripts/differential).
    // 800 once found a fault: a library's copy for wide windows more
    // specific than any combination of the app's own folders, among densities.
    for (const uint32_t seed : differentialSeeds("DIMENSCALE_DIFFERENTIAL_APPS", 40, {800})) {
        if (HasFailure())
            break;
        TestFolder folder;
        const auto write = [&](const QString &name, const QByteArray &content) {
            QDir().mkpath(QFileInfo(folder.path(name)).path());
            folder.write(name, content);
        };
        write(QStringLiteral("settings.gradle"), "include ':app', ':lib'\n");
        write(QStringLiteral("app/build.gradle"), "apply plugin: 'com.android.application'\ndependencies {\n    implementation project(':lib')\n}\n");
        write(QStringLiteral("lib/build.gradle"), "apply plugin: 'com.android.library'\n");
        QString listing;
        for (const auto &[module, treeSeed] : {std::pair{QStringLiteral("lib"), seed}, std::pair{QStringLiteral("app"), seed + 100000}}) {
            for (const auto &[path, bytes] : randomTree(treeSeed)) {
                write(module + QStringLiteral("/src/main/res/") + path, bytes);
                listing += u'\n' + module + u'/' + path + u'\n' + QString::fromUtf8(bytes);
            }
        }
        SCOPED_TRACE(QStringLiteral("seed %1:%2").arg(seed).arg(listing).toStdString());
        const QString app = folder.path(QStringLiteral("app/src/main/res"));
        const QString lib = folder.path(QStringLiteral("lib/src/main/res"));
        const std::map<QString, Table> before{{QStringLiteral("app"), compiled({app, lib})}, {QStringLiteral("lib"), compiled({lib})}};
        const CliRun run = runCliInProcess({QStringLiteral("generate"), QStringLiteral("--widths"), QStringLiteral("320,360,600,720,1024")}, folder.path(QString()));
        ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        expectEveryDeviceScaled(before, {{QStringLiteral("app"), compiled({app, lib})}, {QStringLiteral("lib"), compiled({lib})}}, someWidths);
        // Unless the run asks for a link without deduping, the plugin's own link holds too.
        if (!run.standardError.contains(QStringLiteral("--no-resource-deduping"))) {
            SCOPED_TRACE("deduped");
            expectEveryDeviceScaled(before,
                                    {{QStringLiteral("app"), compiled({app, lib}, Linking::asThePluginLinks)},
                                     {QStringLiteral("lib"), compiled({lib}, Linking::asThePluginLinks)}},
                                    someWidths);
        }
    }
}
#endif

// Two libraries that both define a dimension the app overrides with a value
// that stays: one copy in each of the app's folders hides both, as aapt2
// refuses a resource defined twice in one file.
TEST(Project, AnOverrideOfTwoLibrariesIsCopiedOnce)
{
    TestFolder folder;
    const auto write = [&](const QString &name, const QByteArray &content) {
        QDir().mkpath(QFileInfo(folder.path(name)).path());
        folder.write(name, content);
    };
    write(QStringLiteral("app/res/values/dimens.xml"), resources("<dimen name='button_height'>30px</dimen><dimen name='margin'>16dp</dimen>"));
    for (const char *library : {"one", "two"})
        write(QStringLiteral("%1/res/values/dimens.xml").arg(QLatin1String(library)), resources("<dimen name='button_height'>48dp</dimen>"));
    const QString app = folder.path(QStringLiteral("app/res"));
    const QString one = folder.path(QStringLiteral("one/res"));
    const QString two = folder.path(QStringLiteral("two/res"));
#ifndef _WIN32
    const std::map<QString, Table> before{{QStringLiteral("app"), compiled({app, two, one})}};
#endif
    for (const char *library : {"one/res", "two/res"}) {
        const CliRun run = runCliInProcess({QStringLiteral("generate"), QStringLiteral("--quiet"), QStringLiteral("--widths"), QStringLiteral("360,600,720"),
                                            QString::fromLatin1(library)},
                                           folder.path(QString()));
        ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    }
    const CliRun run = runCliInProcess({QStringLiteral("generate"), QStringLiteral("--variant"), QStringLiteral("--quiet"), QStringLiteral("--widths"),
                                        QStringLiteral("360,600,720"), QStringLiteral("--output-res"), QStringLiteral("out"), QStringLiteral("--library-res"),
                                        QStringLiteral("one/res"), QStringLiteral("--library-res"), QStringLiteral("two/res"), QStringLiteral("app/res")},
                                       folder.path(QString()));
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QString out = folder.path(QStringLiteral("out"));
    EXPECT_EQ(readFile(out + QStringLiteral("/values-sw600dp/dimens.xml")).count("name=\"button_height\""), 1);
#ifndef _WIN32
    expectEveryDeviceScaled(before, {{QStringLiteral("app"), compiled({out, app, two, one})}}, widths);
#endif
}

TEST(Project, FindsModulesAtAnyDepth)
{
    const AndroidProject project;
    EXPECT_EQ(projectRootOf(project.path(QStringLiteral("library/external/dialpad/src"))), project.path(QString()));
    // Without settings.gradle's list, every module below is found.
    for (const bool listed : {true, false}) {
        if (!listed)
            QFile::remove(project.path(QStringLiteral("settings.gradle")));
        QStringList found;
        for (const SourceSetRes &sourceSet : sourceSetsBelow(project.path(QString())))
            found << QDir(project.path(QString())).relativeFilePath(sourceSet.res);
        EXPECT_EQ(found, QStringList({QStringLiteral("app/src/main/res"), QStringLiteral("app/src/nightly/res"),
                                      QStringLiteral("library/external/dialpad/src/main/res")}));
    }
}

// settings.gradle is read as Gradle reads its statements; a form that is
// not read leaves the modules to the folder scan, and says so.
TEST(Project, ReadsTheModulesOfSettingsGradleByStatement)
{
    struct Case {
        const char *text;
        QStringList modules;
        bool understood;
    };
    const Case cases[] = {
        {"include ':app'\ninclude ':lib:ui'\n", {QStringLiteral("app"), QStringLiteral("lib/ui")}, true},
        {"include ':app',\n        ':lib'\n", {QStringLiteral("app"), QStringLiteral("lib")}, true},
        {"include(\n    \":app\",\n    \":lib\", // the library\n)\n", {QStringLiteral("app"), QStringLiteral("lib")}, true},
        {"include ':app' /* , ':old' */\n/*\ninclude ':gone'\n*/\n// include ':off'\n", {QStringLiteral("app")}, true},
        {"include \"app\"; include 'wear'\nincludeBuild 'tools'\n", {QStringLiteral("app"), QStringLiteral("wear")}, true},
        {"rootProject.name = 'x'\n", {}, true},
        {"include ':app'\n[':a', ':b'].each { include it }\n", {}, false},
        {"include \"$prefix:app\"\n", {}, false},
        {"include ':app'\nproject(':app').projectDir = file('android')\n", {}, false},
    };
    for (const Case &c : cases) {
        const GradleIncludes includes = includesOfSettings(QString::fromUtf8(c.text));
        EXPECT_EQ(includes.modules, c.modules) << c.text;
        EXPECT_EQ(includes.notUnderstood.isEmpty(), c.understood) << c.text << includes.notUnderstood.toStdString();
    }

    // A module of a multi-line include is found; a form that is not read is named.
    const AndroidProject project;
    project.write(QStringLiteral("settings.gradle"), "include ':app',\n    ':library:external:dialpad'\n");
    QStringList notes;
    EXPECT_EQ(sourceSetsBelow(project.path(QString()), &notes).size(), size_t(3));
    EXPECT_EQ(notes, QStringList());
    project.write(QStringLiteral("settings.gradle"), "[':app'].each { include it }\n");
    EXPECT_EQ(sourceSetsBelow(project.path(QString()), &notes).size(), size_t(3));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].startsWith(QStringLiteral("settings.gradle: 'include it' names its modules in a form that is not read, so every "
                                                   "module below the project is searched")))
        << notes[0].toStdString();
}

// The res folders a build file names are those of its source sets, as the
// Android plugin takes them; one not read or not there is named, never
// passed over in silence.
TEST(Project, ReadsTheResFoldersABuildFileNames)
{
    struct Case {
        const char *text;
        std::vector<std::tuple<const char *, QStringList, bool>> named; // source set, folders, replace
        bool understood;
    };
    const Case cases[] = {
        {"android {\n    sourceSets {\n        main {\n            manifest.srcFile 'AndroidManifest.xml'\n            res.srcDirs = ['res']\n        }\n    }\n}\n",
         {{"main", {QStringLiteral("res")}, true}}, true},
        {"android.sourceSets.main.res.srcDirs += 'src/main/res-extra'\n", {{"main", {QStringLiteral("src/main/res-extra")}, false}}, true},
        {"sourceSets { free { res.srcDir \"src/free/more\" } }\n", {{"free", {QStringLiteral("src/free/more")}, false}}, true},
        {"sourceSets {\n  getByName(\"main\") {\n    res.setSrcDirs(listOf(\"res\", \"res-shared\"))\n  }\n}\n",
         {{"main", {QStringLiteral("res"), QStringLiteral("res-shared")}, true}}, true},
        {"sourceSets {\n  main {\n    res.srcDirs = [\n      'res',\n      'res-2'\n    ]\n  }\n}\n",
         {{"main", {QStringLiteral("res"), QStringLiteral("res-2")}, true}}, true},
        {"// sourceSets { main { res.srcDirs = ['old'] } }\n", {}, true},
        {"sourceSets { main { res.srcDirs = [resFolder] } }\n", {{"main", {}, true}}, false},
    };
    for (const Case &c : cases) {
        const std::vector<NamedResFolders> named = resFoldersNamedIn(QString::fromUtf8(c.text));
        ASSERT_EQ(named.size(), c.named.size()) << c.text;
        for (size_t i = 0; i < named.size(); ++i) {
            EXPECT_EQ(named[i].sourceSet, QString::fromLatin1(std::get<0>(c.named[i]))) << c.text;
            EXPECT_EQ(named[i].folders, std::get<1>(c.named[i])) << c.text;
            EXPECT_EQ(named[i].replace, std::get<2>(c.named[i])) << c.text;
            EXPECT_EQ(named[i].notUnderstood.isEmpty(), c.understood) << c.text;
        }
    }

    // A root project that is the app, with Eclipse's layout, a module that adds
    // a folder, and one that names a folder that is not there.
    TestFolder folder;
    const auto write = [&](const QString &name, const QByteArray &content) {
        QDir().mkpath(QFileInfo(folder.path(name)).path());
        folder.write(name, content);
    };
    write(QStringLiteral("settings.gradle"), "include ':lib', ':wear'\n");
    write(QStringLiteral("build.gradle"), "apply plugin: 'com.android.application'\nandroid { sourceSets { main { res.srcDirs = ['res'] } } }\n");
    write(QStringLiteral("res/values/dimens.xml"), resources("<dimen name='margin'>16dp</dimen>"));
    write(QStringLiteral("lib/build.gradle"), "android.sourceSets.main.res.srcDirs += 'src/main/res-extra'\n");
    write(QStringLiteral("lib/src/main/res/values/dimens.xml"), resources("<dimen name='gap'>8dp</dimen>"));
    write(QStringLiteral("lib/src/main/res-extra/values/dimens.xml"), resources("<dimen name='pad'>4dp</dimen>"));
    write(QStringLiteral("wear/build.gradle"), "android { sourceSets { main { res.srcDirs = ['resources'] } } }\n");
    QStringList notes;
    QStringList found;
    for (const SourceSetRes &set : sourceSetsBelow(folder.path(QString()), &notes))
        found << QDir(folder.path(QString())).relativeFilePath(set.res) + u' ' + set.sourceSet;
    EXPECT_EQ(found, QStringList({QStringLiteral("lib/src/main/res main"), QStringLiteral("lib/src/main/res-extra main"), QStringLiteral("res main")}));
    EXPECT_EQ(notes, QStringList{QDir::toNativeSeparators(QStringLiteral("wear/build.gradle")) +
                                 QStringLiteral(" names the res folder resources of main, which is not there")});
    // generate . finds the root's own res folder.
    const CliRun run = runCliInProcess({QStringLiteral("generate"), QStringLiteral("--quiet"), QStringLiteral("--widths"), QStringLiteral("600"), QStringLiteral(".")},
                                       folder.path(QString()));
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("res/values-sw600dp/dimens.xml"))));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("lib/src/main/res-extra/values-sw600dp/dimens.xml"))));
}

// Test source sets build no app; a flavour whose name starts with "test" does.
TEST(Project, TestSourceSetsAreKnownByName)
{
    const AndroidProject project;
    for (const char *sourceSet : {"testnet", "testing", "test", "testDebug", "androidTestFreeDebug", "testFixtures", "testFixturesRelease"})
        project.write(QStringLiteral("app/src/%1/res/values/dimens.xml").arg(QLatin1String(sourceSet)), resources("<dimen name='logo'>20dp</dimen>"));
    QStringList found;
    for (const SourceSetRes &sourceSet : sourceSetsBelow(project.path(QString())))
        found << sourceSet.sourceSet;
    found.sort();
    EXPECT_EQ(found, QStringList({QStringLiteral("main"), QStringLiteral("main"), QStringLiteral("nightly"), QStringLiteral("testing"),
                                  QStringLiteral("testnet")}));
}

// The project is looked for no higher than the repository or the home
// folder: a stray settings.gradle above them belongs to no project here.
TEST(Project, TheProjectRootStaysInTheRepository)
{
    TestFolder outside;
    outside.write(QStringLiteral("settings.gradle"), "include ':other'\n");
    QDir().mkpath(outside.path(QStringLiteral("repository/.git")));
    QDir().mkpath(outside.path(QStringLiteral("repository/app/src/main/res/values")));
    EXPECT_EQ(projectRootOf(outside.path(QStringLiteral("repository/app"))), outside.path(QStringLiteral("repository/app")));
    outside.write(QStringLiteral("repository/settings.gradle"), "include ':app'\n");
    EXPECT_EQ(projectRootOf(outside.path(QStringLiteral("repository/app/src"))), outside.path(QStringLiteral("repository")));
}

// The settings file is looked for from the project's folder up to its root:
// one above the project, which the user did not write, never applies, and a
// path in it never leads outside.
TEST(Project, SettingsStayInTheProject)
{
    TestFolder outside;
    QDir().mkpath(outside.path(QStringLiteral("project/app/src/main/res/values")));
    outside.write(QStringLiteral("project/settings.gradle"), "include ':app'\n");
    outside.write(QStringLiteral("project/app/src/main/res/values/dimens.xml"), resources("<dimen name='a'>16dp</dimen>"));
    QDir().mkpath(outside.path(QStringLiteral("elsewhere/res")));
    outside.write(QStringLiteral("dimenscale.toml"), "[generate]\nwidths = [999]\n");
    EXPECT_EQ(findSettingsFile(outside.path(QStringLiteral("project/app"))), std::nullopt);

    const QString file = outside.write(QStringLiteral("project/dimenscale.toml"), "[generate]\n\noutput-res = \"../elsewhere/res\"\n");
    EXPECT_EQ(findSettingsFile(outside.path(QStringLiteral("project/app"))), std::optional(file));
    for (const char *content : {"[generate]\n\noutput-res = \"../elsewhere/res\"\n", "[generate]\n\noutput-res = \"/tmp/res\"\n",
                                "[generate]\n\nres = [\"../elsewhere/*\"]\n"}) {
        outside.write(QStringLiteral("project/dimenscale.toml"), content);
        try {
            readSettings(file);
            ADD_FAILURE() << content;
        } catch (const Failure &failure) {
            EXPECT_TRUE(failure.message().contains(QStringLiteral(":3: ")) && failure.message().contains(QStringLiteral("leads outside the project")))
                << failure.message().toStdString();
        }
    }
#ifndef _WIN32
    // As Git does with a repository, a file of another user is passed over.
    if (geteuid() == 0) {
        outside.write(QStringLiteral("project/dimenscale.toml"), "[generate]\nwidths = [600]\n");
        ASSERT_EQ(chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
        QStringList warnings;
        EXPECT_EQ(findSettingsFile(outside.path(QStringLiteral("project/app")), &warnings), std::nullopt);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(QStringLiteral("is ignored: it belongs to another user"))) << warnings[0].toStdString();
    }
#endif
}

// The Windows hint names the file and runs nothing else, whatever its name
// holds: PowerShell expands $(...) inside double quotes.
TEST(Project, ThePowerShellRemovalHintRunsNothingButTheRemoval)
{
    const std::pair<const char *, const char *> cases[] = {
        {"app\\res\\values-sw600dp\\dimens.xml", "Remove-Item -LiteralPath 'app\\res\\values-sw600dp\\dimens.xml'"},
        {"values-sw600dp\\$(Remove-Item -Recurse -Force ~).xml", "Remove-Item -LiteralPath 'values-sw600dp\\$(Remove-Item -Recurse -Force ~).xml'"},
        {"it's $HOME.xml", "Remove-Item -LiteralPath 'it''s $HOME.xml'"},
        {"it\u2019s.xml", "Remove-Item -LiteralPath 'it\u2019\u2019s.xml'"},
        {"a\x01b.xml", nullptr},
    };
    for (const auto &[path, command] : cases) {
        const std::optional<QString> hint = powerShellRemovalCommand(QString::fromUtf8(path));
        EXPECT_EQ(hint.has_value(), command != nullptr) << path;
        if (hint && command != nullptr) {
            EXPECT_EQ(hint->toStdString(), command);
        }
    }
}

} // namespace
