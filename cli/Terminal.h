#pragma once

#include <QCommandLineParser>
#include <QString>

enum ExitStatus { success = 0, failed = 1, usageError = 2 };

// Prints "dimenscale-cli: <message>" on stderr with its control characters
// escaped, except the line breaks.
void printError(const QString &message);

// Prints a line on stdout.
void printLine(const QString &line);

// Prints the problem and how to use the command (usage), and exits with usageError.
[[noreturn]] void failUsage(const QString &problem, const char *usage);

// Prints the parser's help with "Usage: dimenscale-cli <usage>" as its first
// line (Qt's names the program by its path), and exits with success.
[[noreturn]] void showHelp(const QCommandLineParser &parser, const char *usage);
