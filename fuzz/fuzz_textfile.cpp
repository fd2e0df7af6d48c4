// The text-file decoder on any bytes: decoding never fails, the lines hold no line break, and
// what Save writes for them reads back as the same lines.

#include "FuzzSupport.h"
#include "TextFile.h"

#include <QChar>
#include <QStringDecoder>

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
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    utf8.decode(written);
    FUZZ_CHECK(!utf8.hasError());
    // A first line that itself begins with U+FEFF cannot be told from a byte-order mark, a
    // surrogate without its pair (from a broken UTF-16 file) has no UTF-8 form, and a text with
    // NUL characters (no C source has them) may read back as UTF-16 without a mark: "7\0x\0"
    // is both.
    const QString joined = lines.join(u'\n');
    if (!lines.first().startsWith(QChar(0xFEFF)) && QStringView(joined).isValidUtf16() &&
        !joined.contains(QChar(0)))
        FUZZ_CHECK(DecodeTextLines(written) == lines);
    return 0;
}
