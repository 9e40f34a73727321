/*
 * Checks two steps in working with values folders: putting a smallest width into a folder name,
 * and choosing which of several folders a device reads. Both rest on Qualifiers::ofFolder, which
 * parses a name or throws a Failure. A device is written as a folder name too, one that carries
 * its traits as qualifiers, so the same parser serves for both sides of the choice.
 */
#include "base/Failure.h"
#include "generation/Qualifiers.h"
#include "generation/Resolution.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

namespace {

struct FolderCase {
    const char *folder;
    const char *expected; // the folder with sw600dp, or the failure's message
};

void PrintTo(const FolderCase &c, std::ostream *out) { *out << c.folder; }

class QualifiedFolders : public testing::TestWithParam<FolderCase> {};

// Good and bad names share this body. A bad name throws in ofFolder, and the catch compares the
// message with expected; a good name that threw would fail there as well, since its expected text
// is a folder name.
TEST_P(QualifiedFolders, TakeTheSmallestWidthInAndroidsOrder)
{
    const QString folder = QString::fromLatin1(GetParam().folder);
    try {
        const Qualifiers qualifiers = Qualifiers::ofFolder(folder);
        // Parsing and writing back must give the same text, so that a new width leaves the other
        // qualifiers as they were, down to the capital in b+sr+Latn.
        EXPECT_EQ(qualifiers.folderName(), folder);
        EXPECT_EQ(qualifiers.withSmallestWidth(600).folderName().toStdString(), GetParam().expected);
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message().toStdString(), GetParam().expected);
    }
}

// The width goes after locale and layout direction but before w820dp, land or night, and replaces
// one already there: sw360dp-land becomes sw600dp-land. Three letters alone do not make a
// language: fil is one and stays ahead of the width, while car is a UI mode and follows it. In
// values-night-land both parts are known, yet land has to come before night.
INSTANTIATE_TEST_SUITE_P(
    Placement, QualifiedFolders,
    testing::Values(
        FolderCase{"values", "values-sw600dp"}, FolderCase{"values-land", "values-sw600dp-land"},
        FolderCase{"values-b+sr+Latn-night", "values-b+sr+Latn-sw600dp-night"},
        FolderCase{"values-en-rUS-port", "values-en-rUS-sw600dp-port"}, FolderCase{"values-fil", "values-fil-sw600dp"},
        FolderCase{"values-mcc310-mnc004-ldrtl-v21", "values-mcc310-mnc004-ldrtl-sw600dp-v21"},
        FolderCase{"values-w820dp-h600dp", "values-sw600dp-w820dp-h600dp"}, FolderCase{"values-car", "values-sw600dp-car"},
        FolderCase{"values-night-xhdpi", "values-sw600dp-night-xhdpi"}, FolderCase{"values-sw360dp-land", "values-sw600dp-land"},
        FolderCase{"values-land-night-v26", "values-sw600dp-land-night-v26"},
        FolderCase{"values--land", "values--land is not a values folder that Android reads: '' is not a qualifier"},
        FolderCase{"values-night-land", "values-night-land is not a values folder that Android reads: 'land' stands out of "
                                        "Android's order of qualifiers"},
        FolderCase{"values-foobar", "values-foobar is not a values folder that Android reads: 'foobar' is not a qualifier"},
        FolderCase{"layout", "layout is not a values folder that Android reads: it is not values[-qualifiers]"}));

// chosen repeats the text of one entry of folders, whose order is not a ranking.
struct ChoiceCase {
    const char *device;
    std::vector<const char *> folders;
    const char *chosen; // nullptr: none fits
};

void PrintTo(const ChoiceCase &c, std::ostream *out) { *out << c.device; }

class ResourceSelection : public testing::TestWithParam<ChoiceCase> {};

// The cases of Android's documentation on how it finds the best-matching
// resource, and the precedence of the kinds that generate meets.
TEST_P(ResourceSelection, ChoosesAsAndroidDoes)
{
    // Filled in the order of the parameter's list, because the index from chosenFolder is used
    // below to look up the name in that list.
    std::vector<Qualifiers> folders;
    for (const char *folder : GetParam().folders)
        folders.push_back(Qualifiers::ofFolder(QString::fromLatin1(folder)));
    const int chosen = chosenFolder(folders, Qualifiers::ofFolder(QString::fromLatin1(GetParam().device)));
    // A negative index means that no folder fits, so it is tested before the cast to size_t. A
    // null chosen becomes "none" too, as a std::string cannot be built from a null pointer.
    EXPECT_EQ(chosen < 0 ? "none" : GetParam().folders[size_t(chosen)], std::string(GetParam().chosen ? GetParam().chosen : "none"));
}

// A folder that contradicts the device drops out first, then the kinds decide by rank: on sw640dp
// in landscape both values-land and values-sw600dp fit, and the width wins. Within one kind the
// nearest value not above the device's wins, so sw720dp takes sw700dp over sw600dp, and sw800dp
// never fits. Without a plain values folder the result can be none, as in the last case.
INSTANTIATE_TEST_SUITE_P(
    Precedence, ResourceSelection,
    testing::Values(
        // The documented example: locale, then orientation, then density drop the others.
        ChoiceCase{"values-en-rGB-port-notouch-12key-v21",
                   {"values", "values-en", "values-fr-rCA", "values-en-port", "values-en-notouch-12key", "values-port-ldpi", "values-port-notouch-12key"},
                   "values-en-port"},
        ChoiceCase{"values-de-rAT-sw640dp-w640dp-h900dp-port-v30", {"values", "values-de", "values-sw600dp"}, "values-de"},
        ChoiceCase{"values-sw640dp-w1000dp-h640dp-land-v30", {"values", "values-land", "values-sw600dp"}, "values-sw600dp"},
        ChoiceCase{"values-sw640dp-w1000dp-h640dp-land-v30", {"values-land", "values-w820dp"}, "values-w820dp"},
        ChoiceCase{"values-sw640dp-w640dp-h1000dp-port-v30", {"values-land", "values-w820dp", "values"}, "values"},
        ChoiceCase{"values-sw411dp-w411dp-h800dp-port-night-v23", {"values-night", "values-v21", "values"}, "values-night"},
        ChoiceCase{"values-sw411dp-w411dp-h800dp-port-v23", {"values-v26", "values-v21", "values-v24"}, "values-v21"},
        ChoiceCase{"values-sw720dp-w720dp-h1000dp-port-v30", {"values-sw600dp", "values-sw700dp", "values-sw800dp"}, "values-sw700dp"},
        ChoiceCase{"values-sw320dp-w320dp-h500dp-port-v30", {"values-sw600dp", "values-land"}, nullptr}));

} // namespace
