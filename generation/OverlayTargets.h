#pragma once

#include "generation/GenerationSettings.h"
#include "generation/ResPlanner.h"
#include "generation/ResourceTree.h"

#include <map>
#include <memory>

// The files of a res folder overlaid on another: every value that the
// overlaid tree gives a device of a generated folder, where the files
// generated below give it another one (or none). So the overlay's own
// overrides keep winning in its builds, and nothing else changes there.
std::map<QString, Target> overlayTargets(const ResPlanner &overlaid, const std::map<QString, Target> &belowTargets);

// Main's tree and plan, which every source set overlaid on it is planned
// against: read and planned once a run, however many source sets it has.
class PlansBelow {
public:
    struct Plan {
        ResourceTree tree;
        // Made once the tree stands where it stays: it points into it.
        std::unique_ptr<ResPlanner> planner;
        std::map<QString, Target> targets;
    };

    PlansBelow(const GenerationSettings &settings, const QString &workingFolder) : settings_(settings), workingFolder_(workingFolder) {}

    const Plan &of(const QString &res, bool shownRelative);
    // The libraries a module depends on, lowest priority first, as the build
    // merges them below it: their trees merged, and the files each one's own
    // run makes.
    const Plan &ofLibraries(const QStringList &libraries, bool shownRelative);

private:
    const GenerationSettings &settings_;
    QString workingFolder_;
    std::map<QString, std::unique_ptr<Plan>> plans_;
};
