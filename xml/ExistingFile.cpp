#include "xml/ExistingFile.h"

#include "base/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <memory>

namespace {

Failure unreadable(const QString &shown, const QString &reason)
{
    return Failure(QStringLiteral("Cannot read \"%1\": %2").arg(shown, reason));
}

// The regular file at path, opened; null when nothing stands there.
std::unique_ptr<QFile> openedRegularFile(const QString &path, const QString &shown)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        if (info.isSymLink())
            throw unreadable(shown, QStringLiteral("it is a link to \"%1\", which does not exist").arg(info.symLinkTarget()));
        return nullptr;
    }
    if (info.isDir())
        throw unreadable(shown, QStringLiteral("it is a folder"));
    if (!info.isFile())
        throw unreadable(shown, QStringLiteral("it is not a regular file but a FIFO, a device or a socket"));
    if (info.size() > largestResourceFile)
        throw unreadable(shown, QStringLiteral("it holds %1 bytes, more than the %2 MiB that a resource file may have")
                                    .arg(info.size())
                                    .arg(largestResourceFile / (1024 * 1024)));
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw unreadable(shown, file->errorString());
    return file;
}

} // namespace

QString realPathOf(const QString &absolutePath)
{
    QString existing = QDir::cleanPath(absolutePath);
    QStringList rest;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        if (info.isRoot() || info.isSymLink())
            break;
        rest.prepend(info.fileName());
        existing = info.path();
    }
    const QString real = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((real.isEmpty() ? existing : real) + u'/' + rest.join(u'/'));
}

QString RealPaths::of(const QString &absolutePath)
{
    const QFileInfo info(absolutePath);
    if (info.isRoot() || info.isSymLink())
        return realPathOf(absolutePath);
    // Not a link: its real path is its folder's and its name.
    const QString folder = info.path();
    auto found = folders_.constFind(folder);
    if (found == folders_.cend())
        found = folders_.insert(folder, of(folder));
    return found->endsWith(u'/') ? *found + info.fileName() : *found + u'/' + info.fileName();
}

std::optional<QByteArray> existingContent(const QString &path, const QString &shown)
{
    const std::unique_ptr<QFile> file = openedRegularFile(path, shown);
    if (!file)
        return std::nullopt;
    // In pieces, and no more than the limit, whatever the file grew to since.
    QByteArray content;
    content.reserve(file->size() + 1);
    char piece[65536];
    qint64 got = 0;
    while ((got = file->read(piece, sizeof piece)) > 0) {
        content.append(piece, got);
        if (content.size() > largestResourceFile)
            throw unreadable(shown, QStringLiteral("it grew past %1 MiB while it was read").arg(largestResourceFile / (1024 * 1024)));
    }
    if (got < 0)
        throw unreadable(shown, file->errorString());
    return content;
}

bool asciiCompatible(const QByteArray &content)
{
    const QByteArrayView start = QByteArrayView(content).first(std::min<qsizetype>(4, content.size()));
    return !start.contains('\0') && !start.startsWith("\xFE\xFF") && !start.startsWith("\xFF\xFE") && !start.startsWith("\x4C\x6F\xA7\x94");
}
