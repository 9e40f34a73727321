#pragma once

#include "base/Failure.h"

#include <QString>

#include <libxml/xmlerror.h>
#include <libxml/xmlversion.h>

struct _xmlParserCtxt;

namespace xml {

// A failure of the XML layer itself (a file that cannot be opened, read or
// saved), with trailing blanks and full stops removed from the description.
Failure layerFailure(QString description);

// libxml2 2.12 passes errors as const.
#if LIBXML_VERSION >= 21200
using ErrorArgument = const xmlError *;
#else
using ErrorArgument = xmlError *;
#endif

// While it lives, takes every message libxml2 would print on this thread and
// keeps the first error of a parse, so the parser never writes to stderr.
// From libxml2 2.13 on a parser has a handler of its own, which is taken for
// a parse instead of the thread's.
class ErrorCapture {
public:
    // parser: the context whose input tells where an error stands, or null.
    explicit ErrorCapture(_xmlParserCtxt *parser);
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture &) = delete;
    ErrorCapture &operator=(const ErrorCapture &) = delete;

    bool hasError() const { return hasError_; }
    // Records an error that the parser does not report itself, at the place
    // where it stopped.
    void addErrorAtParserPosition(const char *reason);
    // The first error, with the first 40 code units of its line, the line
    // being read again from fileName.
    ParseFailure parseFailure(const QString &fileName) const;

private:
    // Runs inside libxml2, so it neither throws nor allocates C++ memory.
    static void collect(void *capture, ErrorArgument error) noexcept;
    bool ownsThreadHandlers() const;
    static void discard(void *, const char *, ...) {}
    void notePosition() noexcept;

    _xmlParserCtxt *parser_;
    bool hasError_ = false;
    bool copied_ = false;
    xmlError error_{};
    const char *ownReason_ = nullptr;
    // Where the parser stood in the file, in bytes, and in which encoding it read it.
    long offset_ = -1;
    char encoding_[64] = {};

    void *previousStructuredContext_;
    xmlStructuredErrorFunc previousStructuredHandler_;
    void *previousGenericContext_;
    xmlGenericErrorFunc previousGenericHandler_;
};

}
