// gradle-setup writes the Gradle files an app commits, as this program has
// them, and never replaces a file it did not write.
#include "tests/CliInProcess.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Each test runs gradle-setup in a small Android project on disk, then compares the exit code, the
// messages and the bytes of the files with what it expects. The fixture builds that project, and a
// test first changes files in it to reach the state it is about. Expected script contents are read
// from the bundled scripts. Both paths here are relative to the project's root, the form in which
// messages name them when the command runs there.
const QString script = QStringLiteral("gradle/dimenscale/dimenscale.gradle");
const QString variantScript = QStringLiteral("gradle/dimenscale/dimenscale-variant-api.gradle");

// GRADLE_SCRIPTS_DIR has to be a string literal, as it is joined to the "/" at compile time. The
// file is read at run time, so a changed script needs no change to the expectations.
QByteArray bundledScript(const char *name) { return readFile(QStringLiteral(GRADLE_SCRIPTS_DIR "/") + QString::fromLatin1(name)); }

class GradleSetup : public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(folder.path(QStringLiteral("app/src/main/res/values")));
        folder.write(QStringLiteral("app/src/main/res/values/dimens.xml"), "<resources><dimen name=\"margin\">16dp</dimen></resources>\n");
        // This file marks the folder as a project's root: the app folder, which has none, is
        // refused when given as the project.
        folder.write(QStringLiteral("settings.gradle"), "include ':app'\n");
        // The absolute path in the second line is what brings up the note about a folder of this
        // machine. Tests that need a module without it write this file anew.
        folder.write(QStringLiteral("app/build.gradle"), "apply plugin: 'com.android.application'\n"
                                                          "apply from: '/usr/share/dimenscale/gradle/dimenscale.gradle'\n");
    }
    // The command runs in the folder named by in, taken from the project's root, and reports paths
    // relative to it: from app, the root's files begin with "../".
    CliRun run(const QStringList &arguments, const QString &in = {}) const { return runCliInProcess(QStringList{QStringLiteral("gradle-setup")} + arguments, folder.path(in)); }
    QByteArray read(const QString &name) const { return readFile(folder.path(name)); }

    // GoogleTest makes a new fixture object for each test, so no test sees the files of another.
    TestFolder folder;
};

} // namespace

// The stages build on each other: a first write, a run with nothing left to do, then the update of
// one outdated script. Each starts from the files the one before it left.
TEST_F(GradleSetup, WritesTheProgramsOwnFilesOnceAndNamesTheLinesToChange)
{
    // From a module's folder, the project around it.
    const CliRun first = run({}, QStringLiteral("app"));
    EXPECT_EQ(first.exitCode, 0) << first.standardError.toStdString();
    EXPECT_EQ(read(script), bundledScript("dimenscale.gradle"));
    EXPECT_EQ(read(variantScript), bundledScript("dimenscale-variant-api.gradle"));
    // The whole output is compared, so the order of the two files counts as well.
    EXPECT_EQ(linuxForm(first.standardOutput), QStringLiteral("wrote ../%1\nwrote ../%2\n").arg(script, variantScript));
    // Only the build file's path is relative to the folder of the run. The line to add keeps its
    // path from the root, since Gradle resolves it against the project whose build file applies
    // it.
    EXPECT_TRUE(linuxForm(first.standardError).contains(QStringLiteral("add to ../build.gradle: apply from: 'gradle/dimenscale/dimenscale.gradle'"))) << first.standardError.toStdString();
    EXPECT_TRUE(first.standardError.contains(QStringLiteral("note: build.gradle applies dimenscale.gradle from a folder of this machine: remove that line")))
        << first.standardError.toStdString();

    // Both notes of the first run are followed here: the root applies the committed copy and the
    // module's own line goes. That is why the later run can be expected to leave standard error
    // empty.
    folder.write(QStringLiteral("build.gradle"), "apply from: 'gradle/dimenscale/dimenscale.gradle'\n");
    folder.write(QStringLiteral("app/build.gradle"), "apply plugin: 'com.android.application'\n");
    EXPECT_EQ(run({QStringLiteral("--check")}).exitCode, 0);
    const CliRun again = run({});
    EXPECT_EQ(again.exitCode, 0);
    // This output is compared without linuxForm, so the expected folder takes the platform's
    // separators.
    EXPECT_TRUE(again.standardOutput.startsWith(QStringLiteral("the Gradle files in %1 are those of dimenscale-cli").arg(QDir::toNativeSeparators(QStringLiteral("gradle/dimenscale"))))) << again.standardOutput.toStdString();
    EXPECT_EQ(again.standardError, QString());

    // A file as an earlier build wrote it is updated; --check names it first.
    folder.write(script, readFile(testData("gradle-earlier/dimenscale.gradle")));
    // --check reports and leaves the file alone: the plain run after it still finds the old script
    // to replace.
    const CliRun check = run({QStringLiteral("--check")});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(linuxForm(check.standardError).contains(QStringLiteral("different: ") + script)) << check.standardError.toStdString();
    // Only the outdated script is named, as the variant script already matches and is not written
    // again.
    EXPECT_EQ(linuxForm(run({}).standardOutput), QStringLiteral("wrote %1\n").arg(script));
    EXPECT_EQ(read(script), bundledScript("dimenscale.gradle"));
}

