#pragma once

#include "project/GenerateOptions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The settings a person changed, to be kept in dimenscale.toml: only the
// keys set are written, so that what the file says of the others stays.
struct SettingsToSave {
    // Relative to the file's folder; set only where the file names none.
    std::optional<QStringList> res;
    std::optional<QList<int>> widths;
    std::optional<int> baseWidth;
    std::optional<int> decimals;
    std::optional<bool> keepSp;
    std::optional<QStringList> exclude;
    // In hundredths, 0 for none.
    std::optional<int> maxScale;
};

struct EditedSettings {
    QByteArray bytes;
    // The comments of the file that the edit cannot keep: those inside a
    // value that changes, such as a list written over several lines.
    QStringList lostComments;
};

// The text of a dimenscale.toml (empty for a new one) with the settings set
// in its [generate] table, by the options' keys (res relative to the file's folder). Everything else stays as written, comments, order,
// line ends and all: only the values that change are replaced, a key that the
// file lacks is added after the table's last one, and one that equals its
// default while the file lacks it is not added. Throws Failure as
// "FILE:LINE: what is wrong" when the text is not TOML, or holds generate
// other than as a [generate] table.
EditedSettings editedSettings(const QByteArray &original, const QString &shown, const OptionValues &settings);
// The same with the settings of a window's form.
EditedSettings editedSettings(const QByteArray &original, const QString &shown, const SettingsToSave &settings);
