#include "generation/Deduping.h"

#include "tests/AndroidJudge.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Folders of a few qualifiers each, of every kind that aapt2's deduping
// weighs, drawn so that pairs share and differ in each.
std::vector<Qualifiers> randomFolders(uint32_t seed, int count)
{
    static const std::vector<std::vector<const char *>> choices{
        {"mcc310", "mcc262"}, {"de", "de-rAT", "b+sr+Latn"}, {"ldrtl"}, {"sw360dp", "sw600dp", "sw720dp"}, {"w600dp", "w820dp"}, {"h480dp"},
        {"large", "xlarge"}, {"long", "notlong"}, {"round"}, {"widecg", "nowidecg"}, {"highdr", "lowdr"}, {"port", "land"},
        {"car", "television", "watch"}, {"night", "notnight"}, {"ldpi", "mdpi", "xhdpi", "xxhdpi", "nodpi", "anydpi", "280dpi"},
        {"finger", "notouch"}, {"keysexposed", "keyssoft"}, {"nokeys", "qwerty"}, {"navhidden"}, {"dpad", "nonav"}, {"v21", "v24", "v28"}};
    std::mt19937 random(seed);
    std::vector<Qualifiers> folders{Qualifiers()};
    while (int(folders.size()) < count) {
        QString name = QStringLiteral("values");
        for (const std::vector<const char *> &kind : choices) {
            if (random() % 5 == 0)
                name += u'-' + QString::fromLatin1(kind[random() % kind.size()]);
        }
        folders.push_back(Qualifiers::ofFolder(name).asCompiled());
    }
    return folders;
}

QString configurationText(const Qualifiers &folder) { return folder.folderName().mid(QStringLiteral("values-").size()); }

} // namespace

// The relations the deduping model rests on are aapt2's own, pair by pair:
// Android's libandroidfw (ConfigDescription) says whether one configuration
// dominates another, whether they are compatible, and how they sort.
TEST(Deduping, RelatesConfigurationsAsAapt2Does)
{
    if (!androidJudgeBuilt())
        GTEST_SKIP() << "Android's resource selection (libandroidfw) is not there for this build";
    const std::vector<Qualifiers> folders = randomFolders(7, 400);
    int wrong = 0;
    for (const Qualifiers &a : folders) {
        for (const Qualifiers &b : folders) {
            const std::optional<AaptRelation> aapt = aaptRelation(configurationText(a), configurationText(b));
            ASSERT_TRUE(aapt) << a.folderName().toStdString() << " " << b.folderName().toStdString();
            const bool dominates = dominatesForDeduping(a, b);
            const bool compatible = compatibleForDeduping(a, b);
            const bool before = aaptSortsBefore(a, b);
            if ((dominates != aapt->dominates || compatible != aapt->compatible || before != (aapt->order < 0)) && ++wrong <= 20)
                ADD_FAILURE() << a.folderName().toStdString() << " and " << b.folderName().toStdString() << ": dominates " << dominates
                              << " (aapt2: " << aapt->dominates << "), compatible " << compatible << " (" << aapt->compatible << "), before "
                              << before << " (" << aapt->order << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
}

// What each rule removes of one resource: an entry for landscape tablets at
// night that an entry for tablets at night dominates with the same value.
// Debian's aapt2 keeps it, as the landscape v21 value beside differs; later
// releases weigh only its siblings in the tree, and remove it.
TEST(Deduping, LaterReleasesWeighOnlySiblings)
{
    std::vector<Qualifiers> folders;
    for (const char *folder : {"values", "values-land", "values-land-v21", "values-sw600dp-night", "values-sw600dp-land", "values-sw600dp-land-night"})
        folders.push_back(Qualifiers::ofFolder(QString::fromLatin1(folder)).asCompiled());
    const std::vector<QString> values{QStringLiteral("8px"),   QStringLiteral("17dp"),    QStringLiteral("60dp"),
                                      QStringLiteral("0dp"),   QStringLiteral("28.33dp"), QStringLiteral("0.0dp")};
    const DedupingRemovals removals = removedByDeduping(folders, values);
    EXPECT_EQ(removals.everyValue, std::vector<bool>(6, false));
    EXPECT_EQ(removals.siblings, (std::vector<bool>{false, false, false, false, false, true}));
}
