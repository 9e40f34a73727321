#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The defaults and limits of a generation, for the command line, its help
// and the library alike.
constexpr int defaultBaseWidth = 360;
constexpr int defaultDecimals = 2;
constexpr int mostDecimals = 6;
// The largest width (and base width) that the exact scaling takes.
constexpr int largestWidth = 100000;

// The smallest widths generated unless others are given: phones from the
// smallest in use to the large ones (360, the usual base, must be in the list
// once a smaller width is), foldables and small tablets from 600, large
// tablets, and desktop windows up to 1280. Twelve, not more: each width is a
// folder the Android plugin merges and compiles, and bench/gradle-share
// measured half that cost of eighteen, with no device further below its
// own width than with them (phones at most 11%, tablets 19.9%).
QList<int> defaultSmallestWidths();

// The one rule for a list of widths, wherever it is written (the command
// line, the settings file): whole numbers from 1 to largestWidth, each once.
// Adds width (nothing: not a whole number) to widths, or returns what is wrong
// with it, ending with ", not 'TYPED'" when the width was typed as text.
std::optional<QString> addWidth(QList<int> &widths, std::optional<qint64> width, const QString &typed = {});

// How the values are scaled.
struct ScalingSettings {
    int baseWidth = defaultBaseWidth;
    int decimals = defaultDecimals;
    bool keepSp = false;
    // The largest factor of a value over the width it was written for, in
    // hundredths (200: a 1280dp tablet gets twice the phone's 360dp sizes,
    // not 3.56 times); 0 for none.
    int maxScale = 0;
    // How far a value follows the width, in hundredths from 0 (not at all) to
    // 100 (in proportion): at width W a value written for width N gets the
    // factor 1 + strength × (W/N − 1), then held between minScale and maxScale.
    int strength = 100;
    // The same for sp values; nothing: strength's.
    std::optional<int> textStrength;
    // The least factor, in hundredths (100: never smaller than at the width
    // it was written for); 0 for none.
    int minScale = 0;
};

// The largest max-scale, in hundredths.
constexpr int largestMaxScale = 10000;

// A max-scale as written ("2", "1.5"): hundredths from 100 to
// largestMaxScale, or 0 for "0" (none); nothing for any other text.
std::optional<int> maxScaleOf(const QString &text);
// Hundredths as written ("0.5", "2", "1.25"): from 0 to 999.99, with at
// most two decimals; nothing for any other text.
std::optional<int> hundredthsOf(const QString &text);
// Hundredths as text: 200 gives "2", 150 "1.5".
QString maxScaleText(int hundredths);

// The factor of a value written for width writtenFor at width, as the
// settings make it: 1 + strength × (width / writtenFor − 1), held between
// the least and the greatest factor; numerator and denominator in lowest
// terms, and whether a limit made it.
struct Factor {
    qint64 numerator;
    qint64 denominator;
    bool limited;
    // The limit was the floor (min-scale), not the cap.
    bool floored = false;
};
Factor factorOf(const ScalingSettings &settings, bool sp, int width, int writtenFor);

// What is wrong with a floor and a cap of the factor together (hundredths, 0 for none): nothing, or the message.
std::optional<QString> limitsProblem(int minScale, int maxScale);

struct GenerationSettings {
    ScalingSettings scaling;
    QList<int> widths = defaultSmallestWidths();
    // The res folder to write under; empty: the res folder read.
    QString outputRes;
    // Replace hand-written smallest-width files instead of taking them as
    // tiers; and generated files edited by hand, as replaceEdited.
    bool overwrite = false;
    // Replace, or remove when stale, generated files edited by hand since.
    bool replaceEdited = false;
    // Names and globs (divider_*) of dimensions that are never scaled.
    QStringList exclude;
    // Names and globs of dimensions that may be wider than the screen once
    // scaled (a sentinel, a scrolling width): no note names them.
    QStringList allowWide;
    // Res folders that builds overlay on another one, by absolute path: a
    // source set's (src/nightly/res) on main's. Each gets the generated files
    // that keep its own values winning in its builds.
    QHash<QString, QString> overlaidOn;
    // A module's main res folder, by absolute path, and those of the library
    // modules it depends on, lowest priority first: the build merges theirs
    // below its own, so its files keep its overrides of their values winning
    // over the files generated for them.
    QHash<QString, QStringList> librariesBelow;
    // The sources are the res folders of one build variant, lowest priority
    // first (main, flavours, build type, the variant's own): merged resource
    // by resource as Gradle merges them, and planned as one tree into
    // outputRes, which the run owns (its edited files are replaced).
    bool variant = false;
    // The build links without resource deduping (the Gradle script's runs
    // say so): copies that keep a value winning need no line of its build files.
    bool linkedWithoutDeduping = false;
    // The folder relative paths are read from and shown relative to; empty:
    // the process's working folder, which a run never changes.
    QString workingFolder;
};
