#include "conversion/Conversion.h"

#include "conversion/DimensionValue.h"
#include "conversion/Trim.h"
#include "xml/FileSave.h"
#include "xml/XmlStream.h"

namespace {

QString entryOf(const xml::Node &child)
{
    if (!child.isElement())
        return QStringLiteral("the text");
    const std::optional<QString> name = child.attribute("name");
    return name ? QStringLiteral("%1 \"%2\"").arg(child.name(), *name) : child.name();
}

QString scaledValue(const xml::Node &child, const QString &value, const QString &factorText, QChar decimalSeparator)
{
    try {
        return scaleDimensionValue(value, factorText, decimalSeparator);
    } catch (const Failure &failure) {
        // Android's files use ".": say so where it alone would have read them.
        const bool readsWithPoint = decimalSeparator != u'.' && [&] {
            try {
                scaleDimensionValue(value, factorText, u'.');
                return true;
            } catch (const Failure &) {
                return false;
            }
        }();
        throw EntryFailure(failure, child.line(), entryOf(child), readsWithPoint);
    }
}

// Converts one child of the root: comments and processing instructions stay
// as they are, every other child has its value scaled.
void convertChild(xml::Node child, const QString &factorText, QChar decimalSeparator)
{
    // Comments (such as the licence header of most resource files) carry no dimension.
    if (child.isCommentOrProcessingInstruction())
        return;
    const std::optional<QString> value = [&] {
        try {
            return child.value();
        } catch (const Failure &failure) {
            throw EntryFailure(failure, child.line(), entryOf(child), false);
        }
    }();
    if (value)
        child.setValue(scaledValue(child, *value, factorText, decimalSeparator));
    else if (child.isEmptyElement())
        child.addEmptyText(); // Deliberate: an element read while empty is saved with a start and an end tag.
}

// A device that takes every byte and keeps none.
class Nowhere : public QIODevice {
public:
    Nowhere() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override { return length; }
};

} // namespace

xml::Document convertDimensionDocument(const ConversionTexts &texts, QChar decimalSeparator)
{
    xml::Document output;
    xml::Document source = xml::Document::loadFromFile(trimmedText(texts.inputFileName));
    const QString factorText = trimmedText(texts.transNum);
    for (const xml::Node &child : source.documentElement().childNodes())
        convertChild(child, factorText, decimalSeparator);
    output.takeDocumentElement(source);
    return output;
}

void convertDimensionFile(const ConversionTexts &texts, QChar decimalSeparator)
{
    const QString outputFileName = trimmedText(texts.saveFileName);
    // A FIFO or a device would show a reader the output of a conversion that
    // fails later: the whole file is converted before the first byte goes out.
    if (xml::isWrittenInPlace(outputFileName)) {
        convertDimensionDocument(texts, decimalSeparator).saveToFile(outputFileName);
        return;
    }
    const QString inputFileName = trimmedText(texts.inputFileName);
    const QString factorText = trimmedText(texts.transNum);
    // The file is converted one child of the root at a time, straight into
    // the output's temporary file, so memory stays the same for any size.
    const auto convertTo = [&](QIODevice &output) {
        xml::rewriteChildren(inputFileName, output, [&](xml::Node child) { convertChild(child, factorText, decimalSeparator); });
    };
    try {
        bool converting = false;
        try {
            xml::saveFile(outputFileName, [&](QIODevice &output) {
                converting = true;
                convertTo(output);
            });
        } catch (const Failure &) {
            if (converting)
                throw;
            // The output could not be opened, but the input's problems are
            // told first, as they were when a conversion came before its save.
            Nowhere nowhere;
            convertTo(nowhere);
            throw;
        }
    } catch (const xml::WholeDocumentNeeded &) {
        convertDimensionDocument(texts, decimalSeparator).saveToFile(outputFileName);
    }
}
