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

// The digest of the entries a run writes into a file, in their order: what
// the markers of earlier versions recorded.
QString entriesDigest(const std::vector<GeneratedEntry> &entries);

// The comment that starts every generated file, right after the XML
// declaration: what the file was made from and how, and the digest of the
// whole file. It names only what the bytes depend on: no date, no absolute
// path. place (folder/name in the res folder) is named where the sources do
// not give it (sourcesGivePlace()), so that a copy of the file elsewhere is
// known for one. An empty digest leaves its place for withFileDigest() to fill.
QString generatedComment(const QStringList &sourcesInRes, int width, const ScalingSettings &settings, const QString &place = {},
                         const QString &digest = {});

// The bytes of a generated file with the digest of the whole file in its
// marker: every byte from the marker on counts but the digest's own and the
// CR of a CR LF (a checkout may change the line ends), so that any edit of
// the file shows; a licence comment or a byte order mark that a tool puts
// before the marker is no edit.
QByteArray withFileDigest(QByteArray bytes);

enum class DigestKind {
    // Of the whole file.
    wholeFile,
    // Of the dimension entries alone, as earlier versions recorded it.
    entries,
};

struct GeneratedMarker {
    // The options the file was made with: "base width 360dp, 2 decimals, sp scaled".
    QString options;
    // The digest the run recorded; empty in files made before digests were.
    QString digest;
    DigestKind digestKind = DigestKind::wholeFile;
    // Where the marker's text and, for a digest of the whole file, the digest
    // stand in the bytes (-1: nowhere), for fileDigestOf().
    qsizetype textAt = -1;
    qsizetype digestAt = -1;
    // What the file was made from (folder/name in the res folder), for
    // which smallest width, and where it was put when the sources do not
    // say (empty where they do).
    QStringList sources;
    int width = 0;
    QString place;
};

// Whether the sources of a generated file give the place it is made in:
// the smallest width is width, the name is a source's (or that name with
// _generated, beside a hand-written file), and the other qualifiers are a
// source's. A file of an overlay that hides a value below in a folder of
// other qualifiers is not of them, and names its place.
bool sourcesGivePlace(const QStringList &sourcesInRes, int width, const QString &folder, const QString &name);

// Whether a generated file found at folder/name is where the run that made
// it put it; a copy elsewhere (values-sw600dp/dimens.xml copied into
// values-sw600dp-land or renamed tablet.xml) is a person's file.
bool isWhereItWasMade(const GeneratedMarker &marker, const QString &folder, const QString &name);

// What a marker says of the file's place, for messages: "from
// values/dimens.xml for smallest width 600dp".
QString madeForText(const GeneratedMarker &marker);

// For a marker with a digest of the whole file, the digest of bytes as they
// are now; empty for any other. Worked out only when asked: a run with
// nothing to do compares bytes alone.
QString fileDigestOf(const GeneratedMarker &marker, const QByteArray &bytes);

// The marker of a generated file: a comment among those before the root
// element, whatever else stands before it (a licence comment, blank lines, a
// byte order mark, a document type); nothing for a file written by a person.
std::optional<GeneratedMarker> generatedMarkerOf(const QByteArray &bytes);

// Whether bytes are those of a generated file, and so may be replaced;
// anything else was written by a person.
inline bool isGeneratedFile(const QByteArray &bytes) { return generatedMarkerOf(bytes).has_value(); }
