/*
 * Turns the RES arguments and --config of an app's command into the settings, folders and files it
 * works on. Both lookups build an AppRequest, print its warnings and notes, and move its parts
 * into their result. For commands that take folders alone, resFoldersOf then narrows that result
 * to absolute paths; the parser helpers give such commands the same --config and RES.
 */
#include "cli/AppSources.h"

#include "base/Failure.h"
#include "project/AppFolders.h"
#include "project/GenerationRequest.h"

#include <QDir>
#include <QFileInfo>

namespace {

// What the request says besides what it found: warnings always, notes unless quiet.
void report(const AppRequest &request, bool quiet, Terminal &terminal)
{
    for (const QString &warning : request.warnings)
        terminal.printError(QStringLiteral("warning: %1").arg(warning));
    if (quiet)
        return;
    for (const QString &note : request.notes)
        terminal.printError(QStringLiteral("note: %1").arg(note));
}

} // namespace

AppSettings appSettingsOf(const QStringList &given, const std::optional<QString> &config, const QString &workingFolder, bool quiet,
                          Terminal &terminal)
{
    // The fourth field is set here and left at its default in appSourcesOf. Of the request's parts
    // only the settings go into the result.
    AppRequest request = appRequestOf({given, config, workingFolder, true});
    report(request, quiet, terminal);
    return {std::move(request.settingsFile), std::move(request.project)};
}

AppSources appSourcesOf(const QStringList &given, const std::optional<QString> &config, const QString &workingFolder, bool quiet,
                        Terminal &terminal)
{
    AppRequest request = appRequestOf({given, config, workingFolder});
    report(request, quiet, terminal);
    return {std::move(request.settingsFile), std::move(request.project), std::move(request.folders), std::move(request.files)};
}

void reportRequest(const AppRequest &request, bool quiet, Terminal &terminal) { report(request, quiet, terminal); }

QStringList resFoldersOf(const AppSources &app, const QString &command, const QString &workingFolder)
{
    // Files are refused before the empty check, so a command line of files alone is told about
    // them and not about a missing folder.
    if (!app.files.isEmpty())
        throw UsageError(QStringLiteral("%1 takes res folders, not files: %2").arg(command, app.files.join(QStringLiteral(", "))));
    if (app.folders.isEmpty())
        throw UsageError(QStringLiteral("give at least one RES folder"));
    QStringList res;
    // An absolute folder stays as it is and a relative one is joined to workingFolder, not to the
    // process's own folder: ../app/res from /work/cli becomes /work/app/res.
    for (const QString &folder : app.folders)
        res << QDir::cleanPath(QDir(workingFolder).absoluteFilePath(folder));
    return res;
}

QCommandLineOption configOption()
{
    return QCommandLineOption(QStringLiteral("config"),
                              QStringLiteral("The settings file (default: dimenscale.toml in this folder or the nearest above)."),
                              QStringLiteral("FILE"));
}

void addResArgument(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("RES"),
                                 QStringLiteral("res folders, or folders holding them (default: res in the settings, or the project "
                                                "around this folder)."),
                                 QStringLiteral("[RES...]"));
}
