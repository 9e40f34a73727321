#pragma once

#include "generation/GenerationPlan.h"

#include <QString>

#include <vector>

// Where a note points: a file as shown (and a line of it, 0 for the file).
struct SourcePlace {
    QString file;
    int line = 0;
};

// What a plan has to say besides its files, typed: the command line prints
// each as "note: TEXT", the window lists them, and both take the same words.
struct PlanNote {
    enum class Kind {
        // An exclusion that matches no dimension: a typo, or a dimension gone.
        unmatchedExclusion,
        // A scaled width wider than the screen it goes to.
        widerThanTheScreen,
        // What a person can do about those: said once, last.
        widerThanTheScreenHint,
        // Values of a touch target's size or more scaled below it: said once.
        belowTheTouchTarget,
        // A hand-written smallest-width file read as a tier.
        tier,
        // One that overwrite keeps, at a width not in the list.
        tierKept,
        // A copy of a generated file where no run made it.
        copy,
        // A dimension defined for build products, left as written.
        withProducts,
        // A hand-written file kept beside the generated one.
        keptBeside,
        // Bases read beyond those given.
        alsoRead,
        // A file passed over, and why.
        skipped,
        // A run that read no dimension resource, and what the app has instead.
        nothingToScale,
        // Copies that need a link without resource deduping, and the line that asks for it.
        deduping,
        // A stale file a run leaves, and how to remove it.
        staleLeft,
    };
    Kind kind;
    // Nothing (an empty file) for a note of the whole run.
    SourcePlace place;
    QString text;
};

// A note's words in the language of the program's translation, as the
// window installs one: the command line has none, and says them as
// written here. Translated in the context "PlanNotes".
QString noteWords(const char *english);

// The notes of a plan, in the order a reader takes them.
std::vector<PlanNote> notesOf(const GenerationPlan &plan);
