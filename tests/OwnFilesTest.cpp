// generate, generate --variant and clean remove or replace only what a run
// made, where it made it: never a person's file, a copy of a generated one,
// a folder they do not own, or a file Android's build passes over.
#include "generation/IgnoredByAndroid.h"
#include "tests/CliInProcess.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <map>

namespace {

QByteArray resources(const char *entries)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n") + entries + "\n</resources>\n";
}

// A folder with res/values/dimens.xml, in which the commands run.
class App {
public:
    App() { write(QStringLiteral("res/values/dimens.xml"), resources("<dimen name=\"margin\">16dp</dimen>")); }

    QString path(const QString &name) const { return folder_.path(name); }
    void write(const QString &name, const QByteArray &content) const
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        folder_.write(name, content);
    }
    QByteArray read(const QString &name) const { return readFile(path(name)); }
    bool exists(const QString &name) const { return QFileInfo::exists(path(name)); }
    void copy(const QString &from, const QString &to) const { write(to, read(from)); }

    CliRun run(const QStringList &arguments) const { return runCliInProcess(arguments, path(QString())); }

    // Every file and link below the folder, and its bytes: what a run must leave as it was.
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> found;
        QDirIterator it(path(QString()), QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            found[QDir(path(QString())).relativeFilePath(file)] =
                QFileInfo(file).isSymLink() ? QFileInfo(file).symLinkTarget().toUtf8() : readFile(file);
        }
        return found;
    }

private:
    TestFolder folder_;
};

const QStringList variantRun{QStringLiteral("generate"), QStringLiteral("--variant"), QStringLiteral("--quiet"), QStringLiteral("--widths"),
                             QStringLiteral("600,720"), QStringLiteral("--output-res"), QStringLiteral("out"), QStringLiteral("res")};

struct OutputCase {
    const char *name;
    std::function<void(const App &)> prepare;
    const char *error;
};

void PrintTo(const OutputCase &c, std::ostream *out) { *out << c.name; }

class VariantOutput : public testing::TestWithParam<OutputCase> {};

// The output folder of a variant is its run's only while it holds nothing a
// person made: anything else stops the run before it writes or removes a file.
TEST_P(VariantOutput, HoldsNothingAPersonMade)
{
    const OutputCase &c = GetParam();
    const App app;
    c.prepare(app);
    const std::map<QString, QByteArray> before = app.files();
    const CliRun run = app.run(variantRun);
    if (c.error == nullptr) {
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        EXPECT_TRUE(app.exists(QStringLiteral("out/values-sw720dp/dimens.xml")));
        return;
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(linuxForm(run.standardError).contains(QString::fromUtf8(c.error))) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("nothing was written"))) << run.standardError.toStdString();
    EXPECT_EQ(app.files(), before);
}

// Another module's res folder, with a generated file of its own among its files.
void libraryRes(const App &app)
{
    app.write(QStringLiteral("lib/res/values/dimens.xml"), resources("<dimen name=\"margin\">10dp</dimen>"));
    ASSERT_EQ(app.run({QStringLiteral("generate"), QStringLiteral("--quiet"), QStringLiteral("--widths"), QStringLiteral("600"),
                       QStringLiteral("lib/res")})
                  .exitCode,
              0);
    QDir().rename(app.path(QStringLiteral("lib/res")), app.path(QStringLiteral("out")));
}

void earlierOutput(const App &app) { ASSERT_EQ(app.run(variantRun).exitCode, 0); }

