// The options' table is the one place an option is declared: the docs' key
// list is made from it, and every value it takes reads back the same from
// the command line's words and from dimenscale.toml.
#include "base/Failure.h"
#include "project/GenerateOptions.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The key list of docs/settings.md, as the table makes it.
QString keyList()
{
    QString list;
    for (const GenerateOption &option : generateOptions()) {
        if ((option.places & inSettingsFile) != 0)
            list += QStringLiteral("- `%1`%2: %3\n")
                        .arg(QString::fromLatin1(option.key), (option.places & onCommandLine) != 0 ? QStringLiteral(" (`--%1`)").arg(QString::fromLatin1(option.key)) : QString(),
                             helpOf(option));
    }
    return list;
}

TEST(GenerateOptions, TheDocsListEveryKeyAsTheTableHasIt)
{
    const QString docs = QString::fromUtf8(readFile(QStringLiteral(DOCS_DIR "/settings.md")));
    const QString start = QStringLiteral("<!-- the keys, as the options' table lists them -->\n");
    const qsizetype from = docs.indexOf(start);
    ASSERT_GE(from, 0) << "docs/settings.md lacks the line " << start.toStdString();
    const qsizetype to = docs.indexOf(QStringLiteral("\n\n"), from);
    EXPECT_EQ(docs.mid(from + start.size(), to + 1 - from - start.size()), keyList()) << "the list to put in docs/settings.md:\n"
                                                                                   << keyList().toStdString();
}

// Each option given as a person types it reads back as the same value, and
// what a file writes for it is what the command line takes.
TEST(GenerateOptions, ValuesReadAsTyped)
{
    const struct {
        const char *key;
        const char *typed;
        OptionValue value;
        const char *toml;
    } cases[] = {
        {"widths", " 360, 600", QList<int>{360, 600}, "[360, 600]"},
        {"base-width", "320", 320, "320"},
        {"decimals", "0", 0, "0"},
        {"max-scale", "1.5", 150, "1.5"},
        {"max-scale", "0", 0, "0"},
        {"exclude", "gap, margin_*", QStringList{QStringLiteral("gap"), QStringLiteral("margin_*")}, "[\"gap\", \"margin_*\"]"},
        {"output-res", "build/res", QStringLiteral("build/res"), "\"build/res\""},
    };
    for (const auto &c : cases) {
        const GenerateOption &option = generateOption(QString::fromLatin1(c.key));
        EXPECT_EQ(valueOfText(option, QString::fromLatin1(c.typed)), c.value) << c.key << " " << c.typed;
        EXPECT_EQ(tomlTextOf(option, c.value), QString::fromLatin1(c.toml)) << c.key;
        EXPECT_EQ(problemWith(option, c.value), std::nullopt) << c.key;
    }
}

TEST(GenerateOptions, OneValidatorRefusesWhatNoDoorTakes)
{
    const struct {
        const char *key;
        OptionValue value;
        const char *problem;
    } cases[] = {
        {"decimals", 7, "decimals must be a whole number from 0 to 6"},
        {"base-width", 0, "base-width must be a whole number from 1 to 100000"},
        {"widths", QList<int>{600, 600}, "the width 600 is in the list twice"},
        {"widths", QList<int>{}, "widths must name at least one width"},
        {"max-scale", 50, "max-scale must be a factor from 1 to 100 with at most two decimals (2, 1.5), or 0 for none"},
        {"exclude", QStringList{QStringLiteral("[")}, "exclude '[' is not a valid glob (* any text, ? one character, [abc] one of them)"},
        // Each list of globs names itself.
        {"allow-wide", QStringList{QStringLiteral("a"), QStringLiteral("b[")}, "allow-wide 'b[' is not a valid glob (* any text, ? one character, [abc] one of them)"},
        {"output-res", QStringLiteral("res/values"),
         "the output res folder res/values is a values folder, and Android reads no values folders inside one: name the res folder that holds it"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(problemWith(generateOption(QString::fromLatin1(c.key)), c.value), QString::fromLatin1(c.problem)) << c.key;
    // The command line names an option by its noun, and quotes what was typed.
    try {
        valueOfText(generateOption(QStringLiteral("decimals")), QStringLiteral("7"));
        ADD_FAILURE();
    } catch (const UsageError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("the number of decimals must be a whole number from 0 to 6, not '7'"));
    }
}

} // namespace
