#pragma once

#include "XmlDocument.h"

#include <QChar>
#include <QString>

// The three texts a conversion is given, as typed: each is trimmed of
// control characters and spaces at both ends before it is used.
struct ConversionTexts {
    QString inputFileName;
    QString transNum;
    QString saveFileName;
};

// Reads the dimension resource file inputFileName, scales the value of every
// child of its root element by the factor transNum (see scaleDimensionValue),
// and saves the root element to saveFileName. Comments and processing
// instructions are left as they are. The input path is looked at first, the
// factor only at the first child with a value, after that value, and the
// output path only after the last child. Throws Failure at the first problem;
// nothing is written then.
void convertDimensionFile(const ConversionTexts &texts, QChar decimalSeparator);

// The steps of convertDimensionFile() up to the save: the document to save,
// holding the converted root element. saveFileName is not looked at.
xml::Document convertDimensionDocument(const ConversionTexts &texts, QChar decimalSeparator);
