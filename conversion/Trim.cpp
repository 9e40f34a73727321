/*
 * Moves two indexes inward over the view and copies only what lies between them, so an all-blank
 * text gives an empty string.
 */
#include "conversion/Trim.h"

namespace {
bool isControlOrSpace(QChar c) { return c.unicode() <= 0x20; }
}

QString trimmedText(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isControlOrSpace(text[begin]))
        ++begin;
    while (end > begin && isControlOrSpace(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}
