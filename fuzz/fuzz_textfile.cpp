// The text-file decoder on any bytes: decoding never fails, the lines hold no line break, and
// what Save writes for them reads back as the same lines.

#include "FuzzSupport.h"
#include "TextFile.h"

#include <QChar>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = DecodeTextLines(bytes);
    FUZZ_CHECK(!lines.isEmpty());
    for (const QString &line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')) &&
                   !line.contains(QChar(QChar::LineSeparator)));
    }

    const QByteArray written = EncodeTextLines(lines);
    FUZZ_CHECK(!written.startsWith("\xEF\xBB\xBF") || lines.first().startsWith(QChar(0xFEFF)));
    FUZZ_CHECK(QString::fromUtf8(written).toUtf8() == written); // valid UTF-8
    // A first line that itself begins with U+FEFF cannot be told from a byte-order mark.
    if (!lines.first().startsWith(QChar(0xFEFF)))
        FUZZ_CHECK(DecodeTextLines(written) == lines);
    return 0;
}
