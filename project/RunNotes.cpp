#include "project/RunNotes.h"

#include "project/AppFolders.h"
#include "project/KotlinSizes.h"
#include "project/ShellWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

std::vector<PlanNote> notesOfRun(const GenerationPlan &plan, const RunOfNotes &run)
{
    std::vector<PlanNote> notes;
    std::vector<PlanNote> hints;
    for (PlanNote &note : notesOf(plan))
        (note.kind == PlanNote::Kind::widerThanTheScreenHint ? hints : notes).push_back(std::move(note));
    if (plan.dimensionsRead == 0)
        notes.push_back({PlanNote::Kind::nothingToScale, {}, nothingToScaleNote(run.resFolders, run.workingFolder)});
    if (std::optional<PlanNote> deduping = dedupingNoteOf(plan, run))
        notes.push_back(std::move(*deduping));
    std::move(hints.begin(), hints.end(), std::back_inserter(notes));
    return notes;
}

std::optional<PlanNote> dedupingNoteOf(const GenerationPlan &plan, const RunOfNotes &run)
{
    if (run.variant || plan.copiedToKeepWinning.isEmpty())
        return std::nullopt;
    // The build files of the modules read, as shown: relative where the res
    // folder was given so, and their text.
    struct BuildFile {
        QString shown;
        QByteArray text;
    };
    std::vector<BuildFile> buildFiles;
    QStringList seen;
    bool withoutOne = false;
    for (const QString &source : run.sources) {
        const QString path = QDir::cleanPath(QDir(run.workingFolder).absoluteFilePath(source));
        const QString buildFile = moduleBuildFileOf(QFileInfo(path).isDir() ? path : QFileInfo(path).dir().absoluteFilePath(QStringLiteral("..")));
        QFile file(buildFile);
        if (buildFile.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            withoutOne = true;
            continue;
        }
        if (seen.contains(buildFile))
            continue;
        seen << buildFile;
        buildFiles.push_back({QFileInfo(source).isRelative() ? QDir::toNativeSeparators(QDir(run.workingFolder).relativeFilePath(buildFile))
                                                             : QDir::toNativeSeparators(buildFile),
                              file.readAll()});
    }
    // An app links its libraries' resources with its own: where the run has
    // app modules, theirs are the build files that need the line.
    const bool anApp = std::any_of(buildFiles.cbegin(), buildFiles.cend(), [](const BuildFile &file) { return file.text.contains("com.android.application"); });
    QStringList lacking;
    for (const BuildFile &file : buildFiles) {
        if ((!anApp || file.text.contains("com.android.application")) && !file.text.contains("--no-resource-deduping"))
            lacking << file.shown;
    }
    if (buildFiles.empty() && withoutOne)
        lacking << QStringLiteral("the module's build.gradle");
    if (lacking.isEmpty())
        return std::nullopt;
    const qsizetype copies = plan.copiedToKeepWinning.size();
    const QString first = QDir::toNativeSeparators(plan.copiedToKeepWinning.front());
    return PlanNote{PlanNote::Kind::deduping,
                    {first.section(QStringLiteral(": "), 0, 0), 0},
                    QStringLiteral("%1 copied into the smallest-width folders so that %2 over the scaled ones (%3%4); aapt2, "
                                   "which the Android plugin links with, removes such copies unless it links without resource "
                                   "deduping: add to the android block of %5: aaptOptions { additionalParameters '--no-resource-deduping' } "
                                   "(dimenscale.gradle does so for its builds)")
                        .arg(copies == 1 ? QStringLiteral("1 value is") : QStringLiteral("%1 values are").arg(copies),
                             copies == 1 ? QStringLiteral("it keeps winning") : QStringLiteral("they keep winning"), first,
                             copies == 1 ? QString() : QStringLiteral(", ..."), lacking.join(QStringLiteral(", ")))};
}

std::vector<PlanNote> staleLeftNotesOf(const GenerationPlan &plan)
{
    std::vector<PlanNote> notes;
    for (const StaleFile &file : plan.stale) {
        if (file.removed || file.editedByHand)
            continue;
        const QString shown = QDir::toNativeSeparators(file.path);
        notes.push_back({PlanNote::Kind::staleLeft,
                         {shown, 0},
                         QStringLiteral("%1 is generated, but no longer made by this run; made before dimenscale-cli recorded digests, it "
                                        "may have been edited, so it is left: remove it with: %2")
                             .arg(shown, removalCommand(file.path))});
    }
    return notes;
}

QString labelOf(const PlanNote &note) { return note.kind == PlanNote::Kind::staleLeft ? QStringLiteral("stale") : QStringLiteral("note"); }
