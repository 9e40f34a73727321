#pragma once

#include "xml/XmlNode.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

struct _xmlDoc;

namespace xml {

// An XML document that owns its libxml2 tree.
class Document {
public:
    // An empty document without any node.
    Document();

    // Parses the file without network access, DTD loading or entity
    // substitution, and drops every text node that holds only blanks (and
    // the blanks around the text of the others), so the layout between
    // elements does not become nodes. An empty fileName throws "FileName
    // cannot be blank"; a file that cannot be opened or read, or does not
    // parse, throws Failure.
    static Document loadFromFile(const QString &fileName);
    // Parses bytes read already, as loadFromFile() parses a file; name
    // stands for them in messages.
    static Document loadFromBytes(const QByteArray &bytes, const QString &name);

    // The root element; the document must have one.
    Node documentElement() const;
    // Moves the root element of source, with everything below it, to become
    // the only node of this empty document. What stood outside the root
    // (comments, processing instructions, the document type) is not taken
    // along, except the document type when an entity reference below the
    // root needs it. source is left empty.
    void takeDocumentElement(Document &source);

    // A document whose root element is like model: its name, namespace
    // declarations and attributes, without its children.
    static Document withRootLike(const Node &model);
    // Appends to the root an element like model (its name and attributes)
    // holding text alone. Entity references in the attributes are replaced
    // by their text, so the document needs no declarations.
    Node appendElementLike(const Node &model, const QString &text);

    // Puts a comment before every other node (the document type too, when
    // one travelled with the root), so that it stands right after the XML
    // declaration, and gives it: its text can be changed with setValue().
    Node addCommentAtStart(const QString &text);
    // The bytes saveToFile() writes.
    QByteArray toBytes() const;

    // Writes the document as indented UTF-8 with an XML declaration, through
    // saveFile(): on failure whatever stood at fileName is left as it was.
    // Throws Failure naming the path.
    void saveToFile(const QString &fileName) const;
    void saveToStandardOutput() const;
    // Writes the document as saveToFile() does; a failed write is left for
    // the device to report.
    void writeTo(QIODevice &device) const;

private:
    struct Free {
        void operator()(_xmlDoc *doc) const;
    };
    explicit Document(_xmlDoc *doc) : doc_(doc) {}
    static Document loadFromDevice(QIODevice &device, const QString &name);

    std::unique_ptr<_xmlDoc, Free> doc_;
    bool holdsEntityReference_ = false;
};

}
