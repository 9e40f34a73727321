/*
 * Explains how two generated files differ by comparing the options in their markers and then their
 * entries by name. Bytes that differ elsewhere yield an empty list, so this is no test of
 * equality.
 */
#include "generation/FileDifferences.h"

#include "generation/GeneratedMarker.h"
#include "generation/ResourceTree.h"

#include <map>

std::map<QString, QString> entryValuesOf(const QByteArray &bytes)
{
    std::map<QString, QString> values;
    // emplace() keeps the first value of a repeated name. The map sorts by name, which fixes the
    // order of the reported differences.
    for (const GeneratedEntry &entry : generatedEntriesOf(bytes, {}).value_or(std::vector<GeneratedEntry>()))
        values.emplace(entry.name, entry.value);
    return values;
}

QStringList differencesBetween(const QByteArray &now, const QByteArray &wanted, int most)
{
    QStringList differences;
    const auto optionsOf = [](const QByteArray &bytes) {
        const std::optional<GeneratedMarker> marker = generatedMarkerOf(bytes);
        return marker ? marker->options : QString();
    };
    // A missing marker and one with empty options are treated alike.
    if (const QString before = optionsOf(now), after = optionsOf(wanted); before != after)
        differences << QStringLiteral("made with %1; now %2").arg(before.isEmpty() ? QStringLiteral("other options") : before, after);
    const std::map<QString, QString> has = entryValuesOf(now);
    const std::map<QString, QString> want = entryValuesOf(wanted);
    QStringList entries;
    for (const auto &[name, value] : want) {
        const auto found = has.find(name);
        if (found == has.end())
            entries << QStringLiteral("%1: missing, want %2").arg(name, value);
        else if (found->second != value)
            entries << QStringLiteral("%1: has %2, want %3").arg(name, found->second, value);
    }
    // The first loop covers wanted names; this one adds those that only the present file has.
    for (const auto &[name, value] : has) {
        if (want.count(name) == 0)
            entries << QStringLiteral("%1: has %2, want none").arg(name, value);
    }
    // The options line does not count towards the limit: 12 differing entries with most at 10 give
    // 10 lines and "2 more". A negative most would make mid() return everything.
    differences << entries.mid(0, most);
    if (entries.size() > most)
        differences << QStringLiteral("%1 more").arg(entries.size() - most);
    return differences;
}
