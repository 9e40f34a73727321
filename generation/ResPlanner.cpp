#include "generation/ResPlanner.h"

#include "base/EachIndex.h"
#include "base/Failure.h"
#include "generation/ExactScaling.h"
#include "generation/Exclusions.h"
#include "generation/Resolution.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Android keeps a dimension in 24 bits: 8,388,608 and more would wrap.
bool beyondAndroidsRange(const QString &decimal)
{
    // The sign and the decimals are dropped, so both ends of the range are treated alike:
    // 8388607.99 passes, while 8388608 and -8388608 do not. The length is tested first because
    // toInt gives 0 for a number too long for an int, which would pass.
    QStringView whole(decimal);
    if (whole.startsWith(u'-'))
        whole = whole.mid(1);
    whole = whole.left(whole.indexOf(u'.') < 0 ? whole.size() : whole.indexOf(u'.'));
    return whole.size() > 7 || whole.toInt() >= 8388608;
}

} // namespace

ResPlanner::ResPlanner(const ResourceTree &tree, const ResourceTree &output, const GenerationSettings &settings)
    : tree_(tree), output_(output), settings_(settings)
{
    // The output folders are indexed by compiled name, to find one that means the same
    // configuration under another spelling, and by their real name, to look into their files.
    for (const ValuesFolder &folder : output_.folders) {
        outputFolderOf_.insert(compiledFolderName(folder.name), folder.name);
        outputFolderNamed_.insert(folder.name, &folder);
    }
    // Exclusions come first, because collectDefinitions asks excluded() where each name belongs.
    collectExclusions();
    collectDefinitions();
}

std::vector<PreviewRow> ResPlanner::preview(const QList<int> &widths, const QSet<QString> &changedEntries, const QString &res) const
{
    struct Row {
        int order;
        int set;
        PreviewRow row;
    };
    // By the name as the definitions hold it, and the set.
    std::map<std::pair<const QString *, int>, Row> rows;
    // The entries changed are "folder/name": a cell's key is made only for a name among them.
    QSet<QStringView> changedNames;
    for (const QString &entry : changedEntries)
        changedNames.insert(QStringView(entry).mid(entry.lastIndexOf(u'/') + 1));
    for (qsizetype column = 0; column < widths.size(); ++column) {
        const int width = widths[column];
        std::vector<QString> folders;
        for (const Qualifiers &set : sets_)
            folders.push_back(folderFor(set, width) + u'/');
        for (const auto *definitions : {&definitions_, &excludedDefinitions_}) {
            for (const Chosen &chosen : chosenAt(*definitions, width)) {
                const Definition &definition = *chosen.definition;
                Row &row = rows[{chosen.name, chosen.set}];
                // A name's rows stand where the name first stands in the app's files.
                if (row.row.name.isEmpty())
                    row = {definitions->at(*chosen.name).definitions.front().order, chosen.set,
                           {res, sets_[size_t(chosen.set)].folderName(), *chosen.name, std::vector<PreviewCell>(size_t(widths.size()))}};
                const bool asWritten = definitions == &excludedDefinitions_ || definition.smallestWidth == width;
                const bool changes = changedNames.contains(*chosen.name) && changedEntries.contains(folders[size_t(chosen.set)] + *chosen.name);
                bool limited = false;
                bool floored = false;
                const QString value = asWritten ? definition.entry->value : valueAt(definition, width, &limited, &floored);
                const QString proportional = asWritten ? QString() : proportionalValueAt(definition, width);
                // Where no file of the name changes, a device gets what the plan gives it already.
                row.row.cells[size_t(column)] = {value,
                                                 originOf(definition, definitions == &excludedDefinitions_),
                                                 definition.file->shown,
                                                 definition.entry->line,
                                                 changes,
                                                 limited && !floored,
                                                 changedNames.contains(*chosen.name) ? valueNow(*chosen.name, sets_[size_t(chosen.set)], width, definition)
                                                                                     : value,
                                                 proportional == value ? QString() : proportional,
                                                 floored};
            }
        }
    }
    std::vector<Row> ordered;
    for (auto &[key, row] : rows)
        ordered.push_back(std::move(row));
    // The same order every time: by the name's place, then its sets in Android's order of qualifiers.
    std::sort(ordered.begin(), ordered.end(), [&](const Row &a, const Row &b) {
        if (a.order != b.order)
            return a.order < b.order;
        return inAndroidsOrder(sets_[size_t(a.set)], sets_[size_t(b.set)]);
    });
    std::vector<PreviewRow> previewRows;
    for (Row &row : ordered)
        previewRows.push_back(std::move(row.row));
    return previewRows;
}

