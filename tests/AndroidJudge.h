#pragma once

// Android itself as the judge of what a device gets: APKs linked by Debian's
// aapt2 as the Android plugin links them, and the resource selection of
// Android's own libandroidfw (AssetManager2, the code Android 10 runs on
// devices) over them. Nothing of dimenscale's own model of Android's choice
// takes part. Built where libandroidfw is (DIMENSCALE_ANDROID_JUDGE); the
// tests that need it skip elsewhere, and say so.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// How aapt2 links: as the Android plugin does by default (it removes a value
// equal to the one of a configuration that dominates it), or as every build
// route of dimenscale links, with --no-resource-deduping.
enum class Linking { asThePluginLinks, withoutDeduping };

inline const char *nameOf(Linking linking) { return linking == Linking::asThePluginLinks ? "deduped" : "not deduped"; }

// What a device gets for a dimension: the number and unit of a dimension
// (dp, sp, px, and for a float or fraction, none), or for a reference, the
// name it refers to; and the configuration it was taken from ("sw600dp-v13",
// "" for the default).
struct DeviceValue {
    QString configuration;
    double number = 0;
    QString unit;
    QString reference;

    // "26.67dp", "@dimen/margin".
    QString text() const;
};

// How far from a value in decimal the number a device gets of it may be:
// Android's binary dimension holds 23 bits of mantissa, so a value of 256
// and above keeps 7 bits after the point, and aapt2 cuts the rest off.
inline double resolutionOf(double value) { return (value >= 256 || value <= -256 ? 1.0 / 128 : 1.0 / 32768) + 0.005; }

// The APK that aapt2 compiles and links of the res folders, lowest priority
// first, each overlaid on those before it (as Gradle merges a variant's
// source sets), into folder; empty, with a test failure, where aapt2 refuses.
QString linkedApk(const QStringList &resLowestFirst, Linking linking, const QString &folder);
// The same of files aapt2 compiled already (.flat, as a build's merged
// resources and a library's AAR hold them), layer by layer.
QString linkedApkOfCompiled(const std::vector<QStringList> &layersLowestFirst, Linking linking, const QString &folder);

// Android's resource selection over one APK.
class ApkJudge {
public:
    explicit ApkJudge(const QString &apk);
    ~ApkJudge();
    ApkJudge(ApkJudge &&) noexcept;

    // Every dimension of the APK, by name, sorted.
    QStringList dimensionNames() const;

    // What a device of configuration device (in Android's order of
    // qualifiers: "en-rUS-ldltr-sw600dp-w960dp-h600dp-large-notlong-land-notnight-xhdpi-v30")
    // gets for name; nothing where no configuration fits it.
    std::optional<DeviceValue> valueFor(const QString &name, const QString &device) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A device as android.content.res.Configuration gives it.
struct Device {
    int smallestWidth;
    int width;
    int height;
    // The configuration in Android's order of qualifiers.
    QString configuration;
};

// Phones to large tablets, from 300dp to 1300dp of smallest width, between
// the widths of widths and on them: each in both orientations, of a long and
// a squarer screen, at every density from ldpi to xxxhdpi (420dpi too), by
// day and by night; with locales (scripts as the device computes them), API
// levels from 17 to 34, UI modes, round screens, colour modes, touch,
// keyboards and navigation taken in turn; the screen size and long from the
// sides. Over a thousand devices.
std::vector<Device> androidDevices(const QList<int> &widths);

// How aapt2 itself relates two configurations, as its deduping does
// (ConfigDescription): whether a dominates b, whether one device may take
// both, unrelated by domination, and how they sort (below 0: a first).
// Each is written as a folder's qualifiers ("sw600dp-night", "" for the
// default) and compiled as aapt2 compiles it; nothing where aapt2 reads
// one as no configuration.
struct AaptRelation {
    bool dominates;
    bool compatible;
    int order;
};
std::optional<AaptRelation> aaptRelation(const QString &a, const QString &b);

// Whether the judge is there for this build; where it is not, a test skips.
bool androidJudgeBuilt();
