/*
 * Checks the table of extract settings from two sides: its keys and help texts against the list in
 * the docs, and its validator against sample values, good and bad. Both tests go through the
 * table's own lookup functions, so a key added, renamed or reordered there shows up as a failure
 * here.
 */
#include "project/ExtractOptions.h"

#include "tests/TestFiles.h"

#include <gtest/gtest.h>

// docs/settings.md lists the keys of [extract] as their table has them.
TEST(ExtractOptions, TheDocsListEveryKeyAsTheTableHasIt)
{
    QString list;
    for (const ExtractOption &option : extractOptions())
        list += QStringLiteral("- `%1`: %2\n").arg(QString::fromLatin1(option.key), QString::fromLatin1(option.help));
    const QString docs = QString::fromUtf8(readFile(QStringLiteral(DOCS_DIR "/settings.md")));
    const QString start = QStringLiteral("<!-- the [extract] keys, as their table lists them -->\n");
    const qsizetype from = docs.indexOf(start);
    // Stops the test here, since the offsets below are counted from this position and -1 would cut
    // out the wrong text.
    ASSERT_GE(from, 0) << "docs/settings.md lacks the line " << start.toStdString();
    const qsizetype to = docs.indexOf(QStringLiteral("\n\n"), from);
    // The blank line ends the list; the +1 keeps the first of its two newlines, because the last
    // entry built above ends in one too.
    EXPECT_EQ(docs.mid(from + start.size(), to + 1 - from - start.size()), list) << "the list to put in docs/settings.md:\n" << list.toStdString();
}

// The one validator, by key, as the settings file says it.
TEST(ExtractOptions, OneValidatorNamesTheKey)
{
    const struct {
        const char *key;
        ExtractValue value;
        const char *problem; // nullptr: none
    } cases[] = {
        {"keep-values", QStringList{QStringLiteral("1dp"), QStringLiteral(".5sp")}, nullptr},
        {"keep-values", QStringList{QStringLiteral("1px")}, "keep-values takes sizes in dp, dip or sp, as \"1dp\", not '1px'"},
        {"keep-attributes", QStringList{QStringLiteral("app:layout_constraint*")}, nullptr},
        {"keep-attributes", QStringList{QStringLiteral("app:[")}, "keep-attributes 'app:[' is not a valid glob"},
        {"name-form", QStringLiteral("size_{number}{unit}"), nullptr},
        {"name-form", QStringLiteral("size"), "name-form: "},
        {"drawable-sizes", true, nullptr},
    };
    for (const auto &c : cases) {
        const ExtractOption *option = extractOption(QString::fromLatin1(c.key));
        ASSERT_NE(option, nullptr) << c.key;
        const std::optional<QString> problem = problemWith(*option, c.value);
        // Only the start of the message is compared, so "name-form: " pins the key and leaves the
        // wording after it free.
        if (c.problem == nullptr)
            EXPECT_EQ(problem, std::nullopt) << c.key;
        else
            EXPECT_TRUE(problem && problem->startsWith(QString::fromUtf8(c.problem))) << c.key << ": " << problem.value_or(QString()).toStdString();
    }
    // An unknown key gives a null pointer, which callers must test before use.
    EXPECT_EQ(extractOption(QStringLiteral("keep-sizes")), nullptr);
    EXPECT_EQ(extractKeysText(), QStringLiteral("keep-values, keep-attributes, name-form and drawable-sizes"));
}
