#include "xml/XmlIo.h"

#include "xml/XmlErrors.h"
#include "xml/XmlMemory.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <new>

namespace xml {

namespace {

struct ParserContextFree {
    void operator()(xmlParserCtxt *context) const { xmlFreeParserCtxt(context); }
};
using ParserContext = std::unique_ptr<xmlParserCtxt, ParserContextFree>;

// No network, no DTD loading, no entity substitution: an entity reference
// stays a node. Libxml2 leaves most blank layout text out on its own;
// shapeTreeWhileParsing() takes care of the rest.
constexpr int parseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT | XML_PARSE_BIG_LINES;

} // namespace

int readDevice(void *context, char *buffer, int length) noexcept
{
    auto *io = static_cast<Device *>(context);
    try {
        return static_cast<int>(io->device->read(buffer, length));
    } catch (...) {
        io->exception = std::current_exception();
        return -1;
    }
}

int writeDevice(void *context, const char *buffer, int length) noexcept
{
    auto *io = static_cast<Device *>(context);
    try {
        const auto written = static_cast<int>(io->device->write(buffer, length));
        io->writeFailed = io->writeFailed || written < 0;
        return written;
    } catch (...) {
        io->exception = std::current_exception();
        return -1;
    }
}

IndentScope::IndentScope(const char *indent) : previous_(xmlTreeIndentString) { xmlTreeIndentString = indent; }

IndentScope::~IndentScope() { xmlTreeIndentString = previous_; }

void DocFree::operator()(_xmlDoc *doc) const { xmlFreeDoc(doc); }

std::unique_ptr<QIODevice> openForReading(const QString &fileName)
{
    if (fileName.isEmpty())
        throw Failure(QStringLiteral("FileName cannot be blank"));
    initializeLibxml2();

    if (QFileInfo(fileName).isDir())
        throw layerFailure(QStringLiteral("Cannot open \"%1\": it is a folder").arg(fileName));
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw layerFailure(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file->errorString()));
    return file;
}

OwnedDoc parseDevice(QIODevice &device, const QString &name, TreeBuilderState &tree)
{
    const AllocationWatch allocations;
    const ParserContext parser = [] {
        const ErrorCapture quiet(nullptr);
        return ParserContext(xmlNewParserCtxt());
    }();
    if (!parser)
        throw std::bad_alloc();
    shapeTreeWhileParsing(parser.get(), tree);
    ErrorCapture errors(parser.get());
    Device input{&device, {}, false};
    OwnedDoc document(xmlCtxtReadIO(parser.get(), readDevice, nullptr, &input, name.toUtf8().constData(), nullptr,
                                    parseOptions));
    input.rethrowException();
    allocations.throwIfAllocationFailed();
    if (tree.stopped)
        return document;
    // A failed read is reported as such, not as the parse error it leads to.
    if (const auto *file = qobject_cast<const QFileDevice *>(&device); file != nullptr && file->error() != QFileDevice::NoError)
        throw layerFailure(QStringLiteral("Cannot read \"%1\": %2").arg(name, file->errorString()));
    // libxml2 takes a NUL character after the root element for the end of
    // the file and ignores what follows; a file holding one is not XML.
    const xmlParserInput *rest = parser->input;
    if (!errors.hasError() && rest != nullptr && rest->cur < rest->end)
        errors.addErrorAtParserPosition("Char 0x0 out of allowed range");
    if (errors.hasError())
        throw errors.parseFailure(name);
    if (!document)
        throw std::bad_alloc();
    if (xmlDocGetRootElement(document.get()) == nullptr)
        throw layerFailure(QStringLiteral("Cannot load \"%1\": it holds no XML document").arg(name));
    return document;
}

}
