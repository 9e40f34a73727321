#pragma once

#include "generation/GenerationPlan.h"
#include "generation/PlanNotes.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <vector>

// What a run of generate has to say besides its files, for every door (the
// command line, the Gradle tasks through it, the window), in one order and
// in the same words: the plan's notes, the note of a run that reads no
// dimension, the one on resource deduping, then the hints.
struct RunOfNotes {
    // The res folders given or found (as the request gives its sources), and
    // the folder their paths are relative to.
    QStringList sources;
    QStringList resFolders;
    QString workingFolder;
    // The build links without deduping: a variant's run is the Gradle
    // script's, which links so itself, and its check says so.
    bool linkedWithoutDeduping = false;
    // A build variant's run, which the Gradle script makes for each variant
    // and says as the build's warnings: what it read (the tiers) goes unsaid.
    bool ofABuild = false;
};

std::vector<PlanNote> notesOfRun(const GenerationPlan &plan, const RunOfNotes &run);

// Copies that keep a value winning survive a build only where aapt2 links
// without resource deduping: said once, with the line for the build files of
// the app modules that lack it (in their language), as Gradle reads them (a
// line in a comment is none); nothing where each has it, or where the build
// applies the committed dimenscale.gradle, which links so itself.
struct DedupingNeed {
    PlanNote note;
    // The build files found that lack the line: with any, a build of the
    // app makes a wrong APK. None where the res folders have no module's.
    QStringList buildFiles;
};
std::optional<DedupingNeed> dedupingNeedOf(const GenerationPlan &plan, const RunOfNotes &run);
std::optional<PlanNote> dedupingNoteOf(const GenerationPlan &plan, const RunOfNotes &run);

// The stale files a run leaves, made before digests were recorded: each
// with the command that removes it.
std::vector<PlanNote> staleLeftNotesOf(const GenerationPlan &plan);

// How a door labels a note: "note", or "stale" for a stale file left.
QString labelOf(const PlanNote &note);
