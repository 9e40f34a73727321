#include "FileDifferences.h"

#include <QRegularExpression>

#include <map>

namespace {

// The options part of the generated comment: "base width 360dp, 2 decimals, sp scaled".
QString optionsOf(const QByteArray &bytes)
{
    static const QRegularExpression options(QStringLiteral("for smallest width [0-9]+dp \\(([^)]*)\\)"));
    return options.match(QString::fromUtf8(bytes.left(bytes.indexOf("-->")))).captured(1);
}

} // namespace

// One entry to a line, as generated.
std::map<QString, QString> generatedEntriesOf(const QByteArray &bytes)
{
    static const QRegularExpression entry(QStringLiteral("<(?:dimen|item)\\s+name=\"([^\"]*)\"[^>]*>([^<]*)</"));
    std::map<QString, QString> entries;
    for (const auto &match : entry.globalMatch(QString::fromUtf8(bytes)))
        entries.emplace(match.captured(1), match.captured(2));
    return entries;
}

QStringList differencesBetween(const QByteArray &now, const QByteArray &wanted, int most)
{
    QStringList differences;
    if (const QString before = optionsOf(now), after = optionsOf(wanted); before != after)
        differences << QStringLiteral("made with %1; now %2").arg(before.isEmpty() ? QStringLiteral("other options") : before, after);
    const std::map<QString, QString> has = generatedEntriesOf(now);
    const std::map<QString, QString> want = generatedEntriesOf(wanted);
    QStringList entries;
    for (const auto &[name, value] : want) {
        const auto found = has.find(name);
        if (found == has.end())
            entries << QStringLiteral("%1: missing, want %2").arg(name, value);
        else if (found->second != value)
            entries << QStringLiteral("%1: has %2, want %3").arg(name, found->second, value);
    }
    for (const auto &[name, value] : has) {
        if (want.count(name) == 0)
            entries << QStringLiteral("%1: has %2, want none").arg(name, value);
    }
    differences << entries.mid(0, most);
    if (entries.size() > most)
        differences << QStringLiteral("%1 more").arg(entries.size() - most);
    return differences;
}