std::map<QString, Target> ResPlanner::targets() const { return targetsOver({}); }

std::map<QString, Target> ResPlanner::targetsOver(const EntriesBelow &below) const
{
    // Each name's entries are found level by level on its own, so the names
    // are planned side by side; their files are put together in order.
    std::vector<const Definitions *> names;
    for (const auto &[name, definitions] : definitions_)
        names.push_back(&definitions);
    // Found before the names are planned side by side, which only read them.
    for (size_t set = 0; set < sets_.size(); ++set) {
        for (const int width : levels_)
            folderOfSetAt(int(set), width);
    }
    std::vector<std::vector<Placement>> placed(names.size());
    static const std::vector<BelowEntry> nothingBelow;
    // Apart for each name, as they are planned side by side.
    std::vector<DedupingLoss> losses(names.size(), DedupingLoss::none);
    forEachIndex(names.size(), [&](size_t i) {
        const auto of = below.find(names[i]->definitions.front().entry->name);
        placed[i] = placementsOf(*names[i], of == below.end() ? nothingBelow : of->second, &losses[i]);
    });
    lostToDeduping_.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        if (losses[i] != DedupingLoss::none)
            lostToDeduping_.push_back({&names[i]->definitions.front(), losses[i] == DedupingLoss::toLaterAapt2Only});
    }
    std::map<QString, Target> targets;
    // The definitions of one file for one folder go to one target: found once.
    std::map<std::pair<QString, const ResourceFile *>, Target *> targetOfFile;
    for (const std::vector<Placement> &ofName : placed) {
        for (const Placement &placement : ofName) {
            Target *&target = targetOfFile[{placement.folder, placement.definition->file}];
            if (target == nullptr)
                target = &targetIn(placement.folder, *placement.definition, placement.width, targets);
            target->entries.push_back({placement.definition, placement.value});
        }
    }
    for (auto &[key, target] : targets)
        std::sort(target.entries.begin(), target.entries.end(),
                  [](const HeldEntry &a, const HeldEntry &b) { return a.definition->order < b.definition->order; });
    return targets;
}

namespace {

// A set as the combinations of a name's folders hold it: without its
// density, but with the version anydpi gives it, which a device needs too.
Qualifiers withoutDensity(const Qualifiers &set)
{
    const Qualifiers stripped = set.with(QualifierKind::density, {});
    if (set[QualifierKind::density] == u"anydpi" && set.number(QualifierKind::version) < 21 && impliedVersion(stripped) < 21)
        return stripped.with(QualifierKind::version, QStringLiteral("v21"));
    return stripped;
}

Qualifiers withDensity(const Qualifiers &qualifiers, int density)
{
    return qualifiers.with(QualifierKind::density, QStringLiteral("%1dpi").arg(density));
}

// Whether a device would take an entry added at configuration over those
// there; configurations is as it was after.
bool takesNew(std::vector<Qualifiers> &configurations, const Qualifiers &configuration, const Qualifiers &device)
{
    configurations.push_back(configuration);
    const bool takes = chosenFolder(configurations, device) == int(configurations.size()) - 1;
    configurations.pop_back();
    return takes;
}

int qualifierCount(const Qualifiers &qualifiers)
{
    int count = 0;
    for (int k = 0; k < qualifierKinds; ++k)
        count += qualifiers.has(QualifierKind(k)) ? 1 : 0;
    return count;
}

} // namespace

