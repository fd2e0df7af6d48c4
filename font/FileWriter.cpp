#include "FileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// A file descriptor closed on every path out.
class TFileDescriptor
{
public:
    explicit TFileDescriptor(int fd) : FFd(fd) {}
    TFileDescriptor(const TFileDescriptor &) = delete;
    TFileDescriptor &operator=(const TFileDescriptor &) = delete;
    ~TFileDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    int get() const { return FFd; }
    /// Closes now; a failed close can mean that written data never reached the disk.
    bool close()
    {
        const int fd = FFd;
        FFd = -1;
        return ::close(fd) == 0 || errno == EINTR;
    }

private:
    int FFd;
};

/// The failure of one step, with the system's own text for errno.
bool Fail(QString &errorString)
{
    errorString = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

/// Writes every byte at the file's position; a short write is continued, so that the write of
/// the rest reports the reason (a full disk, a size limit).
bool WriteAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(qMin<qsizetype>(left, qsizetype(1) << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

/// A device, a FIFO or a socket: the output goes to it as to a stream.
bool WriteDirectly(const QByteArray &path, const QByteArray &bytes, QString &errorString)
{
    TFileDescriptor file(::open(path.constData(), O_WRONLY | O_CLOEXEC));
    if (file.get() < 0 || !WriteAll(file.get(), bytes) || !file.close())
        return Fail(errorString);
    return true;
}

/// A regular file with several hard links: a new file would take the place of one link only.
/// The space is reserved before the first old byte is overwritten, so that a full disk or a
/// size limit leaves the file as it was; a crash during the write leaves old and new mixed.
bool WriteInPlace(const QByteArray &path, const struct stat &old, const QByteArray &bytes,
                  QString &errorString)
{
    TFileDescriptor file(::open(path.constData(), O_WRONLY | O_CLOEXEC));
    if (file.get() < 0)
        return Fail(errorString);
    if (bytes.size() > old.st_size &&
        ::fallocate(file.get(), 0, old.st_size, bytes.size() - old.st_size) != 0 &&
        errno != EOPNOTSUPP)
        return Fail(errorString);
    if (!WriteAll(file.get(), bytes) || ::ftruncate(file.get(), bytes.size()) != 0 ||
        ::fsync(file.get()) != 0 || !file.close())
        return Fail(errorString);
    return true;
}

/// Creates a new file beside path that no other process has opened, named after it.
int CreateTemporary(const QByteArray &path, QByteArray &temporary)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = path.left(slash + 1);
    const QByteArray name = path.mid(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + '.' + name + ".pixmora-" +
                    QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        // 0666 less the umask, as any new file of the user; an old file's bits come later.
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

/// A new regular file, or one with a single link: a temporary file beside it is written,
/// synced and given the old file's mode and owner, then renamed over it.
bool WriteByRename(const QByteArray &path, const struct stat *old, const QByteArray &bytes,
                   QString &errorString)
{
    // Whoever may not write the file may not replace it, though the folder would allow it.
    if (old && ::access(path.constData(), W_OK) != 0)
        return Fail(errorString);
    QByteArray temporary;
    TFileDescriptor file(CreateTemporary(path, temporary));
    if (file.get() < 0)
        return Fail(errorString);
    bool ok = WriteAll(file.get(), bytes);
    // Only root may give a file away; changing the owner drops setuid and setgid, so it goes
    // first. The write permission is set last: the descriptor is already open for writing.
    if (ok && old && ::geteuid() == 0)
        ok = ::fchown(file.get(), old->st_uid, old->st_gid) == 0;
    if (ok && old)
        ok = ::fchmod(file.get(), old->st_mode & 0777) == 0;
    ok = ok && ::fsync(file.get()) == 0;
    ok = file.close() && ok;
    ok = ok && ::rename(temporary.constData(), path.constData()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(temporary.constData());
        errno = error;
        return Fail(errorString);
    }
    // The rename itself reaches the disk with its folder.
    const qsizetype slash = path.lastIndexOf('/');
    TFileDescriptor folder(
        ::open(slash < 0 ? "." : path.left(qMax<qsizetype>(slash, 1)).constData(),
               O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return true;
}

} // namespace

bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString &errorString)
{
    // A symbolic link stays a link: the file it points to is written.
    const QFileInfo info(fileName);
    const QByteArray path = QFile::encodeName(info.isSymLink() ? info.symLinkTarget() : fileName);
    struct stat old;
    if (::stat(path.constData(), &old) != 0) {
        if (errno != ENOENT)
            return Fail(errorString);
        return WriteByRename(path, nullptr, bytes, errorString);
    }
    if (S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return Fail(errorString);
    }
    if (!S_ISREG(old.st_mode))
        return WriteDirectly(path, bytes, errorString);
    if (old.st_nlink > 1)
        return WriteInPlace(path, old, bytes, errorString);
    return WriteByRename(path, &old, bytes, errorString);
}
