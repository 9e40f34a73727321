#pragma once

#include "generation/Exclusions.h"
#include "generation/GenerationPlan.h"
#include "generation/GenerationPreview.h"
#include "generation/GenerationSettings.h"
#include "generation/ResSources.h"

#include <QStringList>

#include <functional>

// Reads every res folder of sources (a res folder, or a base file in one:
// then its whole res folder is read) and works out every file to generate
// and how it differs from what is there now; writes nothing.
//
// Each values folder is read; hand-written files of values-sw<N>dp folders
// are tiers (unless settings.overwrite). For every set of qualifiers Q of a
// folder that defines a dimension, and every width W of the list, the file
// values-<Q with sw<W>dp>/NAME.xml holds each dimension that
// a device of Q and W took from a file NAME.xml of a folder of Q before,
// scaled from the width that file was written for (its tier's, or the base
// width) to W; a value that stays (px, a reference) goes along only where a
// scaled one of its name would hide it. So every device gets the value it got
// before, scaled. A tier's width is a level for the names it defines only:
// the tier holds them there itself. Beside a hand-written file NAME.xml, the
// generated one is NAME_generated.xml. Folders are compared as Android's
// compiler sees them (values-sw600dp is values-sw600dp-v13).
//
// Throws Failure for the first error in a file, a scaled value beyond
// Android's range, two files of the plan that are one file on disk or one
// that is read (through a link), a file there that is not a regular file, a
// resource the run would define twice in one folder, and text that is not
// well-formed; ReplacementRefused for a hand-written file in the way without
// settings.overwrite; UsageError for a base or output folder of the wrong
// kind, several res folders with one output res folder, and an exclusion
// that is not a glob.
//
// With settings.variant, sources are the res folders of one build variant,
// lowest priority first: the tree Gradle merges of them is planned as one
// into settings.outputRes, and a target that a source set defines in its
// configuration too stops the run (Failure).
//
// With a preview, also fills it with the value of every dimension at every
// width of the settings.
GenerationPlan planGeneration(const QStringList &sources, const GenerationSettings &settings, GenerationPreview *preview = nullptr);

// Writes the files of the plan that are missing or different, each through
// the one save routine, and tells done() of every file in order, with
// whether it was written; then removes the stale files the plan removes (and
// the smallest-width folders that leaves empty), telling removed() of each.
// Throws Failure when a write or removal fails, naming the files already
// replaced, and ReplacementRefused before writing anything when the plan
// would replace a hand-written file, or replace or remove an edited one,
// without overwrite.
void writeGeneration(const GenerationPlan &plan, const std::function<void(const GeneratedFile &, bool written)> &done,
                     const std::function<void(const StaleFile &)> &removed = {});
