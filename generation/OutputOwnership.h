#pragma once

#include "generation/ResourceTree.h"

// A variant's output res folder belongs to its run, which removes and
// replaces what it finds there: so it may hold nothing that a person made.
// Throws Failure, before anything is written, when it holds a repository
// (.git), a values folder without a smallest width, a file or folder that
// is no smallest-width values folder, or in one a file that the run did not
// make there (hand-written, a copy of a generated file, of another kind).
// Files that Android passes over (a leading dot) are no matter. An empty or
// missing folder, or one holding the run's earlier output alone, passes.
void checkOwnedByTheRun(const ResourceTree &output);
