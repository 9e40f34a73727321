#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// Far above any real resource file (the largest in the Android sources has
// under 100 kB), and low enough that a hostile tree cannot exhaust memory.
constexpr qint64 largestResourceFile = 64 * 1024 * 1024;

// absolutePath with every symbolic link resolved, in the part of it that
// exists; the rest is appended as it stands.
QString realPathOf(const QString &absolutePath);

// realPathOf() for the many files of a few folders: of each file and folder
// only whether it is a link itself is asked, once per folder.
class RealPaths {
public:
    QString of(const QString &absolutePath);

private:
    QHash<QString, QString> folders_;
};

// The content of the regular file at path; nothing when nothing stands
// there. Anything else (a folder, a FIFO, a device, a link that leads
// nowhere, a file too large or unreadable) throws Failure: taking it for
// missing would write over it unseen.
std::optional<QByteArray> existingContent(const QString &path, const QString &shown);

// Whether the bytes may be read as ASCII: UTF-8 and the 8-bit encodings,
// but not UTF-16 or UTF-32 (a NUL byte at the start, or their byte order
// mark), nor EBCDIC ("<?xm" there).
bool asciiCompatible(const QByteArray &content);
