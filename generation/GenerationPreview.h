#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The value of every dimension at every width, as the generate window shows it.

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
    // Scaled to the app's cap (max-scale), not by the width.
    bool capped = false;
    // What a device of that width (and the row's qualifiers) gets from the
    // files as they are now, generated ones included; empty for nothing.
    QString now;
    // The value in proportion to the width (scaling 1, no limit), where the
    // settings make another one of it; empty elsewhere.
    QString proportional = {};
    // Held up by the app's floor (min-scale), not made by the width.
    bool floored = false;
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