std::vector<ResPlanner::Placement> ResPlanner::placementsOf(const Definitions &definitions, const std::vector<BelowEntry> &below,
                                                            DedupingLoss *lost) const
{
    const std::vector<Definition> &list = definitions.definitions;
    // Most names stand in values/ alone: every device gets the value of the
    // widest level it reaches, so a level needs an entry where its value is
    // not the one below it.
    // A value differs from the one below it, so deduping removes none of them.
    *lost = DedupingLoss::none;
    if (list.size() == 1 && list.front().folder->qualifiers == Qualifiers() && below.empty()) {
        std::vector<Placement> placed;
        const Definition &definition = list.front();
        QString below = definition.entry->value;
        for (const int width : levels_) {
            QString wanted = valueAt(definition, width);
            if (wanted == below)
                continue;
            placed.push_back({folderOfSetAt(definition.set, width), &definition, wanted, width});
            below = std::move(wanted);
        }
        return placed;
    }
    // A real device fits several of the name's folders at once (a landscape
    // tablet, in German, at night): what it gets depends on all of them. So
    // each set of the name's folders is judged with every combination of
    // them that one device can fit, each after those it is made of. A
    // density is no filter, so no combination holds one: each is judged at
    // every density that chooses otherwise among the name's folders.
    std::vector<int> folderDensities;
    std::vector<Qualifiers> joins{Qualifiers()};
    for (const Definition &definition : list) {
        folderDensities.push_back(definition.folder->qualifiers.number(QualifierKind::density));
        const Qualifiers set = withoutDensity(sets_[size_t(definition.set)]);
        const size_t known = joins.size();
        for (size_t i = 0; i < known; ++i) {
            const std::optional<Qualifiers> both = joined(joins[i], set);
            if (both && std::find(joins.cbegin(), joins.cend(), *both) == joins.cend())
                joins.push_back(*both);
        }
    }
    std::stable_sort(joins.begin(), joins.end(), [](const Qualifiers &a, const Qualifiers &b) { return qualifierCount(a) < qualifierCount(b); });
    const bool densitiesMatter = std::any_of(folderDensities.cbegin(), folderDensities.cend(), [](int density) { return density != 0; });
    NamePlan plan{definitions, std::move(joins), std::move(folderDensities), {}, definitions.folders, {}, {}, {}};
    plan.densities = densitiesMatter ? deviceDensities(plan.folderDensities) : std::vector<int>{0};
    // What Android gives a device: the app's own folders, and the entries
    // placed so far, those of lower levels too (a device fits them as well),
    // and the files generated below (a library's own), which an entry placed
    // here replaces at its configuration, as the build merges them.
    for (const Definition &definition : list)
        plan.values.push_back(definition.entry->value);
    for (const BelowEntry &entry : below) {
        plan.configurations.push_back(entry.configuration);
        plan.values.push_back(entry.value);
    }
    for (const int width : levels_)
        placeAtLevel(plan, width);
    const DedupingRemovals removals = removedByDeduping(plan.configurations, plan.values);
    if (aDeviceLoses(plan, removals.everyValue))
        *lost = DedupingLoss::toEveryAapt2;
    else if (aDeviceLoses(plan, removals.siblings))
        *lost = DedupingLoss::toLaterAapt2Only;
    return plan.placed;
}

bool ResPlanner::aDeviceLoses(const NamePlan &plan, const std::vector<bool> &removed) const
{
    if (std::find(removed.cbegin(), removed.cend(), true) == removed.cend())
        return false;
    std::vector<Qualifiers> kept;
    std::vector<QString> values;
    for (size_t i = 0; i < removed.size(); ++i) {
        if (!removed[i]) {
            kept.push_back(plan.configurations[i]);
            values.push_back(plan.values[i]);
        }
    }
    // The devices the plan gave their values to, at every level.
    for (const int width : levels_) {
        for (const Qualifiers &join : plan.joins) {
            for (const int density : plan.densities) {
                const Qualifiers device = density == 0 ? deviceOf(join, width) : withDensity(deviceOf(join, width), density);
                const int linked = chosenFolder(plan.configurations, device);
                const int deduped = chosenFolder(kept, device);
                if ((linked < 0) != (deduped < 0) || (linked >= 0 && plan.values[size_t(linked)] != values[size_t(deduped)]))
                    return true;
            }
        }
    }
    return false;
}

