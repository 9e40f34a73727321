/*
 * Merges two kinds of watching into one changed() signal: system notifications for the paths of
 * pathsToWatchOf(), and a timer that compares remembered times and sizes of generated files.
 * watch() sets both going for an app and forgets the earlier generated files, so watchGenerated()
 * has to follow it.
 */
#include "generate-window/AppWatcher.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Size -1 sets a missing file apart from an empty one, so creation and removal both count as
// changes.
std::pair<QDateTime, qint64> stateOf(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() ? std::pair(file.lastModified(), file.size()) : std::pair(QDateTime(), qint64(-1));
}

} // namespace

AppWatcher::AppWatcher(QObject *parent) : QObject(parent)
{
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &AppWatcher::changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString &folder) {
        // A res folder changes when a run makes or removes a smallest-width
        // folder: only a new or removed folder of another kind counts.
        const QStringList watched = watcher_.directories();
        watchFolders();
        const bool aResFolder = std::any_of(app_.sources.cbegin(), app_.sources.cend(), [&](const QString &source) {
            return QDir::cleanPath(QDir(app_.folder).absoluteFilePath(source)) == QDir::cleanPath(folder);
        });
        // With values-sw600dp added, the fresh list equals the old one and nothing is emitted;
        // with values-night added it differs.
        if (!aResFolder || watcher_.directories() != watched)
            emit changed();
    });
    // A few dozen files, or a few thousand in a large app: a look costs little.
    poll_.setInterval(2000);
    connect(&poll_, &QTimer::timeout, this, &AppWatcher::lookAtGenerated);
}

void AppWatcher::watch(const AppSession &app)
{
    app_ = app;
    generated_.clear();
    watchFolders();
    if (app_.sources.isEmpty())
        poll_.stop();
    else
        poll_.start();
}

void AppWatcher::watchGenerated(const GenerationPlan &plan)
{
    generated_.clear();
    for (const GeneratedFile &file : plan.files)
        generated_[file.realPath] = stateOf(file.realPath);
    for (const StaleFile &file : plan.stale)
        generated_[file.absolutePath] = stateOf(file.absolutePath);
}

void AppWatcher::lookAtGenerated()
{
    bool edited = false;
    for (auto &[path, state] : generated_) {
        std::pair<QDateTime, qint64> now = stateOf(path);
        if (now != state) {
            state = std::move(now);
            edited = true;
        }
    }
    // Emitted after the loop, as a slot that calls watchGenerated() would clear the map being
    // walked.
    if (edited)
        emit changed();
}

void AppWatcher::watchFolders()
{
    // Qt drops a file's path once the file is removed or replaced, so all paths are added anew;
    // the tests avoid its warning about empty lists.
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (const QStringList paths = pathsToWatchOf(app_); !paths.isEmpty())
        watcher_.addPaths(paths);
}
