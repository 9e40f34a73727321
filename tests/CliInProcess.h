#pragma once

#include "cli/Commands.h"
#include "tests/CliProcess.h"

// A terminal whose texts the test reads back.
class CapturedTerminal : public Terminal {
public:
    QString output;
    QString error;

protected:
    void write(Stream stream, const QString &text) override { (stream == Stream::output ? output : error) += text; }
};

// Runs a command of dimenscale-cli in this process, with workingFolder as the
// folder relative paths are read from, and gives what it printed. What only
// a process shows (arguments that are not UTF-8, the bytes of -o -, a kill)
// is tested with runCli().
inline CliRun runCliInProcess(const QStringList &arguments, const QString &workingFolder)
{
    CapturedTerminal terminal;
    const int status = runCommandLine(QStringList{QStringLiteral("dimenscale-cli")} + arguments, workingFolder, terminal);
    return {status, terminal.output, terminal.error};
}
