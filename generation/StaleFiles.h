#pragma once

#include "generation/GenerationPlan.h"
#include "generation/ResPlanner.h"
#include "generation/ResourceTree.h"
#include "xml/ExistingFile.h"

#include <map>
#include <vector>

// The generated files of output's smallest-width folders that the targets
// no longer hold: each removed when it still gives its digest (or, edited,
// when replaceEdited allows), else left and named. Throws Failure for one
// to remove whose real path leads out of output's res folder.
std::vector<StaleFile> staleFilesOf(const ResourceTree &output, const std::map<QString, Target> &targets, bool replaceEdited, RealPaths &realPaths);
