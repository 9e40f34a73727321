#pragma once

#include "GenerationSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct GeneratedFile {
    enum class State { missing, different, unchanged };

    // As shown to the user: relative to the working folder when the res
    // folder (or the output res folder) was given so.
    QString path;
    // Where it is written: absolute, every link resolved.
    QString realPath;
    // As shown, the file that a link at path leads to; empty when no link does.
    QString linkTarget;
    QByteArray bytes;
    State state;
    // The file there now was written by a person (replaced with --overwrite only).
    bool handWritten;
    // For a different file, what differs, in words (see differencesBetween()).
    QStringList differences;
};

struct GenerationPlan {
    std::vector<GeneratedFile> files;
    // Generated files that this run does not make: widths no longer in the
    // list, bases gone or no longer read.
    QStringList stale;
    // What was passed over, and why.
    QStringList skipped;
    // The bases read beyond the files given, so that none of their
    // overrides is hidden.
    QStringList alsoRead;
    // Exclusions that match no dimension of any file read: a typo, or a
    // dimension gone.
    QStringList unmatchedExclusions;
    bool overwrite = false;
};

// Where the value that a device gets at a width comes from.
enum class ValueOrigin {
    // A base file's value, scaled.
    scaled,
    // A hand-written smallest-width file's: as written at its width, scaled beyond.
    fromTier,
    // A qualified folder's (values-land, values-night), scaled.
    fromOverride,
    // A value that stays as it is: px, a reference, a fraction.
    leftAlone,
    // Excluded by the settings or marked keep: the app's own value, never scaled.
    excluded,
};

struct PreviewCell {
    // Empty where no file defines the dimension for that width.
    QString value;
    ValueOrigin origin = ValueOrigin::scaled;
    // The definition it comes from, as shown, and its line.
    QString file;
    long line = 0;
    // The file there now holds another value, or none.
    bool changes = false;
};

// A dimension for a set of qualifiers: the value that the device standing for
// the set gets at each width of the preview.
struct PreviewRow {
    // The res folder, as shown.
    QString res;
    // "values", "values-land", ...
    QString folder;
    QString name;
    std::vector<PreviewCell> cells;
};

struct GenerationPreview {
    // The files read, as shown: base files (values without qualifiers),
    // qualified overrides, and hand-written smallest-width files, the tiers.
    QStringList bases;
    QStringList overrides;
    QStringList tiers;
    // The widths of the settings, smallest first.
    QList<int> widths;
    // In the order of the app's files.
    std::vector<PreviewRow> rows;
};

// Throws UsageError unless base is res/values[-qualifiers]/NAME.xml, the
// folder without a smallest width and NAME an Android resource name.
void checkBaseLocation(const QString &base);

// Throws UsageError when the output res folder is a values folder itself.
void checkOutputRes(const QString &outputRes);

// Reads every res folder of sources (a res folder, or a base file in one:
// then its whole res folder is read) and works out every file to generate
// and how it differs from what is there now; writes nothing.
//
// Each values folder is read; hand-written files of values-sw<N>dp folders
// are tiers (unless settings.overwrite). For every set of qualifiers Q of a
// folder that defines a dimension, and every width W of the list or of a
// tier, the file values-<Q with sw<W>dp>/NAME.xml holds each dimension that
// a device of Q and W took from a file NAME.xml of a folder of Q before,
// scaled from the width that file was written for (its tier's, or the base
// width) to W; a value that stays (px, a reference) goes along only where a
// scaled one of its name would hide it. So every device gets the value it got
// before, scaled. Beside a hand-written file NAME.xml, the generated one is
// NAME_generated.xml.
//
// Throws Failure for the first error in a file, a scaled value beyond
// Android's range, two files of the plan that are one file on disk or one
// that is read (through a link), a file there that is not a regular file, a
// resource the run would define twice in one folder, and a hand-written file
// in the way without settings.overwrite; UsageError for a base or output
// folder of the wrong kind.
//
// With a preview, also fills it with the value of every dimension at every
// width of the settings.
GenerationPlan planGeneration(const QStringList &sources, const GenerationSettings &settings, GenerationPreview *preview = nullptr);

// Writes the files of the plan that are missing or different, each through
// the one save routine, and tells done() of every file in order, with
// whether it was written. Throws Failure when a write fails, naming the
// files already replaced, and before writing anything when the plan would
// replace a hand-written file without overwrite.
void writeGeneration(const GenerationPlan &plan, const std::function<void(const GeneratedFile &, bool written)> &done);
