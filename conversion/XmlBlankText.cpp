#include "XmlBlankText.h"

#include <QByteArray>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace xml {

namespace {

bool isBlank(xmlChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Removes a text node of blanks only, and the blanks around the text of any
// other text node.
void dropBlanks(xmlNode *text)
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
        const QByteArray kept(reinterpret_cast<const char *>(begin), end - begin);
        xmlNodeSetContent(text, BAD_CAST kept.constData());
    }
}

// A text node is complete once the parser reports the next node or the end of
// the element: the handlers below finish it then, while it is fresh in the
// cache, so the layout between elements never reaches the tree. No more text
// is added to a finished node, because each of these events adds a node after
// it or closes its element.
void finishOpenText(void *parser)
{
    const xmlNode *element = static_cast<xmlParserCtxt *>(parser)->node;
    if (element != nullptr && element->last != nullptr && element->last->type == XML_TEXT_NODE)
        dropBlanks(element->last);
}

void startElement(void *parser, const xmlChar *localName, const xmlChar *prefix, const xmlChar *uri,
                  int namespaceCount, const xmlChar **namespaces, int attributeCount, int defaultedCount,
                  const xmlChar **attributes)
{
    finishOpenText(parser);
    xmlSAX2StartElementNs(parser, localName, prefix, uri, namespaceCount, namespaces, attributeCount,
                          defaultedCount, attributes);
}

void endElement(void *parser, const xmlChar *localName, const xmlChar *prefix, const xmlChar *uri)
{
    finishOpenText(parser);
    xmlSAX2EndElementNs(parser, localName, prefix, uri);
}

void comment(void *parser, const xmlChar *text)
{
    finishOpenText(parser);
    xmlSAX2Comment(parser, text);
}

void processingInstruction(void *parser, const xmlChar *target, const xmlChar *data)
{
    finishOpenText(parser);
    xmlSAX2ProcessingInstruction(parser, target, data);
}

void cdataBlock(void *parser, const xmlChar *text, int length)
{
    finishOpenText(parser);
    xmlSAX2CDataBlock(parser, text, length);
}

void reference(void *parser, const xmlChar *name)
{
    finishOpenText(parser);
    xmlSAX2Reference(parser, name);
}

} // namespace

void dropBlankTextWhileParsing(xmlParserCtxt *parser)
{
    xmlSAXHandler *handler = parser->sax;
    handler->startElementNs = startElement;
    handler->endElementNs = endElement;
    handler->comment = comment;
    handler->processingInstruction = processingInstruction;
    handler->cdataBlock = cdataBlock;
    handler->reference = reference;
}

}
