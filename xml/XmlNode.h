#pragma once

#include <QString>

#include <optional>
#include <vector>

struct _xmlNode;

namespace xml {

// A node of a Document. It does not own the node: the document does.
class Node {
public:
    explicit Node(_xmlNode *node) : node_(node) {}

    bool isElement() const;
    bool isCommentOrProcessingInstruction() const;
    // The qualified name of an element.
    QString name() const;
    // The value of an element's attribute without a namespace, or nothing.
    std::optional<QString> attribute(const char *name) const;
    // The value of an element's attribute in the namespace namespaceUri, or nothing.
    std::optional<QString> attribute(const char *name, const char *namespaceUri) const;
    // The line of the file the node was read from.
    long line() const;

    // All children of every kind in document order, taken once: the list does
    // not follow later changes of the tree.
    std::vector<Node> childNodes() const;

    // The value of the node, or nothing for an empty text; reading changes
    // nothing. An element without children has none; an element with exactly
    // one text or CDATA child has that child's text; any other element throws
    // Failure. Text, CDATA, comments and processing instructions give their
    // own text; other kinds have none.
    std::optional<QString> value() const;
    bool isEmptyElement() const;
    // Gives an element without children an empty text child, so that it is
    // saved with a start and an end tag.
    void addEmptyText();
    // Replaces the text that value() read, keeping the node that holds it.
    void setValue(const QString &value);

private:
    friend class Document;
    _xmlNode *node_;
};

}
