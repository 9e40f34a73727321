#pragma once

#include "generation/GenerationPlan.h"
#include "generation/GenerationPreview.h"
#include "generation/GenerationSettings.h"
#include "generation/PlannedFiles.h"
#include "generation/ResSources.h"
#include "generation/ResourceTree.h"
#include "xml/ExistingFile.h"

#include <optional>
#include <vector>

// The second phase of a plan: the res trees one run reads, and the one tree
// it plans, as the build merges them.
struct RunTrees {
    // Lowest priority first: a variant's res folders, or the one res folder.
    std::vector<ResourceTree> layers;
    // The tree a build compiles of them, where it is not the one layer: a
    // variant's res folders merged, or a source set overlaid on main's.
    std::optional<ResourceTree> merged;
    // The res folder written to, where it is not the one read.
    std::optional<ResourceTree> separateOutput;

    const ResourceTree &planned() const { return merged ? *merged : layers.back(); }
    const ResourceTree &output() const { return separateOutput ? *separateOutput : layers.back(); }
    // The files of smallest-width folders passed over, and why.
    QStringList skipped() const;
};

// Reads the res folders of run and the output res folder; below is main's
// tree when run is a source set that builds overlay on it. Throws Failure
// as ResourceTree::read() does, and for a res folder that is not a folder.
RunTrees runTreesOf(const std::vector<ResSource> &run, const ResourceTree *below, const GenerationSettings &settings, const QString &workingFolder);

// Notes every hand-written file the trees hold as read (files), and in the
// plan the tiers and the bases read beyond the files given; in a preview, the
// bases, overrides and tiers. With overwrite, a hand-written smallest-width
// file is not read but replaced.
void noteFilesRead(const RunTrees &trees, const QStringList &givenFiles, bool overwrite, RealPaths &realPaths, FilesOfTheRun &files,
                   GenerationPlan &plan, GenerationPreview *preview);

// The hand-written smallest-width files at a width not in widths, which
// overwrite leaves since no generated file takes their place, each with the
// smallest widths whose devices take its values: "res/values-sw700dp/dimens.xml
// (700 to 719dp)".
QStringList tiersOutsideTheList(const RunTrees &trees, const QList<int> &widths);
