#include "xml/XmlSourceLine.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/encoding.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace xml {

namespace {

constexpr qsizetype lineTextLength = 40;
// Enough bytes for 40 UTF-16 code units in any encoding libxml2 reads.
constexpr qint64 lineTextBytes = 4 * lineTextLength;
constexpr qint64 chunkBytes = 64 * 1024;

struct HandlerClose {
    void operator()(xmlCharEncodingHandler *handler) const { xmlCharEncCloseFunc(handler); }
};
struct BufferFree {
    void operator()(xmlBuffer *buffer) const { xmlBufferFree(buffer); }
};
using Buffer = std::unique_ptr<xmlBuffer, BufferFree>;

Buffer newBuffer()
{
    Buffer buffer(xmlBufferCreate());
    if (!buffer)
        throw std::bad_alloc();
    return buffer;
}

// Line ends are found in code units: two bytes in UTF-16, one byte in UTF-8
// and the other encodings of Android files.
class CodeUnits {
public:
    explicit CodeUnits(const char *encoding)
        : size_(std::strncmp(encoding, "UTF-16", 6) == 0 ? 2 : 1),
          bigEndian_(std::strcmp(encoding, "UTF-16BE") == 0)
    {
    }

    int size() const { return size_; }
    char16_t at(const QByteArray &bytes, qsizetype i) const
    {
        const auto byte = [&](qsizetype k) { return static_cast<char16_t>(static_cast<unsigned char>(bytes[k])); };
        if (size_ == 1)
            return byte(i);
        return bigEndian_ ? char16_t(byte(i) << 8 | byte(i + 1)) : char16_t(byte(i + 1) << 8 | byte(i));
    }

private:
    int size_;
    bool bigEndian_;
};

QString decoded(const QByteArray &bytes, const char *encoding)
{
    if (*encoding == 0)
        return QString::fromUtf8(bytes);
    const std::unique_ptr<xmlCharEncodingHandler, HandlerClose> handler(xmlFindCharEncodingHandler(encoding));
    if (!handler)
        return {};
    const Buffer in = newBuffer();
    const Buffer out = newBuffer();
    if (xmlBufferAdd(in.get(), reinterpret_cast<const xmlChar *>(bytes.constData()), static_cast<int>(bytes.size())) != 0)
        throw std::bad_alloc();
    // A sequence cut at the end of the bytes stays unconverted in the input.
    xmlCharEncInFunc(handler.get(), out.get(), in.get());
    return QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(out.get())), xmlBufferLength(out.get()));
}

} // namespace

std::optional<SourceLine> sourceLineAt(const QString &fileName, qint64 offset, const char *encoding)
{
    // A pipe or a FIFO was read once, by the parser: nothing of it can be
    // read again (Qt would warn of a seek it cannot make, and opening a FIFO
    // again would wait for a writer that never comes).
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return std::nullopt;
    const CodeUnits units(encoding);

    SourceLine line{1, {}};
    qint64 lineStart = 0;
    qint64 position = 0;
    bool afterCarriageReturn = false;
    bool reached = false;
    // A carriage return ends a line unless a line feed follows it, so each is
    // decided at the next code unit, which may be the one at offset.
    while (!reached) {
        const QByteArray chunk = file.read(std::min(chunkBytes, offset + units.size() - position));
        if (chunk.size() < units.size())
            break;
        for (qsizetype i = 0; i + units.size() <= chunk.size(); i += units.size()) {
            const char16_t unit = units.at(chunk, i);
            if (afterCarriageReturn && unit != u'\n') {
                ++line.number;
                lineStart = position;
            }
            if (position == offset) {
                reached = true;
                break;
            }
            if (unit == u'\n') {
                ++line.number;
                lineStart = position + units.size();
            }
            afterCarriageReturn = unit == u'\r';
            position += units.size();
        }
    }
    if (!reached && afterCarriageReturn) {
        ++line.number;
        lineStart = position;
    }

    if (!file.seek(lineStart))
        return std::nullopt;
    QString text = decoded(file.read(lineTextBytes * units.size()), encoding);
    const auto lineEnd = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    line.text = text.left(std::min<qsizetype>(lineEnd - text.cbegin(), lineTextLength));
    return line;
}

}
