#include "xml/XmlStream.h"

#include "xml/XmlIo.h"
#include "xml/XmlMemory.h"
#include "xml/XmlTreeBuilder.h"

#include <QFileInfo>

#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>

#include <exception>
#include <new>

namespace xml {

namespace {

struct OutputBufferClose {
    void operator()(xmlOutputBuffer *buffer) const { xmlOutputBufferClose(buffer); }
};
using OutputBuffer = std::unique_ptr<xmlOutputBuffer, OutputBufferClose>;

// A whole save sets the document's encoding to the one it writes for as long
// as it runs; attributes keep their characters beyond ASCII only then.
class EncodingScope {
public:
    // const in libxml2 2.9, not in later versions; never freed while it is set.
    using Encoding = decltype(xmlDoc::encoding);

    explicit EncodingScope(xmlDoc *doc) : doc_(doc), previous_(doc->encoding)
    {
        doc_->encoding = reinterpret_cast<Encoding>(const_cast<char *>("UTF-8"));
    }
    ~EncodingScope() { doc_->encoding = previous_; }
    EncodingScope(const EncodingScope &) = delete;
    EncodingScope &operator=(const EncodingScope &) = delete;

private:
    xmlDoc *doc_;
    Encoding previous_;
};

void write(xmlOutputBuffer *out, const char *text) { xmlOutputBufferWriteString(out, text); }

// Writes what Document::writeTo() writes for the root's document, piece by
// piece: the declaration and the start tag as the root starts, each child
// as it is complete, the end tag as the root ends. The children are written
// by libxml2's own serializer, one level down, as it writes them in a whole
// document.
class ChildWriter final : public RootWatcher {
public:
    ChildWriter(xmlOutputBuffer *out, const std::function<void(Node)> &visit, const TreeBuilderState &tree)
        : out_(out), visit_(visit), tree_(tree)
    {
    }

    bool wholeDocumentNeeded() const { return wholeDocumentNeeded_; }

    void rethrowVisitFailure() const
    {
        if (visitFailure_)
            std::rethrow_exception(visitFailure_);
    }

    bool rootStarted(xmlNode *root) noexcept override
    {
        xmlDoc *doc = root->doc;
        const xmlDtd *declarations = xmlGetIntSubset(doc);
        if (tree_.holdsEntityReference || (declarations != nullptr && xmlIsXHTML(declarations->SystemID, declarations->ExternalID) > 0))
            return stopForWholeDocument();
        write(out_, "<?xml version=\"");
        write(out_, doc->version != nullptr ? reinterpret_cast<const char *>(doc->version) : "1.0");
        write(out_, "\" encoding=\"UTF-8\"");
        if (doc->standalone == 0)
            write(out_, " standalone=\"no\"");
        else if (doc->standalone == 1)
            write(out_, " standalone=\"yes\"");
        write(out_, "?>\n");
        // The root, still empty, is written as an empty element: its start
        // tag is that without the closing "/>".
        const OutputBuffer tag(xmlAllocOutputBuffer(nullptr));
        // Of no document: it is freed after the document.
        fragment_.reset(xmlNewDocFragment(nullptr));
        if (!tag || !fragment_)
            return stopForWholeDocument(); // whose load fails for memory
        dump(tag.get(), doc, root, 0);
        xmlOutputBufferFlush(tag.get());
        const size_t size = xmlOutputBufferGetSize(tag.get());
        if (size < 2)
            return stopForWholeDocument();
        xmlOutputBufferWrite(out_, static_cast<int>(size - 2), reinterpret_cast<const char *>(xmlOutputBufferGetContent(tag.get())));
        return true;
    }

