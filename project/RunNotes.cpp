/*
 * Puts together what a run has to tell the user besides its files, and works out whether the app's
 * build files still need the line that turns resource deduping off. notesOfRun sorts the plan's
 * own notes, adds the one for an empty run and the one from dedupingNoteOf, and puts the hints
 * last. dedupingNeedOf does the larger part: it goes from the run's sources to their modules'
 * build files, from there to the app modules if need be, and drops those that have the option
 * already. Stale files are reported apart, by staleLeftNotesOf, and labelOf gives them their own
 * label.
 */
#include "project/RunNotes.h"

#include "generation/PlanNotes.h"
#include "project/AppFolders.h"
#include "project/GradleSettings.h"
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
    for (PlanNote &note : notesOf(plan)) {
        if (run.ofABuild && (note.kind == PlanNote::Kind::tier || note.kind == PlanNote::Kind::tierKept))
            continue;
        (note.kind == PlanNote::Kind::widerThanTheScreenHint ? hints : notes).push_back(std::move(note));
    }
    if (plan.dimensionsRead == 0)
        notes.push_back({PlanNote::Kind::nothingToScale, {}, nothingToScaleNote(run.resFolders, run.workingFolder)});
    if (std::optional<PlanNote> deduping = dedupingNoteOf(plan, run))
        notes.push_back(std::move(*deduping));
    std::move(hints.begin(), hints.end(), std::back_inserter(notes));
    return notes;
}

namespace {

// A build file of a module as shown, and what Gradle runs of it.
struct BuildFile {
    QString shown;
    QString code;
    bool kotlin;
};

// An empty path, which stands for no build file found, and a file that cannot be opened both give
// nothing, so callers treat them alike.
std::optional<BuildFile> buildFileAt(const QString &path, const QString &shown)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return BuildFile{shown, gradleCodeOf(QString::fromUtf8(file.readAll())), path.endsWith(u".kts")};
}

// Searches the text that gradleCodeOf leaves, so a commented-out line does not count as applying
// the script.
bool appliesTheCommittedScript(const BuildFile &file) { return file.code.contains(QStringLiteral("gradle/dimenscale/dimenscale.gradle")); }
bool isAnApp(const BuildFile &file) { return file.code.contains(QStringLiteral("com.android.application")); }

// The line of the android block, in the build file's language: Kotlin's
// form is the current one (plugin 7 on); Groovy's serves every plugin.
QString dedupingLineFor(bool kotlin)
{
    return kotlin ? QStringLiteral("androidResources { additionalParameters += listOf(\"--no-resource-deduping\") }")
                  : QStringLiteral("aaptOptions { additionalParameters '--no-resource-deduping' }");
}

} // namespace

