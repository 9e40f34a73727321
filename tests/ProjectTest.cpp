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
#include "tests/CliInProcess.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <cmath>
#include <map>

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

#ifndef _WIN32
// configuration ("sw600dp-v13", "" for the default) -> name -> value in dp,
// as aapt compiles the res folders given, the first overlaid on the others.
using Table = std::map<QString, std::map<QString, double>>;

Table compiled(const QStringList &res)
{
    TestFolder folder;
    const QString manifestFile = folder.write(QStringLiteral("AndroidManifest.xml"), manifest);
    QList<QByteArray> command{"/usr/bin/aapt", "package", "-f", "--auto-add-overlay", "-M", QFile::encodeName(manifestFile)};
    for (const QString &folderName : res)
        command << "-S" << QFile::encodeName(folderName);
    command << "-I" << "/usr/share/android-framework-res/framework-res.apk" << "-F" << QFile::encodeName(folder.path(QStringLiteral("app.apk")));
    const CliRun built = runProgram(command);
    EXPECT_EQ(built.exitCode, 0) << built.standardError.toStdString();
    const CliRun dump = runProgram({"/usr/bin/aapt", "dump", "--values", "resources", QFile::encodeName(folder.path(QStringLiteral("app.apk")))});
    static const QRegularExpression config(QStringLiteral("^ +config (.*):$"));
    static const QRegularExpression resource(QStringLiteral("^ +resource 0x[0-9a-f]+ [^:]+:dimen/([a-z_]+):"));
    static const QRegularExpression value(QStringLiteral("^ +\\((dimension|dimension px)\\) ([-0-9.]+)(dp|px)$"));
    Table table;
    QString configuration;
    QString name;
    for (const QString &line : dump.standardOutput.split(u'\n')) {
        if (const auto match = config.match(line); match.hasMatch())
            configuration = match.captured(1) == u"(default)" ? QString() : match.captured(1);
        else if (const auto match = resource.match(line); match.hasMatch())
            name = match.captured(1);
        else if (const auto match = value.match(line); match.hasMatch())
            table[configuration][name] = match.captured(2).toDouble() + (match.captured(3) == u"px" ? 100000 : 0);
    }
    return table;
}

// The configuration a device takes name from, and its value.
std::optional<std::pair<QString, double>> resolved(const Table &table, const QString &name, const Qualifiers &device)
{
    std::vector<Qualifiers> folders;
    std::vector<std::pair<QString, double>> values;
    for (const auto &[configuration, names] : table) {
        if (const auto found = names.find(name); found != names.end()) {
            folders.push_back(Qualifiers::ofFolder(configuration.isEmpty() ? QStringLiteral("values") : QStringLiteral("values-") + configuration));
            values.push_back({configuration, found->second});
        }
    }
    const int chosen = chosenFolder(folders, device);
    return chosen < 0 ? std::nullopt : std::optional(values[size_t(chosen)]);
}

const QList<int> widths{360, 600, 720};

// Each variant (main alone, nightly over main) gives every device of the grid
// the value it gave before, scaled from the width its folder was written for
// to the widest width of the list (or of that folder) the device reaches.
void expectEveryDeviceScaled(const std::map<QString, Table> &before, const std::map<QString, Table> &after)
{
    for (const auto &[variant, table] : before) {
        for (const int sw : {320, 360, 400, 600, 650, 720, 800}) {
            for (const bool land : {false, true}) {
                const Qualifiers device = Qualifiers::ofFolder(QStringLiteral("values-sw%1dp-w%2dp-h%3dp-%4-v30")
                                                                   .arg(sw)
                                                                   .arg(land ? sw * 2 : sw)
                                                                   .arg(land ? sw : sw * 2)
                                                                   .arg(land ? QStringLiteral("land") : QStringLiteral("port")));
                for (const char *name : {"logo", "margin", "gap", "line", "pad"}) {
                    const auto was = resolved(table, QString::fromLatin1(name), device);
                    const auto is = resolved(after.at(variant), QString::fromLatin1(name), device);
                    ASSERT_EQ(was.has_value(), is.has_value());
                    if (!was)
                        continue;
                    const Qualifiers folder = Qualifiers::ofFolder(was->first.isEmpty() ? QStringLiteral("values") : QStringLiteral("values-") + was->first);
                    const int writtenFor = folder.has(QualifierKind::smallestWidth) ? folder.number(QualifierKind::smallestWidth) : 360;
                    int reached = folder.number(QualifierKind::smallestWidth);
                    for (const int width : widths)
                        reached = width <= sw ? std::max(reached, width) : reached;
                    const double expected = was->second >= 100000 || reached == 0 ? was->second : was->second * reached / writtenFor;
                    EXPECT_NEAR(is->second, expected, 0.006)
                        << variant.toStdString() << " sw" << sw << (land ? " land " : " port ") << name << ": was " << was->second
                        << " from '" << was->first.toStdString() << "', is from '" << is->first.toStdString() << "'";
                }
            }
        }
    }
}
#endif

// With no RES and no settings file, a run inside a project takes every
// module's main res folder, and gives each source set that builds overlay
// on main (nightly) the files that keep its own values winning there.
TEST(Project, EveryVariantKeepsItsDesignersValues)
{
    const AndroidProject project;
    const QString main = project.path(QStringLiteral("app/src/main/res"));
    const QString nightly = project.path(QStringLiteral("app/src/nightly/res"));
#ifndef _WIN32
    const std::map<QString, Table> before{{QStringLiteral("main"), compiled({main})}, {QStringLiteral("nightly"), compiled({nightly, main})}};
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
    expectEveryDeviceScaled(before, {{QStringLiteral("main"), compiled({main})}, {QStringLiteral("nightly"), compiled({nightly, main})}});
#endif
    run = project.generate(QStringList{QStringLiteral("--check"), QStringLiteral("--quiet")} + arguments);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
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
