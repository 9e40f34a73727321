#pragma once

struct _xmlParserCtxt;

namespace xml {

// Makes the parser drop every text node that holds only blanks (space, tab,
// carriage return, line feed), at every depth, and the blanks around the text
// of the other text nodes, as each node is completed. CDATA sections are kept
// as they stand.
void dropBlankTextWhileParsing(_xmlParserCtxt *parser);

}
