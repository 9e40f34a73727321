/*
 * Finds the generated files in the smallest-width folders and deletes those that are still as
 * generated. generatedFilesIn() removes nothing: it gives each file a state, and throws if two
 * paths lead to one file. removeUntouched() acts on that state alone and does not look at the
 * contents again, so the list should be fresh when it is passed on. whyLeftOf() words the states
 * in which a file stays.
 */
#include "generation/Cleaning.h"

#include "base/Failure.h"
#include "generation/GeneratedMarker.h"
#include "generation/ResourceTree.h"
#include "xml/ExistingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

std::vector<GeneratedFileFound> generatedFilesIn(const QStringList &resFolders, const QString &shownFrom)
{
    std::vector<GeneratedFileFound> found;
    RealPaths realPaths;
    // Declared outside the loop, so that a file reached from two different res folders is noticed
    // too.
    QHash<QString, QString> shownByRealPath;
    QSet<QString> realResFolders;
    for (const QString &res : resFolders) {
        const QString realRes = realPathOf(res);
        // A res folder given twice, or through a link, is cleaned once.
        if (realResFolders.contains(realRes))
            continue;
        realResFolders.insert(realRes);
        const ResourceTree tree = ResourceTree::read(res, shownFrom, false);
        for (const ValuesFolder &folder : tree.folders) {
            // Folders without a smallest width are passed over, so a marked file in a plain values
            // folder is not reported.
            if (!folder.qualifiers.has(QualifierKind::smallestWidth))
                continue;
            for (const ResourceFile &file : folder.files) {
                // A file that is neither generated nor a copy of a generated one is ordinary
                // source and does not enter the list.
                if (!file.generated() && file.copyOf.isEmpty())
                    continue;
                const QString realPath = realPaths.of(file.path);
                // Copies take part in this check as well. Nothing has been deleted yet, so
                // throwing leaves the folders as they were.
                if (const QString other = shownByRealPath.value(realPath); !other.isEmpty())
                    throw Failure(QStringLiteral("%1 and %2 are one file, through a link: remove the link, so that each folder holds "
                                                 "files of its own; nothing was removed")
                                      .arg(other, file.shown));
                shownByRealPath.insert(realPath, file.shown);
                using State = GeneratedFileFound::State;
                // The order of the tests matters. A copy is named as such wherever it lies, and
                // the digest is compared only where there is one. The slash after the folder keeps
                // a neighbour out: "/app/res2/a.xml" does not start with "/app/res/".
                const State state = !file.copyOf.isEmpty()                       ? State::copy
                                    : !realPath.startsWith(realRes + u'/') ? State::outside
                                    : file.marker->digest.isEmpty()      ? State::undated
                                    : file.editedByHand()                 ? State::edited
                                                                          : State::untouched;
                found.push_back({file.path, file.shown, state, file.copyOf});
            }
        }
    }
    return found;
}

void removeUntouched(const std::vector<GeneratedFileFound> &files, const std::function<void(const GeneratedFileFound &)> &removed)
{
    QStringList done;
    for (const GeneratedFileFound &file : files) {
        if (file.state != GeneratedFileFound::State::untouched)
            continue;
        QFile generated(file.path);
        // A failure stops the run without putting back the files already deleted, which is why the
        // message lists them.
        if (!generated.remove())
            throw Failure(QStringLiteral("Cannot remove \"%1\": %2%3")
                              .arg(file.shown, generated.errorString(),
                                   done.isEmpty() ? QStringLiteral("; no file was removed")
                                                  : QStringLiteral("; already removed: %1").arg(done.join(QStringLiteral(", ")))));
        done << file.shown;
        // A smallest-width folder that only generated files filled goes with them.
        QDir().rmdir(QFileInfo(file.path).path());
        // Called after the file is gone, so a caller counts or prints real removals only.
        removed(file);
    }
}

QString whyLeftOf(GeneratedFileFound::State state)
{
    switch (state) {
    case GeneratedFileFound::State::edited:
        return QStringLiteral("was edited by hand since it was generated");
    case GeneratedFileFound::State::undated:
        return QStringLiteral("was made before dimenscale-cli recorded digests, so it may have been edited");
    case GeneratedFileFound::State::outside:
        return QStringLiteral("leads out of the res folder");
    case GeneratedFileFound::State::untouched:
    case GeneratedFileFound::State::copy:
        break;
    }
    return {};
}