// A file of dimenscale edited by hand is a person's work: the run stops at
// it and says how to replace it, --check calls it edited, and
// --replace-edited replaces it.
TEST_F(GradleSetup, StopsAtAnEditUntilToldToReplaceIt)
{
    ASSERT_EQ(run({QStringLiteral("--quiet")}).exitCode, 0);
    // One added comment line changes nothing for Gradle, yet it is enough to count as an edit.
    const QByteArray edited = bundledScript("dimenscale-variant-api.gradle") + "// our team's tweak\n";
    folder.write(variantScript, edited);
    const CliRun stopped = run({});
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(linuxForm(stopped.standardError),
              QStringLiteral("dimenscale-cli: %1 was edited by hand since dimenscale wrote it: the edits would be lost; replace it with: "
                             "dimenscale-cli gradle-setup --replace-edited; nothing was written\n")
                  .arg(variantScript));
    EXPECT_EQ(read(variantScript), edited);
    const CliRun check = run({QStringLiteral("--check")});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(linuxForm(check.standardError).contains(QStringLiteral("edited by hand: ") + variantScript)) << check.standardError.toStdString();
    const CliRun replaced = run({QStringLiteral("--replace-edited")});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.standardError.toStdString();
    EXPECT_EQ(read(variantScript), bundledScript("dimenscale-variant-api.gradle"));
}

#ifndef _WIN32
// A link to a copy that other projects share is never written through:
// the file or its folder, and the run names the link.
TEST_F(GradleSetup, RefusesToWriteThroughALinkOutOfTheProject)
{
    TestFolder shared;
    QDir().mkpath(shared.path(QStringLiteral("dimenscale")));
    // In a project's own folder a file with these bytes is simply updated, as the first test
    // shows, so here the link alone is the ground for refusing.
    const QByteArray theirs = readFile(testData("gradle-earlier/dimenscale.gradle"));
    shared.write(QStringLiteral("dimenscale/dimenscale.gradle"), theirs);
    QDir().mkpath(folder.path(QStringLiteral("gradle")));
    // The file's link has to come before the folder's. Were gradle/dimenscale already a link to
    // the shared folder, removeRecursively would go through it and delete the shared files.
    for (const bool linkTheFolder : {false, true}) {
        QDir(folder.path(QStringLiteral("gradle/dimenscale"))).removeRecursively();
        QFile::remove(folder.path(QStringLiteral("gradle/dimenscale")));
        if (linkTheFolder) {
            ASSERT_TRUE(QFile::link(shared.path(QStringLiteral("dimenscale")), folder.path(QStringLiteral("gradle/dimenscale"))));
        } else {
            QDir().mkpath(folder.path(QStringLiteral("gradle/dimenscale")));
            ASSERT_TRUE(QFile::link(shared.path(QStringLiteral("dimenscale/dimenscale.gradle")), folder.path(script)));
        }
        const CliRun refused = run({});
        EXPECT_EQ(refused.exitCode, 1) << linkTheFolder;
        // The shared folder's path is also the beginning of the shared file's path, so this one
        // check fits both kinds of link.
        EXPECT_TRUE(linuxForm(refused.standardError).contains(QStringLiteral(" is a link to ") + shared.path(QStringLiteral("dimenscale"))))
            << refused.standardError.toStdString();
        EXPECT_TRUE(refused.standardError.contains(QStringLiteral("outside the project"))) << refused.standardError.toStdString();
        EXPECT_EQ(readFile(shared.path(QStringLiteral("dimenscale/dimenscale.gradle"))), theirs);
        // This matters for the linked folder, where writing the second script would add a new file
        // to the shared copy.
        EXPECT_FALSE(QFileInfo::exists(shared.path(QStringLiteral("dimenscale/dimenscale-variant-api.gradle"))));
    }
}
#endif

