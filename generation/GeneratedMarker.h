#pragma once

#include "generation/GenerationSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A dimension entry as a generated file holds it.
struct GeneratedEntry {
    // dimen, or item.
    QString element;
    QString name;
    QString value;
};

// The digest of the entries a run writes into a file, in their order,
// recorded in its marker: a file whose entries still give it was not edited.
QString entriesDigest(const std::vector<GeneratedEntry> &entries);

// The comment that starts every generated file, right after the XML
// declaration: what the file was made from and how, and the digest of its
// entries. It names only what the bytes depend on: no date, no absolute path.
QString generatedComment(const QStringList &sourcesInRes, int width, const ScalingSettings &settings, const QString &digest);

struct GeneratedMarker {
    // The options the file was made with: "base width 360dp, 2 decimals, sp scaled".
    QString options;
    // The digest of the entries the run wrote; empty in files made before
    // digests were recorded.
    QString digest;
};

// The marker of a generated file: a comment among those before the root
// element, whatever else stands before it (a licence comment, blank lines, a
// byte order mark); nothing for a file written by a person.
std::optional<GeneratedMarker> generatedMarkerOf(const QByteArray &bytes);

// Whether bytes are those of a generated file, and so may be replaced;
// anything else was written by a person.
inline bool isGeneratedFile(const QByteArray &bytes) { return generatedMarkerOf(bytes).has_value(); }
