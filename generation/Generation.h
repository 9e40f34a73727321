#pragma once

#include "BaseFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The smallest widths generated unless others are given: phones from the
// smallest in use to the large ones (360, the usual base, must be in the list
// once a smaller width is), foldables and small tablets from 600, large
// tablets, and desktop windows up to 1280.
QList<int> defaultSmallestWidths();

struct GenerationSettings {
    ScalingSettings scaling;
    QList<int> widths;
    // The res folder to write under; empty: the res folder of each base.
    QString outputRes;
};

struct GeneratedFile {
    enum class State { missing, different, unchanged };

    QString path;
    QByteArray bytes;
    State state;
    // The file there now was not generated: it was written by a person.
    bool handWritten;
};

struct GenerationPlan {
    std::vector<GeneratedFile> files;
    // Generated files for widths that are no longer in the list.
    QStringList stale;
};

// Throws Failure unless base is res/values[-qualifiers]/NAME.xml, the folder
// without a smallest width and NAME an Android resource name.
void checkBaseLocation(const QString &base);

// Reads every base (res/values[-qualifiers]/NAME.xml) and works out the file
// of every width and how it differs from what is there now; writes nothing.
// Throws Failure for the first error in a base, for a base that
// checkBaseLocation() refuses, or when two bases would make the same file.
GenerationPlan planGeneration(const QStringList &bases, const GenerationSettings &settings);

// Writes the files of the plan that are missing or different, each through
// the one save routine, and tells done() of every file in order, with
// whether it was written. Throws Failure when a write fails, naming the
// files already replaced.
void writeGeneration(const GenerationPlan &plan, const std::function<void(const GeneratedFile &, bool written)> &done);
