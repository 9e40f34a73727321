/*
 * Loads, builds, rearranges and saves libxml2 trees behind an owning handle. Both load functions
 * end in loadFromDevice(), which keeps the tree and a flag telling whether it holds an entity
 * reference; takeDocumentElement() needs that flag to decide if the declarations go along.
 * withRootLike() and appendElementLike() test the pointers libxml2 returns and also ask an
 * AllocationWatch about failures it passed over. Saving to a file, to standard output or to bytes
 * goes through writeTo().
 */
#include "xml/XmlDocument.h"

#include "xml/FileSave.h"
#include "xml/XmlErrors.h"
#include "xml/XmlMemory.h"
#include "xml/XmlIo.h"
#include "xml/XmlTreeBuilder.h"

#include <QBuffer>

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <new>

namespace xml {

namespace {

// Covers only an early exit: writeTo() closes the context itself, because a deleter cannot hand
// back the result of the last flush.
struct SaveContextClose {
    void operator()(xmlSaveCtxt *context) const { xmlSaveClose(context); }
};
using SaveContext = std::unique_ptr<xmlSaveCtxt, SaveContextClose>;

} // namespace

void Document::Free::operator()(_xmlDoc *doc) const { xmlFreeDoc(doc); }

Document::Document()
{
    // Must precede xmlNewDoc(), whose allocations would otherwise bypass the watched allocator.
    initializeLibxml2();
    doc_.reset(xmlNewDoc(BAD_CAST "1.0"));
    if (!doc_)
        throw std::bad_alloc();
}

Document Document::loadFromFile(const QString &fileName)
{
    const std::unique_ptr<QIODevice> file = openForReading(fileName);
    return loadFromDevice(*file, fileName);
}

Document Document::loadFromBytes(const QByteArray &bytes, const QString &name)
{
    initializeLibxml2();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return loadFromDevice(buffer, name);
}

Document Document::loadFromDevice(QIODevice &device, const QString &name)
{
    TreeBuilderState tree;
    // Ownership passes from one deleter type to another, hence release(). The state in tree ends
    // with this call, so its flag is copied into the document.
    Document document(parseDevice(device, name, tree).release());
    document.holdsEntityReference_ = tree.holdsEntityReference;
    return document;
}

Node Document::documentElement() const { return Node(xmlDocGetRootElement(doc_.get())); }

void Document::takeDocumentElement(Document &source)
{
    // Exchanging the trees moves the root without visiting any of its nodes.
    std::swap(doc_, source.doc_);
    // The flag describes the tree, so it has to change hands with it; the loop below reads it.
    std::swap(holdsEntityReference_, source.holdsEntityReference_);
    xmlDoc *doc = doc_.get();
    xmlDtd *const declarations = doc->intSubset;
    const xmlNode *const root = xmlDocGetRootElement(doc);
    for (xmlNode *node = doc->children, *next = nullptr; node != nullptr; node = next) {
        // Read before the node is unlinked, which clears its next pointer.
        next = node->next;
        // An entity reference needs its declaration: without it the file
        // would not be XML.
        const bool travels = node == root || (holdsEntityReference_ && node == reinterpret_cast<xmlNode *>(declarations));
        if (travels)
            continue;
        xmlUnlinkNode(node);
        // The document type is unlinked but not freed. Unlinking it clears doc->intSubset, which
        // is set again after the loop so that xmlFreeDoc() still frees it with the document.
        if (node != reinterpret_cast<xmlNode *>(declarations))
            xmlFreeNode(node);
    }
    // Entity references below the root point into the declarations, so the
    // document keeps them, out of its list of nodes and thus out of the file.
    doc->intSubset = declarations;
}

namespace {

template <typename T>
T *allocated(T *result)
{
    if (result == nullptr)
        throw std::bad_alloc();
    return result;
}

// The namespace of href on the root of doc, declared there if it is not yet.
xmlNs *namespaceOnRoot(xmlDoc *doc, const xmlNs *model)
{
    xmlNode *root = xmlDocGetRootElement(doc);
    // The match is by URI, not by prefix: if the root declares urn:x as a and model calls it b,
    // the copy is written with a.
    if (xmlNs *found = xmlSearchNsByHref(doc, root, model->href))
        return found;
    return allocated(xmlNewNs(root, model->href, model->prefix));
}

// Gives element the attributes of model, with entity references replaced by their text.
void copyAttributes(const xmlNode *model, xmlNode *element)
{
    for (const xmlAttr *attribute = model->properties; attribute != nullptr; attribute = attribute->next) {
        // An attribute with an empty value gives null here and is copied as "". A failed
        // allocation gives null too, so callers must check their AllocationWatch afterwards.
        const std::unique_ptr<xmlChar, decltype(xmlFree)> value(
            xmlNodeListGetString(model->doc, attribute->children, 1), xmlFree);
        xmlNs *ns = attribute->ns != nullptr ? namespaceOnRoot(element->doc, attribute->ns) : nullptr;
        allocated(xmlSetNsProp(element, ns, attribute->name, value ? value.get() : BAD_CAST ""));
    }
}

} // namespace

Document Document::withRootLike(const Node &model)
{
    Document document;
    const AllocationWatch allocations;
    xmlDoc *doc = document.doc_.get();
    xmlNode *root = allocated(xmlNewDocNode(doc, nullptr, model.node_->name, nullptr));
    // The root has to be in place before namespaceOnRoot() looks for it in the document.
    xmlDocSetRootElement(doc, root);
    // Copied before any namespace is looked up, so that the lookups below find these. The other
    // way round, a prefix could already be taken, and xmlNewNs() returns null for a second
    // declaration of a prefix.
    for (const xmlNs *declaration = model.node_->nsDef; declaration != nullptr; declaration = declaration->next)
        allocated(xmlNewNs(root, declaration->href, declaration->prefix));
    if (model.node_->ns != nullptr)
        xmlSetNs(root, namespaceOnRoot(doc, model.node_->ns));
    copyAttributes(model.node_, root);
    allocations.throwIfAllocationFailed();
    return document;
}

Node Document::appendElementLike(const Node &model, const QString &text)
{
    const AllocationWatch allocations;
    xmlDoc *doc = doc_.get();
    xmlNode *root = xmlDocGetRootElement(doc);
    xmlNode *element = allocated(xmlNewDocNode(doc, nullptr, model.node_->name, nullptr));
    // Attached before it is filled: from here on the document owns the element, and a later
    // exception leaks nothing. If attaching fails, it still belongs to this function.
    if (xmlAddChild(root, element) == nullptr) {
        xmlFreeNode(element);
        throw std::bad_alloc();
    }
    if (model.node_->ns != nullptr)
        xmlSetNs(element, namespaceOnRoot(doc, model.node_->ns));
    copyAttributes(model.node_, element);
    // Even an empty text becomes a node, so setValue() has a child to write to later.
    xmlNode *content = allocated(xmlNewDocText(doc, BAD_CAST text.toUtf8().constData()));
    if (xmlAddChild(element, content) == nullptr) {
        xmlFreeNode(content);
        throw std::bad_alloc();
    }
    allocations.throwIfAllocationFailed();
    return Node(element);
}

Node Document::addCommentAtStart(const QString &text)
{
    xmlNode *comment = xmlNewDocComment(doc_.get(), BAD_CAST text.toUtf8().constData());
    // The document must already have a node, as the comment is placed before the first one.
    if (comment == nullptr || xmlAddPrevSibling(doc_->children, comment) == nullptr) {
        xmlFreeNode(comment);
        throw std::bad_alloc();
    }
    return Node(comment);
}

QByteArray Document::toBytes() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeTo(buffer);
    return buffer.data();
}

