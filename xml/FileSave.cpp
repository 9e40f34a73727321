#include "xml/FileSave.h"

#include "xml/XmlErrors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <QRandomGenerator>

#ifdef Q_OS_WIN
#include <QRegularExpression>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

// The name of a temporary file of a save of target, beside it:
// .NAME.<8 hex digits>.dimenscale.tmp. The dot in front makes Android's
// compilers pass over it (aapt2 refuses any other name that is not a
// resource's), and the ending tells it from every file of the user's.
const QString temporarySuffix = QStringLiteral(".dimenscale.tmp");

QString temporaryNameFor(const QString &target)
{
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')) + temporarySuffix;
}

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity namesCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity namesCase = Qt::CaseSensitive;
#endif

// Whether name is that of a temporary file of a save of targetName.
bool isTemporaryFileOf(const QString &targetName, const QString &name)
{
    static const QString digits = QStringLiteral("0123456789abcdef");
    const qsizetype randomAt = 1 + targetName.size() + 1;
    if (name.size() != randomAt + 8 + temporarySuffix.size() || !name.startsWith(u'.' + targetName + u'.', namesCase) ||
        !name.endsWith(temporarySuffix, namesCase))
        return false;
    const QStringView random = QStringView(name).mid(randomAt, 8);
    return std::all_of(random.begin(), random.end(), [](QChar c) { return digits.contains(c, Qt::CaseInsensitive); });
}

// The file a save of fileName replaces, absolute: a link is followed.
QString targetOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

QString inNamesCase(const QString &name) { return namesCase == Qt::CaseSensitive ? name : name.toCaseFolded(); }

// A save killed after its temporary file got a name (between writing and
// replacing) leaves that file behind, so each save first removes those of
// earlier saves of its targets, the files named of folder, in one listing
// of it; no other file is touched. On Windows the file of a save still
// running is held open without sharing, so it cannot be removed under it.
void removeLeftoverTemporaryFiles(const QString &folderPath, const QSet<QString> &targetNames)
{
    const QDir folder(folderPath);
    // Listed as the folder holds them: no name filter (a regular expression
    // for each name) and no sorting, which a folder of many files pays for.
    for (QDirIterator entries(folderPath, QDir::Files | QDir::Hidden | QDir::System); entries.hasNext();) {
        entries.next();
        const QString name = entries.fileName();
        if (!name.startsWith(u'.') || !name.endsWith(temporarySuffix, namesCase))
            continue;
        // .NAME.<8 hex digits>.dimenscale.tmp
        const qsizetype randomAt = name.size() - temporarySuffix.size() - 8;
        const QString target = name.mid(1, randomAt - 2);
        if (randomAt > 2 && targetNames.contains(inNamesCase(target)) && isTemporaryFileOf(target, name))
            QFile::remove(folder.filePath(name));
    }
}

