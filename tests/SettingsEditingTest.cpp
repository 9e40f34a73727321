/*
 * Checks that saving settings edits the TOML text in place instead of writing it anew. Each case
 * gives the text before, the settings to save and the exact text after, together with the comments
 * the edit had to drop. A last test feeds in text that cannot be edited and expects a Failure
 * naming the file and the line. The editing works on bytes in memory, so the file name passed in
 * serves the messages only.
 */
#include "base/Failure.h"
#include "generation/GenerationSettings.h"
#include "project/SettingsEditing.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Settings with every field but the first given. Those equal to their defaults are still passed,
// which lets the cases show that a default is not added to a file lacking its key.
SettingsToSave chosen(QList<int> widths, int decimals = defaultDecimals, QStringList exclude = {})
{
    // The fields go by position: the third is the base width, the fifth is what the file calls
    // keep-sp.
    return {std::nullopt, std::move(widths), defaultBaseWidth, decimals, false, std::move(exclude)};
}

// One edit and its outcome; lostComments lists the dropped comments with their # and in the order
// of the file.
struct Edit {
    const char *name;
    const char *before;
    SettingsToSave settings;
    const char *after;
    QStringList lostComments;
};

void PrintTo(const Edit &edit, std::ostream *out) { *out << edit.name; }

class SettingsEdits : public testing::TestWithParam<Edit> {};

TEST_P(SettingsEdits, ChangeOnlyWhatChanges)
{
    const EditedSettings edited = editedSettings(GetParam().before, QStringLiteral("dimenscale.toml"), GetParam().settings);
    // Compared byte for byte, so spacing, blank lines and CR LF endings count as well.
    EXPECT_EQ(edited.bytes.toStdString(), std::string(GetParam().after));
    EXPECT_EQ(edited.lostComments, GetParam().lostComments);
}

// Where decimals goes from 2 to 3, only the digit changes and the comment behind it stays. Where
// the list of 360 and 600 becomes 600 alone, the whole list is rewritten on one line, and both
// comments inside it are reported as lost. An optional left at nullopt leaves its key as it is,
// even if the value there is no default.
INSTANTIATE_TEST_SUITE_P(
    SettingsEditing, SettingsEdits,
    testing::Values(
        Edit{"NewFileHoldsOnlyWhatIsNotDefault", "", chosen({360, 600}, 1),
             "[generate]\nwidths = [360, 600]\ndecimals = 1\n", {}},
        Edit{"CommentsOrderAndOtherKeysStay",
             "# our generation\n[generate]\nres = [\"app/src/main/res\"] # the phone app\ndecimals = 2   # as design wants\n"
             "widths = [360, 600]\noutput-res = \"build/res\"\n",
             chosen({360, 600, 720}, 3),
             "# our generation\n[generate]\nres = [\"app/src/main/res\"] # the phone app\ndecimals = 3   # as design wants\n"
             "widths = [360, 600, 720]\noutput-res = \"build/res\"\n", {}},
        Edit{"AddedKeysFollowTheTablesLast", "[generate]\nwidths = [600]\n\n# below\n", chosen({600}, 1, {QStringLiteral("divider_*")}),
             "[generate]\nwidths = [600]\ndecimals = 1\nexclude = [\"divider_*\"]\n\n# below\n", {}},
        Edit{"ANewTableAfterOtherText", "# nothing yet\n", chosen({600}),
             "# nothing yet\n\n[generate]\nwidths = [600]\n", {}},
        Edit{"CommentsInsideAChangedListGo", "[generate]\nwidths = [\n  360, # phones\n  600, # tablets\n]\n", chosen({600}),
             "[generate]\nwidths = [600]\n", {QStringLiteral("# phones"), QStringLiteral("# tablets")}},
        Edit{"AnUnchangedListKeepsItsComments", "[generate]\nwidths = [\n  360, # phones\n]\n", chosen({360}),
             "[generate]\nwidths = [\n  360, # phones\n]\n", {}},
        Edit{"CommentsAreFoundAsTomlReadsStrings",
             "[generate]\nexclude = [\n  '''it's''', # after a literal string\n  \"\"\"a\"b # not a comment\"\"\", # after a basic one\n]\n",
             chosen(defaultSmallestWidths(), defaultDecimals, {QStringLiteral("x")}), "[generate]\nexclude = [\"x\"]\n",
             {QStringLiteral("# after a literal string"), QStringLiteral("# after a basic one")}},
        Edit{"OnlyTheKeysGivenAreWritten", "[generate]\nwidths = [600] # ours\ndecimals = 3\n",
             SettingsToSave{std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt},
             "[generate]\nwidths = [600] # ours\ndecimals = 3\nkeep-sp = true\n", {}},
        Edit{"CrLfAndTextsWithQuotesAndNonAscii", "[generate]\r\nexclude = [\"é_#\"]\r\n",
             chosen(defaultSmallestWidths(), defaultDecimals, {QStringLiteral("é_\"#"), QStringLiteral("x")}),
             "[generate]\r\nexclude = [\"é_\\\"#\", \"x\"]\r\n", {}}));

// Covers text that is not valid TOML and valid TOML that holds generate as an inline table.
TEST(SettingsEditing, RefusesWhatItCannotKeep)
{
    for (const auto &[before, message] : {std::pair{"[generate\n", "dimenscale.toml:1: "},
                                          std::pair{"generate = { decimals = 1 }\n", "dimenscale.toml:1: generate is not written as a [generate] table"}}) {
        try {
            editedSettings(before, QStringLiteral("dimenscale.toml"), chosen({600}));
            // Reached only when nothing was thrown; it records the failure and lets the loop go on
            // to the next text.
            ADD_FAILURE() << before;
        } catch (const Failure &failure) {
            // Only the start is compared, as the first message goes on with words not fixed here.
            EXPECT_TRUE(failure.message().startsWith(QString::fromUtf8(message))) << failure.message().toStdString();
        }
    }
}

} // namespace
