#pragma once

#include "base/Failure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// What a run would write and remove, worked out before anything is.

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
    // With overwrite, the hand-written smallest-width files at a width not in
    // the list, which stay, and the widths whose devices take their values:
    // "res/values-sw700dp/dimens.xml (700 to 719dp)".
    QStringList tiersKept;
    // Copies of generated files where no run made them, read as a person's
    // files: "values-sw600dp-land/dimens.xml (from values/dimens.xml for
    // smallest width 600dp)".
    QStringList copies;
    // Hand-written files in the way of a generated one that overwrite keeps,
    // since they hold resources other than dimensions; the generated file
    // goes beside each.
    QStringList keptBeside;
    // The names some device would lose its value of to aapt2's resource
    // deduping, each by its first definition ("values/dimens.xml: margin"):
    // it removes an entry that a dominating configuration holds too, where
    // a device still needs it (a density is no filter), so the build must
    // link without it.
    QStringList lostToDeduping;
    // Those of them that only later releases of aapt2 than Debian's remove.
    QStringList lostOnlyToLaterDeduping;
    // What was passed over, and why.
    QStringList skipped;
    // The bases read beyond the files given, so that none of their
    // overrides is hidden.
    QStringList alsoRead;
    // Exclusions that match no dimension of any file read: a typo, or a
    // dimension gone.
    QStringList unmatchedExclusions;
    // Dimensions defined for build products (product="tablet"), which are
    // left out of the generated files: "FILE:LINE: dimen "NAME"".
    QStringList withProducts;
    // Scaled values in dp wider than the smallest width of the folder they
    // go to, one per definition, at the first such width: "FILE:LINE: dimen
    // "NAME" is 1280dp at smallest width 720dp, wider than the screen". Only
    // a value its designer wrote wider than its own width gets there.
    QStringList widerThanTheScreen;
    // The values of 48dp or more that a width scales below 48dp, the least
    // touch target: "FILE:LINE: dimen "NAME": 48dp gives 42.67dp at smallest width 320dp".
    QStringList belowTheTouchTarget;
    // The dimension entries the run read, of every file: none says the app
    // has no dimension resources to scale at all.
    qsizetype dimensionsRead = 0;
    bool overwrite = false;
    // Generated files edited by hand may be replaced or removed.
    bool replaceEdited = false;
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

