/*
 * Turns the outcome of a run, or a plan not yet run, into the text the window shows: a list of
 * lines, a status line and a forecast of what would be written. The lines of a clean come from its
 * removed and left lists alone; the other tasks give the files first, then the hand-written ones,
 * the removed, the stale and the notes. The counts in the status and in the forecast share one
 * test of what is out of date. Nothing here touches the disk or keeps state.
 */
#include "generate-window/ResultLines.h"

#include "generate-window/Translation.h"
#include "project/RunNotes.h"

#include <QDir>

#include <algorithm>
#include <numeric>

namespace {


// For display only: comparisons of paths below work on the unconverted ones, which keep forward
// slashes.
QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// A stale file marked removed is gone only once Generate has run; a check merely finds it. With
// three stale files, two of them marked, this gives 1 after Generate and 3 after Check.
qsizetype staleLeftBy(const GenerationRunner::Outcome &outcome)
{
    return std::count_if(outcome.plan.stale.cbegin(), outcome.plan.stale.cend(), [&](const StaleFile &stale) {
        return !(stale.removed && outcome.task == GenerationRunner::Task::generate);
    });
}

// Whatever is not unchanged counts, so missing and different files are both in it.
qsizetype outOfDateIn(const GenerationPlan &plan)
{
    return std::count_if(plan.files.cbegin(), plan.files.cend(), [](const GeneratedFile &file) { return file.state != GeneratedFile::State::unchanged; });
}

// After Generate each file with an entry in written gets a line, changed or not; otherwise only
// files that are out of date do, so a check of an up-to-date app adds none.
void addFileLines(const GenerationRunner::Outcome &outcome, std::vector<ResultLine> &lines)
{
    const std::vector<GeneratedFile> &files = outcome.plan.files;
    // Indices are sorted in place of the files, because written[i] belongs to files[i]: sorting
    // the files themselves would pair them with the wrong results.
    std::vector<size_t> order(files.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return inNumbersOrder(files[a].path, files[b].path); });
    for (const size_t i : order) {
        const GeneratedFile &file = files[i];
        const QString path = shown(file.path);
        if (outcome.task == GenerationRunner::Task::generate) {
            // The written list may be shorter than the files; a file beyond its end gets no line,
            // as nothing is known of it.
            if (i < outcome.written.size())
                lines.push_back({outcome.written[i] ? windowText("written: %1").arg(path) : windowText("unchanged: %1").arg(path)});
        } else if (file.state != GeneratedFile::State::unchanged) {
            lines.push_back({file.state == GeneratedFile::State::missing ? windowText("missing: %1").arg(path)
                                                                         : windowText("different: %1: %2").arg(path, file.differences.join(QStringLiteral("; ")))});
        }
    }
}

} // namespace

std::vector<ResultLine> resultLinesOf(const GenerationRunner::Outcome &outcome, const AppSession &app)
{
    std::vector<ResultLine> lines;
    // A clean returns here, so neither the plan's files nor its notes are looked at.
    if (outcome.task == GenerationRunner::Task::clean) {
        for (const QString &removed : outcome.removed)
            lines.push_back({windowText("removed: %1").arg(shown(removed))});
        for (const QString &left : outcome.left)
            lines.push_back({windowText("left: %1").arg(left)});
        return lines;
    }
    addFileLines(outcome, lines);
    for (const QString &tier : outcome.preview.tiers)
        lines.push_back({windowText("hand-written, kept: %1").arg(shown(tier))});
    for (const QString &removed : outcome.removed)
        lines.push_back({windowText("removed: %1").arg(shown(removed))});
    for (const StaleFile &stale : outcome.plan.stale) {
        // Being edited by hand is tested first, so such a file gets this line even if it is also
        // marked removed. The "no longer made" line is for Check alone, as it speaks of what
        // Generate has yet to do. Other stale files get no line from this loop.
        if (stale.editedByHand)
            lines.push_back({windowText("stale, edited by hand since it was generated: %1: it holds %2").arg(shown(stale.path), stale.entries.join(QStringLiteral(", ")))});
        else if (stale.removed && outcome.task == GenerationRunner::Task::check)
            lines.push_back({windowText("stale: %1 is no longer made; Generate removes it").arg(shown(stale.path))});
    }
    const std::vector<ResultLine> notes = noteLinesOf(outcome.plan, app);
    lines.insert(lines.end(), notes.cbegin(), notes.cend());
    return lines;
}

std::vector<ResultLine> noteLinesOf(const GenerationPlan &plan, const AppSession &app)
{
    std::vector<PlanNote> notes =
        notesOfRun(plan, {app.sources, app.extractRes, app.folder, app.settings.variant || app.settings.linkedWithoutDeduping});
    // Added after the run's own notes, so that the stale ones end the list.
    for (PlanNote &note : staleLeftNotesOf(plan))
        notes.push_back(std::move(note));
    std::vector<ResultLine> lines;
    for (const PlanNote &note : notes) {
        if (note.kind == PlanNote::Kind::tier)
            continue;
        lines.push_back({note.kind == PlanNote::Kind::staleLeft ? windowText("stale: %1").arg(note.text) : windowText("note: %1").arg(note.text),
                         note.place.line == 0 ? note.place.file : QStringLiteral("%1:%2").arg(note.place.file).arg(note.place.line)});
    }
    return lines;
}

