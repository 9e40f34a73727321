#pragma once

#include "cli/Terminal.h"

#include <QString>
#include <QStringList>

// Runs a command line of dimenscale-cli (the program's name first): the
// plain conversion, generate, extract, clean or gradle-setup. Relative paths of generate and extract are read from
// workingFolder, which nothing changes; the plain conversion opens the names
// as given, as the window does. Texts go to terminal, except the XML that
// -o - writes, which is bytes on standard output. Gives the exit status; a
// usage error is printed with the command's usage.
int runCommandLine(QStringList commandLine, const QString &workingFolder, Terminal &terminal);

// The commands themselves. A command line that cannot be run throws
// UsageError.
int runConversion(const QStringList &commandLine, Terminal &terminal);
int runGeneration(const QStringList &commandLine, const QString &workingFolder, Terminal &terminal);
int runExtraction(const QStringList &commandLine, const QString &workingFolder, Terminal &terminal);
int runCleaning(const QStringList &commandLine, const QString &workingFolder, Terminal &terminal);
int runGradleSetup(const QStringList &commandLine, const QString &workingFolder, Terminal &terminal);

extern const char *const conversionUsage;
// The synopsis of generate, made from the options' table.
const char *generationUsage();
extern const char *const extractionUsage;
extern const char *const cleaningUsage;
extern const char *const gradleSetupUsage;
