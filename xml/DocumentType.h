#pragma once

#include <QByteArray>

namespace xml {

// Where the document type declaration that starts at `at` ("<!DOCTYPE")
// ends: the offset after its '>', or -1 where it does not end. Quoted texts
// (an entity's value, a system identifier), comments and processing
// instructions of its internal subset are passed over whole, so a ']' or a
// '>' in them ends nothing.
qsizetype endOfDocumentType(const QByteArray &bytes, qsizetype at);

}
