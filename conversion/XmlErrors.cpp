#include "XmlErrors.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace xml {

namespace {

constexpr qsizetype sourceLineLength = 40;

bool isLineEnd(xmlChar c) { return c == '\n' || c == '\r'; }

// The line of the parser's input around the position where it stopped,
// found the way libxml2 finds the context it prints itself.
QString sourceLineAt(const xmlParserInput *input)
{
    if (input == nullptr || input->base == nullptr || input->cur == nullptr)
        return {};
    const xmlChar *base = input->base;
    const xmlChar *end = input->end;
    const xmlChar *cur = input->cur < end ? input->cur : end;
    while (cur > base && isLineEnd(*cur))
        --cur;
    while (cur > base && !isLineEnd(cur[-1]))
        --cur;
    const xmlChar *lineEnd = cur;
    while (lineEnd < end && !isLineEnd(*lineEnd))
        ++lineEnd;
    return QString::fromUtf8(reinterpret_cast<const char *>(cur), lineEnd - cur).left(sourceLineLength);
}

QString withoutTrailing(QString text, bool (*unwanted)(QChar))
{
    qsizetype size = text.size();
    while (size > 0 && unwanted(text[size - 1]))
        --size;
    text.truncate(size);
    return text;
}

// Well-formedness errors are fatal; a prefix without a namespace declaration
// is an error of its own. Anything else (warnings, and the validity errors
// libxml2 reports while reading a document type) does not stop a parser that
// does not validate.
bool stopsTheLoad(const xmlError &error)
{
    return error.level == XML_ERR_FATAL || (error.domain == XML_FROM_NAMESPACE && error.level >= XML_ERR_ERROR);
}

} // namespace

Failure layerFailure(QString description)
{
    return Failure(withoutTrailing(std::move(description), [](QChar c) { return c.unicode() <= 0x20 || c == u'.'; }));
}

ErrorCapture::ErrorCapture(const _xmlParserCtxt *parser)
    : parser_(parser),
      previousStructuredContext_(xmlStructuredErrorContext),
      previousStructuredHandler_(xmlStructuredError),
      previousGenericContext_(xmlGenericErrorContext),
      previousGenericHandler_(xmlGenericError)
{
    xmlSetStructuredErrorFunc(this, &ErrorCapture::collect);
    xmlSetGenericErrorFunc(nullptr, &ErrorCapture::discard);
}

ErrorCapture::~ErrorCapture()
{
    xmlSetStructuredErrorFunc(previousStructuredContext_, previousStructuredHandler_);
    xmlSetGenericErrorFunc(previousGenericContext_, previousGenericHandler_);
}

void ErrorCapture::collect(void *capture, _xmlError *error)
{
    auto *self = static_cast<ErrorCapture *>(capture);
    if (self->hasError_ || error == nullptr || !stopsTheLoad(*error))
        return;
    self->hasError_ = true;
    self->reason_ = withoutTrailing(QString::fromUtf8(error->message), [](QChar c) { return c == u'\n' || c == u'\r'; });
    self->line_ = error->line;
    if (self->parser_ != nullptr && error->ctxt == self->parser_)
        self->sourceLine_ = sourceLineAt(self->parser_->input);
}

QString ErrorCapture::parseErrorMessage() const
{
    return QStringLiteral("%1\r\nLine: %2\r\n%3").arg(reason_, QString::number(line_), sourceLine_);
}

}
