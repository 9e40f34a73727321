#pragma once

#include "generation/GenerationSettings.h"

#include <QString>
#include <QStringList>

#include <vector>

// The first phase of a generation: where it reads, checked before anything is read.

// Relative paths are read from the working folder of the run, which is
// passed in: the process's working folder is never changed.
QString absolutePathOf(const QString &path, const QString &workingFolder);
QString workingFolderOf(const GenerationSettings &settings);

// Where a run reads: a res folder, and the base files given in it.
struct ResSource {
    QString res;
    bool shownRelative;
    QStringList givenFiles;
};

// The res folders of sources (res folders, or base files in one), each once
// however it is named (through a link); throws UsageError for a base file
// of the wrong kind.
std::vector<ResSource> resSourcesOf(const QStringList &sources, const QString &workingFolder);

// What each run of a plan reads, lowest priority first: a variant's res
// folders together, or else each res folder alone.
std::vector<std::vector<ResSource>> runsOf(const std::vector<ResSource> &resSources, bool variant);

// Throws UsageError unless base is res/values[-qualifiers]/NAME.xml, the
// folder without a smallest width and NAME an Android resource name.
// A relative base is read from workingFolder (empty: the process's).
void checkBaseLocation(const QString &base, const QString &workingFolder = {});

// Throws UsageError unless a variant's sources are res folders apart from
// its output res folder, which settings name; Failure for one missing.
void checkVariantSources(const QStringList &sources, const GenerationSettings &settings, const QString &workingFolder);

// Throws UsageError when the output res folder is a values folder itself.
void checkOutputRes(const QString &outputRes);

