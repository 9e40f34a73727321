#include "generation/Generation.h"

#include "base/Failure.h"
#include "generation/OverlayTargets.h"
#include "generation/PlanChecks.h"
#include "generation/PlannedFiles.h"
#include "generation/ResPlanner.h"
#include "generation/RunTrees.h"
#include "generation/StaleFiles.h"
#include "xml/ExistingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <map>

// The phases, each in a file of its own: the sources (ResSources), the
// trees each run reads and the one it plans (RunTrees, SourceSetMerge), the
// plan Android's choice makes of it (ResPlanner; an overlay's in
// OverlayTargets), the checks (StaleFiles, PlanChecks), and the files
// (PlannedFiles).
GenerationPlan planGeneration(const QStringList &sources, const GenerationSettings &settings, GenerationPreview *preview)
{
    if (preview != nullptr) {
        *preview = {};
        preview->widths = settings.widths;
        std::sort(preview->widths.begin(), preview->widths.end());
    }
    if (!settings.outputRes.isEmpty())
        checkOutputRes(settings.outputRes);
    checkExclusions(settings.exclude);
    if (const std::optional<QString> problem = limitsProblem(settings.scaling.minScale, settings.scaling.maxScale))
        throw UsageError(*problem);
    const QString workingFolder = workingFolderOf(settings);
    if (settings.variant)
        checkVariantSources(sources, settings, workingFolder);
    const std::vector<ResSource> resSources = resSourcesOf(sources, workingFolder);
    // Each res folder's run would take the other's files for stale, and a
    // name of both would be written twice into one folder.
    if (!settings.outputRes.isEmpty() && resSources.size() > 1 && !settings.variant)
        throw UsageError(QStringLiteral("one output res folder takes the files of one res folder; %1 res folders were "
                                        "given: generate each into its own output res folder")
                             .arg(resSources.size()));
    GenerationPlan plan;
    plan.overwrite = settings.overwrite;
    plan.replaceEdited = settings.replaceEdited || settings.overwrite;
    RealPaths realPaths;
    FilesOfTheRun files;
    PlansBelow plansBelow(settings, workingFolder);
    bool first = true;
    for (const std::vector<ResSource> &run : runsOf(resSources, settings.variant)) {
        const ResSource &source = run.front();
        // A source set's res, which builds overlay on main's; or a module's,
        // which builds merge over its libraries'.
        const QString below = settings.overlaidOn.value(source.res);
        const QStringList libraries = below.isEmpty() ? settings.librariesBelow.value(source.res) : QStringList();
        const PlansBelow::Plan *belowPlan = !below.isEmpty()       ? &plansBelow.of(below, source.shownRelative)
                                            : !libraries.isEmpty() ? &plansBelow.ofLibraries(libraries, source.shownRelative)
                                                                   : nullptr;
        const RunTrees trees = runTreesOf(run, belowPlan != nullptr ? &belowPlan->tree : nullptr, settings, workingFolder);
        const ResourceTree &output = trees.output();
        plan.skipped << trees.skipped();
        noteFilesRead(trees, source.givenFiles, settings.overwrite, realPaths, files, plan, preview);
        if (settings.overwrite)
            plan.tiersKept << tiersOutsideTheList(trees, settings.widths);

        for (const ValuesFolder &folder : trees.planned().folders) {
            for (const ResourceFile &file : folder.files)
                plan.dimensionsRead += qsizetype(file.entries.size());
        }
        // The targets point into the planner's definitions.
        const ResPlanner planner(trees.planned(), output, settings);
        std::map<QString, Target> targets = belowPlan != nullptr ? overlayTargets(planner, belowPlan->targets) : planner.targets();
        // Unmatched in every res folder read.
        if (first)
            plan.unmatchedExclusions = planner.unmatchedExclusions();
        plan.unmatchedExclusions.removeIf([&](const QString &exclusion) { return !planner.unmatchedExclusions().contains(exclusion); });
        first = false;

        std::vector<StaleFile> stale = staleFilesOf(output, targets, plan.replaceEdited, realPaths);
        checkNoResourceTwice(output, targets, stale);
        if (settings.variant)
            checkNothingDefinedBeside(trees.layers, targets, output);
        QSet<QString> changedEntries;
        // The entries of a stale file that goes change what its devices get.
        for (const StaleFile &file : stale) {
            const QFileInfo place(file.absolutePath);
            const ResourceFile *found = file.removed && preview != nullptr ? output.find(place.dir().dirName(), place.fileName()) : nullptr;
            for (const QString &name : found != nullptr ? found->dimensionNames() : QStringList())
                changedEntries.insert(place.dir().dirName() + u'/' + name);
        }
        std::move(stale.begin(), stale.end(), std::back_inserter(plan.stale));

        QStringList handWritten;
        for (GeneratedFile &file : plannedFilesOf(targets, output, settings.scaling, realPaths, files, preview != nullptr ? &changedEntries : nullptr)) {
            if (file.handWritten && !settings.overwrite)
                handWritten << file.path;
            plan.files.push_back(std::move(file));
        }
        // A source set's rows are main's; a module's stand on its own, over its libraries.
        if (preview != nullptr && below.isEmpty()) {
            std::vector<PreviewRow> rows = planner.preview(preview->widths, changedEntries, output.shownPath(trees.layers.back().res));
            // Over its libraries, a module's rows are those of its own names:
            // a library's stand under its own run, once, however many use it.
            if (!libraries.isEmpty()) {
                QSet<QString> own;
                for (const ResourceTree &layer : trees.layers) {
                    for (const ValuesFolder &folder : layer.folders) {
                        // A generated file's entries are not read: a person's are.
                        for (const ResourceFile &file : folder.files) {
                            for (const DimensionEntry &entry : file.entries)
                                own.insert(entry.name);
                        }
                    }
                }
                std::erase_if(rows, [&](const PreviewRow &row) { return !own.contains(row.name); });
            }
            std::move(rows.begin(), rows.end(), std::back_inserter(preview->rows));
        }
        plan.keptBeside << planner.keptBeside();
        plan.withProducts << planner.withProducts();
        // Where aapt2's deduping would take a device's value away, the build must link without it.
        for (const ResPlanner::LostToDeduping &lost : planner.lostToDeduping()) {
            const QString name = QStringLiteral("%1: %2").arg(lost.definition->file->shown, lost.definition->entry->name);
            plan.lostToDeduping << name;
            if (lost.onlyToLaterAapt2)
                plan.lostOnlyToLaterDeduping << name;
        }
        plan.widerThanTheScreen << widerThanTheScreen(targets, settings.allowWide);
        plan.belowTheTouchTarget << belowTheTouchTarget(targets);
        if (!handWritten.isEmpty())
            throw ReplacementRefused(QStringLiteral("not generated by dimenscale-cli, so not overwritten: %1; nothing was written")
                                         .arg(handWritten.join(QStringLiteral(", "))));
    }
    return plan;
}
