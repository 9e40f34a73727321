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
// definitions: what it is to hold.
struct ExtractedFile {
    QString path;
    QString shown;
    QByteArray bytes;
    std::vector<LiteralSize> sizes;
};

struct ExtractionPlan {
    // The files that change, each res folder's definitions first: they are
    // in place before any file that names them.
    std::vector<ExtractedFile> files;
    qsizetype sizes = 0;
    qsizetype filesWithSizes = 0;
    qsizetype leftAlone = 0;
    // Files passed over, and why.
    QStringList notes;
};

// The literal sizes of the res folders (absolute paths), shown relative to
// shownFrom, and the files that replace them by references to value-named
// dimensions. Reads the layout, drawable, menu, animator, transition and xml
// folders (any qualifiers) and the styles of the values folders. Throws
// Failure as "FILE:LINE: ..." for a file that is not well-formed XML, and
// for a value-named dimension that the app defines with another value;
// nothing is planned then.
ExtractionPlan planExtraction(const QStringList &resFolders, const QString &shownFrom, const ExtractionRules &rules);

// Writes every file of the plan through the one save routine, all written
// before the first replaces its old self; replaced(file) as each has.
void writeExtraction(const ExtractionPlan &plan, const std::function<void(const ExtractedFile &)> &replaced);
