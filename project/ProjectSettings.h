#pragma once

#include "generation/GenerationSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

// The settings of a project's generation, kept in dimenscale.toml at its
// root so that a team and its CI run the same generation:
//
//   [generate]
//   res = ["app/src/main/res", "feature/*/src/main/res"]
//   widths = [320, 360, 411, 600, 720]
//   base-width = 360
//   decimals = 2
//   keep-sp = false
//   max-scale = 2
//   min-scale = 1
//   scaling = 0.5
//   text-scaling = 0.25
//   output-res = "build/generated/res"
//   exclude = ["divider_*", "nav_drawer_max_screen_size"]
//   allow-wide = ["sentinel_width"]
//
//   [extract]
//   keep-values = ["1dp"]
//   keep-attributes = ["android:elevation", "app:layout_constraint*"]
//   name-form = "{unit}_{number}"
//   drawable-sizes = false
//
// The keys are the names of the command line's options; every key may be
// left out. Paths are relative to the file's folder.
struct ProjectSettings {
    // The file, as shown to the user.
    QString file;
    // The res folders, globs expanded, absolute.
    QStringList res;
    std::optional<QList<int>> widths;
    std::optional<int> baseWidth;
    std::optional<int> decimals;
    std::optional<bool> keepSp;
    // In hundredths, 0 for none.
    std::optional<int> maxScale;
    std::optional<int> minScale;
    std::optional<int> scaling;
    std::optional<int> textScaling;
    std::optional<QString> outputRes;
    QStringList exclude;
    // Names and globs of dimensions that may be wider than the screen.
    QStringList allowWide;
    // [extract]: the literal sizes that stay besides 0dp (as 1dp, 0.5dp),
    // and the attributes whose sizes stay, by name or glob.
    QStringList keepValues;
    QStringList keepAttributes;
    // The form of the dimensions' names, as "{unit}_{number}"; empty: that default.
    QString nameForm;
    // Whether the intrinsic sizes of drawables are extracted too (false: they stay).
    bool drawableSizes = false;
};

constexpr const char *settingsFileName = "dimenscale.toml";

// The dimenscale.toml of folder or of the nearest folder above it, as
// editors find .editorconfig; nothing when there is none. The search stops
// at the project's root (a folder with settings.gradle), the repository's
// (a folder with .git) or the home folder, whichever comes first, so that a
// file that someone else put above the project never applies. A file owned
// by another user (neither this one nor root) is passed over, as Git passes
// over such repositories, with a warning added to warnings.
// Paths in warnings are shown relative to shownFrom (none: absolute).
std::optional<QString> findSettingsFile(const QString &folder, QStringList *warnings = nullptr, const QString &shownFrom = {});

// Reads a settings file. Throws Failure as "FILE:LINE: what is wrong" for a
// file that is not TOML, an unknown key or table (so that a typo cannot
// silently change nothing), a value of the wrong kind or out of range, and
// a res glob that matches no folder.
// FILE, and ProjectSettings::file, are shown relative to shownFrom (none:
// as given).
ProjectSettings readSettings(const QString &file, const QString &shownFrom = {});