void Document::saveToFile(const QString &fileName) const
{
    saveFile(fileName, [this](QIODevice &device) { writeTo(device); });
}

void Document::saveToStandardOutput() const
{
    // Without the qualifier, the name would find this member function instead of the free one.
    xml::saveToStandardOutput([this](QIODevice &device) { writeTo(device); });
}

void Document::writeTo(QIODevice &device) const
{
    const ErrorCapture errors(nullptr);
    const AllocationWatch allocations;
    // Declared before the context, which keeps its address and may write through it until closed.
    Device output{&device, {}, false};
    SaveContext context = [&] {
        const IndentScope indent(saveIndent);
        return SaveContext(xmlSaveToIO(writeDevice, nullptr, &output, "UTF-8", XML_SAVE_FORMAT));
    }();
    if (!context)
        throw std::bad_alloc();
    const bool serialized = xmlSaveDoc(context.get(), doc_.get()) >= 0;
    const bool flushed = xmlSaveClose(context.release()) >= 0;
    // The order matters. When the device throws, writeDevice() returns -1 without setting
    // writeFailed, so the last check alone would turn that exception into std::bad_alloc.
    output.rethrowException();
    allocations.throwIfAllocationFailed();
    // A failed write is the device's to report; without one, libxml2 ran out of memory.
    if (!(serialized && flushed) && !output.writeFailed)
        throw std::bad_alloc();
}

}
