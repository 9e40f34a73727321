/*
 * Splits typed text into trimmed globs, and checks globs by converting each to a regular
 * expression and testing whether that is valid.
 */
#include "generation/Exclusions.h"

#include "base/Failure.h"

#include <QRegularExpression>

void checkExclusions(const QStringList &exclusions, const QString &option)
{
    for (const QString &exclusion : exclusions) {
        const QString pattern = QRegularExpression::wildcardToRegularExpression(exclusion);
        if (!QRegularExpression(pattern).isValid())
            throw UsageError(QStringLiteral("%1 '%2' is not a valid glob (* any text, ? one character, [abc] one of them)").arg(option, exclusion));
    }
}

QStringList exclusionsIn(const QString &text)
{
    QStringList exclusions;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops the gap in "a,,b" but not the blank in "a, ,b".
        if (!part.trimmed().isEmpty())
            exclusions << part.trimmed();
    }
    return exclusions;
}
