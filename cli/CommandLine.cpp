/*
 * Picks the command by the first argument, runs it, and turns what it throws into a message and an
 * exit status. The usage is chosen along with the command, before anything runs, so that a
 * UsageError can be shown with the synopsis of the command it came from.
 */
#include "base/Failure.h"
#include "cli/Commands.h"

#include <new>

int runCommandLine(QStringList commandLine, const QString &workingFolder, Terminal &terminal)
{
    // value(1) gives an empty string when there is no argument, and such a line goes on to the
    // plain conversion.
    const QString command = commandLine.value(1);
    const bool generation = command == u"generate";
    const bool extraction = command == u"extract";
    const bool cleaning = command == u"clean";
    const bool gradleSetup = command == u"gradle-setup";
    const bool subcommand = generation || extraction || cleaning || gradleSetup;
    const char *const usage = generation    ? generationUsage()
                              : extraction  ? extractionUsage
                              : cleaning    ? cleaningUsage
                              : gradleSetup ? gradleSetupUsage
                                            : conversionUsage;
    try {
        if (subcommand) {
            // Left in place, the command's name would reach the parser as a positional argument
            // and be taken for the first RES.
            commandLine.removeAt(1);
            return generation   ? runGeneration(commandLine, workingFolder, terminal)
                   : extraction ? runExtraction(commandLine, workingFolder, terminal)
                   : cleaning   ? runCleaning(commandLine, workingFolder, terminal)
                                : runGradleSetup(commandLine, workingFolder, terminal);
        }
        return runConversion(commandLine, terminal);
    } catch (const UsageError &error) {
        terminal.printUsageError(error.message(), usage,
                                 subcommand ? QStringLiteral("dimenscale-cli ") + command : QStringLiteral("dimenscale-cli"));
        return usageError;
    } catch (const std::bad_alloc &) {
        terminal.printError(QString::fromLatin1(Failure::outOfMemory));
        return failed;
    }
}