INSTANTIATE_TEST_SUITE_P(
    OwnFiles, VariantOutput,
    testing::Values(
        OutputCase{"missing", [](const App &) {}, nullptr},
        OutputCase{"empty", [](const App &app) { QDir().mkpath(app.path(QStringLiteral("out"))); }, nullptr},
        OutputCase{"its earlier output and a file browser's", [](const App &app) {
                       earlierOutput(app);
                       app.write(QStringLiteral("out/.DS_Store"), "\0\0\0\1Bud1");
                       app.write(QStringLiteral("out/values-sw600dp/.dimens.xml.swp"), "b0VIM");
                   }, nullptr},
        OutputCase{"another module's res folder", libraryRes, "holds the values folder out/values, a res folder's"},
        OutputCase{"a hand-written file", [](const App &app) {
                       app.write(QStringLiteral("out/values-sw600dp/dimens.xml"), resources("<dimen name=\"margin\">30dp</dimen>"));
                   }, "holds the hand-written file out/values-sw600dp/dimens.xml"},
        OutputCase{"a copy of a generated file", [](const App &app) {
                       earlierOutput(app);
                       app.copy(QStringLiteral("out/values-sw600dp/dimens.xml"), QStringLiteral("out/values-sw600dp-land/dimens.xml"));
                   }, "out/values-sw600dp-land/dimens.xml, a copy of a generated file (from values/dimens.xml for smallest width 600dp)"},
        OutputCase{"a file of another kind", [](const App &app) { app.write(QStringLiteral("out/README"), "mine\n"); },
                   "holds the file out/README"},
        OutputCase{"a layout folder", [](const App &app) { app.write(QStringLiteral("out/layout/main.xml"), "<FrameLayout/>\n"); },
                   "holds the folder out/layout"},
        OutputCase{"a repository", [](const App &app) { app.write(QStringLiteral("out/.git/HEAD"), "ref: refs/heads/main\n"); },
                   "holds a repository, out/.git"},
        OutputCase{"a generated file edited by hand", [](const App &app) {
                       earlierOutput(app);
                       app.write(QStringLiteral("out/values-sw600dp/dimens.xml"),
                                 app.read(QStringLiteral("out/values-sw600dp/dimens.xml")).replace("26.67dp", "25dp"));
                   }, "edited by hand since it was generated"}));

#ifndef _WIN32
// A values folder of the output that is a link leads into a folder no run of
// this variant owns: never written through.
INSTANTIATE_TEST_SUITE_P(
    OwnFilesThroughLinks, VariantOutput,
    testing::Values(
        OutputCase{"a link into another module's res folder", [](const App &app) {
                       app.write(QStringLiteral("lib/res/values-sw600dp/dimens.xml"), resources("<dimen name=\"margin\">30dp</dimen>"));
                       QDir().mkpath(app.path(QStringLiteral("out")));
                       ASSERT_TRUE(QFile::link(QStringLiteral("../lib/res/values-sw600dp"), app.path(QStringLiteral("out/values-sw600dp"))));
                   }, "holds the hand-written file out/values-sw600dp/dimens.xml"},
        OutputCase{"a link to another module's generated folder", [](const App &app) {
                       app.write(QStringLiteral("lib/res/values/dimens.xml"), resources("<dimen name=\"margin\">10dp</dimen>"));
                       ASSERT_EQ(app.run({QStringLiteral("generate"), QStringLiteral("--quiet"), QStringLiteral("--widths"), QStringLiteral("600"),
                                          QStringLiteral("lib/res")}).exitCode, 0);
                       QDir().mkpath(app.path(QStringLiteral("out")));
                       ASSERT_TRUE(QFile::link(QStringLiteral("../lib/res/values-sw600dp"), app.path(QStringLiteral("out/values-sw600dp"))));
                   }, "out/values-sw600dp/dimens.xml leads through a link to lib/res/values-sw600dp/dimens.xml, outside out"}));
#endif

