#pragma once

#include "xml/XmlNode.h"

#include <QIODevice>
#include <QString>

#include <functional>

namespace xml {

// Thrown by rewriteChildren() for a file that it cannot take one child of the
// root at a time: loading it as a whole Document does the work then.
struct WholeDocumentNeeded {};

// Reads fileName as Document::loadFromFile() does and writes to output the
// bytes that a document holding only its root element writes (see
// Document::takeDocumentElement() and writeTo()), one child of the root at a
// time, so that memory does not grow with the file: each child is handed to
// visit, which may change it, then written and freed. Once visit throws,
// nothing more is visited or written, but the rest of the file is still read:
// a file that is not XML fails as such, as when it is loaded whole; otherwise
// the exception of visit is passed on.
// Throws WholeDocumentNeeded, perhaps after writing a part of the output, for
// what only the whole document saves alike: a text, CDATA section or entity
// reference right in the root, an entity reference anywhere (its declaration
// travels with the root), an XHTML document type, or a file that is not a
// regular one (it cannot be read a second time).
void rewriteChildren(const QString &fileName, QIODevice &output, const std::function<void(Node)> &visit);

}