void ResPlanner::placeAtLevel(NamePlan &plan, int width) const
{
    // The configurations of the level that hold the name already: its
    // hand-written tiers there, and the entries placed.
    plan.foldersAtWidth.clear();
    for (const Definition &definition : plan.definitions.definitions) {
        if (definition.smallestWidth == width)
            plan.foldersAtWidth.insert(definition.folder->qualifiers.asCompiled().folderName());
    }
    // An entry placed for one density can take devices of another from
    // the level: the level is judged again until each device gets its value.
    for (int pass = 0;; ++pass) {
        if (pass == 64)
            throw Failure(QStringLiteral("dimen \"%1\" cannot be planned at smallest width %2dp: its densities keep "
                                         "taking each other's devices")
                              .arg(plan.definitions.definitions.front().entry->name)
                              .arg(width));
        bool placedAny = false;
        for (const Qualifiers &join : plan.joins) {
            // A density placed adds densities to judge, from the next pass on.
            const std::vector<int> densitiesOfPass = plan.densities;
            for (const int density : densitiesOfPass)
                placedAny = placeForDevice(plan, join, density, width) || placedAny;
        }
        if (!placedAny)
            return;
    }
}

bool ResPlanner::placeForDevice(NamePlan &plan, const Qualifiers &join, int density, int width) const
{
    const Qualifiers device = density == 0 ? deviceOf(join, width) : withDensity(deviceOf(join, width), density);
    const int chosen = chosenFolder(plan.definitions.folders, device);
    if (chosen < 0)
        return false;
    const Definition &definition = plan.definitions.definitions[size_t(chosen)];
    // A hand-written file of this very width holds the value as written.
    const QString wanted = definition.smallestWidth == width ? definition.entry->value : valueAt(definition, width);
    const int gets = chosenFolder(plan.configurations, device);
    if (gets >= 0 && plan.values[size_t(gets)] == wanted)
        return false;
    // The folder of the density the device takes among the app's; where
    // that holds an entry of the level already, one of the device's own
    // density, which it takes before any other but anydpi.
    Qualifiers folder = join.with(QualifierKind::density, definition.folder->qualifiers[QualifierKind::density]);
    const auto compiledAt = [&] { return folder.withSmallestWidth(width).asCompiled(); };
    if (plan.foldersAtWidth.contains(compiledAt().folderName())) {
        // An anydpi folder wins over every density: only another one wins over it.
        const bool takesAnyDensity = gets >= 0 && plan.configurations[size_t(gets)].number(QualifierKind::density) == anyDensity;
        folder = takesAnyDensity ? join.with(QualifierKind::density, QStringLiteral("anydpi")) : withDensity(join, density == 0 ? 160 : density);
        plan.folderDensities.push_back(folder.number(QualifierKind::density));
        plan.densities = deviceDensities(plan.folderDensities);
    }
    // An entry below (a library's copy of a value for wide windows) can be
    // more specific than any combination of the name's own folders: the
    // entry takes its qualifiers too, so that the device takes the entry.
    if (gets >= 0 && !takesNew(plan.configurations, compiledAt(), device)) {
        if (const std::optional<Qualifiers> both = joined(folder, setOf(plan.configurations[size_t(gets)].with(QualifierKind::density, {}))))
            folder = *both;
    }
    const QString name = folderFor(folder.withoutImpliedVersion(), width);
    const Qualifiers configuration = compiledAt();
    if (plan.foldersAtWidth.contains(configuration.folderName()))
        throw Failure(QStringLiteral("dimen \"%1\" cannot be planned for %2: a device there takes another entry of it").arg(definition.entry->name, name));
    plan.foldersAtWidth.insert(configuration.folderName());
    // An entry of a configuration below (a library's) is replaced there, as the build merges them.
    const qsizetype own = qsizetype(plan.definitions.definitions.size());
    if (const auto same = std::find(plan.configurations.begin() + own, plan.configurations.end(), configuration); same != plan.configurations.end()) {
        plan.values[size_t(same - plan.configurations.begin())] = wanted;
    } else {
        plan.configurations.push_back(configuration);
        plan.values.push_back(wanted);
    }
    plan.placed.push_back({name, &definition, wanted, width});
    return true;
}

