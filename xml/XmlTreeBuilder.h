#pragma once

struct _xmlParserCtxt;
struct _xmlNode;

namespace xml {

// Follows the root element as the parse builds it, for a reader that takes
// the children of the root one at a time. Its calls run inside libxml2's C
// frames, so they never throw.
class RootWatcher {
public:
    // The start tag of the root is read: it has its attributes and
    // namespaces, and no children yet. Either call returns false to stop the
    // parse.
    virtual bool rootStarted(_xmlNode *root) noexcept = 0;
    // Every child that the root holds now is complete; ended: the root is too.
    virtual bool childrenComplete(_xmlNode *root, bool ended) noexcept = 0;

protected:
    ~RootWatcher() = default;
};

// What the tree builder found out while it ran.
struct TreeBuilderState {
    // An entity reference stays a node of the tree (content) or of an
    // attribute value; it needs the document type that declares it.
    bool holdsEntityReference = false;
    // Told of the root and its children as they are complete, if set.
    RootWatcher *watcher = nullptr;
    // The watcher stopped the parse.
    bool stopped = false;
};

// Makes the parser build the tree this layer works on, noting what it finds
// in state, which must outlive the parse:
// - every text node that holds only blanks (space, tab, carriage return, line
//   feed) is dropped, at every depth, and so are the blanks around the text
//   of the other text nodes, as each node is completed; CDATA sections are
//   kept as they stand;
// - adjacent CDATA sections stay separate nodes, as they stand in the file.
// The handlers run inside libxml2's C frames, so they never throw.
void shapeTreeWhileParsing(_xmlParserCtxt *parser, TreeBuilderState &state);

}
