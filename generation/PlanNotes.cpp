/*
 * Turns the message lists of a GenerationPlan into typed notes, each with the place it points to
 * and a finished, translatable text. notesOf goes through the lists in a fixed order and appends
 * as it goes, so moving a block changes the order a reader sees. placeOf recovers file and line
 * from the message text itself, which makes the start of those messages a format to keep.
 */
#include "generation/PlanNotes.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace {

// The place a note's text starts with: "FILE:LINE: ...", or a file alone.
SourcePlace placeOf(const QString &text)
{
    // The lazy group ends at the first colon followed by digits, a colon and a space, so a drive
    // letter does not cut the path: C:\app\dimens.xml:12: gives C:\app\dimens.xml and 12.
    static const QRegularExpression withLine(QStringLiteral("^(.+?):(\\d+): "));
    if (const QRegularExpressionMatch match = withLine.match(text); match.hasMatch())
        return {match.captured(1), match.captured(2).toInt()};
    // A text without " (" is taken whole as the file.
    return {text.section(QStringLiteral(" ("), 0, 0), 0};
}

} // namespace

QString noteWords(const char *english) { return QCoreApplication::translate("PlanNotes", english); }

std::vector<PlanNote> notesOf(const GenerationPlan &plan)
{
    using Kind = PlanNote::Kind;
    std::vector<PlanNote> notes;
    // The place is read from the item before form wraps it, since placeOf expects the path at the
    // very start. With placed false the item does not begin with a path and gets an empty place.
    const auto add = [&](Kind kind, const QStringList &items, const QString &form, bool placed = true) {
        for (const QString &item : items) {
            const QString shown = QDir::toNativeSeparators(item);
            notes.push_back({kind, placed ? placeOf(shown) : SourcePlace(), form.arg(shown)});
        }
    };
    add(Kind::unmatchedExclusion, plan.unmatchedExclusions, noteWords("exclude '%1' matches no dimension"), false);
    add(Kind::widerThanTheScreen, plan.widerThanTheScreen, noteWords("%1 (allow-wide in dimenscale.toml lets it be)"));
    if (!plan.belowTheTouchTarget.isEmpty()) {
        const QString &first = plan.belowTheTouchTarget.front();
        const qsizetype count = plan.belowTheTouchTarget.size();
        // One arg call fills all four markers in a single pass, so a percent sign in the quoted
        // path is not taken for a marker. Three values give "3 values of 48dp or more become
        // smaller", the first of them quoted and "; ..." after it.
        notes.push_back({Kind::belowTheTouchTarget, placeOf(QDir::toNativeSeparators(first)),
                         noteWords("%1 of 48dp or more %2 smaller than 48dp, the least touch target of Android's accessibility guidance "
                                   "(%3%4): min-scale = 1 in dimenscale.toml (or --min-scale 1) keeps every value at least as written, "
                                   "exclude keeps one as written")
                             .arg(count == 1 ? noteWords("1 value") : noteWords("%1 values").arg(count),
                                  count == 1 ? noteWords("becomes") : noteWords("become"), QDir::toNativeSeparators(first),
                                  count == 1 ? QString() : QStringLiteral("; ..."))});
    }
    add(Kind::tier, plan.tiers, noteWords("%1 is hand-written: read as a tier, never changed"));
    add(Kind::tierKept, plan.tiersKept,
        noteWords("%1 is hand-written at a width not in the list, which --overwrite does not replace: kept, and devices of those "
                  "smallest widths take its values"));
    add(Kind::copy, plan.copies,
        noteWords("%1 is a copy of a generated file in a place no run made it, so it is yours: read as a hand-written file, never "
                  "replaced or removed"));
    add(Kind::withProducts, plan.withProducts,
        noteWords("%1 is defined for build products (product=...), which the build picks between: not scaled, every device keeps the "
                  "app's values"));
    add(Kind::keptBeside, plan.keptBeside,
        noteWords("%1 holds resources other than dimensions, so it is kept; its dimensions are generated beside it"));
    if (!plan.alsoRead.isEmpty()) {
        QStringList shown;
        for (const QString &file : plan.alsoRead)
            shown << QDir::toNativeSeparators(file);
        // The files share one note, so it has no single place to point to.
        notes.push_back({Kind::alsoRead, {}, noteWords("also read, so that their values keep winning where they did: %1").arg(shown.join(QStringLiteral(", ")))});
    }
    add(Kind::skipped, plan.skipped, noteWords("%1, so it was not read"));
    if (!plan.widerThanTheScreen.isEmpty())
        notes.push_back({Kind::widerThanTheScreenHint, {},
                         noteWords("exclude keeps a value wider than the screen as written at every width (exclude = [...] in "
                                   "dimenscale.toml, or --exclude NAME); allow-wide lets it be scaled without a note")});
    return notes;
}
