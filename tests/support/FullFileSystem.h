#pragma once

// A really full file system for the tests of writers: a small tmpfs, mounted by the test (which
// needs root, as in CI; elsewhere the tests that use it are skipped with a note), filled to the
// last block once the files under test are in place. Unmounted on destruction.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class TFullFileSystem
{
public:
    TFullFileSystem()
    {
        // Open to every user, so that a test may also write there without root rights.
        FMounted = FDir.isValid() && geteuid() == 0 &&
                   mount("tmpfs", FDir.path().toLocal8Bit().constData(), "tmpfs", 0,
                         "size=256k,mode=0777") == 0;
    }
    ~TFullFileSystem()
    {
        if (FMounted)
            umount2(FDir.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    TFullFileSystem(const TFullFileSystem &) = delete;
    TFullFileSystem &operator=(const TFullFileSystem &) = delete;

    /// False where the test does not run as root (or may not mount): skip with a note.
    bool mounted() const { return FMounted; }
    QString filePath(const QString &name) const { return FDir.filePath(name); }

    /// Takes every free block with a file of its own; true when the disk reported itself full.
    bool fill() const
    {
        const int fd = open(FDir.filePath(QStringLiteral(".filler")).toLocal8Bit().constData(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        ssize_t n;
        while ((n = write(fd, block.constData(), size_t(block.size()))) > 0) {
        }
        const bool full = n < 0 && errno == ENOSPC;
        close(fd);
        return full;
    }

private:
    QTemporaryDir FDir;
    bool FMounted = false;
};
