#pragma once

#include "Failure.h"

#include <QString>

struct _xmlParserCtxt;
struct _xmlError;

namespace xml {

// A failure of the XML layer itself (a file that cannot be opened, read or
// saved), with trailing blanks and full stops removed from the description.
Failure layerFailure(QString description);

// While it lives, takes every message libxml2 would print on this thread and
// keeps the first error of a parse, so the parser never writes to stderr.
class ErrorCapture {
public:
    // parser: the context whose input gives the source line of an error, or null.
    explicit ErrorCapture(const _xmlParserCtxt *parser);
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture &) = delete;
    ErrorCapture &operator=(const ErrorCapture &) = delete;

    bool hasError() const { return hasError_; }
    // The first error as "<reason>\r\nLine: <number>\r\n<first 40 code units of that line>".
    QString parseErrorMessage() const;

private:
    static void collect(void *capture, _xmlError *error);
    static void discard(void *, const char *, ...) {}

    const _xmlParserCtxt *parser_;
    bool hasError_ = false;
    QString reason_;
    int line_ = 0;
    QString sourceLine_;

    void *previousStructuredContext_;
    void (*previousStructuredHandler_)(void *, _xmlError *);
    void *previousGenericContext_;
    void (*previousGenericHandler_)(void *, const char *, ...);
};

}
