#pragma once

#include "extraction/Extraction.h"
#include "generation/GenerationSettings.h"
#include "project/ProjectSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The app a generate window has open, as the one request of every door
// reads it from a folder: its res folders, the settings file found and its
// bytes then, and the settings of a run.
struct AppSession {
    // Absolute: paths are shown relative to it.
    QString folder;
    // The settings file found, whether it names the res folders, its bytes
    // when it was read (nothing for no file), and what it says.
    std::optional<QString> settingsFile;
    bool settingsNameRes = false;
    std::optional<QByteArray> settingsBytes;
    ProjectSettings project;
    // The res folders of a run: those found or named, with the source sets
    // that builds overlay on them and the libraries below each module.
    QStringList sources;
    GenerationSettings settings;
    // The res folders extract reads, as the command line's: those found or
    // named alone, since a name made for a source set's layouts could change
    // main's values in that source set's builds.
    QStringList extractRes;
    ExtractionRules extractionRules;
};

// The app of a folder, read whole before anything of it is used; throws
// Failure for a folder that is not there, or files that do not read.
AppSession appSessionOf(const QString &folder);

// What the window watches to read the app again: the res folders, their
// values, layout and drawable folders (not the smallest-width folders, which
// a run makes and removes, and a watched folder cannot go on Windows), and
// the values files, which are edited in place. Layouts and drawables,
// thousands in a large app, are watched by their folders.
QStringList pathsToWatchOf(const AppSession &app);

// The res folders whose generated files Clean removes (absolute): the res
// folders read, or the output res folder the settings name.
QStringList resToCleanOf(const AppSession &app);

// Where Save settings writes, and the res folders it names there where the
// file does not name them yet (relative to the file's folder).
struct SettingsToWrite {
    QString file;
    std::optional<QStringList> res;
};
SettingsToWrite settingsToWriteOf(const AppSession &app);
