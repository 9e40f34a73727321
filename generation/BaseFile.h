#pragma once

#include "DimensionForms.h"
#include "XmlDocument.h"

#include <QByteArray>
#include <QString>

#include <vector>

// How the values of a base file are scaled.
struct ScalingSettings {
    int baseWidth = 360;
    int decimals = 2;
    bool keepSp = false;
};

// A base file, read once, from which the files of every width are made.
class BaseFile {
public:
    // Reads path and every dimension entry directly under its root: dimen
    // elements and items of type dimen. Throws Failure naming the file as
    // shown, the line and the entry for a value that is not a dimension, and
    // "file:line: reason" for a file that does not parse.
    BaseFile(const QString &path, const QString &shown, const QString &nameInRes, const ScalingSettings &settings);

    // The bytes of the generated file for width: the root element with the
    // scaled values, after a comment that marks the file as generated.
    QByteArray generatedFor(int width);

private:
    ScalingSettings settings_;
    QString nameInRes_;
    xml::Document document_;
    xml::Node comment_;
    struct Entry {
        xml::Node node;
        ScalableDimension dimension;
    };
    std::vector<Entry> entries_;
};

// Whether bytes are those of a file that generatedFor() made (its first
// bytes are enough), and so may be replaced; anything else was written by a
// person.
bool isGeneratedFile(const QByteArray &bytes);
