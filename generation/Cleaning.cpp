#include "generation/Cleaning.h"

#include "base/Failure.h"
#include "generation/ExistingFile.h"
#include "generation/GeneratedMarker.h"
#include "generation/ResourceTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::vector<GeneratedFileFound> generatedFilesIn(const QStringList &resFolders, const QString &shownFrom)
{
    std::vector<GeneratedFileFound> found;
    RealPaths realPaths;
    for (const QString &res : resFolders) {
        const ResourceTree tree = ResourceTree::read(res, shownFrom, false);
        const QString realRes = realPathOf(res);
        for (const ValuesFolder &folder : tree.folders) {
            if (!folder.qualifiers.has(QualifierKind::smallestWidth))
                continue;
            for (const ResourceFile &file : folder.files) {
                if (!file.generated())
                    continue;
                using State = GeneratedFileFound::State;
                const State state = !realPaths.of(file.path).startsWith(realRes + u'/')         ? State::outside
                                    : file.marker->digest.isEmpty() ? State::undated
                                    : file.editedByHand()    ? State::edited
                                                                                                : State::untouched;
                found.push_back({file.path, file.shown, state});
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
        if (!generated.remove())
            throw Failure(QStringLiteral("Cannot remove \"%1\": %2%3")
                              .arg(file.shown, generated.errorString(),
                                   done.isEmpty() ? QStringLiteral("; no file was removed")
                                                  : QStringLiteral("; already removed: %1").arg(done.join(QStringLiteral(", ")))));
        done << file.shown;
        // A smallest-width folder that only generated files filled goes with them.
        QDir().rmdir(QFileInfo(file.path).path());
        removed(file);
    }
}
