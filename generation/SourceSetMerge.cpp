#include "generation/SourceSetMerge.h"

#include "base/Failure.h"

#include <QDir>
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

void checkNothingDefinedBeside(const std::vector<ResourceTree> &layers, const std::map<QString, Target> &targets, const ResourceTree &output)
{
    QHash<QString, const Target *> targetOf; // configuration compiled/name -> the target that holds it
    for (const auto &[key, target] : targets) {
        for (const HeldEntry &held : target.entries)
            targetOf.insert(compiledFolderName(target.folder) + u'/' + held.definition->entry->name, &target);
    }
    for (const ResourceTree &layer : layers) {
        for (const ValuesFolder &folder : layer.folders) {
            const QString configuration = compiledFolderName(folder.name);
            for (const ResourceFile &file : folder.files) {
                QStringList names;
                if (file.generated) {
                    for (const GeneratedEntry &entry : generatedEntriesOf(file.generatedBytes, file.shown).value_or(std::vector<GeneratedEntry>()))
                        names << entry.name;
                } else {
                    for (const DimensionEntry &entry : file.entries)
                        names << entry.name;
                }
                for (const QString &name : names) {
                    const Target *target = targetOf.value(configuration + u'/' + name);
                    if (target == nullptr)
                        continue;
                    throw Failure(QStringLiteral("%1 defines dimen \"%2\", which %3 would define too: the build would compile both "
                                                 "into one configuration, where one hides the other or the merge refuses them%4; "
                                                 "nothing was written")
                                      .arg(file.shown, name, output.shownPath(QDir::cleanPath(output.res + u'/' + target->folder + u'/' + target->name)),
                                           file.generated ? QStringLiteral(" (it was generated into the source set: remove such files with "
                                                                           "dimenscale-cli clean, or keep them and let the build check them)")
                                                          : QString()));
                }
            }
        }
    }
}
