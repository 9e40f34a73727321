#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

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
// failure, whatever stood at fileName is left as it was. A file marked
// read-only is refused before anything is written. A symbolic link is
// followed and its target replaced. A FIFO or a device is written directly,
// as cp would, because replacing it would put a regular file in its place.
// A temporary file that a kill leaves behind is named so that Android's
// compilers pass over it (.NAME.<8 hex digits>.dimenscale.tmp), and the next
// save of its target removes it.
void saveFile(const QString &fileName, const Writer &write);

// Whether saveFile() writes fileName in place (a FIFO, a device), where a
// reader sees each byte as it is written.
bool isWrittenInPlace(const QString &fileName);

struct FileToSave {
    QString fileName;
    Writer write;
};

// Saves files as saveFile() saves each, with their writes and syncs ahead of
// every replacement, however many there are: each file is written and synced
// beside its target (the file system syncs them in one go on Linux, not one
// after the other) before the first takes its target's place, in the order
// given, so a failure while writing leaves every target as it was, and a
// read-only target stops the save before anything is written. replaced(i)
// is called as files[i] has replaced its target; after a failure, the
// caller knows from it which ones did, and no temporary file is left.
void saveFiles(const std::vector<FileToSave> &files, const std::function<void(size_t)> &replaced);

// The failure of a save of several files after some of them replaced their
// targets (shown as given in replaced): the reason, and which files are
// already new, each whole, or that none is.
QString partialSaveMessage(const QString &reason, const QStringList &replaced);

// Writes to standard output, checking every write and the final flush.
void saveToStandardOutput(const Writer &write);

}
