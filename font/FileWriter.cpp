#include "FileWriter.h"

#include <QSaveFile>

bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString &errorString)
{
    // Unbuffered: buffered, QSaveFile may commit a file cut short when its final flush writes
    // only part of the text; unbuffered, a short write is seen here, and the write of the rest
    // that follows it fails with the reason (a full disk, a size limit).
    QSaveFile file(fileName);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qsizetype written = 0; ok && written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        ok = n > 0;
        written += n;
    }
    if (ok && file.commit())
        return true;
    errorString = file.errorString();
    return false;
}
