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

    // As shown to the user: relative to the working folder when the base or
    // the output res folder was given so.
    QString path;
    // Where it is written: absolute, every link resolved.
    QString realPath;
    // As shown, the file that a link at path leads to; empty when no link does.
    QString linkTarget;
    QByteArray bytes;
    State state;
    // The file there now was not generated: it was written by a person.
    bool handWritten;
};

struct GenerationPlan {
    std::vector<GeneratedFile> files;
    // Generated files for widths that are no longer in the list.
    QStringList stale;
    // What the search for stale files passed over, and why.
    QStringList skipped;
};

// Throws Failure unless base is res/values[-qualifiers]/NAME.xml, the folder
// without a smallest width and NAME an Android resource name.
void checkBaseLocation(const QString &base);

// Throws Failure when the output res folder is a values folder itself.
void checkOutputRes(const QString &outputRes);

// Reads every base (res/values[-qualifiers]/NAME.xml; a base given twice,
// under any name, counts once) and works out the file of every width and
// how it differs from what is there now; writes nothing. Paths relative to
// the working folder are shown so. Throws Failure for the first error in a
// base, for a base that checkBaseLocation() refuses, when two bases would
// make the same file, when two files of the plan are one file on disk or one
// is a base (through a link), and when a file there is not a regular file.
GenerationPlan planGeneration(const QStringList &bases, const GenerationSettings &settings);

// Writes the files of the plan that are missing or different, each through
// the one save routine, and tells done() of every file in order, with
// whether it was written. Throws Failure when a write fails, naming the
// files already replaced.
void writeGeneration(const GenerationPlan &plan, const std::function<void(const GeneratedFile &, bool written)> &done);
