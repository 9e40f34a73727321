/*
 * Goes through the output res folder twice and throws at the first thing that is not a run's own:
 * first the entries on disk, by name and kind, then the files already read into the tree, by
 * whether they count as generated. Nothing is written or removed here, so a refusal leaves the
 * folder as it was.
 */
#include "generation/OutputOwnership.h"

#include "base/Failure.h"
#include "generation/IgnoredByAndroid.h"

#include <QDir>
#include <QFileInfo>

namespace {

Failure notTheRuns(const ResourceTree &output, const QString &what)
{
    return Failure(QStringLiteral("the output res folder %1 holds %2, which no variant's run made there: since the run replaces and "
                                  "removes what it finds, it takes a folder of its own, empty or holding its earlier output alone; "
                                  "nothing was written")
                       .arg(QDir::toNativeSeparators(output.shownPath(output.res)), what));
}

bool isSmallestWidthFolder(const QString &name)
{
    if (name != u"values" && !name.startsWith(u"values-"))
        return false;
    try {
        return Qualifiers::ofFolder(name).has(QualifierKind::smallestWidth);
    } catch (const Failure &) {
        // A name the parser refuses counts as no smallest-width folder, so the check below reports
        // it as foreign instead of letting the parser's error through.
        return false;
    }
}

} // namespace

void checkOwnedByTheRun(const ResourceTree &output)
{
    if (!QFileInfo(output.res).isDir())
        return;
    const auto shown = [&](const QString &path) { return QDir::toNativeSeparators(output.shownPath(path)); };
    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo &entry : QDir(output.res).entryInfoList(everything, QDir::Name)) {
        // Has to come before the ignore test, which passes over each name with a leading dot and
        // would let a repository through.
        if (entry.fileName() == u".git")
            throw notTheRuns(output, QStringLiteral("a repository, %1").arg(shown(entry.filePath())));
        if (ignoredByAndroid(entry.fileName(), entry.isDir()))
            continue;
        if (!entry.isDir())
            throw notTheRuns(output, QStringLiteral("the file %1").arg(shown(entry.filePath())));
        if (entry.fileName() == u"values" || (entry.fileName().startsWith(u"values-") && !isSmallestWidthFolder(entry.fileName())))
            throw notTheRuns(output, QStringLiteral("the values folder %1, a res folder's").arg(shown(entry.filePath())));
        if (!isSmallestWidthFolder(entry.fileName()))
            throw notTheRuns(output, QStringLiteral("the folder %1").arg(shown(entry.filePath())));
        for (const QFileInfo &file : QDir(entry.filePath()).entryInfoList(everything, QDir::Name)) {
            if (ignoredByAndroid(file.fileName(), file.isDir()))
                continue;
            // A subfolder is refused here too, and so is DIMENS.XML, since the suffix is compared
            // with regard to case.
            if (!file.isFile() || !file.fileName().endsWith(u".xml"))
                throw notTheRuns(output, shown(file.filePath()));
        }
    }
    // A fitting name and suffix say nothing of who made the file, so the tree's reading of it
    // decides.
    for (const ValuesFolder &folder : output.folders) {
        for (const ResourceFile &file : folder.files) {
            if (!file.generated())
                throw notTheRuns(output, file.copyOf.isEmpty() ? QStringLiteral("the hand-written file %1").arg(QDir::toNativeSeparators(file.shown))
                                                               : QStringLiteral("%1, a copy of a generated file (%2)")
                                                                     .arg(QDir::toNativeSeparators(file.shown), file.copyOf));
        }
    }
}
