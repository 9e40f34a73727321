#include "XmlDocument.h"

#include "XmlErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <new>

namespace xml {

namespace {

struct ParserContextFree {
    void operator()(xmlParserCtxt *context) const { xmlFreeParserCtxt(context); }
};
using ParserContext = std::unique_ptr<xmlParserCtxt, ParserContextFree>;

struct SaveContextClose {
    void operator()(xmlSaveCtxt *context) const { xmlSaveClose(context); }
};
using SaveContext = std::unique_ptr<xmlSaveCtxt, SaveContextClose>;

// Android Studio indents resource files by four spaces.
constexpr const char *saveIndent = "    ";

// No network, no DTD loading, no entity substitution: an entity reference
// stays a node. Libxml2 drops most blank layout text already while parsing;
// dropBlankText() removes the rest.
constexpr int parseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT;

bool isBlank(xmlChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Removes text nodes of blanks only and the blanks around the text of the
// other text nodes, at every depth below element.
void dropBlankText(xmlNode *element)
{
    xmlNode *child = element->children;
    while (child != nullptr) {
        xmlNode *next = child->next;
        if (child->type == XML_ELEMENT_NODE) {
            dropBlankText(child);
        } else if (child->type == XML_TEXT_NODE) {
            const xmlChar *text = child->content;
            const xmlChar *begin = text;
            while (*begin != 0 && isBlank(*begin))
                ++begin;
            const xmlChar *end = begin + xmlStrlen(begin);
            while (end > begin && isBlank(end[-1]))
                --end;
            if (begin == end) {
                xmlUnlinkNode(child);
                xmlFreeNode(child);
            } else if (begin != text || *end != 0) {
                const QByteArray kept(reinterpret_cast<const char *>(begin), end - begin);
                xmlNodeSetContent(child, BAD_CAST kept.constData());
            }
        }
        child = next;
    }
}

int readFile(void *file, char *buffer, int length)
{
    return static_cast<int>(static_cast<QFile *>(file)->read(buffer, length));
}

int writeFile(void *file, const char *buffer, int length)
{
    return static_cast<int>(static_cast<QSaveFile *>(file)->write(buffer, length));
}

void initializeLibxml2()
{
    static const bool initialized = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialized;
}

// Sets the indentation that a save context takes when it is created.
class IndentScope {
public:
    explicit IndentScope(const char *indent) : previous_(xmlTreeIndentString) { xmlTreeIndentString = indent; }
    ~IndentScope() { xmlTreeIndentString = previous_; }
    IndentScope(const IndentScope &) = delete;
    IndentScope &operator=(const IndentScope &) = delete;

private:
    const char *previous_;
};

} // namespace

void Document::Free::operator()(_xmlDoc *doc) const { xmlFreeDoc(doc); }

Document::Document()
{
    initializeLibxml2();
    doc_.reset(xmlNewDoc(BAD_CAST "1.0"));
    if (!doc_)
        throw std::bad_alloc();
}

Document Document::loadFromFile(const QString &fileName)
{
    if (fileName.isEmpty())
        throw Failure(QStringLiteral("FileName cannot be blank"));
    initializeLibxml2();

    if (QFileInfo(fileName).isDir())
        throw layerFailure(QStringLiteral("Cannot open \"%1\": it is a folder").arg(fileName));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw layerFailure(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file.errorString()));

    const ParserContext parser(xmlNewParserCtxt());
    if (!parser)
        throw std::bad_alloc();
    const ErrorCapture errors(parser.get());
    Document document(xmlCtxtReadIO(parser.get(), readFile, nullptr, &file, fileName.toUtf8().constData(),
                                    nullptr, parseOptions));
    if (file.error() != QFileDevice::NoError)
        throw layerFailure(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    if (errors.hasError())
        throw Failure(errors.parseErrorMessage());
    if (!document.doc_ || xmlDocGetRootElement(document.doc_.get()) == nullptr)
        throw layerFailure(QStringLiteral("Cannot load \"%1\": it holds no XML document").arg(fileName));

    dropBlankText(xmlDocGetRootElement(document.doc_.get()));
    return document;
}

Node Document::documentElement() const { return Node(xmlDocGetRootElement(doc_.get())); }

void Document::setDocumentElement(Node element)
{
    xmlNode *root = element.handle();
    // The names in the moved nodes belong to the dictionary of the document
    // they were parsed into; sharing it keeps them valid here, and freeing
    // this document releases them correctly.
    if (doc_->dict == nullptr && root->doc->dict != nullptr) {
        doc_->dict = root->doc->dict;
        xmlDictReference(doc_->dict);
    }
    xmlUnlinkNode(root);
    xmlDocSetRootElement(doc_.get(), root);
}

void Document::saveToFile(const QString &fileName) const
{
    if (fileName.isEmpty())
        throw layerFailure(QStringLiteral("Cannot save to \"\": no file name was given"));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw layerFailure(QStringLiteral("Cannot save to \"%1\": %2").arg(fileName, file.errorString()));

    const ErrorCapture errors(nullptr);
    SaveContext context = [&] {
        const IndentScope indent(saveIndent);
        return SaveContext(xmlSaveToIO(writeFile, nullptr, &file, "UTF-8", XML_SAVE_FORMAT));
    }();
    if (!context)
        throw std::bad_alloc();
    const bool serialized = xmlSaveDoc(context.get(), doc_.get()) >= 0;
    const bool flushed = xmlSaveClose(context.release()) >= 0;
    if (!(serialized && flushed) && file.error() == QFileDevice::NoError)
        file.cancelWriting();
    // commit() replaces the target only if every write succeeded; otherwise it
    // removes the temporary file and gives the reason of the first failed write.
    if (!file.commit())
        throw layerFailure(QStringLiteral("Cannot save to \"%1\": %2").arg(fileName, file.errorString()));
}

}
