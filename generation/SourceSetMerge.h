#pragma once

#include "generation/ResourceTree.h"

#include <vector>

// The tree a build makes of top overlaid on below, as Gradle merges a source
// set's res over main's: a dimension of top replaces the one of the same
// name and configuration below. Generated files are outputs, and not read.
ResourceTree overlaid(const ResourceTree &top, const ResourceTree &below);

// The one tree a build variant compiles of its source sets' res trees,
// lowest priority first, each overlaid on those before it.
ResourceTree mergedAsTheBuildMerges(const std::vector<ResourceTree> &layers);