const QString &ResPlanner::folderOfSetAt(int set, int width) const
{
    auto found = folderOfSet_.find({set, width});
    if (found == folderOfSet_.end())
        found = folderOfSet_.emplace(std::pair{set, width}, folderFor(sets_[size_t(set)], width)).first;
    return found->second;
}

void ResPlanner::collectExclusions()
{
    checkExclusions(settings_.exclude);
    std::vector<QRegularExpression> patterns;
    for (const QString &pattern : settings_.exclude)
        patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern));
    std::vector<bool> matched(patterns.size(), false);
    for (const ValuesFolder &folder : tree_.folders) {
        for (const ResourceFile &file : folder.files) {
            for (const DimensionEntry &entry : file.entries) {
                if (entry.kept)
                    excludedNames_.insert(entry.name);
                // Several definitions of a name for build products (product="tablet")
                // are the build's to pick between: a generated file holding one of
                // them would lack the default one aapt2 needs. They stay as written.
                if (!entry.product.isEmpty() && !excludedNames_.contains(entry.name)) {
                    excludedNames_.insert(entry.name);
                    withProducts_ << QStringLiteral("%1:%2: %3 \"%4\"").arg(file.shown).arg(entry.line).arg(entry.element.name(), entry.name);
                }
                for (size_t i = 0; i < patterns.size(); ++i) {
                    if (patterns[i].match(entry.name).hasMatch()) {
                        excludedNames_.insert(entry.name);
                        matched[i] = true;
                    }
                }
            }
        }
    }
    for (size_t i = 0; i < patterns.size(); ++i) {
        if (!matched[i])
            unmatchedExclusions_ << settings_.exclude[qsizetype(i)];
    }
}

void ResPlanner::collectDefinitions()
{
    int order = 0;
    for (const ValuesFolder &folder : tree_.folders) {
        const int smallestWidth = folder.qualifiers.number(QualifierKind::smallestWidth);
        if (smallestWidth != 0 && settings_.overwrite)
            continue;
        const Qualifiers set = setOf(folder.qualifiers);
        const auto found = std::find(sets_.cbegin(), sets_.cend(), set);
        const int setIndex = int(found - sets_.cbegin());
        for (const ResourceFile &file : folder.files) {
            if (file.generated())
                continue;
            for (const DimensionEntry &entry : file.entries) {
                // The preview shows an excluded dimension too, with the value the app gives it.
                Definitions &definitions = (excluded(entry.name) ? excludedDefinitions_ : definitions_)[entry.name];
                // A name defined twice in one folder is the app's own fault; the first counts.
                if (!definitions.definitions.empty() && definitions.definitions.back().folder == &folder)
                    continue;
                definitions.definitions.push_back({&folder, &file, &entry, order++, setIndex, smallestWidth});
                if (definingFolders_.empty() || definingFolders_.back() != &folder)
                    definingFolders_.push_back(&folder);
                // As Android's compiler compiles it: values-anydpi is for version 21 on.
                definitions.folders.push_back(folder.qualifiers.asCompiled());
            }
        }
        if (found == sets_.cend() && std::any_of(folder.files.cbegin(), folder.files.cend(), [](const ResourceFile &file) {
                return !file.generated() && !file.entries.empty();
            }))
            sets_.push_back(set);
    }
    // Files are made at the widths of the list alone: a tier holds its
    // own names at its width, and the other names need nothing there.
    levels_ = settings_.widths;
    std::sort(levels_.begin(), levels_.end());
}

