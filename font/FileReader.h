#pragma once

// Reading a whole file with a bound, so that an endless or huge input (/dev/zero, a file of
// gigabytes) is refused instead of filling the memory.

#include <QByteArray>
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
