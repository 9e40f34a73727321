#include "Conversion.h"

#include "DimensionValue.h"
#include "Trim.h"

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
        const std::optional<QString> value = child.value();
        if (value)
            child.setValue(scaleDimensionValue(*value, factorText, decimalSeparator));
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
