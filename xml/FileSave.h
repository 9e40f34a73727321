#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

namespace xml {

// Writes the bytes that write() puts into the device it is given. That device
// checks every write itself: one that fails or is cut short fails the save,
// and nothing is committed after it, so a writer need not check the counts.
// Throws Failure naming the file and the reason when a write, the final flush
// or the sync to disk fails; an exception of write() itself is passed on.
using Writer = std::function<void(QIODevice &)>;

// The one routine through which every file is saved. A regular file (or one
// that does not exist yet) is written to a temporary file beside it, which
// replaces it only once every byte has been flushed and synced: on any
// failure, whatever stood at fileName is left as it was. A symbolic link is
// followed and its target replaced. A FIFO or a device is written directly,
// as cp would, because replacing it would put a regular file in its place.
void saveFile(const QString &fileName, const Writer &write);

// Writes to standard output, checking every write and the final flush.
void saveToStandardOutput(const Writer &write);

}
