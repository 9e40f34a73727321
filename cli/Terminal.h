#pragma once

#include <QString>

enum ExitStatus { success = 0, failed = 1, usageError = 2 };

// Prints "dimenscale-cli: <message>" on stderr with its control characters
// escaped, except the line breaks.
void printError(const QString &message);

// Prints a line on stdout.
void printLine(const QString &line);

// Prints the problem and how to use the command (usage), and exits with usageError.
[[noreturn]] void failUsage(const QString &problem, const char *usage);
