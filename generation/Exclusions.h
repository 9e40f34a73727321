#pragma once

#include <QStringList>

// Throws UsageError naming the first exclusion that is not a valid glob,
// and the option that gave it ("allow-wide '[' is not a valid glob").
void checkExclusions(const QStringList &exclusions, const QString &option = QStringLiteral("exclude"));

// The exclusions of a list as a person types it, on the command line or in
// the window: comma-separated, each trimmed ("gap, margin" is gap and margin).
QStringList exclusionsIn(const QString &text);
