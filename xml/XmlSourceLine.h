#pragma once

#include <QString>

#include <optional>

namespace xml {

// A line of a file as its reader sees it: lines end at a line feed, a carriage
// return, or the two together.
struct SourceLine {
    int number = 0;
    // The first 40 UTF-16 code units of the line.
    QString text;
};

// The line that holds the byte at offset of the file, read in the parser's
// encoding (libxml2's name for it, or empty for UTF-8). The parser's own line
// count knows line feeds only and its buffer may no longer hold the start of
// a long line, so the file is read again from its start. Gives nothing when
// the file cannot be read again.
std::optional<SourceLine> sourceLineAt(const QString &fileName, qint64 offset, const char *encoding);

}
