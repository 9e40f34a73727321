#include "generation/OverlayTargets.h"

#include "generation/SourceSetMerge.h"

std::map<QString, Target> overlayTargets(const ResPlanner &overlaid, const std::map<QString, Target> &belowTargets)
{
    // Each name is planned again over what is generated below it: where a
    // value below would hide one of the overlay's (a px over a library's
    // scaled value, at every combination of the overlay's folders that a
    // device fits), the overlay's file holds its own; where the value below
    // is the one a device must get, nothing is written again.
    ResPlanner::EntriesBelow below;
    for (const auto &[key, target] : belowTargets) {
        const Qualifiers configuration = Qualifiers::ofFolder(target.folder).asCompiled();
        for (const HeldEntry &held : target.entries)
            below[held.definition->entry->name].push_back({configuration, held.value});
    }
    return overlaid.targetsOver(below);
}

const PlansBelow::Plan &PlansBelow::of(const QString &res, bool shownRelative)
{
    std::unique_ptr<Plan> &plan = plans_[res];
    if (!plan) {
        plan = std::make_unique<Plan>(Plan{ResourceTree::read(res, shownRelative ? workingFolder_ : QString(), settings_.scaling.keepSp), {}, {}});
        plan->planner = std::make_unique<ResPlanner>(plan->tree, plan->tree, settings_);
        plan->targets = plan->planner->targets();
    }
    return *plan;
}

const PlansBelow::Plan &PlansBelow::ofLibraries(const QStringList &libraries, bool shownRelative)
{
    if (libraries.size() == 1)
        return of(libraries.front(), shownRelative);
    std::unique_ptr<Plan> &plan = plans_[libraries.join(u'\n')];
    if (!plan) {
        std::vector<const ResourceTree *> lowestFirst;
        std::map<QString, Target> targets;
        for (const QString &library : libraries) {
            const Plan &own = of(library, shownRelative);
            lowestFirst.push_back(&own.tree);
            // Two libraries may each have values-sw600dp/dimens.xml: kept apart.
            for (const auto &[key, target] : own.targets)
                targets.emplace(library + u'\n' + key, target);
        }
        plan = std::make_unique<Plan>(Plan{mergedAsTheBuildMerges(lowestFirst), {}, std::move(targets)});
        plan->planner = std::make_unique<ResPlanner>(plan->tree, plan->tree, settings_);
    }
    return *plan;
}
