#include "generation/OverlayTargets.h"

#include "generation/SourceSetMerge.h"

#include <QHash>
#include <QSet>

#include <algorithm>

std::map<QString, Target> overlayTargets(const ResPlanner &overlaid, const std::map<QString, Target> &overlaidTargets,
                                         const std::map<QString, Target> &belowTargets)
{
    QHash<QString, QString> belowValue; // configuration compiled/name -> value
    for (const auto &[key, target] : belowTargets) {
        for (const HeldEntry &held : target.entries)
            belowValue.insert(compiledFolderName(target.folder) + u'/' + held.definition->entry->name, held.value);
    }
    std::map<QString, Target> targets;
    QSet<QString> planned;
    for (const auto &[key, target] : overlaidTargets) {
        for (const HeldEntry &held : target.entries) {
            const QString at = compiledFolderName(target.folder) + u'/' + held.definition->entry->name;
            planned.insert(at);
            const auto below = belowValue.constFind(at);
            if (below == belowValue.cend() || *below != held.value)
                overlaid.targetIn(target.folder, *held.definition, target.width, targets).entries.push_back(held);
        }
    }
    // Where the overlay's value stays (a px value, a kept one), it must
    // still hide the scaled value generated below.
    for (const auto &[key, target] : belowTargets) {
        for (const HeldEntry &held : target.entries) {
            const QString &name = held.definition->entry->name;
            if (planned.contains(compiledFolderName(target.folder) + u'/' + name))
                continue;
            const std::optional<HeldEntry> wanted = overlaid.heldAt(name, Qualifiers::ofFolder(target.folder));
            // A hand-written file of that very configuration (the overlay's own
            // tier) holds the value there itself: a second one would define it twice.
            const bool heldThereAlready = wanted && compiledFolderName(wanted->definition->folder->name) == compiledFolderName(target.folder);
            // It goes into the folder of the value below, which it must hide
            // there: one of its own set may be of less weight (values-sw720dp
            // beside values-sw720dp-land below).
            // Where two libraries below both hold it there, one copy hides both.
            if (wanted && wanted->value != held.value && !heldThereAlready) {
                overlaid.targetIn(target.folder, *wanted->definition, target.width, targets).entries.push_back(*wanted);
                planned.insert(compiledFolderName(target.folder) + u'/' + name);
            }
        }
    }
    for (auto &[key, target] : targets)
        std::sort(target.entries.begin(), target.entries.end(),
                  [](const HeldEntry &a, const HeldEntry &b) { return a.definition->order < b.definition->order; });
    return targets;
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
