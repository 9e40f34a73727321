#include "cli/AppSources.h"

#include "base/Failure.h"
#include "project/AppFolders.h"

#include <QDir>
#include <QFileInfo>

AppSettings appSettingsOf(const QStringList &given, const std::optional<QString> &config, const QString &workingFolder, bool quiet,
                          Terminal &terminal)
{
    const QDir here(workingFolder);
    const auto absolute = [&](const QString &path) { return QDir::cleanPath(here.absoluteFilePath(path)); };
    AppSettings sources;
    if (config) {
        sources.settingsFile = absolute(*config);
    } else {
        const QString first = given.isEmpty() ? workingFolder : absolute(given.front());
        QStringList warnings;
        sources.settingsFile = findSettingsFile(QFileInfo(first).isDir() ? first : QFileInfo(first).path(), &warnings, workingFolder);
        for (const QString &warning : warnings)
            terminal.printError(QStringLiteral("warning: %1").arg(warning));
    }
    if (sources.settingsFile)
        sources.project = readSettings(*sources.settingsFile, workingFolder);
    if (sources.settingsFile && !quiet)
        terminal.printError(QStringLiteral("note: settings from %1").arg(QDir::toNativeSeparators(sources.project.file)));
    return sources;
}

AppSources appSourcesOf(const QStringList &given, const std::optional<QString> &config, const QString &workingFolder, bool quiet,
                        Terminal &terminal)
{
    const QDir here(workingFolder);
    const auto absolute = [&](const QString &path) { return QDir::cleanPath(here.absoluteFilePath(path)); };
    const auto shownPath = [&](const QString &path) { return here.relativeFilePath(path); };
    AppSettings settings = appSettingsOf(given, config, workingFolder, quiet, terminal);
    AppSources sources{std::move(settings.settingsFile), std::move(settings.project), {}, {}};
    QStringList notes;
    for (const QString &source : given) {
        const QFileInfo info(absolute(source));
        if (info.isDir() || (!info.exists() && !source.endsWith(u".xml"))) {
            for (const QString &res : resFoldersGiven(info.filePath(), source, &notes))
                sources.folders << (QFileInfo(source).isRelative() ? shownPath(res) : res);
        } else {
            sources.files << source;
        }
    }
    if (given.isEmpty()) {
        for (const QString &res : sources.project.res) {
            for (const QString &found : resFoldersGiven(res, shownPath(res), &notes))
                sources.folders << shownPath(found);
        }
    }
    if (given.isEmpty() && sources.project.res.isEmpty()) {
        for (const QString &res : resFoldersIn(projectRootOf(workingFolder), &notes))
            sources.folders << shownPath(res);
    }
    if (!quiet) {
        for (const QString &note : notes)
            terminal.printError(QStringLiteral("note: %1").arg(note));
    }
    return sources;
}

QStringList resFoldersOf(const AppSources &app, const QString &command, const QString &workingFolder)
{
    if (!app.files.isEmpty())
        throw UsageError(QStringLiteral("%1 takes res folders, not files: %2").arg(command, app.files.join(QStringLiteral(", "))));
    if (app.folders.isEmpty())
        throw UsageError(QStringLiteral("give at least one RES folder"));
    QStringList res;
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
