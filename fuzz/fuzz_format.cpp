// The declaration formatter on any pattern and arguments: it returns a text or throws one of its
// two errors, naming the first 31 characters of the pattern; a pattern without "%" comes back as
// it is, and the declaration line follows the same rules.

#include "FuzzSupport.h"
#include "PixmoraError.h"
#include "SourceGenerator.h"

namespace {

/// Checks that the formatter either gave a text or failed with one of its own errors.
template <typename Format> void CheckFormat(const QString &pattern, Format format)
{
    const QString head = pattern.left(31);
    try {
        const QString result = format();
        if (!pattern.contains(QLatin1Char('%')))
            FUZZ_CHECK(result == pattern);
    } catch (const TPixmoraError &error) {
        FUZZ_CHECK(
            error.message() == QStringLiteral("No argument for format '%1'").arg(head) ||
            error.message() ==
                QStringLiteral("Format '%1' invalid or incompatible with argument").arg(head));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    // Up to four arguments, each a text or an integer, chosen by the bits of one byte.
    const uint8_t shape = in.byte();
    QList<TFormatArg> args;
    for (int i = 0; i < (shape & 3) + (shape >> 7); ++i) {
        if (shape & (4 << i))
            args.append(QString::fromUtf8(in.field()));
        else
            args.append(qint64(in.smallOrAnyInt()));
    }
    const QString name = QString::fromUtf8(in.field());
    const qint64 declaredSize = in.int32();
    const QString pattern = QString::fromUtf8(in.rest());

    CheckFormat(pattern, [&] { return FormatPattern(pattern, args); });
    CheckFormat(pattern, [&] { return FormatDeclaration(pattern, name, declaredSize); });
    return 0;
}
