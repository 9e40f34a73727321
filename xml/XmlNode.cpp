/*
 * Reads and changes single libxml2 nodes in place, handing text out as QString copies. value() and
 * setValue() treat an element's value as the content of its one text or CDATA child. An element
 * without children has no value, and needs addEmptyText() before setValue() can give it one.
 */
#include "xml/XmlNode.h"

#include "base/Failure.h"
#include "xml/XmlMemory.h"

#include <QStringEncoder>
#include <QVarLengthArray>

#include <libxml/tree.h>

#include <memory>
#include <new>

namespace xml {

namespace {

bool isTextOrCData(const xmlNode *node)
{
    return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

// Empty content counts as no value, the same as absent content.
std::optional<QString> textOf(const xmlNode *node)
{
    if (node->content == nullptr || node->content[0] == 0)
        return std::nullopt;
    return QString::fromUtf8(reinterpret_cast<const char *>(node->content));
}

} // namespace

bool Node::isElement() const { return node_->type == XML_ELEMENT_NODE; }

std::optional<QString> Node::attribute(const char *name) const
{
    // Without the watch, a copy that failed would read as a missing attribute.
    const AllocationWatch allocations;
    const std::unique_ptr<xmlChar, decltype(xmlFree)> value(xmlGetNoNsProp(node_, BAD_CAST name), xmlFree);
    allocations.throwIfAllocationFailed();
    if (!value)
        return std::nullopt;
    // An attribute that is present but empty gives an empty string, unlike value(), where empty
    // text gives nullopt.
    return QString::fromUtf8(reinterpret_cast<const char *>(value.get()));
}

std::optional<QString> Node::attribute(const char *name, const char *namespaceUri) const
{
    const AllocationWatch allocations;
    // Matches the namespace by its URI, whatever prefix the file uses.
    const std::unique_ptr<xmlChar, decltype(xmlFree)> value(xmlGetNsProp(node_, BAD_CAST name, BAD_CAST namespaceUri), xmlFree);
    allocations.throwIfAllocationFailed();
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(reinterpret_cast<const char *>(value.get()));
}

long Node::line() const { return xmlGetLineNo(node_); }

bool Node::isCommentOrProcessingInstruction() const
{
    return node_->type == XML_COMMENT_NODE || node_->type == XML_PI_NODE;
}

QString Node::name() const
{
    const QString localName = QString::fromUtf8(reinterpret_cast<const char *>(node_->name));
    if (node_->ns == nullptr || node_->ns->prefix == nullptr)
        return localName;
    return QString::fromUtf8(reinterpret_cast<const char *>(node_->ns->prefix)) + u':' + localName;
}

// The list is a snapshot, so siblings may be added or unlinked while a caller walks it; a node
// freed meanwhile leaves its entry dangling.
std::vector<Node> Node::childNodes() const
{
    std::vector<Node> children;
    for (xmlNode *child = node_->children; child != nullptr; child = child->next)
        children.emplace_back(child);
    return children;
}

bool Node::isEmptyElement() const { return node_->type == XML_ELEMENT_NODE && node_->children == nullptr; }

// The added child makes isEmptyElement() false, and the element is saved with a start and an end
// tag instead of as one empty tag.
void Node::addEmptyText()
{
    xmlNode *empty = xmlNewDocText(node_->doc, BAD_CAST "");
    if (empty == nullptr || xmlAddChild(node_, empty) == nullptr) {
        xmlFreeNode(empty);
        throw std::bad_alloc();
    }
}

std::optional<QString> Node::value() const
{
    switch (node_->type) {
    case XML_ELEMENT_NODE: {
        xmlNode *child = node_->children;
        if (child == nullptr)
            return std::nullopt;
        // Content such as x<b/> has two children and throws, as does a lone child element or
        // entity reference.
        if (child->next == nullptr && isTextOrCData(child))
            return textOf(child);
        throw Failure(QStringLiteral("Element \"%1\" does not contain a single text node").arg(name()));
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return textOf(node_);
    default:
        return std::nullopt;
    }
}

void Node::setValue(const QString &value)
{
    // Writing to the child matters: given an element, xmlNodeSetContentLen() would parse the
    // string for entity references, while a text node takes the & of "a & b" as it is.
    xmlNode *holder = node_->type == XML_ELEMENT_NODE ? node_->children : node_;
    // Encoded on the stack: this runs once for every value of a file.
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    // requiredSpace() is an upper bound, so the length passed on is measured from end. Above 64
    // bytes the array moves to the heap.
    QVarLengthArray<char, 64> utf8(toUtf8.requiredSpace(value.size()));
    const char *const end = toUtf8.appendToBuffer(utf8.data(), value);
    xmlNodeSetContentLen(holder, reinterpret_cast<const xmlChar *>(utf8.constData()), static_cast<int>(end - utf8.constData()));
    if (holder->content == nullptr)
        throw std::bad_alloc();
}

}
