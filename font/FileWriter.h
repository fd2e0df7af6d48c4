#pragma once

// The one way Pixmora writes a file. A regular file is replaced by a temporary file beside it
// that holds the whole new content, written and synced before the rename, so that a failure
// leaves the old file as it was; the replacement keeps the old file's permission bits (not
// setuid and setgid) and, when the program runs as root, its owner and group. A regular file
// with more than one hard link is overwritten in place, so that every link sees the new content.
// Anything else that exists (a device, a FIFO) is written directly; a folder is refused.

#include <QByteArray>
#include <QString>

/// Writes bytes to fileName as described above. Returns true on success; otherwise sets
/// errorString to the system's own text for the reason ("No space left on device").
bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString &errorString);