// Whether the file at target (after its links) is marked read-only: a save
// never replaces it, on any system, and not for root either, since the
// mark is its owner's wish.
bool isReadOnly(const QString &target)
{
#ifdef Q_OS_WIN
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(target).utf16()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
#else
    const QByteArray name = QFile::encodeName(target);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return (status.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0;
#endif
}

void refuseReadOnly(const QString &fileName)
{
    if (isReadOnly(fileName))
        throw saveFailure(fileName, QStringLiteral("it is read-only; it was left as it was"));
}

// The file a save writes beside its target, open for writing until it
// replaces the target or is dropped; each system makes its own.
class TemporaryFile {
public:
    void write(const Writer &write)
    {
        if (const QString reason = failureOfWriting(file_, write); !reason.isEmpty())
            throw saveFailure(fileName_, reason);
    }

    void sync()
    {
        if (const QString reason = syncFailureOf(file_); !reason.isEmpty())
            throw saveFailure(fileName_, reason);
    }

protected:
    explicit TemporaryFile(const QString &fileName) : fileName_(fileName)
    {
        const QFileInfo info(fileName);
        if (info.isDir())
            throw saveFailure(fileName, QStringLiteral("it is a folder"));
        target_ = targetOf(fileName);
        refuseReadOnly(fileName);
    }

public:
    const QString &target() const { return target_; }

protected:
    QString fileName_;
    // The file to replace, absolute.
    QString target_;
    QFile file_;
};

#ifdef Q_OS_WIN
// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension and in
// any case, name Windows' devices in every folder.
bool isWindowsDevice(const QString &fileName)
{
    static const QRegularExpression device(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(QFileInfo(fileName).fileName()).hasMatch();
}

// Opens the device itself: Qt would make its name a path in the folder,
// which Windows takes for a file and refuses.
bool openDevice(QFile &file, const QString &fileName)
{
    const QString device = QStringLiteral("\\\\.\\") + QFileInfo(fileName).fileName().section(u'.', 0, 0);
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(device.utf16()), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    return file.open(_open_osfhandle(intptr_t(handle), _O_WRONLY | _O_BINARY), QIODevice::WriteOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle);
}

bool setDeletion(HANDLE file, bool deleteOnClose)
{
    FILE_DISPOSITION_INFO disposition{deleteOnClose};
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

bool renameOver(HANDLE file, const QString &target)
{
    const QString native = QDir::toNativeSeparators(target);
    const DWORD nameBytes = DWORD(native.size() * sizeof(wchar_t));
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto *rename = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = nameBytes;
    std::memcpy(rename->FileName, native.utf16(), nameBytes);
    return SetFileInformationByHandle(file, FileRenameInfo, rename, DWORD(buffer.size()));
}

// Windows has no file without a name, as Linux's O_TMPFILE: the temporary
// file beside the target is marked for deletion while it is written, so
// that it goes with its handle however the program ends, a kill included.
// The mark comes off only to rename it over the target, or to park it
// until a run's other files are written. A kill right after the creation,
// between unmarking and renaming, or while parked leaves the file, and the
// next save of the target removes it.
class PendingFile : public TemporaryFile {
public:
    // removeLeftovers: remove the leftovers of earlier saves of its target
    // first (saveFiles() removes those of all its targets beforehand).
    PendingFile(const QString &fileName, bool removeLeftovers) : TemporaryFile(fileName)
    {
        if (removeLeftovers)
            removeLeftoverTemporaryFiles(QFileInfo(target_).path(), {inNamesCase(QFileInfo(target_).fileName())});
        for (int attempt = 0; attempt < 100 && handle_ == INVALID_HANDLE_VALUE; ++attempt) {
            temporary_ = temporaryNameFor(target_);
            handle_ = CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(temporary_).utf16()), GENERIC_WRITE | DELETE, 0,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle_ == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
                break;
        }
        if (handle_ == INVALID_HANDLE_VALUE)
            throw saveFailure(fileName, qt_error_string(int(GetLastError())));
        if (!setDeletion(handle_, true)) {
            const DWORD error = GetLastError();
            CloseHandle(handle_);
            throw saveFailure(fileName, qt_error_string(int(error)));
        }
        file_.open(_open_osfhandle(intptr_t(handle_), _O_WRONLY | _O_BINARY), QIODevice::WriteOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle);
    }

    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    // Closing deletes the temporary file unless it was renamed or parked.
    ~PendingFile() { file_.close(); }

    void replaceTarget()
    {
        if (setDeletion(handle_, false) && renameOver(handle_, target_))
            return;
        const DWORD error = GetLastError();
        setDeletion(handle_, true);
        throw saveFailure(fileName_, replaceFailure(error));
    }

    // Closes the written and synced file, which keeps its temporary name
    // until replaceParked() gives it the target's; returns that name.
    QString park()
    {
        if (!setDeletion(handle_, false))
            throw saveFailure(fileName_, qt_error_string(int(GetLastError())));
        file_.close();
        return temporary_;
    }

    static QString replaceFailure(DWORD error)
    {
        return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION
                   ? QStringLiteral("another program holds it open, or it is read-only; it was left as it was")
                   : qt_error_string(int(error));
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    QString temporary_;
};

void replaceParked(const QString &temporary, const QString &target, const QString &fileName)
{
    if (!MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(temporary).utf16()),
                     reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(target).utf16()), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw saveFailure(fileName, PendingFile::replaceFailure(GetLastError()));
}
#else
// A file written in the target's folder without a name (O_TMPFILE), so that
// nothing is left of it however the program ends, and given the target's
// name only once it is whole and synced. Where the file system has no
// unnamed files, it is written under a temporary name beside the target
// and removed on any failure.
class PendingFile : public TemporaryFile {
public:
    // removeLeftovers: remove the leftovers of earlier saves of its target
    // first (saveFiles() removes those of all its targets beforehand).
    PendingFile(const QString &fileName, bool removeLeftovers) : TemporaryFile(fileName), targetName_(QFile::encodeName(target_))
    {
        if (removeLeftovers)
            removeLeftoverTemporaryFiles(QFileInfo(target_).path(), {inNamesCase(QFileInfo(target_).fileName())});
        const QByteArray folder = QFile::encodeName(QFileInfo(target_).path());
        int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
            for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
                named_ = QFile::encodeName(temporaryNameFor(target_));
                fd = ::open(named_.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
                if (fd < 0 && errno != EEXIST)
                    break;
            }
        }
        if (fd < 0) {
            const int error = errno;
            named_.clear();
            throw saveFailure(fileName, QString::fromLocal8Bit(std::strerror(error)));
        }
        file_.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
        // The new file keeps the permissions of the one it replaces.
        struct stat existing {};
        if (::stat(targetName_.constData(), &existing) == 0)
            ::fchmod(fd, existing.st_mode & 07777);
    }

    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    ~PendingFile()
    {
        file_.close();
        if (!named_.isEmpty())
            ::unlink(named_.constData());
    }

    int handle() const { return file_.handle(); }

    // Puts the file in the target's place, in one step: the target is its
    // old self or the new file, never cut.
    void replaceTarget()
    {
        // Nothing there yet: the file takes the name itself.
        if (named_.isEmpty() && ::linkat(AT_FDCWD, selfPath().constData(), AT_FDCWD, targetName_.constData(), AT_SYMLINK_FOLLOW) == 0)
            return;
        if (named_.isEmpty() && errno != EEXIST)
            throw saveFailure(fileName_, QString::fromLocal8Bit(std::strerror(errno)));
        name();
        if (::rename(named_.constData(), targetName_.constData()) != 0)
            throw saveFailure(fileName_, QString::fromLocal8Bit(std::strerror(errno)));
        named_.clear();
    }

    // Closes the written and synced file, which keeps a temporary name
    // until replaceParked() gives it the target's; returns that name.
    QString park()
    {
        name();
        file_.close();
        const QString parked = QFile::decodeName(named_);
        named_.clear();
        return parked;
    }

private:
    QByteArray selfPath() const { return "/proc/self/fd/" + QByteArray::number(file_.handle()); }

    // Gives the unnamed file a temporary name beside the target.
    void name()
    {
        for (int attempt = 0; attempt < 100 && named_.isEmpty(); ++attempt) {
            const QByteArray name = QFile::encodeName(temporaryNameFor(target_));
            if (::linkat(AT_FDCWD, selfPath().constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                named_ = name;
            else if (errno != EEXIST)
                throw saveFailure(fileName_, QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (named_.isEmpty())
            throw saveFailure(fileName_, QStringLiteral("no free temporary name beside it"));
    }

    QByteArray targetName_;
    // The name it has until it replaces the target, if it has one.
    QByteArray named_;
};

void replaceParked(const QString &temporary, const QString &target, const QString &fileName)
{
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
        throw saveFailure(fileName, QString::fromLocal8Bit(std::strerror(errno)));
}
#endif

void replaceWhole(const QString &fileName, const Writer &write)
{
    PendingFile file(fileName, true);
    file.write(write);
    file.sync();
    file.replaceTarget();
}

// How many files a save holds open together: well below the process's
// limit of open files, whatever it is.
size_t filesOpenTogether()
{
#ifdef Q_OS_WIN
    return 256;
#else
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 256;
    return size_t(std::clamp<rlim_t>(limit.rlim_cur / 4, 1, 256));
#endif
}

} // namespace

bool isWrittenInPlace(const QString &fileName)
{
#ifdef Q_OS_WIN
    if (isWindowsDevice(fileName))
        return true;
#endif
    const QFileInfo target(fileName);
    return target.exists() && !target.isFile() && !target.isDir();
}

void saveFile(const QString &fileName, const Writer &write)
{
    if (fileName.isEmpty())
        throw layerFailure(QStringLiteral("Cannot save to \"\": no file name was given"));
#ifdef Q_OS_WIN
    if (isWindowsDevice(fileName)) {
        QFile file;
        if (!openDevice(file, fileName))
            throw saveFailure(fileName, qt_error_string(int(GetLastError())));
        if (const QString reason = writeDirectly(file, true, write); !reason.isEmpty())
            throw saveFailure(fileName, reason);
        return;
    }
#endif
    if (!isWrittenInPlace(fileName)) {
        replaceWhole(fileName, write);
        return;
    }
    QFile file(fileName);
    if (const QString reason = writeDirectly(file, file.open(QIODevice::WriteOnly | QIODevice::Unbuffered), write); !reason.isEmpty())
        throw saveFailure(fileName, reason);
}

void saveFiles(const std::vector<FileToSave> &files, const std::function<void(size_t)> &replaced)
{
    // A file marked read-only stops the run before anything is written.
    // The leftovers of earlier saves go, a listing per folder.
    std::map<QString, QSet<QString>> targetsIn;
    for (const FileToSave &file : files) {
        if (file.fileName.isEmpty() || isWrittenInPlace(file.fileName))
            continue;
        refuseReadOnly(file.fileName);
        const QFileInfo target(targetOf(file.fileName));
        targetsIn[target.path()].insert(inNamesCase(target.fileName()));
    }
    for (const auto &[folder, names] : targetsIn)
        removeLeftoverTemporaryFiles(folder, names);
    // Every file is written, synced and parked under its temporary name
    // before the first replaces its target, however many there are: only a
    // round of them is open at a time.
    struct Parked {
        QString temporary;
        // The file it replaces, absolute, with its links followed.
        QString target;
    };
    // Empty where saveFile() writes in place (a FIFO, a device) or refuses.
    std::vector<Parked> parked(files.size());
    const auto removeParked = [&](size_t from) {
        for (size_t i = from; i < parked.size(); ++i) {
            if (!parked[i].temporary.isEmpty())
                QFile::remove(parked[i].temporary);
        }
    };
    size_t next = 0; // the first file that has not replaced its target
    try {
        const size_t round = filesOpenTogether();
        for (size_t first = 0; first < files.size(); first += round) {
            const size_t end = std::min(files.size(), first + round);
            std::vector<std::pair<size_t, std::unique_ptr<PendingFile>>> pending;
            for (size_t i = first; i < end; ++i) {
                if (files[i].fileName.isEmpty() || isWrittenInPlace(files[i].fileName))
                    continue;
                pending.emplace_back(i, std::make_unique<PendingFile>(files[i].fileName, false));
                pending.back().second->write(files[i].write);
            }
#ifndef Q_OS_WIN
            // One sync of the file system; each file's own then finds its
            // data on disk and reports an error of its writeback.
            if (!pending.empty())
                ::syncfs(pending.front().second->handle());
#endif
            for (const auto &[i, file] : pending)
                file->sync();
            for (const auto &[i, file] : pending)
                parked[i] = {file->park(), file->target()};
        }
        for (; next < files.size(); ++next) {
            if (parked[next].temporary.isEmpty())
                saveFile(files[next].fileName, files[next].write);
            else
                replaceParked(parked[next].temporary, parked[next].target, files[next].fileName);
            parked[next].temporary.clear();
            replaced(next);
        }
    } catch (...) {
        removeParked(next);
        throw;
    }
}

void saveToStandardOutput(const Writer &write)
{
    QFile file;
    if (const QString reason = writeDirectly(file, file.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered), write); !reason.isEmpty())
        throw layerFailure(QStringLiteral("Cannot write to standard output: %1").arg(reason));
}

QString partialSaveMessage(const QString &reason, const QStringList &replaced)
{
    return replaced.isEmpty() ? QStringLiteral("%1; no file was replaced").arg(reason)
                              : QStringLiteral("%1; already replaced, each whole: %2").arg(reason, replaced.join(QStringLiteral(", ")));
}

}
