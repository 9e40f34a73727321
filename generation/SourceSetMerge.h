#pragma once

#include "generation/ResourceTree.h"

#include <vector>

// The one tree a build compiles of res trees, lowest priority first (main's,
// then a flavour's, a build type's, the variant's own), as Gradle merges a
// source set's res over those below it: a dimension of a tree replaces the
// one of the same name and configuration in every tree below. Folders and
// files stand highest priority first. Generated files are outputs, and not read.
ResourceTree mergedAsTheBuildMerges(const std::vector<const ResourceTree *> &lowestFirst);
