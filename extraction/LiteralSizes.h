#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What stays literal: values (as 0dp, which means "match constraints" to
// ConstraintLayout, where a reference would not) and attributes, by name or
// glob (android:layout_*), as written with their prefix.
// The names of the dimensions: {unit} is dp or sp, {number} the value with
// _ for its point and minus_ for its sign (dp_16, dp_0_5, dp_minus_8).
inline const QString defaultNameForm = QStringLiteral("{unit}_{number}");

struct ExtractionRules {
    QStringList keepValues{QStringLiteral("0dp")};
    QStringList keepAttributes;
    QString nameForm = defaultNameForm;
    // The intrinsic sizes of drawables (android:width and android:height of
    // a <vector> or a shape's <size>) are extracted too: by default they
    // stay, since a 24dp icon drawn at its own size is no size to scale.
    bool drawableSizes = false;
};

// The rules with more values (as 1dip, read as 1dp) and attributes that
// stay, and the names' form (empty: the default).
ExtractionRules extractionRules(const QStringList &keepValues, const QStringList &keepAttributes, const QString &nameForm,
                                bool drawableSizes = false);

// Why a form of names gives no resource name, or nothing when it does.
std::optional<QString> nameFormProblem(const QString &form);

// A literal size in dp, dip or sp in a resource file: where its text stands
// in the file's bytes, and the value-named dimension that replaces it.
struct LiteralSize {
    qsizetype offset;
    qsizetype length;
    long line;
    // The attribute (android:layout_margin), or the style item's name.
    QString attribute;
    // As written (16dp), and as the dimension defines it (16dp for 16dip or 16.0dp).
    QString written;
    QString value;
    // dp_16, dp_0_5, dp_minus_8, sp_14.
    QString name;
    // The element whose attribute it is (vector, size), or item for a style's item.
    QString element;
};

struct ScannedFile {
    std::vector<LiteralSize> sizes;
    // Literal sizes that stay: the rules' values and attributes, and values
    // written with a character reference. (tools: attributes are no sizes
    // of the app, and not counted.)
    qsizetype leftAlone = 0;
    // Values that look like sizes but that Android's compiler refuses
    // ("16 dp", "16DP"), as line: attribute="value".
    QStringList refused;
};

// The literal sizes of a resource file: in the attributes with a namespace
// of every element, except tools: attributes (design time only), those
// without a namespace (read by the app's own parser, if any) and those that hold texts
// (android:text, android:hint, app:helperText: "16dp" there is shown, not
// measured); in a values file, in the <item>s of <style>s instead. The bytes must be well-formed XML in an
// ASCII-based encoding (the caller has parsed them).
ScannedFile literalSizesIn(const QByteArray &bytes, bool valuesFile, const ExtractionRules &rules);

// Where new children of the root element go, as the parser sees it: where
// its end tag starts, or where the "/>" of an empty root stands.
struct RootEnd {
    qsizetype offset;
    bool emptyElement;
};

// The end of the root element of well-formed bytes in an ASCII-based
// encoding; comments, CDATA and the document type after or around it
// count for nothing.
std::optional<RootEnd> rootEndOf(const QByteArray &bytes);

// The value-named dimension of a literal size (16dp gives dp_16 and 16dp),
// or nothing for a text that is not one in dp, dip or sp.
std::optional<std::pair<QString, QString>> valueNamedDimension(const QString &text, const QString &nameForm = defaultNameForm);

// The bytes with each size's text replaced by @dimen/<name>, and nothing else changed.
QByteArray withReferences(const QByteArray &bytes, const std::vector<LiteralSize> &sizes);
