#include "FileSave.h"

#include "XmlErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace xml {

namespace {

Failure saveFailure(const QString &fileName, const QString &reason)
{
    return layerFailure(QStringLiteral("Cannot save to \"%1\": %2").arg(fileName, reason));
}

// The reason of a failed write, or nothing. Files are opened unbuffered, so
// a failed write reports its reason at once: through QFileDevice's buffer
// the reason can get lost, and QSaveFile::commit() of Qt 6.4 even ignores a
// failure of the last buffered chunk. The flush is for standard output.
QString writeFailureOf(QFileDevice &file)
{
    if (file.error() == QFileDevice::NoError && file.flush())
        return {};
    return file.errorString();
}

QString syncFailureOf(QFileDevice &file)
{
#ifdef Q_OS_WIN
    const bool synced = _commit(file.handle()) == 0;
#else
    const bool synced = fsync(file.handle()) == 0 || errno == EINVAL; // EINVAL: the file cannot be synced
#endif
    return synced ? QString() : QString::fromLocal8Bit(std::strerror(errno));
}


// Writes to a file that cannot be replaced; gives the reason of a failure, or nothing.
QString writeDirectly(QFile &file, bool opened, const Writer &write)
{
    if (!opened)
        return file.errorString();
    write(file);
    return writeFailureOf(file);
}

void replaceWhole(const QString &fileName, const Writer &write)
{
    // Until commit(), the temporary file is discarded whenever this returns or throws.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw saveFailure(fileName, file.errorString());
    write(file);
    QString reason = writeFailureOf(file);
    if (reason.isEmpty())
        reason = syncFailureOf(file);
    if (!reason.isEmpty())
        throw saveFailure(fileName, reason);
    if (!file.commit())
        throw saveFailure(fileName, file.errorString());
}

} // namespace

void saveFile(const QString &fileName, const Writer &write)
{
    if (fileName.isEmpty())
        throw layerFailure(QStringLiteral("Cannot save to \"\": no file name was given"));
    const QFileInfo target(fileName);
    if (!target.exists() || target.isFile() || target.isDir()) {
        replaceWhole(fileName, write);
        return;
    }
    QFile file(fileName);
    if (const QString reason = writeDirectly(file, file.open(QIODevice::WriteOnly | QIODevice::Unbuffered), write); !reason.isEmpty())
        throw saveFailure(fileName, reason);
}

void saveToStandardOutput(const Writer &write)
{
    QFile file;
    if (const QString reason = writeDirectly(file, file.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered), write); !reason.isEmpty())
        throw layerFailure(QStringLiteral("Cannot write to standard output: %1").arg(reason));
}

}
