/*
 * Scans forward once, with a flag for the internal subset, where a '>' closes only an inner
 * declaration.
 */
#include "xml/DocumentType.h"

namespace xml {

qsizetype endOfDocumentType(const QByteArray &bytes, qsizetype at)
{
    bool inSubset = false;
    for (at += 2; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c == '"' || c == '\'') {
            at = bytes.indexOf(c, at + 1);
        } else if (inSubset && QByteArrayView(bytes).sliced(at).startsWith("<!--")) {
            at = bytes.indexOf("-->", at + 4);
            // Stops on the '>' of "-->", which ++at then passes: found at 10, the scan resumes at
            // 13.
            at = at < 0 ? -1 : at + 2;
        } else if (inSubset && QByteArrayView(bytes).sliced(at).startsWith("<?")) {
            at = bytes.indexOf("?>", at + 2);
            at = at < 0 ? -1 : at + 1;
        } else if (c == '[') {
            inSubset = true;
        } else if (c == ']') {
            inSubset = false;
        } else if (c == '>' && !inSubset) {
            return at + 1;
        }
        // Checked before ++at, which would turn -1 into 0 and scan again from the start.
        if (at < 0)
            return -1;
    }
    return -1;
}

}
