#include "Commands.h"
#include "Failure.h"
#include "Terminal.h"

#include <QCoreApplication>

#include <cstdio>
#include <new>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dimenscale-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DIMENSCALE_VERSION));

    QStringList commandLine = QCoreApplication::arguments();
    try {
        if (commandLine.value(1) == u"generate") {
            commandLine.removeAt(1);
            return runGeneration(commandLine);
        }
        return runConversion(commandLine);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "dimenscale-cli: %s\n", Failure::outOfMemory);
        return failed;
    }
}
