/*
 * Checks where the smallest width goes among the qualifiers of a values folder, and which base
 * folders are refused. Each case runs smallestWidthFolder for width 600 and then splits the result
 * again, so the two functions are held to be inverses.
 */
#include "Failure.h"
#include "SmallestWidthFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

struct FolderCase {
    const char *base;
    const char *expected; // the folder for width 600, or the failure's message
};

void PrintTo(const FolderCase &c, std::ostream *out) { *out << c.base; }

class SmallestWidthFolders : public testing::TestWithParam<FolderCase> {};

TEST_P(SmallestWidthFolders, FollowAndroidsQualifierOrder)
{
    const QString base = QString::fromLatin1(GetParam().base);
    try {
        const QString folder = smallestWidthFolder(base, 600);
        // A base that should be refused but is accepted fails here, since a folder name never
        // equals the message expected.
        EXPECT_EQ(folder.toStdString(), GetParam().expected);
        const std::optional<SmallestWidthOf> split = splitSmallestWidth(folder);
        // Ends the test when the split is empty, before the lines below dereference it.
        ASSERT_TRUE(split);
        EXPECT_EQ(split->baseFolder, base);
        EXPECT_EQ(split->width, 600);
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message().toStdString(), GetParam().expected);
    }
}

// The width follows the country codes, the locale and the layout direction, and precedes the
// qualifiers for available size, orientation, UI mode, night, density and version:
// values-en-rUS-port becomes values-en-rUS-sw600dp-port.
INSTANTIATE_TEST_SUITE_P(
    Placement, SmallestWidthFolders,
    testing::Values(
        FolderCase{"values", "values-sw600dp"}, FolderCase{"values-land", "values-sw600dp-land"},
        FolderCase{"values-b+sr+Latn-night", "values-b+sr+Latn-sw600dp-night"},
        FolderCase{"values-en-rUS-port", "values-en-rUS-sw600dp-port"}, FolderCase{"values-fil", "values-fil-sw600dp"},
        FolderCase{"values-mcc310-mnc004-ldrtl-v21", "values-mcc310-mnc004-ldrtl-sw600dp-v21"},
        FolderCase{"values-w820dp-h600dp", "values-sw600dp-w820dp-h600dp"}, FolderCase{"values-car", "values-sw600dp-car"},
        FolderCase{"values-night-xhdpi", "values-sw600dp-night-xhdpi"},
        FolderCase{"values-sw360dp", "the base folder values-sw360dp already has a smallest width"},
        FolderCase{"values-de-sw360dp-land", "the base folder values-de-sw360dp-land already has a smallest width"},
        FolderCase{"layout", "the base file must be in a values folder (res/values[-qualifiers]/NAME.xml), not in layout"},
        FolderCase{"valuesx", "the base file must be in a values folder (res/values[-qualifiers]/NAME.xml), not in valuesx"}));

} // namespace
