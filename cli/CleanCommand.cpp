/*
 * Removes the generated files that are still as generate made them, or with --check only lists
 * them. The RES arguments become res folders, joined by their overlays and the settings' output
 * folder; generatedFilesIn gives each file found a state, one loop reports by state and counts
 * what is left, and the removal comes after it. The exit status follows from the counts.
 */
#include "base/Failure.h"
#include "cli/AppSources.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"
#include "generation/Cleaning.h"
#include "project/AppFolders.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

const char *const cleaningUsage = "clean [--config FILE] [--check] [--quiet] [RES...]";


int runCleaning(const QStringList &commandLine, const QString &workingFolder, Terminal &terminal)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Removes every file that generate made and that is still as it made it (its digest holds), in the "
        "values-sw<W>dp folders of each RES folder and of the source sets that builds overlay on it, and the folders "
        "this leaves empty: a trial of generate is undone in one command. A generated file edited by hand since is "
        "named and left, as is one made before digests were recorded; hand-written files are never touched.\n\n"
        "Exit status: 0 when every generated file is gone (with --check: when there is none), 1 when one is left, "
        "2 a usage error."));
    const QCommandLineOption check(QStringLiteral("check"), QStringLiteral("Remove nothing; list what would be removed."));
    const QCommandLineOption quiet(QStringList{QStringLiteral("q"), QStringLiteral("quiet")}, QStringLiteral("Print errors only."));
    const QCommandLineOption config = configOption();
    parser.addOptions({config, check, quiet});
    addResArgument(parser);
    const QCommandLineOption help = parser.addHelpOption();
    // parse, unlike process, does not end the program on a bad option: it returns false, and the
    // UsageError carries the reason to runCommandLine, which prints it with the usage.
    if (!parser.parse(commandLine))
        throw UsageError(parser.errorText());
    // Help is answered before the app is looked for, so it needs no project around workingFolder.
    if (parser.isSet(help)) {
        terminal.showHelp(parser, cleaningUsage);
        return success;
    }
    try {
        const AppSources app = appSourcesOf(parser.positionalArguments(), parser.isSet(config) ? std::optional(parser.value(config)) : std::nullopt,
                                            workingFolder, parser.isSet(quiet), terminal);
        QStringList res = resFoldersOf(app, QStringLiteral("clean"), workingFolder);
        // generate writes into the source sets overlaid on them too, and
        // into the output res folder the settings name.
        res << overlaysNotAmong(res, overlaysOf(res));
        // isDir is false for a path that does not exist, so an output folder that is not there yet
        // is passed over.
        if (app.project.outputRes && QFileInfo(*app.project.outputRes).isDir())
            res << *app.project.outputRes;
        const std::vector<GeneratedFileFound> found = generatedFilesIn(res, workingFolder);
        qsizetype left = 0;
        for (const GeneratedFileFound &file : found) {
            const QString path = QDir::toNativeSeparators(file.shown);
            switch (file.state) {
            case GeneratedFileFound::State::untouched:
                if (parser.isSet(check) && !parser.isSet(quiet))
                    terminal.printLine(QStringLiteral("would remove %1").arg(path));
                break;
            // A copy is not counted in left: it gets a note, which quiet silences, and has no
            // effect on the exit status.
            case GeneratedFileFound::State::copy:
                if (!parser.isSet(quiet))
                    terminal.printError(QStringLiteral("note: %1 is a copy of a generated file (%2) in a place no run made it, so it "
                                                      "is yours: left")
                                           .arg(path, file.copyOf));
                break;
            // These are named even when quiet, because a single one of them makes the command end
            // with failed.
            case GeneratedFileFound::State::edited:
            case GeneratedFileFound::State::undated:
            case GeneratedFileFound::State::outside:
                ++left;
                terminal.printError(QStringLiteral("left: %1 %2").arg(path, whyLeftOf(file.state)));
                break;
            }
        }
        const qsizetype untouched = std::count_if(found.cbegin(), found.cend(), [](const GeneratedFileFound &file) {
            return file.state == GeneratedFileFound::State::untouched;
        });
        if (parser.isSet(check)) {
            if (!parser.isSet(quiet))
                terminal.printLine(QStringLiteral("%1 to remove, %2 left").arg(counted(untouched, "generated file")).arg(left));
            // A check also fails on untouched files, since they are still there: with 3 untouched
            // and 0 left this gives failed, while a run without --check on the same folders
            // removes the 3 and gives success.
            return untouched == 0 && left == 0 ? success : failed;
        }
        removeUntouched(found, [&](const GeneratedFileFound &file) {
            if (!parser.isSet(quiet))
                terminal.printLine(QStringLiteral("removed %1").arg(QDir::toNativeSeparators(file.shown)));
        });
        if (!parser.isSet(quiet))
            terminal.printLine(QStringLiteral("%1 removed, %2 left").arg(counted(untouched, "generated file")).arg(left));
        return left == 0 ? success : failed;
    } catch (const UsageError &) {
        // UsageError is itself a Failure. Without this clause ahead of the next one it would be
        // printed without the usage and end with failed instead of usageError.
        throw;
    } catch (const Failure &failure) {
        terminal.printError(failure.message());
        return failed;
    }
}
