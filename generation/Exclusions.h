#pragma once

#include <QStringList>

// Throws UsageError naming the first exclusion that is not a valid glob.
void checkExclusions(const QStringList &exclusions);

