#pragma once

#include "extraction/LiteralSizes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The name of the file that defines the value-named dimensions, in a res
// folder's values folder.
constexpr const char *extractedFileName = "dimens_extracted.xml";

// A file whose literal sizes become references, or the file of
// definitions. A plan holds the bytes of the definitions alone, so that its
// memory does not grow with the layouts: the others are made again as they
// are written, from the file as read then (the same, by its digest).
struct ExtractedFile {
    QString path;
    QString shown;
    // What the file of definitions is to hold; empty for the others.
    QByteArray bytes;
    // Of a file whose sizes are replaced: its SHA-256 as read, and how it is scanned.
    QByteArray digest;
    bool valuesFile = false;
    bool drawable = false;
};

// "FILE:LINE: ATTRIBUTE="16dp" -> @dimen/dp_16": a literal size and what replaces it.
QString sizeLine(const QString &shown, const LiteralSize &size);

struct ExtractionPlan {
    // The files that change, each res folder's definitions first: they are
    // in place before any file that names them.
    std::vector<ExtractedFile> files;
    qsizetype sizes = 0;
    qsizetype filesWithSizes = 0;
    qsizetype leftAlone = 0;
    // Files passed over, and why.
    QStringList notes;
    ExtractionRules rules;
};

// Told of each file with literal sizes to replace as it is read, with them.
using SizesFound = std::function<void(const ExtractedFile &file, const std::vector<LiteralSize> &sizes)>;

// The literal sizes of the res folders (absolute paths), shown relative to
// shownFrom, and the files that replace them by references to value-named
// dimensions. Reads the layout, drawable, menu, animator, transition and xml
// folders (any qualifiers) and the styles of the values folders. Throws
// Failure as "FILE:LINE: ..." for a file that is not well-formed XML, and
// for a value-named dimension that the app defines with another value;
// nothing is planned then (found may have been told of files before).
ExtractionPlan planExtraction(const QStringList &resFolders, const QString &shownFrom, const ExtractionRules &rules, const SizesFound &found = {});

// Writes every file of the plan through the one save routine, all written
// before the first replaces its old self; replaced(file) as each has. A file
// changed since it was planned stops it, before any file is replaced.
void writeExtraction(const ExtractionPlan &plan, const std::function<void(const ExtractedFile &)> &replaced);