// A failure comes before the counts, which would describe a run that did not finish.
QString statusOfAction(const GenerationRunner::Outcome &outcome)
{
    if (!outcome.failure.isEmpty())
        return windowText("Failed: see the message");
    const qsizetype files = qsizetype(outcome.plan.files.size());
    switch (outcome.task) {
    case GenerationRunner::Task::clean:
        return windowText("Cleaned: %1 removed, %2 left").arg(outcome.removed.size()).arg(outcome.left.size());
    case GenerationRunner::Task::check: {
        const qsizetype outOfDate = outOfDateIn(outcome.plan);
        // Both must hold: one stale file makes the app "not up to date" even when every file
        // matches. With 3 of 12 files out of date and 1 stale, it reads "files to write: 3 of 12;
        // stale: 1".
        return outOfDate == 0 && outcome.plan.stale.empty()
                   ? windowText("Up to date: files as this generation makes them: %1").arg(files)
                   : windowText("Not up to date: files to write: %1 of %2; stale: %3").arg(outOfDate).arg(files).arg(staleLeftBy(outcome));
    }
    default: {
        // Counts the true entries; the rest of the plan's files make up the unchanged. With 12
        // files and 3 true entries it says 3 written, 9 unchanged.
        const qsizetype written = std::count(outcome.written.cbegin(), outcome.written.cend(), true);
        return windowText("Generated: %1 written, %2 unchanged, %3 removed, %4 stale")
            .arg(written)
            .arg(files - written)
            .arg(outcome.removed.size())
            .arg(staleLeftBy(outcome));
    }
    }
}

WhatGenerateWrites whatGenerateWritesOf(const GenerationPlan &plan, const AppSession &app)
{
    const qsizetype toWrite = outOfDateIn(plan);
    const auto removed = std::count_if(plan.stale.cbegin(), plan.stale.cend(), [](const StaleFile &file) { return file.removed; });
    // Stale files that are not marked removed do not count here, as Generate leaves them.
    if (toWrite == 0 && removed == 0)
        return {windowText("Generate has nothing to write"), {}};
    // The res folders the files to write go to; many are counted, and listed in the tooltip.
    QStringList places;
    for (const QString &source : app.sources) {
        // The slash at the end keeps a folder from matching its longer neighbour: without it,
        // files in app/res2 would seem to lie in app/res. Both sides are made absolute and cleaned
        // first, so that "./" or ".." in a source does not hide a match.
        const QString res = QDir::cleanPath(QDir(app.folder).absoluteFilePath(source)) + u'/';
        const bool written = std::any_of(plan.files.cbegin(), plan.files.cend(), [&](const GeneratedFile &file) {
            return file.state != GeneratedFile::State::unchanged && QDir::cleanPath(QDir(app.folder).absoluteFilePath(file.path)).startsWith(res);
        });
        // With nothing to write there are only removals, and no file points to a folder, so all
        // the sources are named.
        if (written || toWrite == 0)
            places << shown(source);
    }
    // An output folder in the settings wins over the sources. Otherwise up to two folders are
    // named, and from three on the text gives their number.
    const QString where = !app.settings.outputRes.isEmpty() ? shown(app.settings.outputRes)
                          : places.size() > 2               ? windowText("%1 res folders").arg(places.size())
                                                            : places.join(QStringLiteral(", "));
    const qsizetype all = qsizetype(plan.files.size());
    return {removed == 0 ? windowText("Generate writes %1 of %2 files into %3").arg(toWrite).arg(all).arg(where)
                         : windowText("Generate writes %1 of %2 files into %3, and removes %4 stale").arg(toWrite).arg(all).arg(where).arg(removed),
            places.size() > 2 ? places.join(u'\n') : QString()};
}

// Walks both texts side by side, a run of digits as one step and any other character as another.
// For values-sw320dp and values-sw1024dp the starts are equal up to "sw", then 320 meets 1024 and
// the shorter run comes first.
bool inNumbersOrder(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a[endA].isDigit())
                ++endA;
            while (endB < b.size() && b[endB].isDigit())
                ++endB;
            const QStringView numberA = QStringView(a).sliced(i, endA - i);
            const QStringView numberB = QStringView(b).sliced(j, endB - j);
            // More digits means a larger number, so nothing is converted and no length of digits
            // can overflow. Runs of equal length compare as text. Leading zeros count as digits:
            // 12 comes before 007.
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (numberA != numberB)
                return numberA < numberB;
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One text has run out: the one with less left comes first, so a prefix precedes the longer
    // text. Equal texts give false, which the sort needs from its comparison.
    return a.size() - i < b.size() - j;
}

// Files still made come first, then stale ones, each in the plan's order and not sorted by number.
QStringList editedFilesOf(const GenerationPlan &plan)
{
    QStringList edited;
    for (const GeneratedFile &file : plan.files) {
        if (file.editedByHand)
            edited << QDir::toNativeSeparators(file.path);
    }
    for (const StaleFile &file : plan.stale) {
        if (file.editedByHand)
            edited << QDir::toNativeSeparators(file.path);
    }
    return edited;
}
