#pragma once

// The one way Pixmora writes a file: the whole new content is written and checked before it
// replaces the old file, so that a failure leaves the old file as it was.

#include <QByteArray>
#include <QString>

/// Writes bytes to fileName, replacing it only when every byte was written. Returns true on
/// success; otherwise leaves the old file as it was and sets errorString to the reason.
bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString &errorString);
