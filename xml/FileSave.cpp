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

// The device that a Writer writes to: it passes every write on to the file
// until all of it is written, and keeps the reason of the first failure.
// Files are opened unbuffered, so a failed write reports its reason at once
// (through QFileDevice's buffer the reason can get lost, and
// QSaveFile::commit() of Qt 6.4 even ignores a failure of the last buffered
// chunk). An unbuffered write that the system cuts short (a full disk, a
// file-size limit) gives a short count without an error: only the write of
// the rest tells why. Checking here means no Writer can forget to.
class CheckedWrites : public QIODevice {
public:
    explicit CheckedWrites(QFileDevice &file) : file_(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    // The reason of the first failed write, of the final flush or of the
    // file itself; nothing if every byte was handed over.
    QString failure() const
    {
        if (!failure_.isEmpty())
            return failure_;
        if (file_.error() == QFileDevice::NoError && file_.flush()) // the flush is for standard output
            return {};
        return file_.errorString();
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 length) override
    {
        if (!failure_.isEmpty())
            return -1;
        for (qint64 done = 0; done < length;) {
            const qint64 written = file_.write(data + done, length - done);
            if (written <= 0) {
                failure_ = file_.error() != QFileDevice::NoError ? file_.errorString() : QStringLiteral("the write stopped short");
                return -1;
            }
            done += written;
        }
        return length;
    }

private:
    QFileDevice &file_;
    QString failure_;
};

// Hands write() the checked device; gives the reason of a failure, or nothing.
QString failureOfWriting(QFileDevice &file, const Writer &write)
{
    CheckedWrites checked(file);
    write(checked);
    return checked.failure();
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
    return failureOfWriting(file, write);
}

void replaceWhole(const QString &fileName, const Writer &write)
{
    // Until commit(), the temporary file is discarded whenever this returns or throws.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw saveFailure(fileName, file.errorString());
    QString reason = failureOfWriting(file, write);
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
