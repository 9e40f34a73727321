/*
 * Turns the res folders of a run into trees and reports on the hand-written files in them.
 * runTreesOf() comes first: it reads the layers, then the output folder where that is a different
 * one, and merges the trees where there are several. noteFilesRead() and tiersOutsideTheList()
 * then walk the unmerged layers, so a file is reported even when a higher layer hides its
 * dimensions.
 */
#include "generation/RunTrees.h"

#include "base/Failure.h"
#include "generation/OutputOwnership.h"
#include "generation/SourceSetMerge.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QStringList RunTrees::skipped() const
{
    // The merged tree is left out: its own list is empty, and the layers it is made of are counted
    // here.
    QStringList skipped = separateOutput ? separateOutput->skipped : QStringList();
    for (const ResourceTree &layer : layers)
        skipped << layer.skipped;
    return skipped;
}

// run must hold at least one source: the first gives the default output folder, and planned() and
// output() fall back on the last layer.
RunTrees runTreesOf(const std::vector<ResSource> &run, const ResourceTree *below, const GenerationSettings &settings, const QString &workingFolder)
{
    RunTrees trees;
    for (const ResSource &layer : run) {
        if (!QFileInfo(layer.res).isDir())
            throw Failure(QStringLiteral("Cannot read \"%1\": it is not a folder").arg(QDir(workingFolder).relativeFilePath(layer.res)));
        trees.layers.push_back(ResourceTree::read(layer.res, layer.shownRelative ? workingFolder : QString(), settings.scaling.keepSp));
    }
    const ResSource &source = run.front();
    const QString outputRes = settings.outputRes.isEmpty() ? source.res : absolutePathOf(settings.outputRes, workingFolder);
    if (outputRes != source.res) {
        const bool shownRelative = QFileInfo(settings.outputRes).isRelative();
        // An output folder that does not exist yet counts as an empty tree, not as a failure.
        trees.separateOutput = QFileInfo(outputRes).isDir()
                                   ? ResourceTree::read(outputRes, shownRelative ? workingFolder : QString(), settings.scaling.keepSp)
                                   : ResourceTree{outputRes, shownRelative, {}, {}, workingFolder};
        if (settings.variant)
            checkOwnedByTheRun(*trees.separateOutput);
    }
    // The pointers lead into trees.layers, which must not grow from here on.
    std::vector<const ResourceTree *> lowestFirst;
    if (below != nullptr)
        lowestFirst.push_back(below);
    for (const ResourceTree &layer : trees.layers)
        lowestFirst.push_back(&layer);
    // A lone tree is planned as it was read, generated files included; a merge would leave those
    // out.
    if (lowestFirst.size() > 1)
        trees.merged = mergedAsTheBuildMerges(lowestFirst);
    return trees;
}

void noteFilesRead(const RunTrees &trees, const QStringList &givenFiles, bool overwrite, RealPaths &realPaths, FilesOfTheRun &files,
                   GenerationPlan &plan, GenerationPreview *preview)
{
    for (const ResourceTree &layer : trees.layers) {
        for (const ValuesFolder &folder : layer.folders) {
            const bool tier = folder.qualifiers.has(QualifierKind::smallestWidth);
            for (const ResourceFile &file : folder.files) {
                if (file.generated() || (tier && overwrite))
                    continue;
                const QString realPath = realPaths.of(file.path);
                files.addRead(realPath, file.shown);
                if (!file.copyOf.isEmpty())
                    plan.copies << QStringLiteral("%1 (%2)").arg(file.shown, file.copyOf);
                else if (tier && !file.entries.empty())
                    plan.tiers << file.shown;
                // A file of values goes to the bases, of values-land to the overrides, of
                // values-sw600dp to the tiers.
                if (preview != nullptr && !file.entries.empty())
                    (tier ? preview->tiers : folder.qualifiers == Qualifiers() ? preview->bases : preview->overrides) << file.shown;
                const bool isBase = !tier && std::any_of(file.entries.cbegin(), file.entries.cend(),
                                                         [](const DimensionEntry &entry) { return entry.scalable.has_value(); });
                // givenFiles must hold real paths to match; when it is empty, no file was singled
                // out and nothing is noted.
                if (isBase && !givenFiles.isEmpty() && !givenFiles.contains(realPath))
                    plan.alsoRead << file.shown;
            }
        }
    }
}

QStringList tiersOutsideTheList(const RunTrees &trees, const QList<int> &widths)
{
    // The widths at which a range can start: those of the list and those of the folders read.
    // Repeats do no harm, since upper_bound() below passes over equal ones.
    std::vector<int> levels(widths.cbegin(), widths.cend());
    for (const ResourceTree &layer : trees.layers) {
        for (const ValuesFolder &folder : layer.folders)
            levels.push_back(folder.qualifiers.number(QualifierKind::smallestWidth));
    }
    std::sort(levels.begin(), levels.end());
    QStringList kept;
    for (const ResourceTree &layer : trees.layers) {
        for (const ValuesFolder &folder : layer.folders) {
            const int width = folder.qualifiers.number(QualifierKind::smallestWidth);
            if (width == 0 || widths.contains(width))
                continue;
            // With levels 600, 700 and 720, width 700 finds 720 above it and gives "700 to 719dp";
            // the highest level has none above and gives "and wider".
            const auto above = std::upper_bound(levels.cbegin(), levels.cend(), width);
            const QString range = above == levels.cend() ? QStringLiteral("%1dp and wider").arg(width)
                                                         : QStringLiteral("%1 to %2dp").arg(width).arg(*above - 1);
            for (const ResourceFile &file : folder.files) {
                if (!file.generated() && !file.entries.empty())
                    kept << QStringLiteral("%1 (%2)").arg(file.shown, range);
            }
        }
    }
    return kept;
}
