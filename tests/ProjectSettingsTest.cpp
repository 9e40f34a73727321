/*
 * Writes small dimenscale.toml files into a fresh test folder and checks what readSettings makes
 * of them. One test reads a file that sets many keys of [generate], compares the resulting fields,
 * and finds the same file again from a folder below it. The other is run once per row of a table
 * of faulty files and expects a Failure whose whole text, line number included, matches the row.
 */
#include "base/Failure.h"
#include "project/ProjectSettings.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(ProjectSettings, ReadsEveryKeyWithPathsFromTheFilesFolder)
{
    TestFolder folder;
    for (const char *res : {"app/src/main/res", "feature/a/src/main/res", "feature/b/src/main/res", "feature/b/src/test"})
        QDir().mkpath(folder.path(QString::fromLatin1(res)));
    QDir().mkpath(folder.path(QStringLiteral("app/sub")));
    const QString file = folder.write(QStringLiteral("dimenscale.toml"),
                                      "# the app's generation\n[generate]\nres = [\"app/src/main/res\", \"feature/*/src/main/res\"]\n"
                                      "widths = [320, 600]\nbase-width = 400\ndecimals = 1\nkeep-sp = true\n"
                                      "output-res = \"build/res\"\nexclude = [\"divider_*\"]\n");
    const ProjectSettings settings = readSettings(file);
    // QStringList compares in order, so this also fixes the order: the entries as the file lists
    // them, and a pattern's matches with feature/a before feature/b.
    EXPECT_EQ(settings.res, QStringList({folder.path(QStringLiteral("app/src/main/res")), folder.path(QStringLiteral("feature/a/src/main/res")),
                                         folder.path(QStringLiteral("feature/b/src/main/res"))}));
    EXPECT_EQ(settings.widths, QList<int>({320, 600}));
    EXPECT_EQ(settings.baseWidth, 400);
    EXPECT_EQ(settings.decimals, 1);
    EXPECT_EQ(settings.keepSp, true);
    // Nothing creates build/res, so an output folder need not exist when the settings are read.
    EXPECT_EQ(settings.outputRes, folder.path(QStringLiteral("build/res")));
    EXPECT_EQ(settings.exclude, QStringList{QStringLiteral("divider_*")});

    // Found from any folder below it, as editors find .editorconfig.
    EXPECT_EQ(findSettingsFile(folder.path(QStringLiteral("app/sub"))), file);
}

struct SettingsError {
    const char *content;
    // Starts with the line number, as in "2: decimals must be ...".
    const char *message; // after "dimenscale.toml:"
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SettingsError. A failing case then shows its file content instead of the struct's raw bytes.
void PrintTo(const SettingsError &c, std::ostream *out) { *out << c.content; }

class SettingsErrors : public testing::TestWithParam<SettingsError> {};

TEST_P(SettingsErrors, NameTheLine)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("dimenscale.toml"), GetParam().content);
    try {
        readSettings(file, folder.path(QString()));
        // FAIL ends the test here, so a faulty file that is read without an exception can't pass.
        FAIL() << "read";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message().toStdString(), std::string("dimenscale.toml:") + GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ProjectSettings, SettingsErrors,
    testing::Values(
        SettingsError{"[generate]\nwidth = [600]\n", "2: unknown key 'width'; the keys are res, widths, base-width, decimals, keep-sp, max-scale, min-scale, scaling, text-scaling, output-res, exclude and allow-wide"},
        SettingsError{"widths = [600]\n", "1: unknown table or key 'widths'; the settings stand in [generate] and [extract]"},
        SettingsError{"[extract]\nkeep-values = [\"1px\"]\n", "2: keep-values takes sizes in dp, dip or sp, as \"1dp\", not '1px'"},
        SettingsError{"[extract]\nkeep = [\"1dp\"]\n", "2: unknown key 'keep'; the keys of [extract] are keep-values, keep-attributes, name-form and drawable-sizes"},
        SettingsError{"[extract]\nname-form = \"{unit}-{number}\"\n",
                      "2: name-form: '{unit}-{number}' gives names such as 'dp-minus_0_5', which are no resource names (letters, digits and _)"},
        SettingsError{"[generate]\n\nwidths = [600, 0]\n", "3: a width must be a whole number from 1 to 100000"},
        SettingsError{"[generate]\nwidths = [600, 600]\n", "2: the width 600 is in the list twice"},
        SettingsError{"[generate]\ndecimals = 7\n", "2: decimals must be a whole number from 0 to 6"},
        SettingsError{"[generate]\nkeep-sp = \"yes\"\n", "2: keep-sp must be true or false"},
        SettingsError{"[generate]\nres = \"app/src/main/res\"\n", "2: res must be a list of texts, as [\"a\", \"b\"]"},
        SettingsError{"[generate]\nres = [\"nowhere/*/res\"]\n", "2: res \"nowhere/*/res\" matches no folder"},
        SettingsError{"[generate]\nwidths = [600\n", "2: Error while parsing array: encountered end-of-file"},
        SettingsError{"[generate]\n\noutput-res = \"res/values\"\n", "3: the output res folder res/values is a values folder, and "
                                                                  "Android reads no values folders inside one: name the res folder that holds it"},
        SettingsError{"[generate]\nexclude = [\"divider_*\", \"[\"]\n",
                      "2: exclude '[' is not a valid glob (* any text, ? one character, [abc] one of them)"}));

} // namespace