// A copy of a generated file where no run made it (landscape tablets kept at
// the portrait sizes, a tier of one's own) is a person's: read as a
// hand-written file, named once, and left by generate and clean alike.
TEST(OwnFiles, ACopyOfAGeneratedFileIsAPersons)
{
    const App app;
    const QStringList generate{QStringLiteral("generate"), QStringLiteral("--widths"), QStringLiteral("600,720"), QStringLiteral("res")};
    ASSERT_EQ(app.run(generate).exitCode, 0);
    const QString landscape = QStringLiteral("res/values-sw600dp-land/dimens.xml");
    const QString tier = QStringLiteral("res/values-sw720dp/tablet.xml");
    app.copy(QStringLiteral("res/values-sw600dp/dimens.xml"), landscape);
    app.copy(QStringLiteral("res/values-sw600dp/dimens.xml"), tier);
    const QByteArray copied = app.read(landscape);

    CliRun run = app.run(generate);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    for (const QString &copy : {landscape, tier}) {
        EXPECT_EQ(app.read(copy), copied) << copy.toStdString();
        EXPECT_EQ(linuxForm(run.standardError).count(QStringLiteral("note: %1 (from values/dimens.xml for smallest width 600dp) is a copy").arg(copy)), 1)
            << run.standardError.toStdString();
        EXPECT_FALSE(linuxForm(run.standardOutput).contains(copy)) << run.standardOutput.toStdString();
    }
    // The tier of its own holds the value at 720dp: the generated file there no longer does.
    EXPECT_FALSE(app.read(QStringLiteral("res/values-sw720dp/dimens.xml")).contains("margin"));

    // Without the width it was copied from, neither is stale.
    run = app.run({QStringLiteral("generate"), QStringLiteral("--widths"), QStringLiteral("720"), QStringLiteral("res")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(app.read(landscape), copied);
    EXPECT_EQ(app.read(tier), copied);

    run = app.run({QStringLiteral("clean"), QStringLiteral("res")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(app.read(landscape), copied);
    EXPECT_EQ(app.read(tier), copied);
    EXPECT_FALSE(app.exists(QStringLiteral("res/values-sw720dp/dimens.xml")));
    EXPECT_EQ(run.standardError.count(QStringLiteral("is a copy of a generated file")), 2) << run.standardError.toStdString();
}

// A generated file copied into the same place of another module names a
// source that module has too, but one that defines none of its dimensions:
// it is a person's there, kept by that module's generate and clean. A file
// whose source went is still the run's, and goes as stale.
TEST(OwnFiles, ACopyIntoAnotherModuleIsAPersons)
{
    const App app;
    app.write(QStringLiteral("lib/res/values/dimens.xml"), resources("<dimen name=\"card_gap\">4dp</dimen>"));
    const QStringList generateApp{QStringLiteral("generate"), QStringLiteral("--quiet"), QStringLiteral("--widths"), QStringLiteral("600"),
                                  QStringLiteral("res")};
    ASSERT_EQ(app.run(generateApp).exitCode, 0);
    const QString copy = QStringLiteral("lib/res/values-sw600dp/dimens.xml");
    app.copy(QStringLiteral("res/values-sw600dp/dimens.xml"), copy);
    const QByteArray copied = app.read(copy);

    CliRun run = app.run({QStringLiteral("generate"), QStringLiteral("--widths"), QStringLiteral("600"), QStringLiteral("lib/res")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(app.read(copy), copied);
    EXPECT_TRUE(linuxForm(run.standardError).contains(QStringLiteral("note: %1 (from values/dimens.xml for smallest width 600dp in another res "
                                                                     "folder, whose dimensions its sources here do not define) is a copy")
                                                          .arg(copy)))
        << run.standardError.toStdString();
    // The module's own value goes beside the copy, which holds the app's.
    EXPECT_TRUE(app.read(QStringLiteral("lib/res/values-sw600dp/dimens_generated.xml")).contains("card_gap"));
    run = app.run({QStringLiteral("clean"), QStringLiteral("lib/res")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(app.read(copy), copied);

    // In the app itself, with its source gone, the file is a leftover of its runs.
    QFile::remove(app.path(QStringLiteral("res/values/dimens.xml")));
    app.write(QStringLiteral("res/values/other.xml"), resources("<dimen name=\"gap\">8dp</dimen>"));
    run = app.run(generateApp);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(app.exists(QStringLiteral("res/values-sw600dp/dimens.xml")));
}

// clean removes what the same settings make generate write, wherever that is.
TEST(OwnFiles, CleanTakesTheOutputResOfTheSettings)
{
    const App app;
    app.write(QStringLiteral("dimenscale.toml"), "[generate]\nres = [\"res\"]\noutput-res = \"generated-res\"\nwidths = [600, 720]\n");
    ASSERT_EQ(app.run({QStringLiteral("generate"), QStringLiteral("--quiet")}).exitCode, 0);
    ASSERT_TRUE(app.exists(QStringLiteral("generated-res/values-sw720dp/dimens.xml")));
    const CliRun run = app.run({QStringLiteral("clean")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardOutput.contains(QStringLiteral("2 generated files removed, 0 left"))) << run.standardOutput.toStdString();
    EXPECT_FALSE(app.exists(QStringLiteral("generated-res/values-sw600dp")));
    EXPECT_FALSE(app.exists(QStringLiteral("generated-res/values-sw720dp")));
    EXPECT_TRUE(app.exists(QStringLiteral("res/values/dimens.xml")));
}

#ifndef _WIN32
// Removed once, a file reached by two paths would leave the other leading
// nowhere: clean stops before it removes anything.
TEST(OwnFiles, CleanRefusesAFolderReachedTwice)
{
    const App app;
    ASSERT_EQ(app.run({QStringLiteral("generate"), QStringLiteral("--quiet"), QStringLiteral("--widths"), QStringLiteral("600"),
                       QStringLiteral("res")})
                  .exitCode,
              0);
    ASSERT_TRUE(QFile::link(QStringLiteral("values-sw600dp"), app.path(QStringLiteral("res/values-sw600dp-land"))));
    const std::map<QString, QByteArray> before = app.files();
    const CliRun run = app.run({QStringLiteral("clean"), QStringLiteral("res")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(linuxForm(run.standardError),
              QStringLiteral("dimenscale-cli: res/values-sw600dp/dimens.xml and res/values-sw600dp-land/dimens.xml are one file, through a "
                             "link: remove the link, so that each folder holds files of its own; nothing was removed\n"));
    EXPECT_EQ(app.files(), before);
}
#endif

// What Android's build passes over is never read: an editor's lock link, a
// file system's metadata, a hidden copy. The run gives what it gives without them.
TEST(OwnFiles, FilesAndroidPassesOverAreNeverRead)
{
    const App app;
    const App plain;
    app.write(QStringLiteral("res/values/._dimens.xml"), QByteArray("\0\5\26\7\0\2\0\0Mac OS X", 16));
    app.write(QStringLiteral("res/values/.dimens.xml"), resources("<dimen name=\"margin\">99dp</dimen><dimen name=\"hidden\">5dp</dimen>"));
    app.write(QStringLiteral("res/values/dimens.xml~"), "<resources><dimen");
    app.write(QStringLiteral("res/values-sw600dp/._dimens.xml"), "junk");
    app.write(QStringLiteral("res/values-sw600dp/.hidden_generated.xml"), "junk");
#ifndef _WIN32
    ASSERT_TRUE(QFile::link(QStringLiteral("user@host.1234:1700000000"), app.path(QStringLiteral("res/values/.#dimens.xml"))));
#endif
    const QStringList generate{QStringLiteral("generate"), QStringLiteral("--quiet"), QStringLiteral("--widths"), QStringLiteral("600,720"),
                               QStringLiteral("res")};
    CliRun run = app.run(generate);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    ASSERT_EQ(plain.run(generate).exitCode, 0);
    for (const char *made : {"res/values-sw600dp/dimens.xml", "res/values-sw720dp/dimens.xml"})
        EXPECT_EQ(app.read(QString::fromUtf8(made)), plain.read(QString::fromUtf8(made))) << made;
    EXPECT_FALSE(app.exists(QStringLiteral("res/values-sw600dp/.dimens.xml")));
    EXPECT_FALSE(app.exists(QStringLiteral("res/values-sw720dp/.dimens.xml")));

    run = app.run({QStringLiteral("extract"), QStringLiteral("res")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    run = app.run({QStringLiteral("clean"), QStringLiteral("res")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(app.exists(QStringLiteral("res/values-sw600dp/._dimens.xml")));
    EXPECT_TRUE(app.exists(QStringLiteral("res/values/.dimens.xml")));
}

// The default ignore pattern of aapt and the Android plugin's merger,
// "!.svn:!.git:!.ds_store:!*.scc:.*:<dir>_*:!CVS:!thumbs.db:!picasa.ini:!*~".
TEST(OwnFiles, TheNamesAndroidPassesOver)
{
    struct Case {
        const char *name;
        bool isFolder;
        bool ignored;
    };
    const Case cases[] = {
        {"dimens.xml", false, false},   {".dimens.xml", false, true},  {"._dimens.xml", false, true}, {".#dimens.xml", false, true},
        {"dimens.xml~", false, true},   {"_dimens.xml", false, false}, {"_drafts", true, true},       {"values", true, false},
        {".svn", true, true},           {"CVS", true, true},           {"cvs", false, true},          {"Thumbs.db", false, true},
        {"picasa.ini", false, true},    {"x.SCC", false, true},        {"values_dimens.xml", false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ignoredByAndroid(QString::fromUtf8(c.name), c.isFolder), c.ignored) << c.name;
}

} // namespace
