#pragma once

#include "generation/DimensionForms.h"
#include "generation/GeneratedMarker.h"
#include "generation/Qualifiers.h"
#include "xml/XmlDocument.h"

#include <QDir>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A dimension resource of a file: a dimen element, or an item of type dimen,
// directly under the root.
struct DimensionEntry {
    QString name;
    QString value;
    // The number and unit when the value is scaled; nothing when it stays.
    std::optional<ScalableDimension> scalable;
    long line;
    xml::Node element;
    // Marked tools:dimenscale="keep": never scaled.
    bool kept;
    // The product it is for (product="tablet"), or empty: one of several
    // definitions of the name that the build picks between.
    QString product = {};
};

// The mark that keeps a dimension from being scaled, an attribute that
// Android's compiler passes over: <dimen name="hairline" tools:dimenscale="keep">.
constexpr const char *toolsNamespace = "http://schemas.android.com/tools";
constexpr const char *keepMarkName = "dimenscale";
constexpr const char *keepMarkValue = "keep";

struct ResourceFile {
    QString name;
    // Absolute, and as shown to the user.
    QString path;
    QString shown;
    // What a file written by dimenscale-cli generate says of itself, read
    // once: its options and digest. Nothing for a file a person wrote.
    std::optional<GeneratedMarker> marker;
    // A generated file is the output of a run: its bytes are kept, to be
    // compared with what the run makes. A hand-written one is read.
    QByteArray generatedBytes;
    std::shared_ptr<xml::Document> document;
    std::vector<DimensionEntry> entries;
    // A hand-written file that holds a resource other than a dimension (a
    // string, a bool): never replaced, since that resource would be lost.
    // Known for files of smallest-width folders.
    bool holdsOtherResources = false;
    // For a copy of a generated file in a place no run made it (a folder of
    // other qualifiers or width, another name): what its marker says it was
    // made as. The copy is a person's file, read as such.
    QString copyOf;

    // Written by dimenscale-cli generate: an output, never an input.
    bool generated() const { return marker.has_value(); }
    // A generated file whose bytes no longer give its digest (editedSinceGenerated()).
    bool editedByHand() const;
    // The names of the dimensions it defines, a generated file's read from its bytes.
    QStringList dimensionNames() const;

    // The file at path as its content gives it: generated (in a
    // smallest-width folder, with the marker) or read, its dimensions parsed.
    // Throws Failure as ResourceTree::read() does.
    static ResourceFile of(const QString &path, const QString &shown, const QByteArray &content, bool inSmallestWidthFolder, bool keepSp);
};

// Reads content into file as a person's file: its dimensions parsed.
// Throws Failure as ResourceTree::read() does.
void readAsHandWritten(ResourceFile &file, const QByteArray &content, bool inSmallestWidthFolder, bool keepSp);

struct ValuesFolder {
    QString name;
    Qualifiers qualifiers;
    std::vector<ResourceFile> files;
};

// The values folders of a res folder and their XML files, read once.
struct ResourceTree {
    // Absolute, and whether paths under it are shown relative to the working folder.
    QString res;
    bool shownRelative;
    std::vector<ValuesFolder> folders;
    // The files of smallest-width folders passed over, and why: a FIFO or a
    // device there is never read.
    QStringList skipped;

    // Reads every values folder of res and its XML files, in whatever
    // encoding they declare. Throws Failure for a folder that cannot be
    // listed, a folder name that Android would not take, a file of a folder
    // without a smallest width that is not a regular file, a file that cannot
    // be read or does not parse ("file:line: reason"), a dimension that is not
    // one ("file:line: dimen "name": '16dpx' is not a dimension") and a
    // tools:dimenscale mark other than "keep". keepSp leaves sp values as
    // they stand.
    // Paths are shown relative to shownFrom, or absolute where it is empty.
    static ResourceTree read(const QString &res, const QString &shownFrom, bool keepSp);

    QString shownPath(const QString &absolute) const;
    // The file of that name in that folder, or null.
    const ResourceFile *find(const QString &folder, const QString &name) const;

    // The folder paths are shown relative to.
    QString workingFolder;
};

// The path of the file name in the values folder folder of res.
inline QString pathIn(const QString &res, const QString &folder, const QString &name)
{
    return QDir::cleanPath(res + u'/' + folder + u'/' + name);
}

// The dimension entries of a generated file's bytes, read again; nothing
// when they do not parse (a person broke them).
std::optional<std::vector<GeneratedEntry>> generatedEntriesOf(const QByteArray &bytes, const QString &shown);

// Whether a generated file was edited since it was made: its bytes no
// longer give the digest of its marker (any change: an added resource, a
// comment, an attribute). A file whose marker holds the digest of its
// entries alone, as earlier versions wrote it, is edited when they no longer
// give it or the root holds anything else; one made before digests were
// recorded cannot tell, and counts as not edited.
bool editedSinceGenerated(const QByteArray &bytes, const QString &shown);
bool editedSinceGenerated(const GeneratedMarker &marker, const QByteArray &bytes, const QString &shown);

// A dimension resource: a dimen element, or an item of type dimen.
bool isDimensionEntry(const xml::Node &node);