// The other tool's file stays in place for both cases, and its bytes are compared once after them.
TEST_F(GradleSetup, RefusesWhatItCannotOwnAndWritesNothing)
{
    const struct {
        const char *what;
        QString given;
        QString message;
    } cases[] = {
        {"a file of another tool there", QString(), QStringLiteral("gradle/dimenscale/dimenscale.gradle is not a file of dimenscale: move it away; nothing was written")},
        {"a folder that is no project", QStringLiteral("app"), QStringLiteral("app holds no settings.gradle: give the Android project's root folder")},
    };
    QDir().mkpath(folder.path(QStringLiteral("gradle/dimenscale")));
    folder.write(script, "plugins { id 'something.else' }\n");
    for (const auto &c : cases) {
        // Without an argument the project is looked for from the current folder upwards, as the
        // first test does from app. A folder given as an argument has to be the root itself.
        const CliRun refused = run(c.given.isEmpty() ? QStringList() : QStringList{c.given});
        EXPECT_EQ(refused.exitCode, 1) << c.what;
        EXPECT_EQ(linuxForm(refused.standardError), QStringLiteral("dimenscale-cli: ") + c.message + u'\n') << c.what;
        // The variant script's place is free, yet it stays empty: a refusal over one script holds
        // back the other too.
        EXPECT_FALSE(QFileInfo::exists(folder.path(variantScript))) << c.what;
    }
    EXPECT_EQ(read(script), QByteArray("plugins { id 'something.else' }\n"));
}

// The line to add is in the root build file's language, and one in a
// comment applies nothing.
TEST_F(GradleSetup, NamesTheLineInTheRootsLanguage)
{
    folder.write(QStringLiteral("app/build.gradle"), "apply plugin: 'com.android.application'\n");
    // Apart from the comment marks this is the very line the note asks for, so a plain search for
    // the text would wrongly find it applied.
    folder.write(QStringLiteral("build.gradle.kts"), "// apply(from = \"gradle/dimenscale/dimenscale.gradle\")\n");
    // The local variable hides the fixture's method of the same name, hence this->run.
    const CliRun run = this->run({});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(
        QStringLiteral("note: to apply them to every Android module, add to build.gradle.kts: apply(from = \"gradle/dimenscale/dimenscale.gradle\")")))
        << run.standardError.toStdString();
    folder.write(QStringLiteral("build.gradle.kts"), "apply(from = \"gradle/dimenscale/dimenscale.gradle\")\n");
    EXPECT_FALSE(this->run({}).standardError.contains(QStringLiteral("to apply them")));
}

// An app whose sizes are all Kotlin code (Compose) gets tasks with nothing to
// scale: the run says so, and where its sizes are listed.
TEST_F(GradleSetup, SaysAComposeAppHasNothingToScale)
{
    // The values folder keeps a resource file, but no dimen is left in the module. That earns a
    // note, not a failure: the exit code stays 0.
    QFile::remove(folder.path(QStringLiteral("app/src/main/res/values/dimens.xml")));
    folder.write(QStringLiteral("app/src/main/res/values/strings.xml"), "<resources><string name=\"app\">App</string></resources>\n");
    const CliRun run = this->run({});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("its dimenscale tasks have nothing to scale; dimenscale-cli extract --kotlin lists")))
        << run.standardError.toStdString();
}
