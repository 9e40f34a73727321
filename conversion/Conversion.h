#pragma once

#include "base/Failure.h"
#include "xml/XmlDocument.h"

#include <QChar>
#include <QString>

// The three texts a conversion is given, as typed: each is trimmed of
// control characters and spaces at both ends before it is used.
struct ConversionTexts {
    QString inputFileName;
    QString transNum;
    QString saveFileName;
};

// A failure at a child of the root: its message is the rule's as it
// stands, and the place comes along for messages that name it.
class EntryFailure : public Failure {
public:
    EntryFailure(const Failure &failure, long line, QString entry, bool readsWithPoint)
        : Failure(failure.message()), line_(line), entry_(std::move(entry)), readsWithPoint_(readsWithPoint)
    {
    }

    long line() const noexcept { return line_; }
    // The child: its element name and name attribute, as dimen "margin".
    const QString &entry() const noexcept { return entry_; }
    // The value and factor would have been read with "." as decimal separator.
    bool readsWithPoint() const noexcept { return readsWithPoint_; }

private:
    long line_;
    QString entry_;
    bool readsWithPoint_;
};

// Reads the dimension resource file inputFileName, scales the value of every
// child of its root element by the factor transNum (see scaleDimensionValue),
// and saves the root element to saveFileName. Comments and processing
// instructions are left as they are. The input path is looked at first, the
// factor only at the first child with a value, after that value, and the
// output path only after the last child. Throws Failure at the first problem
// (EntryFailure for one at a child); nothing is written then.
void convertDimensionFile(const ConversionTexts &texts, QChar decimalSeparator);

// The steps of convertDimensionFile() up to the save: the document to save,
// holding the converted root element. saveFileName is not looked at.
xml::Document convertDimensionDocument(const ConversionTexts &texts, QChar decimalSeparator);
