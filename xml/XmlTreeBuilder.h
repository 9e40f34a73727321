#pragma once

struct _xmlParserCtxt;

namespace xml {

// What the tree builder found out while it ran.
struct TreeBuilderState {
    // An entity reference stays a node of the tree (content) or of an
    // attribute value; it needs the document type that declares it.
    bool holdsEntityReference = false;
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
