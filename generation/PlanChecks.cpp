#include "generation/PlanChecks.h"

#include "base/Failure.h"
#include "generation/PlanNotes.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

void checkNoResourceTwice(const ResourceTree &output, const std::map<QString, Target> &targets, const std::vector<StaleFile> &stale)
{
    std::map<QString, std::vector<const Target *>> targetsIn;
    for (const auto &[key, target] : targets)
        targetsIn[compiledFolderName(target.folder)].push_back(&target);
    for (const ValuesFolder &folder : output.folders) {
        const auto inFolder = targetsIn.find(compiledFolderName(folder.name));
        if (inFolder == targetsIn.end())
            continue;
        const bool anyFileStays = std::any_of(folder.files.cbegin(), folder.files.cend(), [&](const ResourceFile &file) {
            return targets.count(folder.name + u'/' + file.name) == 0;
        });
        if (!anyFileStays)
            continue;
        QHash<QString, const Target *> generatedIn; // dimension name -> the target that holds it
        for (const Target *target : inFolder->second) {
            for (const HeldEntry &held : target->entries)
                generatedIn.insert(held.definition->entry->name, target);
        }
        for (const ResourceFile &file : folder.files) {
            if (targets.count(folder.name + u'/' + file.name) != 0)
                continue;
            // A stale file that the run removes, or that stops it, is no longer in the way.
            const bool goes = std::any_of(stale.cbegin(), stale.cend(), [&](const StaleFile &staleFile) {
                return staleFile.absolutePath == file.path && (staleFile.removed || staleFile.editedByHand);
            });
            if (goes)
                continue;
            for (const QString &name : file.dimensionNames()) {
                if (generatedIn.contains(name))
                    throw Failure(QStringLiteral("%1 defines dimen \"%2\", which %3 would define too, and Android's compiler "
                                                 "refuses a resource defined twice in one folder%4; nothing was written")
                                      .arg(file.shown, name,
                                           output.shownPath(pathIn(output.res, folder.name, generatedIn.value(name)->name)),
                                           file.generated() ? QStringLiteral(" (remove the generated file no run makes any more)") : QString()));
            }
        }
    }
}

void checkNothingDefinedBeside(const std::vector<ResourceTree> &layers, const std::map<QString, Target> &targets, const ResourceTree &output)
{
    QHash<QString, const Target *> targetOf; // configuration compiled/name -> the target that holds it
    for (const auto &[key, target] : targets) {
        for (const HeldEntry &held : target.entries)
            targetOf.insert(compiledFolderName(target.folder) + u'/' + held.definition->entry->name, &target);
    }
    for (const ResourceTree &layer : layers) {
        for (const ValuesFolder &folder : layer.folders) {
            const QString configuration = compiledFolderName(folder.name);
            for (const ResourceFile &file : folder.files) {
                for (const QString &name : file.dimensionNames()) {
                    const Target *target = targetOf.value(configuration + u'/' + name);
                    if (target == nullptr)
                        continue;
                    throw Failure(QStringLiteral("%1 defines dimen \"%2\", which %3 would define too: the build would compile both "
                                                 "into one configuration, where one hides the other or the merge refuses them%4; "
                                                 "nothing was written")
                                      .arg(file.shown, name, output.shownPath(pathIn(output.res, target->folder, target->name)),
                                           file.generated() ? QStringLiteral(" (it was generated into the source set: remove such files with "
                                                                           "dimenscale-cli clean, or keep them and let the build check them)")
                                                          : QString()));
                }
            }
        }
    }
}

namespace {

// Whether a number in dp exceeds width. Scaled values are plain decimals,
// read digit by digit (a parse as a double took a tenth of a run with
// nothing to do); any other form, as written, is parsed.
bool widerThan(QStringView number, int width)
{
    qint64 whole = 0;
    qsizetype at = 0;
    for (; at < number.size() && number[at].isDigit() && whole <= largestWidth; ++at)
        whole = whole * 10 + number[at].digitValue();
    const QStringView fraction = number.sliced(at);
    const bool plain = at > 0 && (fraction.isEmpty() || (fraction[0] == u'.' && std::all_of(fraction.begin() + 1, fraction.end(),
                                                                                              [](QChar c) { return c.isDigit(); })));
    if (!plain)
        return number.toDouble() > width;
    return whole > width || (whole == width && std::any_of(fraction.begin(), fraction.end(), [](QChar c) { return c.isDigit() && c != u'0'; }));
}

} // namespace

