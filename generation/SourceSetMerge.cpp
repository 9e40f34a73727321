/*
 * Merges res trees by walking them from highest priority to lowest, dropping each dimension whose
 * name a higher tree defines for the same configuration. Folders are matched by
 * compiledFolderName(), and the first tree to bring a configuration names the folder. Entries are
 * dropped from copies, so the trees passed in keep theirs.
 */
#include "generation/SourceSetMerge.h"

#include "generation/Resolution.h"

#include <QHash>
#include <QSet>

ResourceTree mergedAsTheBuildMerges(const std::vector<const ResourceTree *> &lowestFirst)
{
    // The list must not be empty: its last tree gives the result its res folder.
    const ResourceTree &top = *lowestFirst.back();
    ResourceTree merged{top.res, top.shownRelative, {}, {}, top.workingFolder};
    QHash<QString, size_t> folderOf; // by the configuration compiled
    // By configuration, the names the trees above define there.
    QHash<QString, QSet<QString>> namesAbove;
    for (auto tree = lowestFirst.crbegin(); tree != lowestFirst.crend(); ++tree) {
        // Kept apart until the tree is done, so that several definitions of a name within one
        // tree, such as one per product, do not hide each other.
        QHash<QString, QSet<QString>> namesHere;
        for (const ValuesFolder &folder : (*tree)->folders) {
            const QString configuration = compiledFolderName(folder.name);
            if (!folderOf.contains(configuration)) {
                folderOf.insert(configuration, merged.folders.size());
                merged.folders.push_back({folder.name, folder.qualifiers, {}});
            }
            ValuesFolder &into = merged.folders[folderOf.value(configuration)];
            const QSet<QString> hidden = namesAbove.value(configuration);
            for (const ResourceFile &file : folder.files) {
                if (file.generated())
                    continue;
                ResourceFile kept = file;
                std::erase_if(kept.entries, [&](const DimensionEntry &entry) { return hidden.contains(entry.name); });
                for (const DimensionEntry &entry : kept.entries)
                    namesHere[configuration].insert(entry.name);
                into.files.push_back(std::move(kept));
            }
        }
        for (auto names = namesHere.cbegin(); names != namesHere.cend(); ++names)
            namesAbove[names.key()].unite(names.value());
    }
    return merged;
}
