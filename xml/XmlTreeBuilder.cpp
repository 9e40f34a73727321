#include "xml/XmlTreeBuilder.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace xml {

namespace {

TreeBuilderState &stateOf(void *parser) { return *static_cast<TreeBuilderState *>(static_cast<xmlParserCtxt *>(parser)->_private); }

// An allocation failed: the parse is over (the allocation watch of the load
// reports it).
void stopParser(void *parser) noexcept { xmlStopParser(static_cast<xmlParserCtxt *>(parser)); }

void stopByWatcher(void *parser) noexcept
{
    stateOf(parser).stopped = true;
    xmlStopParser(static_cast<xmlParserCtxt *>(parser));
}

bool isBlank(xmlChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Removes a text node of blanks only, and the blanks around the text of any
// other text node.
void dropBlanks(void *parser, xmlNode *text) noexcept
{
    const xmlChar *content = text->content;
    if (content == nullptr)
        return;
    const xmlChar *begin = content;
    while (*begin != 0 && isBlank(*begin))
        ++begin;
    const xmlChar *end = begin + xmlStrlen(begin);
    while (end > begin && isBlank(end[-1]))
        --end;
    if (begin == end) {
        xmlUnlinkNode(text);
        xmlFreeNode(text);
    } else if (begin != content || *end != 0) {
        // Copied first: setting the content frees the old one.
        xmlChar *kept = xmlStrndup(begin, static_cast<int>(end - begin));
        if (kept != nullptr)
            xmlNodeSetContent(text, kept);
        if (kept == nullptr || text->content == nullptr)
            stopParser(parser);
        xmlFree(kept);
    }
}

// A text node is complete once the parser reports the next node or the end of
// the element: the handlers below finish it then, while it is fresh in the
// cache, so the layout between elements never reaches the tree. No more text
// is added to a finished node, because each of these events adds a node after
// it or closes its element.
void finishOpenText(void *parser) noexcept
{
    const xmlNode *element = static_cast<xmlParserCtxt *>(parser)->node;
    if (element != nullptr && element->last != nullptr && element->last->type == XML_TEXT_NODE)
        dropBlanks(parser, element->last);
}

bool isRoot(const xmlNode *node) { return node != nullptr && node->parent != nullptr && node->parent->type == XML_DOCUMENT_NODE; }

const xmlNode *lastChildOfOpenElement(void *parser)
{
    const xmlNode *element = static_cast<xmlParserCtxt *>(parser)->node;
    return element != nullptr ? element->last : nullptr;
}

// Everything the root holds is complete once a child of it ends.
void tellWatcher(void *parser, const xmlNode *completed) noexcept
{
    RootWatcher *watcher = stateOf(parser).watcher;
    if (watcher == nullptr || completed == nullptr)
        return;
    bool goOn = true;
    if (isRoot(completed))
        goOn = watcher->childrenComplete(const_cast<xmlNode *>(completed), true);
    else if (isRoot(completed->parent))
        goOn = watcher->childrenComplete(completed->parent, false);
    if (!goOn)
        stopByWatcher(parser);
}

bool holdsEntityReference(const xmlNode *element)
{
    for (const xmlAttr *attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        for (const xmlNode *part = attribute->children; part != nullptr; part = part->next) {
            if (part->type == XML_ENTITY_REF_NODE)
                return true;
        }
    }
    return false;
}

void startElement(void *parser, const xmlChar *localName, const xmlChar *prefix, const xmlChar *uri,
                  int namespaceCount, const xmlChar **namespaces, int attributeCount, int defaultedCount,
                  const xmlChar **attributes) noexcept
{
    finishOpenText(parser);
    xmlSAX2StartElementNs(parser, localName, prefix, uri, namespaceCount, namespaces, attributeCount,
                          defaultedCount, attributes);
    xmlNode *element = static_cast<xmlParserCtxt *>(parser)->node;
    if (attributeCount > 0 && element != nullptr && holdsEntityReference(element))
        stateOf(parser).holdsEntityReference = true;
    if (RootWatcher *watcher = stateOf(parser).watcher; watcher != nullptr && isRoot(element) && !watcher->rootStarted(element))
        stopByWatcher(parser);
}

void endElement(void *parser, const xmlChar *localName, const xmlChar *prefix, const xmlChar *uri) noexcept
{
    finishOpenText(parser);
    const xmlNode *ending = static_cast<xmlParserCtxt *>(parser)->node;
    xmlSAX2EndElementNs(parser, localName, prefix, uri);
    tellWatcher(parser, ending);
}

void comment(void *parser, const xmlChar *text) noexcept
{
    finishOpenText(parser);
    xmlSAX2Comment(parser, text);
    tellWatcher(parser, lastChildOfOpenElement(parser));
}

void processingInstruction(void *parser, const xmlChar *target, const xmlChar *data) noexcept
{
    finishOpenText(parser);
    xmlSAX2ProcessingInstruction(parser, target, data);
    tellWatcher(parser, lastChildOfOpenElement(parser));
}

// libxml2 would append a CDATA section to a CDATA node just before it, which
// would make two children of the file one.
void cdataBlock(void *parser, const xmlChar *text, int length) noexcept
{
    finishOpenText(parser);
    auto *context = static_cast<xmlParserCtxt *>(parser);
    xmlNode *element = context->node;
    if (element == nullptr || element->last == nullptr || element->last->type != XML_CDATA_SECTION_NODE) {
        xmlSAX2CDataBlock(parser, text, length);
        return;
    }
    xmlNode *section = xmlNewCDataBlock(context->myDoc, text, length);
    if (section == nullptr || xmlAddChild(element, section) == nullptr) {
        xmlFreeNode(section);
        stopParser(parser);
    }
}

void reference(void *parser, const xmlChar *name) noexcept
{
    finishOpenText(parser);
    stateOf(parser).holdsEntityReference = true;
    xmlSAX2Reference(parser, name);
}

} // namespace

void shapeTreeWhileParsing(xmlParserCtxt *parser, TreeBuilderState &state)
{
    parser->_private = &state;
    xmlSAXHandler *handler = parser->sax;
    handler->startElementNs = startElement;
    handler->endElementNs = endElement;
    handler->comment = comment;
    handler->processingInstruction = processingInstruction;
    handler->cdataBlock = cdataBlock;
    handler->reference = reference;
}

}