std::vector<ResPlanner::Chosen> ResPlanner::chosenAt(const std::map<QString, Definitions> &all, int width) const
{
    // For each set, the folders of the tree that fit the device standing for
    // it: a few. A name's choice for a set then looks at its definitions in
    // those alone, never at each of its definitions for each of its sets,
    // which grows with the square of the folders that define it.
    std::vector<Qualifiers> devices;
    std::vector<std::vector<const ValuesFolder *>> fitting(sets_.size());
    for (size_t set = 0; set < sets_.size(); ++set) {
        devices.push_back(deviceOf(sets_[set], width));
        for (const ValuesFolder *folder : definingFolders_) {
            if (fitsDevice(folder->qualifiers, devices.back()))
                fitting[set].push_back(folder);
        }
    }
    std::vector<Chosen> chosen;
    std::vector<int> lastNameOfSet(sets_.size(), -1);
    std::vector<Qualifiers> candidates;
    std::vector<const Definition *> candidateDefinitions;
    int nameNumber = 0;
    for (const auto &[name, definitions] : all) {
        ++nameNumber;
        const std::vector<Definition> &list = definitions.definitions;
        // One definition per folder, in the tree's order of folders.
        const auto definitionIn = [&](const ValuesFolder *folder) -> const Definition * {
            const auto found = std::lower_bound(list.cbegin(), list.cend(), folder,
                                                [](const Definition &definition, const ValuesFolder *f) { return std::less<>()(definition.folder, f); });
            return found != list.cend() && found->folder == folder ? &*found : nullptr;
        };
        for (const Definition &definition : list) {
            const int set = definition.set;
            if (std::exchange(lastNameOfSet[size_t(set)], nameNumber) == nameNumber)
                continue;
            candidates.clear();
            candidateDefinitions.clear();
            for (const ValuesFolder *folder : fitting[size_t(set)]) {
                if (const Definition *there = definitionIn(folder)) {
                    candidates.push_back(folder->qualifiers.asCompiled());
                    candidateDefinitions.push_back(there);
                }
            }
            const int index = candidates.size() == 1 ? 0 : chosenFolder(candidates, devices[size_t(set)]);
            if (index >= 0 && !candidates.empty())
                chosen.push_back({&name, set, candidateDefinitions[size_t(index)]});
        }
    }
    return chosen;
}

bool keepsItsValue(const Definition &definition)
{
    return !definition.entry->scalable || windowSizeQualifierOf(definition.folder->qualifiers).has_value();
}

ValueOrigin ResPlanner::originOf(const Definition &definition, bool isExcluded) const
{
    if (isExcluded)
        return ValueOrigin::excluded;
    if (!definition.entry->scalable)
        return ValueOrigin::leftAlone;
    if (windowSizeQualifierOf(definition.folder->qualifiers))
        return ValueOrigin::adapted;
    if (definition.smallestWidth != 0)
        return ValueOrigin::fromTier;
    return sets_[size_t(definition.set)] == Qualifiers() ? ValueOrigin::scaled : ValueOrigin::fromOverride;
}

Target &ResPlanner::targetIn(const QString &folder, const Definition &definition, int width, std::map<QString, Target> &targets) const
{
    const QString name = targetName(folder, definition.file->name);
    Target &target = targets[folder + u'/' + name];
    if (target.name.isEmpty())
        target = {folder, name, setOf(Qualifiers::ofFolder(folder)).folderName() + u'/' + name, width, {}, {}};
    const QString source = definition.folder->name + u'/' + definition.file->name;
    if (!target.sources.contains(source))
        target.sources << source;
    return target;
}

