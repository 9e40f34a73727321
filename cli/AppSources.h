#pragma once

#include "cli/Terminal.h"
#include "project/GenerationRequest.h"
#include "project/ProjectSettings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

// What a command of an app works on: the project's settings and the res
// folders and files named on its command line, or found.
struct AppSources {
    std::optional<QString> settingsFile;
    ProjectSettings project;
    // Res folders, as shown: relative to the working folder unless given absolute.
    QStringList folders;
    // Files given (res/values/NAME.xml), as given.
    QStringList files;
};

// The project's settings: config when given, else the dimenscale.toml found
// from the first RES given or from workingFolder, never above the project
// ("note: settings from FILE" unless quiet).
struct AppSettings {
    std::optional<QString> settingsFile;
    ProjectSettings project;
};
AppSettings appSettingsOf(const QStringList &given, const std::optional<QString> &config, const QString &workingFolder, bool quiet,
                          Terminal &terminal);

// The settings are config when given, else the dimenscale.toml found from
// the first RES given or from workingFolder, never above the project ("note:
// settings from FILE" unless quiet). A folder given stands for the res
// folders in it (an app, a module); without any, the settings name them, or,
// where they do not, the project around workingFolder.
AppSources appSourcesOf(const QStringList &given, const std::optional<QString> &config, const QString &workingFolder, bool quiet,
                        Terminal &terminal);

// Prints a request's warnings, and its notes unless quiet, as the two above do.
void reportRequest(const AppRequest &request, bool quiet, Terminal &terminal);

// The res folders of a command that takes folders alone (extract, clean),
// absolute; throws UsageError for a file given, or no folder at all.
QStringList resFoldersOf(const AppSources &app, const QString &command, const QString &workingFolder);

// The options and argument that every command of an app has: --config FILE
// and RES....
QCommandLineOption configOption();
void addResArgument(QCommandLineParser &parser);
