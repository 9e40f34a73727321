#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

// While it lives, files of this process may grow to `bytes` only; SIGXFSZ
// is ignored, so a write past the limit is cut short and the next one fails
// with EFBIG, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int);
};

// Mounts a tmpfs of `bytes` at folder, in a mount namespace of this process
// alone (each test runs in a process of its own), so nothing outlives the
// test. Needs the right to mount: mounted() says whether it was had.
class SmallFileSystem {
public:
    SmallFileSystem(const QString &folder, qint64 bytes) : folder_(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted_ = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   mount("tmpfs", folder_.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            umount2(folder_.constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return mounted_; }

    static qint64 freeBytes(const QString &folder)
    {
        struct statvfs status {};
        EXPECT_EQ(statvfs(QFile::encodeName(folder).constData(), &status), 0);
        return qint64(status.f_bavail) * qint64(status.f_frsize);
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
};
