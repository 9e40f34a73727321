#include "base/Failure.h"
#include "cli/Commands.h"

#include <new>

int runCommandLine(QStringList commandLine, const QString &workingFolder, Terminal &terminal)
{
    const bool generation = commandLine.value(1) == u"generate";
    try {
        if (generation) {
            commandLine.removeAt(1);
            return runGeneration(commandLine, workingFolder, terminal);
        }
        return runConversion(commandLine, terminal);
    } catch (const UsageError &error) {
        terminal.printUsageError(error.message(), generation ? generationUsage : conversionUsage,
                                 generation ? QStringLiteral("dimenscale-cli generate") : QStringLiteral("dimenscale-cli"));
        return usageError;
    } catch (const std::bad_alloc &) {
        terminal.printError(QString::fromLatin1(Failure::outOfMemory));
        return failed;
    }
}
