/*
 * Finds the generated files that no target claims any more and decides for each whether it may go.
 * Nothing is deleted here: the result carries the decision in its removed flag. Targets are looked
 * up by folder and file name, as in values-sw600dp/dimens.xml, and a single file to remove that
 * leads out of the res folder ends the whole call with a Failure.
 */
#include "generation/StaleFiles.h"

#include "base/Failure.h"
#include "generation/GeneratedMarker.h"

#include <QDir>

std::vector<StaleFile> staleFilesOf(const ResourceTree &output, const std::map<QString, Target> &targets, bool replaceEdited, RealPaths &realPaths)
{
    std::vector<StaleFile> stale;
    for (const ValuesFolder &folder : output.folders) {
        if (!folder.qualifiers.has(QualifierKind::smallestWidth))
            continue;
        for (const ResourceFile &file : folder.files) {
            if (!file.generated() || targets.count(folder.name + u'/' + file.name) != 0)
                continue;
            const bool edited = file.editedByHand();
            QStringList entries;
            if (edited) {
                // Bytes that no longer parse give an empty list; the file is still reported as
                // edited.
                for (const GeneratedEntry &entry : generatedEntriesOf(file.generatedBytes, file.shown).value_or(std::vector<GeneratedEntry>()))
                    entries << QStringLiteral("%1 = %2").arg(entry.name, entry.value);
            }
            // Without a digest an edit cannot be told, so the file stays even when replaceEdited
            // is set.
            const bool removed = !file.marker->digest.isEmpty() && (!edited || replaceEdited);
            // A folder or file that leads out of the res folder is not the run's to remove from.
            if (const QString real = realPaths.of(file.path); removed && !real.startsWith(realPathOf(output.res) + u'/'))
                throw Failure(QStringLiteral("%1 is no longer made, but leads to %2, outside the res folder: it is not removed "
                                             "there; remove it or the link yourself; nothing was written")
                                  .arg(file.shown, QDir::toNativeSeparators(real)));
            stale.push_back({file.shown, file.path, removed, edited, entries});
        }
    }
    return stale;
}
