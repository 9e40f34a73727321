// The literal sizes of any well-formed file (the first byte says whether it
// is a values file). Invariants: the sizes stand in order, apart, each over
// the very text it names; and the file with references in their place is
// still well-formed XML, every byte outside them as it was.
#include "base/Failure.h"
#include "extraction/LiteralSizes.h"
#include "xml/XmlDocument.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool valuesFile = (data[0] & 1) != 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    try {
        xml::Document::loadFromBytes(bytes, QStringLiteral("fuzz.xml"));
    } catch (const Failure &) {
        return 0;
    }
    const ScannedFile scanned = literalSizesIn(bytes, valuesFile, ExtractionRules{});
    qsizetype end = 0;
    for (const LiteralSize &found : scanned.sizes) {
        if (found.offset < end || found.offset + found.length > bytes.size())
            std::abort();
        end = found.offset + found.length;
        const auto named = valueNamedDimension(QString::fromUtf8(bytes.mid(found.offset, found.length)));
        if (!named || named->first != found.name || named->second != found.value)
            std::abort();
    }
    const QByteArray changed = withReferences(bytes, scanned.sizes);
    try {
        xml::Document::loadFromBytes(changed, QStringLiteral("fuzz.xml"));
    } catch (const Failure &) {
        std::abort();
    }
    // Outside the sizes, the same bytes.
    qsizetype from = 0;
    qsizetype shift = 0;
    for (const LiteralSize &found : scanned.sizes) {
        if (bytes.mid(from, found.offset - from) != changed.mid(from + shift, found.offset - from))
            std::abort();
        shift += qsizetype(QByteArray("@dimen/").size() + found.name.toUtf8().size()) - found.length;
        from = found.offset + found.length;
    }
    if (bytes.mid(from) != changed.mid(from + shift))
        std::abort();
    return 0;
}
