#pragma once

#include "generate-window/AppSession.h"
#include "generation/GenerationPlan.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <map>
#include <utility>

// Tells the window when the files of its app changed, so that it reads them
// again: the res folders and their files as pathsToWatchOf() says, and the
// generated files a plan found. Those are looked at every few seconds and
// whenever asked (the window is active again, after an editor), not
// watched: a watched folder could not be removed on Windows.
class AppWatcher : public QObject {
    Q_OBJECT

public:
    explicit AppWatcher(QObject *parent = nullptr);

    void watch(const AppSession &app);
    // The generated files of a plan, as they are now on disk.
    void watchGenerated(const GenerationPlan &plan);
    // Looks at the generated files now.
    void lookAtGenerated();

signals:
    void changed();

private:
    void watchFolders();

    AppSession app_;
    QFileSystemWatcher watcher_;
    QTimer poll_;
    // Each generated file's time of writing and size, as last seen.
    std::map<QString, std::pair<QDateTime, qint64>> generated_;
};
