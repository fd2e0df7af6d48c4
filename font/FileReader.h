#pragma once

// Reading a whole file with a bound, so that an endless or huge input (/dev/zero, a file of
// gigabytes) is refused instead of filling the memory.

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

/// The largest font source read: far above any real font, far below what the memory holds.
inline constexpr qint64 kMaxSourceBytes = qint64(512) << 20;
/// The largest options file read.
inline constexpr qint64 kMaxOptionsBytes = qint64(16) << 20;

enum class TReadStatus
{
    Ok,
    Failed,  ///< the device's error string says why
    TooLarge ///< more than the limit; no more than limit + 1 bytes were read
};

/// Reads everything from an open file or stream (whose read waits for data) into bytes, reading no
/// more than limit + 1 bytes.
TReadStatus ReadAtMost(QIODevice &device, qint64 limit, QByteArray &bytes);

/// The message for a file above the limit, naming the file and the limit.
QString FileTooLargeMessage(const QString &fileName, qint64 limit);

/// A font source's bytes, at most kMaxSourceBytes; throws TPixmoraError naming the file when
/// it cannot be read or is larger. Mapped, a regular file is not read but mapped into memory,
/// which costs neither a copy nor fresh memory; its bytes then stay valid while this object
/// lives, and a file cut short by another program meanwhile ends the process (SIGBUS), so only
/// a process that holds no work of the user maps.
class TSourceFile
{
public:
    TSourceFile(const QString &fileName, bool mapped);

    const QByteArray &bytes() const { return FBytes; }

private:
    QFile FFile;
    QByteArray FBytes; // released before the file unmaps
};
