#include "generation/SourceSetMerge.h"

#include "generation/ResPlanner.h"

#include <QHash>
#include <QSet>

ResourceTree overlaid(const ResourceTree &top, const ResourceTree &below)
{
    ResourceTree merged{top.res, top.shownRelative, {}, {}, top.workingFolder};
    QHash<QString, size_t> folderOf; // by the configuration compiled
    QHash<QString, QSet<QString>> namesOnTop;
    for (const ResourceTree *tree : {&top, &below}) {
        for (const ValuesFolder &folder : tree->folders) {
            const QString configuration = compiledFolderName(folder.name);
            if (!folderOf.contains(configuration)) {
                folderOf.insert(configuration, merged.folders.size());
                merged.folders.push_back({folder.name, folder.qualifiers, {}});
            }
            ValuesFolder &into = merged.folders[folderOf.value(configuration)];
            for (const ResourceFile &file : folder.files) {
                if (file.generated)
                    continue;
                ResourceFile kept = file;
                if (tree == &top) {
                    for (const DimensionEntry &entry : file.entries)
                        namesOnTop[configuration].insert(entry.name);
                } else {
                    std::erase_if(kept.entries, [&](const DimensionEntry &entry) { return namesOnTop.value(configuration).contains(entry.name); });
                }
                into.files.push_back(std::move(kept));
            }
        }
    }
    return merged;
}

ResourceTree mergedAsTheBuildMerges(const std::vector<ResourceTree> &layers)
{
    ResourceTree merged = layers.front();
    for (size_t i = 1; i < layers.size(); ++i)
        merged = overlaid(layers[i], merged);
    return merged;
}
