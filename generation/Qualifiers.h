#pragma once

#include <QString>

#include <array>
#include <optional>

// The configuration qualifiers of a values folder (values-de-sw600dp-land),
// or of a device, by kind in Android's order of precedence: the order in
// which its resource selection eliminates candidates.
enum class QualifierKind {
    mcc,
    mnc,
    locale,
    layoutDirection,
    smallestWidth,
    availableWidth,
    availableHeight,
    screenSize,
    screenAspect,
    roundScreen,
    wideColorGamut,
    highDynamicRange,
    orientation,
    uiMode,
    nightMode,
    density,
    touchscreen,
    keyboard,
    textInput,
    navigationKeys,
    navigation,
    version,
};
constexpr int qualifierKinds = int(QualifierKind::version) + 1;

// The densities of anydpi and nodpi as Android's configuration holds them.
constexpr int anyDensity = 0xfffe;
constexpr int noDensity = 0xffff;

class Qualifiers {
public:
    // The qualifiers of folder, "values" or "values-<qualifiers>"; throws
    // Failure when it is not a values folder, or a qualifier is not one that
    // Android knows or stands out of its order (as Android's compiler would).
    // Qualifiers are read in any case and kept in Android's (values-EN is
    // values-en).
    static Qualifiers ofFolder(const QString &folder);

    // The folder name: "values" and the qualifiers in Android's order.
    QString folderName() const;

    // The qualifier of kind as written ("sw600dp", "de-rDE"), or empty.
    const QString &operator[](QualifierKind kind) const { return texts_[int(kind)]; }
    bool has(QualifierKind kind) const { return !texts_[int(kind)].isEmpty(); }
    // The number of a smallest width, width, height (in dp), screen size
    // (1 small to 4 xlarge), density (in dpi: xhdpi 320, anyDensity,
    // noDensity) or platform version; 0 without one.
    int number(QualifierKind kind) const { return numbers_[int(kind)]; }

    Qualifiers with(QualifierKind kind, const QString &text) const;
    Qualifiers withSmallestWidth(int width) const;
    Qualifiers withoutSmallestWidth() const { return with(QualifierKind::smallestWidth, {}); }

    // The configuration that Android's compiler makes of the folder: it
    // gives a folder the platform version its qualifiers need, so that
    // values-sw600dp and values-sw600dp-v13 are one configuration.
    Qualifiers asCompiled() const;
    // The same configuration without a version that its other qualifiers imply.
    Qualifiers withoutImpliedVersion() const;

    friend bool operator==(const Qualifiers &, const Qualifiers &) = default;

private:
    void set(QualifierKind kind, const QString &text);

    std::array<QString, qualifierKinds> texts_;
    // Kept beside the texts: resource selection compares them often.
    std::array<int, qualifierKinds> numbers_{};
};

// Whether a device of configuration device may use a folder of qualifiers
// folder: each qualifier of the folder is the device's, or for a width, a
// height, a screen size or a version, at most the device's. A density
// always fits: Android ranks it by nearness instead.
bool fitsDevice(const Qualifiers &folder, const Qualifiers &device);

// The platform version that Android's compiler gives a folder of these
// qualifiers at least (13 for a smallest width); 0 for none.
int impliedVersion(const Qualifiers &qualifiers);

// Whether kind is ranked by its number: the largest that fits wins.
bool isRanked(QualifierKind kind);
