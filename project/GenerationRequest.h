#pragma once

#include "generation/GenerationSettings.h"
#include "project/GenerateOptions.h"
#include "project/ProjectSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

// The one way in from folders to a run: the settings file, the res folders
// and files named or found, and the settings of the run, as the command
// line and the window both build them.

// What a command of an app works on: the project's settings and the res
// folders and files named, or found.
struct AppRequest {
    // Absolute.
    std::optional<QString> settingsFile;
    ProjectSettings project;
    // Res folders, as shown: relative to the working folder unless given absolute.
    QStringList folders;
    // Files given (res/values/NAME.xml), as given.
    QStringList files;
    // Said before anything else: a settings file passed over.
    QStringList warnings;
    // Said unless quiet: "settings from FILE", folders not read as modules.
    QStringList notes;
};

// The settings are config when given, else the dimenscale.toml found from
// the first of given or from workingFolder, never above the project. A
// folder given stands for the res folders in it (an app, a module), and
// one that holds none is an error naming one near it, unless noneIsAnError
// is false (the window, which says so itself); without any, the settings
// name them, or, where they do not, the project around workingFolder.
// With asGiven (a variant's res folders), given are the res folders
// themselves, in their order; with unlessTheSettingsNameRes, the
// settings' res, where they name some, come before given.
struct AppRequestInput {
    QStringList given;
    std::optional<QString> config;
    QString workingFolder;
    bool asGiven = false;
    bool noneIsAnError = true;
    // given stands for the res folders only where the settings name none
    // (a folder opened in the window).
    bool unlessTheSettingsNameRes = false;
};
AppRequest appRequestOf(const AppRequestInput &input);

// A generation's request: the app's, its sources (with the source sets that
// builds overlay on them, and the libraries below each module) and its
// settings, each option as given, else as the settings file says, else its
// default. Throws UsageError for options that do not go together.
struct GenerationRequest {
    AppRequest app;
    // The res folders and files the run reads, as shown.
    QStringList sources;
    // The res folders found or given, absolute, without the source sets
    // overlaid on them: those extract reads.
    QStringList resFolders;
    GenerationSettings settings;
};
GenerationRequest generationRequestOf(const AppRequestInput &input, const OptionValues &given, const QStringList &libraries = {});