QString ResPlanner::valueNow(const QString &name, const Qualifiers &set, int width, const Definition &chosen) const
{
    if (!generatedNow_) {
        generatedNow_.emplace();
        for (const ValuesFolder &folder : output_.folders) {
            for (const ResourceFile &file : folder.files) {
                if (!file.generated())
                    continue;
                for (const GeneratedEntry &entry : generatedEntriesOf(file.generatedBytes, file.shown).value_or(std::vector<GeneratedEntry>()))
                    (*generatedNow_)[entry.name].emplace_back(folder.qualifiers.asCompiled(), entry.value);
            }
        }
    }
    const auto generated = generatedNow_->find(name);
    if (generated == generatedNow_->end())
        return chosen.entry->value;
    // Android's choice among the hand-written folders and the generated ones, as the files are.
    std::vector<Qualifiers> folders;
    std::vector<QString> values;
    for (const auto *all : {&definitions_, &excludedDefinitions_}) {
        if (const auto definitions = all->find(name); definitions != all->end()) {
            for (const Definition &definition : definitions->second.definitions) {
                folders.push_back(definition.folder->qualifiers.asCompiled());
                values.push_back(definition.entry->value);
            }
        }
    }
    for (const auto &[folder, value] : generated->second) {
        folders.push_back(folder);
        values.push_back(value);
    }
    const int index = chosenFolder(folders, deviceOf(set, width));
    return index < 0 ? QString() : values[size_t(index)];
}

QString ResPlanner::valueAt(const Definition &definition, int width, bool *capped, bool *floored) const
{
    const DimensionEntry &entry = *definition.entry;
    // A value written for an available width or height, or a screen size
    // (values-w820dp, values-h720dp, values-large), is the designer's own
    // for those windows: adapted already, it is never scaled again.
    if (keepsItsValue(definition))
        return entry.value;
    const int writtenFor = definition.smallestWidth != 0 ? definition.smallestWidth : settings_.scaling.baseWidth;
    const Factor factor = factorOf(settings_.scaling, entry.scalable->unit == u"sp", width, writtenFor);
    if (capped != nullptr)
        *capped = factor.limited;
    if (floored != nullptr)
        *floored = factor.floored;
    const QString scaled = scaledDecimal(entry.scalable->number, int(factor.numerator), int(factor.denominator), settings_.scaling.decimals);
    if (beyondAndroidsRange(scaled))
        throw Failure(QStringLiteral("%1:%2: %3 \"%4\": '%5' gives %6 at smallest width %7dp, beyond the range of an "
                                     "Android dimension (-8388608 to 8388608, both excluded)")
                          .arg(definition.file->shown)
                          .arg(entry.line)
                          .arg(entry.element.name(), entry.name, entry.value, scaled)
                          .arg(width));
    return scaled + entry.scalable->unit;
}

QString ResPlanner::proportionalValueAt(const Definition &definition, int width) const
{
    const DimensionEntry &entry = *definition.entry;
    if (keepsItsValue(definition))
        return entry.value;
    const int writtenFor = definition.smallestWidth != 0 ? definition.smallestWidth : settings_.scaling.baseWidth;
    return scaledDecimal(entry.scalable->number, width, writtenFor, settings_.scaling.decimals) + entry.scalable->unit;
}

// Uses a folder already in the output if it is the same configuration, such as values-sw600dp-v13
// for sw600dp, so that one configuration does not end up in two folders. Otherwise the name is
// built without a version that is merely implied.
QString ResPlanner::folderFor(const Qualifiers &set, int width) const
{
    const Qualifiers folder = set.withSmallestWidth(width);
    return outputFolderOf_.value(folder.asCompiled().folderName(), folder.folderName());
}

QString ResPlanner::targetName(const QString &folder, const QString &name) const
{
    if (const ValuesFolder *existing = outputFolderNamed_.value(folder)) {
        for (const ResourceFile &file : existing->files) {
            if (file.name != name || file.generated())
                continue;
            if (!settings_.overwrite)
                return name.chopped(4) + QStringLiteral("_generated.xml");
            // One that holds dimensions too can be neither: the run stops at it.
            if (file.holdsOtherResources && file.entries.empty()) {
                if (!keptBeside_.contains(file.shown))
                    keptBeside_ << file.shown;
                return name.chopped(4) + QStringLiteral("_generated.xml");
            }
        }
    }
    return name;
}