    bool childrenComplete(xmlNode *root, bool ended) noexcept override
    {
        // The children are taken in batches: one call of the serializer
        // writes a batch, and memory still holds only a few hundred children.
        if (!ended && ++completed_ < batchSize)
            return true;
        completed_ = 0;
        if (!visitFailure_) {
            // A whole save writes the root without indentation when it holds
            // text, and declarations with it when an entity is referred to.
            for (const xmlNode *child = root->children; child != nullptr; child = child->next) {
                if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE || child->type == XML_ENTITY_REF_NODE)
                    return stopForWholeDocument();
            }
            if (tree_.holdsEntityReference)
                return stopForWholeDocument();
        }
        for (xmlNode *child = root->children; child != nullptr && !visitFailure_; child = child->next)
            visit(child);
        if (!visitFailure_ && root->children != nullptr)
            writeChildren(root);
        xmlFreeNodeList(root->children);
        root->children = root->last = nullptr;
        if (ended && !visitFailure_)
            writeEndTag(root);
        return true;
    }

private:
    static constexpr int batchSize = 256;

    bool stopForWholeDocument()
    {
        wholeDocumentNeeded_ = true;
        return false;
    }

    static void dump(xmlOutputBuffer *to, xmlDoc *doc, xmlNode *node, int level)
    {
        const EncodingScope encoding(doc);
        xmlNodeDumpOutput(to, doc, node, level, 1, "UTF-8");
    }

    void visit(xmlNode *child) noexcept
    {
        try {
            visit_(Node(child));
        } catch (...) {
            visitFailure_ = std::current_exception();
        }
    }

    // Writes the children of the root, one level down: the serializer
    // writes the children of a fragment as a parent's, each indented on a
    // line of its own.
    void writeChildren(xmlNode *root)
    {
        if (!startTagClosed_) {
            write(out_, ">\n");
            startTagClosed_ = true;
        }
        fragment_->children = root->children;
        fragment_->last = root->last;
        for (xmlNode *child = root->children; child != nullptr; child = child->next)
            child->parent = fragment_.get();
        dump(out_, root->doc, fragment_.get(), 1);
        for (xmlNode *child = root->children; child != nullptr; child = child->next)
            child->parent = root;
        fragment_->children = fragment_->last = nullptr;
    }

    void writeEndTag(const xmlNode *root)
    {
        if (!startTagClosed_) {
            write(out_, "/>\n");
            return;
        }
        write(out_, "</");
        if (root->ns != nullptr && root->ns->prefix != nullptr) {
            write(out_, reinterpret_cast<const char *>(root->ns->prefix));
            write(out_, ":");
        }
        write(out_, reinterpret_cast<const char *>(root->name));
        write(out_, ">\n");
    }

    xmlOutputBuffer *out_;
    const std::function<void(Node)> &visit_;
    const TreeBuilderState &tree_;
    struct NodeFree {
        void operator()(xmlNode *node) const { xmlFreeNode(node); }
    };
    std::unique_ptr<xmlNode, NodeFree> fragment_;
    int completed_ = 0;
    bool wholeDocumentNeeded_ = false;
    bool startTagClosed_ = false;
    std::exception_ptr visitFailure_;
};

} // namespace

void rewriteChildren(const QString &fileName, QIODevice &output, const std::function<void(Node)> &visit)
{
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile() && !info.isDir())
        throw WholeDocumentNeeded{};
    const std::unique_ptr<QIODevice> input = openForReading(fileName);

    const AllocationWatch allocations;
    Device device{&output, {}, false};
    OutputBuffer out(xmlOutputBufferCreateIO(writeDevice, nullptr, &device, nullptr));
    if (!out)
        throw std::bad_alloc();
    const IndentScope indent(saveIndent);
    TreeBuilderState tree;
    ChildWriter writer(out.get(), visit, tree);
    tree.watcher = &writer;
    const OwnedDoc rest = parseDevice(*input, fileName, tree);
    if (writer.wholeDocumentNeeded())
        throw WholeDocumentNeeded{};
    writer.rethrowVisitFailure();
    const bool flushed = xmlOutputBufferClose(out.release()) >= 0;
    device.rethrowException();
    allocations.throwIfAllocationFailed();
    // A failed write is the device's to report; without one, libxml2 ran out of memory.
    if (!flushed && !device.writeFailed)
        throw std::bad_alloc();
}

}