std::optional<DedupingNeed> dedupingNeedOf(const GenerationPlan &plan, const RunOfNotes &run)
{
    if (run.linkedWithoutDeduping || plan.lostToDeduping.isEmpty())
        return std::nullopt;
    // Shows a build file the way the source was given: for app/src/main/res it reads
    // app/build.gradle, for an absolute source it is the full path.
    const auto shownOf = [&](const QString &source, const QString &path) {
        return QFileInfo(source).isRelative() ? QDir::toNativeSeparators(QDir(run.workingFolder).relativeFilePath(path)) : QDir::toNativeSeparators(path);
    };
    std::vector<BuildFile> buildFiles;
    QStringList seen;
    bool withoutOne = false;
    for (const QString &source : run.sources) {
        const QString path = QDir::cleanPath(QDir(run.workingFolder).absoluteFilePath(source));
        // A source may also be a single file. Its folder's parent is then passed on, so
        // res/values/dimens.xml leads to res, as a res folder given directly would.
        const QString buildFile = moduleBuildFileOf(QFileInfo(path).isDir() ? path : QFileInfo(path).dir().absoluteFilePath(QStringLiteral("..")));
        std::optional<BuildFile> file = buildFileAt(buildFile, shownOf(source, buildFile));
        if (!file) {
            // Remembered for the end, where it matters only if no source led to a build file.
            withoutOne = true;
            continue;
        }
        // Several source sets of one module share a build file, which must be named once.
        if (seen.contains(buildFile))
            continue;
        seen << buildFile;
        buildFiles.push_back(std::move(*file));
    }
    // The root's build file applying the committed script gives every
    // module's link the option, as a module's own applying it does.
    const QString root = projectRootOf(run.workingFolder);
    for (const QString &name : {QStringLiteral("build.gradle"), QStringLiteral("build.gradle.kts")}) {
        const std::optional<BuildFile> rootFile = root.isEmpty() ? std::nullopt : buildFileAt(QDir(root).filePath(name), name);
        if (rootFile && appliesTheCommittedScript(*rootFile))
            return std::nullopt;
    }
    // An app links its libraries' resources with its own: its build file
    // needs the line, whether or not the run read its res folder.
    if (std::none_of(buildFiles.cbegin(), buildFiles.cend(), isAnApp) && !root.isEmpty()) {
        std::vector<BuildFile> apps;
        for (const SourceSetRes &set : sourceSetsBelow(root)) {
            // Only main is followed, as a module's other source sets would lead to the same build
            // file. For those the path stays empty, and buildFileAt turns that into nothing.
            const QString buildFile = set.sourceSet == u"main" ? moduleBuildFileOf(set.res) : QString();
            if (std::optional<BuildFile> file = seen.contains(buildFile) ? std::nullopt : buildFileAt(buildFile, shownOf(QStringLiteral("."), buildFile));
                file && isAnApp(*file)) {
                seen << buildFile;
                apps.push_back(std::move(*file));
            }
        }
        // The apps take the place of the libraries' files. If none is found, the libraries' files
        // stay and are the ones named.
        if (!apps.empty())
            buildFiles = std::move(apps);
    }
    const bool anApp = std::any_of(buildFiles.cbegin(), buildFiles.cend(), isAnApp);
    DedupingNeed need;
    QStringList groovy;
    QStringList kotlin;
    for (const BuildFile &file : buildFiles) {
        // Once an app is among the files, libraries are left out, since the app's link decides. A
        // file that has the option, or applies the script that sets it, needs nothing either.
        if ((anApp && !isAnApp(file)) || file.code.contains(QStringLiteral("--no-resource-deduping")) || appliesTheCommittedScript(file))
            continue;
        (file.kotlin ? kotlin : groovy) << file.shown;
        need.buildFiles << file.shown;
    }
    // With no file to name, the note speaks of the module's build.gradle in general, in Groovy's
    // form. need.buildFiles stays empty, which tells callers that no actual file was found to lack
    // the line.
    if (buildFiles.empty() && withoutOne)
        groovy << noteWords("the module's build.gradle");
    if (groovy.isEmpty() && kotlin.isEmpty())
        return std::nullopt;
    // Files of one language share one line: two Groovy apps give "app/build.gradle,
    // wear/build.gradle: aaptOptions ...", and a Kotlin one follows after "; and of".
    QStringList lines;
    if (!groovy.isEmpty())
        lines << QStringLiteral("%1: %2").arg(groovy.join(QStringLiteral(", ")), dedupingLineFor(false));
    if (!kotlin.isEmpty())
        lines << QStringLiteral("%1: %2").arg(kotlin.join(QStringLiteral(", ")), dedupingLineFor(true));
    // The list is not empty here, as the first test of the method returned otherwise. One name is
    // shown as it is; with three, the note says "the values of 3 dimensions", the first of them
    // and ", ...".
    const qsizetype names = plan.lostToDeduping.size();
    const QString first = QDir::toNativeSeparators(plan.lostToDeduping.front());
    need.note = {PlanNote::Kind::deduping,
                 {first.section(QStringLiteral(": "), 0, 0), 0},
                 noteWords("aapt2, which the Android plugin links with, would take %1 (%2%3) from some devices: it removes "
                           "entries it takes for duplicates that those devices need, unless it links without resource "
                           "deduping: add to the android block of %4 (dimenscale.gradle does so for its builds)")
                     .arg(names == 1 ? noteWords("the value of 1 dimension") : noteWords("the values of %1 dimensions").arg(names), first,
                          names == 1 ? QString() : QStringLiteral(", ..."), lines.join(noteWords("; and of ")))};
    return need;
}

std::optional<PlanNote> dedupingNoteOf(const GenerationPlan &plan, const RunOfNotes &run)
{
    std::optional<DedupingNeed> need = dedupingNeedOf(plan, run);
    return need ? std::optional(std::move(need->note)) : std::nullopt;
}

std::vector<PlanNote> staleLeftNotesOf(const GenerationPlan &plan)
{
    std::vector<PlanNote> notes;
    for (const StaleFile &file : plan.stale) {
        // Files already removed need no command, and those known to be edited by hand get none
        // from here.
        if (file.removed || file.editedByHand)
            continue;
        const QString shown = QDir::toNativeSeparators(file.path);
        notes.push_back({PlanNote::Kind::staleLeft,
                         {shown, 0},
                         noteWords("%1 is generated, but no longer made by this run; made before dimenscale-cli recorded digests, it "
                                   "may have been edited, so it is left: remove it with: %2")
                             .arg(shown, removalCommand(file.path))});
    }
    return notes;
}

QString labelOf(const PlanNote &note) { return note.kind == PlanNote::Kind::staleLeft ? QStringLiteral("stale") : QStringLiteral("note"); }
