// The whole conversion of a file. Invariants: on success the output loads
// again and holds the same children as the input; on failure no output exists;
// taken one child of the root at a time, the file gives the bytes, or the
// message, of the whole document converted in memory.
#include "base/Failure.h"
#include "conversion/Conversion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

const QTemporaryDir &folder()
{
    static const QTemporaryDir dir;
    return dir;
}

QString writeInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = folder().filePath(QStringLiteral("in.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

// What the output must keep of each child: its kind and, for an element, its name.
QStringList shapeOfChildren(const QString &path)
{
    xml::Document document = xml::Document::loadFromFile(path);
    QStringList shape;
    for (const xml::Node &child : document.documentElement().childNodes())
        shape << (child.isCommentOrProcessingInstruction() ? QStringLiteral("#comment") : child.name());
    return shape;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = writeInput(data, size);
    const QString output = folder().filePath(QStringLiteral("out.xml"));
    QFile::remove(output);
    bool converted = true;
    QString message;
    try {
        convertDimensionFile({input, QStringLiteral("1.5"), output}, u'.');
    } catch (const Failure &failure) {
        converted = false;
        message = failure.message();
    } catch (const std::bad_alloc &) {
        return 0;
    }
    if (QFile::exists(output) != converted)
        std::abort();
    try {
        const QByteArray whole = convertDimensionDocument({input, QStringLiteral("1.5"), QString()}, u'.').toBytes();
        if (!converted || readAll(output) != whole)
            std::abort();
    } catch (const Failure &failure) {
        if (converted || failure.message() != message)
            std::abort();
    }
    if (!converted)
        return 0;
    // A Failure escaping here (the output does not load) ends the run as a crash.
    if (shapeOfChildren(output) != shapeOfChildren(input))
        std::abort();
    if (QDir(folder().path()).entryList(QDir::Files | QDir::Hidden).size() != 2)
        std::abort();
    return 0;
}
