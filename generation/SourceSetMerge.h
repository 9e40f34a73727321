#pragma once

#include "generation/ResPlanner.h"
#include "generation/ResourceTree.h"

#include <map>
#include <vector>

// The tree a build makes of top overlaid on below, as Gradle merges a source
// set's res over main's: a dimension of top replaces the one of the same
// name and configuration below. Generated files are outputs, and not read.
ResourceTree overlaid(const ResourceTree &top, const ResourceTree &below);

// The one tree a build variant compiles of its source sets' res trees,
// lowest priority first, each overlaid on those before it.
ResourceTree mergedAsTheBuildMerges(const std::vector<ResourceTree> &layers);

// A variant's generated folder goes into the same build as its source sets.
// Gradle refuses a resource that two folders of one source set define in
// one configuration, and lets a source set of higher priority hide the other
// without a word: so the targets define nothing that a file of the layers
// defines in the same configuration, whatever priority the build gives them.
// Throws Failure naming the first such file and dimension.
void checkNothingDefinedBeside(const std::vector<ResourceTree> &layers, const std::map<QString, Target> &targets, const ResourceTree &output);
