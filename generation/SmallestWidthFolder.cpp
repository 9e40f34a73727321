/*
 * Converts between a folder name without a smallest width and the same name with one, working on
 * the parts between the hyphens. One direction inserts the width at its place in Android's order,
 * the other takes it out and returns both.
 */
#include "SmallestWidthFolder.h"

#include "Failure.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QString valuesFolder = QStringLiteral("values");

bool isSmallestWidth(const QString &qualifier)
{
    static const QRegularExpression smallestWidth(QStringLiteral("^sw[0-9]+dp$"));
    return smallestWidth.match(qualifier).hasMatch();
}

// The qualifiers that come before the smallest width in Android's order.
// "car" would read as a language code too, but it is the car UI mode.
bool comesBeforeSmallestWidth(const QString &qualifier)
{
    static const QRegularExpression before(
        QStringLiteral("^(mcc[0-9]+|mnc[0-9]+|[a-z]{2,3}|r[A-Z]{2}|b\\+.*|ldrtl|ldltr)$"));
    return qualifier != u"car" && before.match(qualifier).hasMatch();
}

// The first part is taken off before the search for empty ones, so "values" alone gives an empty
// list, while "values-" and "values--land" throw.
QStringList qualifiersOf(const QString &folder)
{
    QStringList parts = folder.split(u'-');
    if (parts.takeFirst() != valuesFolder || parts.contains(QString()))
        throw Failure(QStringLiteral("the base file must be in a values folder (res/values[-qualifiers]/NAME.xml), not in %1").arg(folder));
    return parts;
}

} // namespace

QString smallestWidthFolder(const QString &baseFolder, int width)
{
    QStringList qualifiers = qualifiersOf(baseFolder);
    for (const QString &qualifier : qualifiers) {
        if (isSmallestWidth(qualifier))
            throw Failure(QStringLiteral("the base folder %1 already has a smallest width").arg(baseFolder));
    }
    // For values-en-rUS-land and 600, en and rUS are passed and land stops the search:
    // values-en-rUS-sw600dp-land.
    qsizetype at = 0;
    while (at < qualifiers.size() && comesBeforeSmallestWidth(qualifiers[at]))
        ++at;
    qualifiers.insert(at, QStringLiteral("sw%1dp").arg(width));
    return (QStringList{valuesFolder} + qualifiers).join(u'-');
}

std::optional<SmallestWidthOf> splitSmallestWidth(const QString &folder)
{
    QStringList parts = folder.split(u'-');
    if (parts.first() != valuesFolder)
        return std::nullopt;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (isSmallestWidth(parts[i])) {
            // "sw600dp" loses two characters at each end, leaving 600; digits too large for an int
            // give 0.
            const int width = parts[i].mid(2).chopped(2).toInt();
            parts.removeAt(i);
            return SmallestWidthOf{parts.join(u'-'), width};
        }
    }
    return std::nullopt;
}
