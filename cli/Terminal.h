#pragma once

#include "project/ShellWords.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

enum ExitStatus { success = 0, failed = 1, usageError = 2 };

// On Windows, standard output and error in binary mode: the XML of -o - is
// the same bytes as on any system, and a line ends in LF alone, not in the
// CR LF (or CR CR LF, through Qt) of text mode. Elsewhere nothing changes.
void useBinaryStandardStreams();

// Prints "dimenscale-cli: <message>" on stderr with every control character
// escaped.
void printError(const QString &message);
// The same for a message of several lines, each escaped.
void printError(const QStringList &lines);

// Prints a line on stdout.
void printLine(const QString &line);

// Prints the parser's help with "Usage: dimenscale-cli <usage>" as its first
// line (Qt's names the program by its path).
void showHelp(const QCommandLineParser &parser, const char *usage);

// Prints a usage error: the problem, the usage of the command and where its
// help is ("dimenscale-cli" or "dimenscale-cli generate").
void printUsageError(const QString &problem, const char *usage, const QString &command);
