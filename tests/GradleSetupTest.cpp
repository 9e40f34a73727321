// gradle-setup writes the Gradle files an app commits, as this program has
// them, and never replaces a file it did not write.
#include "tests/CliInProcess.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString script = QStringLiteral("gradle/dimenscale/dimenscale.gradle");
const QString variantScript = QStringLiteral("gradle/dimenscale/dimenscale-variant-api.gradle");

QByteArray bundledScript(const char *name) { return readFile(QStringLiteral(GRADLE_SCRIPTS_DIR "/") + QString::fromLatin1(name)); }

class GradleSetup : public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(folder.path(QStringLiteral("app/src/main/res/values")));
        folder.write(QStringLiteral("settings.gradle"), "include ':app'\n");
        folder.write(QStringLiteral("app/build.gradle"), "apply plugin: 'com.android.application'\n"
                                                          "apply from: '/usr/share/dimenscale/gradle/dimenscale.gradle'\n");
    }
    CliRun run(const QStringList &arguments, const QString &in = {}) const { return runCliInProcess(QStringList{QStringLiteral("gradle-setup")} + arguments, folder.path(in)); }
    QByteArray read(const QString &name) const { return readFile(folder.path(name)); }

    TestFolder folder;
};

} // namespace

TEST_F(GradleSetup, WritesTheProgramsOwnFilesOnceAndNamesTheLinesToChange)
{
    // From a module's folder, the project around it.
    const CliRun first = run({}, QStringLiteral("app"));
    EXPECT_EQ(first.exitCode, 0) << first.standardError.toStdString();
    EXPECT_EQ(read(script), bundledScript("dimenscale.gradle"));
    EXPECT_EQ(read(variantScript), bundledScript("dimenscale-variant-api.gradle"));
    EXPECT_EQ(linuxForm(first.standardOutput), QStringLiteral("wrote ../%1\nwrote ../%2\n").arg(script, variantScript));
    EXPECT_TRUE(linuxForm(first.standardError).contains(QStringLiteral("add to ../build.gradle: apply from: 'gradle/dimenscale/dimenscale.gradle'"))) << first.standardError.toStdString();
    EXPECT_TRUE(first.standardError.contains(QStringLiteral("note: build.gradle applies dimenscale.gradle from a folder of this machine: remove that line")))
        << first.standardError.toStdString();

    folder.write(QStringLiteral("build.gradle"), "apply from: 'gradle/dimenscale/dimenscale.gradle'\n");
    folder.write(QStringLiteral("app/build.gradle"), "apply plugin: 'com.android.application'\n");
    EXPECT_EQ(run({QStringLiteral("--check")}).exitCode, 0);
    const CliRun again = run({});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.standardOutput.startsWith(QStringLiteral("the Gradle files in %1 are those of dimenscale-cli").arg(QDir::toNativeSeparators(QStringLiteral("gradle/dimenscale"))))) << again.standardOutput.toStdString();
    EXPECT_EQ(again.standardError, QString());

    // An older version's file is updated; --check names it first.
    folder.write(variantScript, "// The tasks of dimenscale.gradle, of an older version\n");
    const CliRun check = run({QStringLiteral("--check")});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(linuxForm(check.standardError).contains(QStringLiteral("different: ") + variantScript)) << check.standardError.toStdString();
    EXPECT_EQ(linuxForm(run({}).standardOutput), QStringLiteral("wrote %1\n").arg(variantScript));
    EXPECT_EQ(read(variantScript), bundledScript("dimenscale-variant-api.gradle"));
}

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
        const CliRun refused = run(c.given.isEmpty() ? QStringList() : QStringList{c.given});
        EXPECT_EQ(refused.exitCode, 1) << c.what;
        EXPECT_EQ(linuxForm(refused.standardError), QStringLiteral("dimenscale-cli: ") + c.message + u'\n') << c.what;
        EXPECT_FALSE(QFileInfo::exists(folder.path(variantScript))) << c.what;
    }
    EXPECT_EQ(read(script), QByteArray("plugins { id 'something.else' }\n"));
}
