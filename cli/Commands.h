#pragma once

#include <QStringList>

// The two commands of dimenscale-cli; each takes the command line (the
// program's name first) and gives the exit status.
int runConversion(const QStringList &commandLine);
int runGeneration(const QStringList &commandLine);
