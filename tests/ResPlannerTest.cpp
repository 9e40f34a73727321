// Android's choice per device and width, planned on res trees built in
// memory: no file is read or written.
#include "base/Failure.h"
#include "generation/ResPlanner.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A res tree in memory, as aapt2's tests build resource tables.
class TreeBuilder {
public:
    // Wraps the entries in a resources element, so a case writes only the dimen elements. A second
    // call with the same folder and file replaces the first content instead of adding to it.
    // Returning the builder lets a case chain its folders in one expression.
    TreeBuilder &add(const char *folder, const char *file, const char *entries)
    {
        files_[QString::fromLatin1(folder)][QString::fromLatin1(file)] = QByteArray("<resources>") + entries + "</resources>";
        return *this;
    }

    ResourceTree build() const
    {
        ResourceTree tree{QStringLiteral("/res"), false, {}, {}, {}};
        for (const auto &[folder, files] : files_) {
            // The qualifiers come from the folder name alone, so a case sets up a tier or an
            // override just by how it names the folder.
            ValuesFolder values{folder, Qualifiers::ofFolder(folder), {}};
            for (const auto &[name, content] : files) {
                const QString path = QStringLiteral("/res/%1/%2").arg(folder, name);
                // The flag is true for folders such as values-sw600dp and values-sw600dp-v13, and
                // false for values, values-land and values-v13.
                values.files.push_back(ResourceFile::of(path, path, content, values.qualifiers.has(QualifierKind::smallestWidth), false));
            }
            tree.folders.push_back(std::move(values));
        }
        return tree;
    }

private:
    // Sorted by name, so the tree lists folders and files in that order, whatever the order of the
    // add calls.
    std::map<QString, std::map<QString, QByteArray>> files_;
};

// folder/file -> "name=value name=value" of every file planned.
std::map<std::string, std::string> planned(const ResourceTree &tree, const QList<int> &widths)
{
    GenerationSettings settings;
    settings.widths = widths;
    const ResPlanner planner(tree, tree, settings);
    std::map<std::string, std::string> files;
    for (const auto &[key, target] : planner.targets()) {
        QStringList entries;
        // Entries keep the planner's order, and the expected strings depend on it: "gap=16dp
        // margin=36dp" would not match the same two values swapped.
        for (const HeldEntry &held : target.entries)
            entries << held.definition->entry->name + u'=' + held.value;
        files[key.toStdString()] = entries.join(u' ').toStdString();
    }
    return files;
}

struct PlanCase {
    const char *name;
    TreeBuilder tree;
    QList<int> widths;
    std::map<std::string, std::string> files;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlanCase. The instantiation gives no name generator, so this is what ties a numbered test to its
// case.
void PrintTo(const PlanCase &c, std::ostream *out) { *out << c.name; }

class Plans : public testing::TestWithParam<PlanCase> {};

TEST_P(Plans, HoldWhatEachDeviceGetsScaled)
{
    const ResourceTree tree = GetParam().tree.build();
    // Comparing whole maps makes a file planned in excess fail the case just as a missing one or a
    // wrong value does.
    EXPECT_EQ(planned(tree, GetParam().widths), GetParam().files);
}

// Expected values are value * width / width written for, to two decimals. Those from values/ count
// as written for 360: 16 * 600 / 360 = 26.67. Those from a tier count from its own width: 30 * 720
// / 600 = 36 and 20 * 600 / 380 = 31.58. The px entries appear in no expected file.
INSTANTIATE_TEST_SUITE_P(
    ResPlanner, Plans,
    testing::Values(
        PlanCase{"a base", TreeBuilder().add("values", "dimens.xml", "<dimen name='margin'>16dp</dimen><dimen name='line'>1px</dimen>"),
                 {600},
                 {{"values-sw600dp/dimens.xml", "margin=26.67dp"}}},
        PlanCase{"a tier holds its names at its width, the rest goes beside it",
                 TreeBuilder()
                     .add("values", "dimens.xml", "<dimen name='margin'>16dp</dimen><dimen name='gap'>8dp</dimen>")
                     .add("values-sw600dp", "dimens.xml", "<dimen name='margin'>30dp</dimen>"),
                 {600, 720},
                 {{"values-sw600dp/dimens_generated.xml", "gap=13.33dp"},
                  {"values-sw720dp/dimens.xml", "gap=16dp margin=36dp"}}},
        PlanCase{"a tier's width is a level for its own names only",
                 TreeBuilder()
                     .add("values", "dimens.xml", "<dimen name='margin'>16dp</dimen><dimen name='gap'>8dp</dimen>")
                     .add("values-sw380dp", "dimens.xml", "<dimen name='margin'>20dp</dimen>"),
                 {360, 600},
                 // At the base width a device gets what values/ gives: no file there.
                 {{"values-sw600dp/dimens.xml", "gap=13.33dp margin=31.58dp"}}},
        PlanCase{"values-v13 and values-sw600dp-v13 are the configurations Android compiles anyway",
                 TreeBuilder()
                     .add("values", "dimens.xml", "<dimen name='a'>16dp</dimen><dimen name='b'>10dp</dimen>")
                     .add("values-v13", "dimens.xml", "<dimen name='b'>12dp</dimen>")
                     .add("values-sw600dp-v13", "dimens.xml", "<dimen name='a'>30dp</dimen>"),
                 {600, 720},
                 {{"values-sw600dp-v13/dimens_generated.xml", "b=20dp"},
                  {"values-sw720dp/dimens.xml", "a=36dp b=24dp"}}},
        PlanCase{"an override gets its own folders, in Android's order",
                 TreeBuilder()
                     .add("values", "dimens.xml", "<dimen name='margin'>16dp</dimen>")
                     .add("values-land", "dimens.xml", "<dimen name='margin'>24dp</dimen><dimen name='line'>2px</dimen>"),
                 {600},
                 {{"values-sw600dp/dimens.xml", "margin=26.67dp"},
                  {"values-sw600dp-land/dimens.xml", "margin=40dp"}}}));

} // namespace
