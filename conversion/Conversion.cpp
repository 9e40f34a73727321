#include "conversion/Conversion.h"

#include "conversion/DimensionValue.h"
#include "conversion/Trim.h"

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

} // namespace

xml::Document convertDimensionDocument(const ConversionTexts &texts, QChar decimalSeparator)
{
    xml::Document output;
    xml::Document source = xml::Document::loadFromFile(trimmedText(texts.inputFileName));
    const xml::Node root = source.documentElement();
    const QString factorText = trimmedText(texts.transNum);

    for (xml::Node child : root.childNodes()) {
        // Comments (such as the licence header of most resource files) carry no dimension.
        if (child.isCommentOrProcessingInstruction())
            continue;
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

    output.takeDocumentElement(source);
    return output;
}

void convertDimensionFile(const ConversionTexts &texts, QChar decimalSeparator)
{
    convertDimensionDocument(texts, decimalSeparator).saveToFile(trimmedText(texts.saveFileName));
}
