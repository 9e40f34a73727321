#pragma once

#include "generate-window/AppSession.h"
#include "generate-window/GenerationRunner.h"

#include <QString>

#include <vector>

// What the window lists under its results, as plain lines: what Check,
// Generate and Clean did to each file, the run's notes in the command line's
// words, and the status line of each. The window only puts them in its list.
struct ResultLine {
    QString text;
    // The file a line is about ("FILE:LINE"), for its tooltip.
    QString place = {};
};

// What an action did, file by file, in the order of their paths (a width's
// digits as a number: sw320dp before sw1024dp); the notes follow.
std::vector<ResultLine> resultLinesOf(const GenerationRunner::Outcome &outcome, const AppSession &app);

// The run's notes, as the command line says them, but the tiers (the files
// list them).
std::vector<ResultLine> noteLinesOf(const GenerationPlan &plan, const AppSession &app);

// The generated files that a plan found edited by hand, as shown: those
// that Replace edited would replace or remove.
QStringList editedFilesOf(const GenerationPlan &plan);

// The status line after an action: "Generated: 3 written, ...".
QString statusOfAction(const GenerationRunner::Outcome &outcome);

// What Generate would write, and where: "Generate writes 4 of 12 files into
// app/src/main/res"; into where they are many, the res folders, for a tooltip.
struct WhatGenerateWrites {
    QString text;
    QString into;
};
WhatGenerateWrites whatGenerateWritesOf(const GenerationPlan &plan, const AppSession &app);

// Whether a comes before b, runs of digits compared as numbers (whatever
// the locale's collation can do): values-sw320dp before values-sw1024dp.
bool inNumbersOrder(const QString &a, const QString &b);
