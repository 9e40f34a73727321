#pragma once

#include "project/ShellWords.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

enum ExitStatus { success = 0, failed = 1, usageError = 2 };

// The name messages start with, whatever the program file is called.
inline const QString programName = QStringLiteral("dimenscale-cli");

// Where a command's texts go: the process's standard output and error
// (ProcessTerminal), or what a test reads back. Messages quote the input and
// name paths, and a terminal would act on the control characters of a
// hostile file or file name (a CR alone rewrites the line): every one is
// escaped before it is written.
class Terminal {
public:
    enum class Stream { output, error };

    virtual ~Terminal() = default;

    // Prints "dimenscale-cli: <message>" on the error stream.
    void printError(const QString &message);
    // The same for a message of several lines, each escaped.
    void printError(const QStringList &lines);
    // Prints a line on the output stream.
    void printLine(const QString &line);
    // Prints the parser's help with "Usage: dimenscale-cli <usage>" as its
    // first line (Qt's names the program by its path).
    void showHelp(const QCommandLineParser &parser, const char *usage);
    // Prints a usage error: the problem, the usage of the command and where
    // its help is ("dimenscale-cli" or "dimenscale-cli generate").
    void printUsageError(const QString &problem, const char *usage, const QString &command);

protected:
    // Writes text as it stands.
    virtual void write(Stream stream, const QString &text) = 0;
};

// The process's standard output and error: as UTF-16 to a Windows console,
// whatever its code page, else as the UTF-8 bytes.
class ProcessTerminal : public Terminal {
protected:
    void write(Stream stream, const QString &text) override;
};

// "1 file", "3 files": a count and what it counts, for the commands' reports.
inline QString counted(qsizetype count, const char *what)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(QString::fromLatin1(what)).arg(count == 1 ? "" : "s");
}

// On Windows, standard output and error in binary mode: the XML of -o - is
// the same bytes as on any system, and a line ends in LF alone, not in the
// CR LF (or CR CR LF, through Qt) of text mode. Elsewhere nothing changes.
void useBinaryStandardStreams();
