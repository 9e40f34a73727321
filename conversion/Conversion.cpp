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
    }

    output.takeDocumentElement(source);
    return output;
}

void convertDimensionFile(const ConversionTexts &texts, QChar decimalSeparator)
{
    convertDimensionDocument(texts, decimalSeparator).saveToFile(trimmedText(texts.saveFileName));
}
