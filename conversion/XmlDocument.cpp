#include "XmlDocument.h"

#include "XmlBlankText.h"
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
// stays a node. Libxml2 leaves most blank layout text out on its own;
// dropBlankTextWhileParsing() takes care of the rest.
constexpr int parseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT;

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
    dropBlankTextWhileParsing(parser.get());
    const ErrorCapture errors(parser.get());
    Document document(xmlCtxtReadIO(parser.get(), readFile, nullptr, &file, fileName.toUtf8().constData(),
                                    nullptr, parseOptions));
    if (file.error() != QFileDevice::NoError)
        throw layerFailure(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    if (errors.hasError())
        throw Failure(errors.parseErrorMessage());
    if (!document.doc_ || xmlDocGetRootElement(document.doc_.get()) == nullptr)
        throw layerFailure(QStringLiteral("Cannot load \"%1\": it holds no XML document").arg(fileName));
    return document;
}

Node Document::documentElement() const { return Node(xmlDocGetRootElement(doc_.get())); }

void Document::takeDocumentElement(Document &source)
{
    // Exchanging the trees moves the root without visiting any of its nodes.
    std::swap(doc_, source.doc_);
    xmlDoc *doc = doc_.get();
    xmlDtd *const declarations = doc->intSubset;
    const xmlNode *const root = xmlDocGetRootElement(doc);
    for (xmlNode *node = doc->children, *next = nullptr; node != nullptr; node = next) {
        next = node->next;
        if (node == root)
            continue;
        xmlUnlinkNode(node);
        if (node != reinterpret_cast<xmlNode *>(declarations))
            xmlFreeNode(node);
    }
    // Entity references below the root point into the declarations, so the
    // document keeps them, out of its list of nodes and thus out of the file.
    doc->intSubset = declarations;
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
