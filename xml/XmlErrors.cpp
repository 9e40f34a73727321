/*
 * Keeps the first error that makes a libxml2 parse unusable and turns it into a ParseFailure.
 * While the parser runs, collect() only copies the error and notes the position; parseFailure()
 * builds the text afterwards, when throwing is possible again. Captures that take the thread's
 * handlers must end in reverse order of their creation, since each puts back what it found.
 */
#include "xml/XmlErrors.h"

#include "xml/XmlSourceLine.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>

namespace xml {

namespace {

QString withoutTrailing(QString text, bool (*unwanted)(QChar))
{
    qsizetype size = text.size();
    while (size > 0 && unwanted(text[size - 1]))
        --size;
    text.truncate(size);
    return text;
}

// Well-formedness errors are fatal; a prefix without a namespace declaration
// is an error of its own, and so is a lack of memory (which is also how
// libxml2 reports a text over its size limit). Anything else (warnings, and
// the validity errors libxml2 reports while reading a document type) does not
// stop a parser that does not validate.
bool stopsTheLoad(const xmlError &error)
{
    return error.level == XML_ERR_FATAL || error.code == XML_ERR_NO_MEMORY ||
           (error.domain == XML_FROM_NAMESPACE && error.level >= XML_ERR_ERROR);
}

} // namespace

Failure layerFailure(QString description)
{
    // Blanks, control characters and full stops go in any mixture: "Access denied. ." becomes
    // "Access denied".
    return Failure(withoutTrailing(std::move(description), [](QChar c) { return c.unicode() <= 0x20 || c == u'.'; }));
}

ErrorCapture::ErrorCapture(_xmlParserCtxt *parser)
    : parser_(parser),
      previousStructuredContext_(xmlStructuredErrorContext),
      previousStructuredHandler_(xmlStructuredError),
      previousGenericContext_(xmlGenericErrorContext),
      previousGenericHandler_(xmlGenericError)
{
#if LIBXML_VERSION >= 21300
    // The parser keeps this pointer, so it must not parse again once the capture is gone.
    if (parser_ != nullptr)
        xmlCtxtSetErrorHandler(parser_, &ErrorCapture::collect, this);
#endif
    if (ownsThreadHandlers()) {
        xmlSetStructuredErrorFunc(this, &ErrorCapture::collect);
        xmlSetGenericErrorFunc(nullptr, &ErrorCapture::discard);
    }
}

ErrorCapture::~ErrorCapture()
{
    if (ownsThreadHandlers()) {
        xmlSetStructuredErrorFunc(previousStructuredContext_, previousStructuredHandler_);
        xmlSetGenericErrorFunc(previousGenericContext_, previousGenericHandler_);
    }
    xmlResetError(&error_);
}

// Constructor and destructor both ask this, and parser_ never changes, so handlers are restored
// exactly when they were replaced.
bool ErrorCapture::ownsThreadHandlers() const { return LIBXML_VERSION < 21300 || parser_ == nullptr; }

void ErrorCapture::collect(void *capture, ErrorArgument error) noexcept
{
    auto *self = static_cast<ErrorCapture *>(capture);
    if (self->hasError_ || error == nullptr || !stopsTheLoad(*error))
        return;
    self->hasError_ = true;
    // If the copy fails, hasError_ stays set without copied_, which parseFailure() reports as
    // std::bad_alloc.
    self->copied_ = xmlCopyError(error, &self->error_) == 0;
    if (self->parser_ != nullptr && error->ctxt == self->parser_)
        self->notePosition();
}

// Needs a parser. Only the pointer to reason is kept, so the text must outlive the capture, as a
// literal does.
void ErrorCapture::addErrorAtParserPosition(const char *reason)
{
    hasError_ = true;
    ownReason_ = reason;
    notePosition();
}

void ErrorCapture::notePosition() noexcept
{
    // Gives -1 when the position cannot be told; parseFailure() then keeps the line number libxml2
    // reported.
    offset_ = xmlByteConsumed(parser_);
    const xmlParserInput *input = parser_->input;
    const xmlCharEncodingHandler *encoder = input != nullptr && input->buf != nullptr ? input->buf->encoder : nullptr;
    // At most 63 bytes are copied, so the last byte of the zeroed array still ends the string.
    if (encoder != nullptr && encoder->name != nullptr)
        std::strncpy(encoding_, encoder->name, sizeof encoding_ - 1);
}

ParseFailure ErrorCapture::parseFailure(const QString &fileName) const
{
    if (!copied_ && ownReason_ == nullptr)
        throw std::bad_alloc();
    const QString reason = ownReason_ != nullptr ? QString::fromUtf8(ownReason_) : QString::fromUtf8(error_.message);
    SourceLine line{error_.line, {}};
    if (offset_ >= 0)
        line = sourceLineAt(fileName, offset_, encoding_).value_or(line);
    return ParseFailure(withoutTrailing(reason, [](QChar c) { return c == u'\n' || c == u'\r'; }), line.number, line.text);
}

}
