#pragma once

#include "generation/GenerationPlan.h"
#include "generation/GenerationSettings.h"
#include "generation/ResPlanner.h"
#include "generation/ResourceTree.h"
#include "xml/ExistingFile.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <map>
#include <vector>

// The last phase of a plan: the bytes of every file to generate, made and
// compared with the file there now.

// The files of a run, read and written, by their real paths, so that no two
// names of one file are planned twice.
class FilesOfTheRun {
public:
    void addRead(const QString &realPath, const QString &shown)
    {
        if (!shownByRealPath_.contains(realPath))
            shownByRealPath_.insert(realPath, {shown, true});
    }

    // Throws Failure if the target is a file of the run already.
    void addTarget(const QString &realPath, const QString &shown, bool throughLink);

private:
    struct File {
        QString shown;
        bool isRead;
    };
    QHash<QString, File> shownByRealPath_;
};



// The files of the targets, written under output: their bytes made, the
// families side by side, and each compared with the file there. Throws
// Failure for the first target in order that cannot be made, or that is a
// file of the run already (files). With changedEntries, notes there
// folder/name of every entry whose value the file there does not hold.
std::vector<GeneratedFile> plannedFilesOf(const std::map<QString, Target> &targets, const ResourceTree &output, const ScalingSettings &scaling,
                                          RealPaths &realPaths, FilesOfTheRun &files, QSet<QString> *changedEntries);
