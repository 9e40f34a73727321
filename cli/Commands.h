#pragma once

#include <QStringList>

// The two commands of dimenscale-cli; each takes the command line (the
// program's name first) and gives the exit status. A command line that
// cannot be run throws UsageError, which main reports with the usage.
int runConversion(const QStringList &commandLine);
int runGeneration(const QStringList &commandLine);

extern const char *const conversionUsage;
extern const char *const generationUsage;
