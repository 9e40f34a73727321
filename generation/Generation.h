#pragma once

#include "base/Failure.h"
#include "generation/GenerationSettings.h"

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
    // The file there now was written by a person (replaced only when the
    // settings say overwrite).
    bool handWritten;
    // For a different file, what differs, in words (see differencesBetween()).
    QStringList differences;
    // The file there now is generated, but was edited since: replaced only
    // when the settings say overwrite.
    bool editedByHand = false;
};

// A generated file that this run does not make: a width no longer in the
// list, a base gone or no longer read, a dimension now excluded.
struct StaleFile {
    // As shown, and absolute.
    QString path;
    QString absolutePath;
    // Untouched since it was generated (or edited, with overwrite): the run
    // removes it. A file made before its marker held a digest cannot be told
    // untouched, and is left for the user to remove.
    bool removed;
    // Edited since it was generated, and what it holds now.
    bool editedByHand;
    QStringList entries;
};

struct GenerationPlan {
    std::vector<GeneratedFile> files;
    std::vector<StaleFile> stale;
    // The hand-written smallest-width files read as tiers.
    QStringList tiers;
    // Hand-written files in the way of a generated one that overwrite keeps,
    // since they hold resources other than dimensions; the generated file
    // goes beside each.
    QStringList keptBeside;
    // What was passed over, and why.
    QStringList skipped;
    // The bases read beyond the files given, so that none of their
    // overrides is hidden.
    QStringList alsoRead;
    // Exclusions that match no dimension of any file read: a typo, or a
    // dimension gone.
    QStringList unmatchedExclusions;
    // Scaled values in dp wider than the smallest width of the folder they
    // go to, one per definition, at the first such width: "FILE:LINE: dimen
    // "NAME" is 1280dp at smallest width 720dp, wider than the screen". Only
    // a value its designer wrote wider than its own width gets there.
    QStringList widerThanTheScreen;
    bool overwrite = false;
    // Generated files edited by hand may be replaced or removed.
    bool replaceEdited = false;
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
    // A value written for an available width or height, or a screen size
    // (values-w820dp, values-large): the designer's own, never scaled.
    adapted,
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

// A run that would replace or remove what a person wrote or edited, which
// only the overwrite setting allows: each caller says how its user gives it.
class ReplacementRefused : public Failure {
public:
    using Failure::Failure;
};

// A run that would replace or remove generated files edited by hand, which
// only the replaceEdited setting allows (or overwrite, which allows more).
class EditsRefused : public ReplacementRefused {
public:
    using ReplacementRefused::ReplacementRefused;
};

// Throws UsageError unless base is res/values[-qualifiers]/NAME.xml, the
// folder without a smallest width and NAME an Android resource name.
// A relative base is read from workingFolder (empty: the process's).
void checkBaseLocation(const QString &base, const QString &workingFolder = {});

// Throws UsageError unless a variant's sources are res folders apart from
// its output res folder, which settings name; Failure for one missing.
void checkVariantSources(const QStringList &sources, const GenerationSettings &settings, const QString &workingFolder);

// Throws UsageError when the output res folder is a values folder itself.
void checkOutputRes(const QString &outputRes);

// Throws UsageError naming the first exclusion that is not a valid glob.
void checkExclusions(const QStringList &exclusions);

// Reads every res folder of sources (a res folder, or a base file in one:
// then its whole res folder is read) and works out every file to generate
// and how it differs from what is there now; writes nothing.
//
// Each values folder is read; hand-written files of values-sw<N>dp folders
// are tiers (unless settings.overwrite). For every set of qualifiers Q of a
// folder that defines a dimension, and every width W of the list, the file
// values-<Q with sw<W>dp>/NAME.xml holds each dimension that
// a device of Q and W took from a file NAME.xml of a folder of Q before,
// scaled from the width that file was written for (its tier's, or the base
// width) to W; a value that stays (px, a reference) goes along only where a
// scaled one of its name would hide it. So every device gets the value it got
// before, scaled. A tier's width is a level for the names it defines only:
// the tier holds them there itself. Beside a hand-written file NAME.xml, the
// generated one is NAME_generated.xml. Folders are compared as Android's
// compiler sees them (values-sw600dp is values-sw600dp-v13).
//
// Throws Failure for the first error in a file, a scaled value beyond
// Android's range, two files of the plan that are one file on disk or one
// that is read (through a link), a file there that is not a regular file, a
// resource the run would define twice in one folder, and text that is not
// well-formed; ReplacementRefused for a hand-written file in the way without
// settings.overwrite; UsageError for a base or output folder of the wrong
// kind, several res folders with one output res folder, and an exclusion
// that is not a glob.
//
// With settings.variant, sources are the res folders of one build variant,
// lowest priority first: the tree Gradle merges of them is planned as one
// into settings.outputRes, and a target that a source set defines in its
// configuration too stops the run (Failure).
//
// With a preview, also fills it with the value of every dimension at every
// width of the settings.
GenerationPlan planGeneration(const QStringList &sources, const GenerationSettings &settings, GenerationPreview *preview = nullptr);

// Writes the files of the plan that are missing or different, each through
// the one save routine, and tells done() of every file in order, with
// whether it was written; then removes the stale files the plan removes (and
// the smallest-width folders that leaves empty), telling removed() of each.
// Throws Failure when a write or removal fails, naming the files already
// replaced, and ReplacementRefused before writing anything when the plan
// would replace a hand-written file, or replace or remove an edited one,
// without overwrite.
void writeGeneration(const GenerationPlan &plan, const std::function<void(const GeneratedFile &, bool written)> &done,
                     const std::function<void(const StaleFile &)> &removed = {});
