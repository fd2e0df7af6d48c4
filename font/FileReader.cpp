#include "FileReader.h"

#include "PixmoraError.h"
#include "ResourceStrings.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

TReadStatus ReadAtMost(QIODevice &device, qint64 limit, QByteArray &bytes)
{
    // A file's size is known: it is read in one piece into a buffer of its size plus the one
    // byte that tells that it grew. A stream grows its buffer as it goes.
    const qint64 known = device.isSequential() ? -1 : device.size() - device.pos();
    if (known > limit)
        return TReadStatus::TooLarge;
    qint64 step = known >= 0 ? known + 1 : qint64(64) << 10;
    qsizetype have = 0;
    bytes.clear();
    for (;;) {
        const qint64 room = qMin(step, limit + 1 - have);
        bytes.resize(have + room);
        const qint64 n = device.read(bytes.data() + have, room);
        if (n < 0) {
            bytes.clear();
            return TReadStatus::Failed;
        }
        have += n;
        if (have > limit) {
            bytes.clear();
            return TReadStatus::TooLarge;
        }
        if (n == 0) // the end of a file or of a stream
            break;
        if (n == room)
            step = qMax<qint64>(step, have);
    }
    bytes.resize(have);
    return TReadStatus::Ok;
}

QString FileTooLargeMessage(const QString &fileName, qint64 limit)
{
    return ResourceStrings::FileTooLarge().arg(fileName).arg(limit >> 20);
}

TSourceFile::TSourceFile(const QString &fileName, bool mapped) : FFile(fileName)
{
    if (FFile.open(QIODevice::ReadOnly)) {
        // Only a regular file has a size that tells its length; an empty one cannot be mapped.
        const qint64 size = FFile.isSequential() ? -1 : FFile.size();
        if (mapped && size > 0 && size <= kMaxSourceBytes) {
            if (uchar *data = FFile.map(0, size)) {
#if defined(__linux__) && defined(MADV_POPULATE_READ)
                // Every page is read anyway: mapped in one call rather than a fault for each
                // few of them. A system without the call maps them as they are read.
                madvise(data, size_t(size), MADV_POPULATE_READ);
#endif
                FBytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), size);
                return;
            }
        }
        switch (ReadAtMost(FFile, kMaxSourceBytes, FBytes)) {
        case TReadStatus::Ok:
            return;
        case TReadStatus::TooLarge:
            throw TPixmoraError(FileTooLargeMessage(fileName, kMaxSourceBytes));
        case TReadStatus::Failed:
            break;
        }
    }
    throw TPixmoraError(ResourceStrings::CannotOpenFile().arg(fileName, FFile.errorString()));
}