// A 500dp sheet is taller than a phone is wide, as it should be.
bool namesAWidth(const QString &name)
{
    static const QRegularExpression words(QStringLiteral("[A-Z]?[a-z0-9]+|[A-Z]+(?![a-z])"));
    for (auto match = words.globalMatch(name); match.hasNext();) {
        const QString word = match.next().captured().toLower();
        if (word.startsWith(u"height") || word == u"velocity" || word == u"speed")
            return false;
    }
    return true;
}

namespace {

// Of each definition, the smallest width at which a check finds its value, and that value.
class FirstWidths {
public:
    void add(const HeldEntry &held, int width)
    {
        auto &first = first_[held.definition];
        if (first.first == 0 || width < first.first)
            first = {width, held.value};
    }
    // In the order of the app's files.
    std::vector<std::pair<const Definition *, std::pair<int, QString>>> inFilesOrder() const
    {
        std::vector<std::pair<const Definition *, std::pair<int, QString>>> ordered(first_.cbegin(), first_.cend());
        std::sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first->order < b.first->order; });
        return ordered;
    }

private:
    std::map<const Definition *, std::pair<int, QString>> first_;
};

// How wide the screens of a generated folder's devices are at least: its
// smallest width, the width it names (w820dp), and in landscape the long
// side of a 16:9 screen of that smallest width (a 320dp phone turned is
// 568dp wide), so that a landscape value is not held against the short side.
int screenWidthOf(const Target &target)
{
    const Qualifiers folder = Qualifiers::ofFolder(target.folder);
    int width = std::max(target.width, folder.number(QualifierKind::availableWidth));
    if (folder[QualifierKind::orientation] == u"land")
        width = std::max(width, target.width * 16 / 9);
    return width;
}

} // namespace

QStringList belowTheTouchTarget(const std::map<QString, Target> &targets)
{
    constexpr double touchTarget = 48;
    FirstWidths smallest;
    for (const auto &[key, target] : targets) {
        for (const HeldEntry &held : target.entries) {
            const DimensionEntry &entry = *held.definition->entry;
            // A threshold to name, not a value to write: a double compares well enough.
            if (!entry.scalable || entry.scalable->unit != u"dp" || !held.value.endsWith(u"dp") || entry.scalable->number.toDouble() < touchTarget ||
                QStringView(held.value).chopped(2).toDouble() >= touchTarget)
                continue;
            smallest.add(held, target.width);
        }
    }
    QStringList found;
    for (const auto &[definition, first] : smallest.inFilesOrder())
        found << noteWords("%1:%2: %3 \"%4\": %5 gives %6 at smallest width %7dp")
                     .arg(definition->file->shown)
                     .arg(definition->entry->line)
                     .arg(definition->entry->element.name(), definition->entry->name, definition->entry->value, first.second)
                     .arg(first.first);
    return found;
}

QStringList widerThanTheScreen(const std::map<QString, Target> &targets, const QStringList &allowed)
{
    std::vector<QRegularExpression> allowedNames;
    for (const QString &glob : allowed)
        allowedNames.emplace_back(QRegularExpression::wildcardToRegularExpression(glob));
    FirstWidths widest;
    for (const auto &[key, target] : targets) {
        for (const HeldEntry &held : target.entries) {
            const DimensionEntry &entry = *held.definition->entry;
            // A value that stays as written (one for a window size, copied to keep winning) was not scaled there.
            if (!entry.scalable || keepsItsValue(*held.definition) || !held.value.endsWith(u"dp") ||
                !widerThan(QStringView(held.value).chopped(2), screenWidthOf(target)) || !namesAWidth(entry.name))
                continue;
            if (std::any_of(allowedNames.cbegin(), allowedNames.cend(), [&](const QRegularExpression &name) { return name.match(entry.name).hasMatch(); }))
                continue;
            widest.add(held, target.width);
        }
    }
    QStringList notes;
    for (const auto &[definition, first] : widest.inFilesOrder())
        notes << noteWords("%1:%2: %3 \"%4\" is %5 at smallest width %6dp, wider than the screen")
                     .arg(definition->file->shown)
                     .arg(definition->entry->line)
                     .arg(definition->entry->element.name(), definition->entry->name, first.second)
                     .arg(first.first);
    return notes;
}
