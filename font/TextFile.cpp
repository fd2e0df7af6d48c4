#include "TextFile.h"

#include "FileReader.h"
#include "FileWriter.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtAlgorithms>

#include <algorithm>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsLineBreak(char16_t c, bool withLineSeparator)
{
    return c == u'\r' || c == u'\n' || (withLineSeparator && c == u'\x2028');
}

// Position of the first line break at or after from, or size. Eight characters at a time
// where the processor has SSE2 (every x86-64 one), so that a file of many megabytes splits
// into lines in a few milliseconds.
qsizetype FindBreak(const char16_t *text, qsizetype from, qsizetype size, bool withLineSeparator)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(short(u'\r'));
    const __m128i lf = _mm_set1_epi16(short(u'\n'));
    // Without the separator the third comparison repeats the second.
    const __m128i separator = _mm_set1_epi16(short(withLineSeparator ? u'\x2028' : u'\n'));
    for (; from + 8 <= size; from += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + from));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf)),
                         _mm_cmpeq_epi16(chunk, separator));
        const uint mask = uint(_mm_movemask_epi8(hits));
        if (mask != 0)
            return from + qCountTrailingZeroBits(mask) / 2;
    }
#endif
    while (from < size && !IsLineBreak(text[from], withLineSeparator))
        ++from;
    return from;
}

// After a byte-order mark has chosen the encoding, a further mark is text like any other.
constexpr auto kDecoderFlags =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

// Decodes bytes whose line breaks are single bytes (UTF-8, the 8-bit code page) a block of
// about a megabyte at a time, so that a file of many megabytes never stands as one decoded
// text beside what is made of it. A block ends just after an LF, where no character can be cut.
template <typename TAddBlock>
void DecodeInBlocks(QByteArrayView bytes, QStringDecoder &decoder, TAddBlock addBlock)
{
    constexpr qsizetype kBlockSize = qsizetype(1) << 20;
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf =
            bytes.size() - start > kBlockSize ? bytes.indexOf('\n', start + kBlockSize) : -1;
        const qsizetype end = lf >= 0 ? lf + 1 : bytes.size();
        addBlock(QString(decoder.decode(bytes.sliced(start, end - start))));
        if (end == bytes.size())
            return;
        start = end;
    }
}

// The lines, block by block: the empty line that follows a block's last break is continued by
// the next block's first line.
QStringList DecodeLinesInBlocks(QByteArrayView bytes, QStringDecoder &decoder)
{
    QStringList lines;
    DecodeInBlocks(bytes, decoder, [&lines](const QString &block) {
        if (!lines.isEmpty())
            lines.removeLast();
        lines += SplitLines(block, true);
    });
    return lines;
}

// Appends text with every line break (CR LF, CR, LF, U+2028) as CR LF.
void AppendWithCrLf(QString &out, QStringView text)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = FindBreak(text.utf16(), start, text.size(), true);
        out.append(text.sliced(start, end - start));
        if (end == text.size())
            return;
        out.append(QLatin1String("\r\n"));
        const bool crLf = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
        start = end + (crLf ? 2 : 1);
    }
}

// The editor's text, block by block; room for the whole of it is taken at once: no more
// characters than bytes, and at most one more for each lone CR or LF.
QString DecodeTextInBlocks(QByteArrayView bytes, QStringDecoder &decoder)
{
    QString text;
    // std::count is vectorised; QByteArrayView::count looks for a text and is many times slower.
    text.reserve(bytes.size() + std::count(bytes.begin(), bytes.end(), '\n') +
                 std::count(bytes.begin(), bytes.end(), '\r'));
    DecodeInBlocks(bytes, decoder, [&text](const QString &block) { AppendWithCrLf(text, block); });
    return text;
}

// UTF-16 without a byte-order mark: over the first 4 KiB, the bytes at one parity are nearly all
// zero (the high bytes of Latin text) while those at the other are nearly never zero. Text in
// UTF-8 or an 8-bit code page holds no zero bytes at all.
std::optional<QStringConverter::Encoding> Utf16WithoutMark(QByteArrayView bytes)
{
    const qsizetype pairs = qMin<qsizetype>(bytes.size(), 4096) / 2;
    if (pairs == 0)
        return std::nullopt;
    qsizetype zeros[2] = {0, 0};
    for (qsizetype i = 0; i < pairs; ++i) {
        zeros[0] += bytes[2 * i] == 0;
        zeros[1] += bytes[2 * i + 1] == 0;
    }
    const auto mostly = [pairs](qsizetype n) { return n * 4 >= pairs * 3; };
    const auto rarely = [pairs](qsizetype n) { return n * 8 < pairs; };
    if (mostly(zeros[1]) && rarely(zeros[0]))
        return QStringConverter::Utf16LE;
    if (mostly(zeros[0]) && rarely(zeros[1]))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

QStringList SplitLines(QStringView text, bool withLineSeparator)
{
    const char16_t *const chars = text.utf16();
    const qsizetype size = text.size();
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = FindBreak(chars, start, size, withLineSeparator);
        lines.append(text.sliced(start, end - start).toString());
        if (end == size)
            return lines;
        const bool crLf = chars[end] == u'\r' && end + 1 < size && chars[end + 1] == u'\n';
        start = end + (crLf ? 2 : 1);
    }
}

qsizetype FindLineBreak(QStringView text, qsizetype from, bool withLineSeparator)
{
    return FindBreak(text.utf16(), from, text.size(), withLineSeparator);
}

QStringList DecodeTextLines(const QByteArray &bytes)
{
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringConverter::Utf8, kDecoderFlags);
        return DecodeLinesInBlocks(view.sliced(3), utf8);
    }
    const bool utf16Mark = view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF");
    const std::optional<QStringConverter::Encoding> utf16 =
        utf16Mark
            ? (view.startsWith("\xFF") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE)
            : Utf16WithoutMark(view);
    if (utf16) {
        QStringDecoder decoder(*utf16, kDecoderFlags);
        // An odd last byte becomes one replacement character.
        return SplitLines(QString(decoder.decode(view.sliced(utf16Mark ? 2 : 0))), true);
    }
    QStringDecoder utf8(QStringConverter::Utf8, kDecoderFlags);
    const QStringList lines = DecodeLinesInBlocks(view, utf8);
    if (!utf8.hasError())
        return lines;
    // Legacy font sources of this field are written in the Cyrillic code page.
    QStringDecoder cp1251("windows-1251", kDecoderFlags);
    return DecodeLinesInBlocks(view, cp1251);
}

QString DecodeEditorText(const QByteArray &bytes)
{
    // The same choice of encoding as DecodeTextLines.
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringConverter::Utf8, kDecoderFlags);
        return DecodeTextInBlocks(view.sliced(3), utf8);
    }
    const bool utf16Mark = view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF");
    const std::optional<QStringConverter::Encoding> utf16 =
        utf16Mark
            ? (view.startsWith("\xFF") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE)
            : Utf16WithoutMark(view);
    if (utf16) {
        QStringDecoder decoder(*utf16, kDecoderFlags);
        const QString text = decoder.decode(view.sliced(utf16Mark ? 2 : 0));
        QString result;
        result.reserve(text.size() + text.count(u'\n') + text.count(u'\r'));
        AppendWithCrLf(result, text);
        return result;
    }
    {
        QStringDecoder utf8(QStringConverter::Utf8, kDecoderFlags);
        QString text = DecodeTextInBlocks(view, utf8);
        if (!utf8.hasError())
            return text;
    }
    QStringDecoder cp1251("windows-1251", kDecoderFlags);
    return DecodeTextInBlocks(view, cp1251);
}

QByteArray EncodeTextLines(const QStringList &lines, QStringView lineBreak)
{
    // Encoded line by line into room for the worst case, which is taken but not touched
    // beyond what the text fills, so that no joined copy of the text stands beside the lines.
    // Stateless, each line encodes as it would inside the joined text.
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    qsizetype characters = lines.isEmpty() ? 0 : (lines.size() - 1) * lineBreak.size();
    for (const QString &line : lines)
        characters += line.size();
    QByteArray bytes(utf8.requiredSpace(characters), Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out = utf8.appendToBuffer(out, lineBreak);
        const QString &line = lines[i];
        if (QStringView(line).isValidUtf16()) {
            out = utf8.appendToBuffer(out, line);
        } else {
            // A surrogate without its pair (from a broken UTF-16 file) is written as "?", as
            // QString's own conversion writes it.
            const QByteArray bytes8 = line.toUtf8();
            out = std::copy(bytes8.cbegin(), bytes8.cend(), out);
        }
    }
    bytes.truncate(out - bytes.constData());
    bytes.squeeze();
    return bytes;
}

namespace {

/// A source file's bytes, at most kMaxSourceBytes; throws TPixmoraError naming the file.
QByteArray ReadSourceBytes(const QString &fileName)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes;
        switch (ReadAtMost(file, kMaxSourceBytes, bytes)) {
        case TReadStatus::Ok:
            return bytes;
        case TReadStatus::TooLarge:
            throw TPixmoraError(FileTooLargeMessage(fileName, kMaxSourceBytes));
        case TReadStatus::Failed:
            break;
        }
    }
    throw TPixmoraError(ResourceStrings::CannotOpenFile().arg(fileName, file.errorString()));
}

} // namespace

QStringList ReadTextFile(const QString &fileName)
{
    return DecodeTextLines(ReadSourceBytes(fileName));
}

QString ReadEditorText(const QString &fileName)
{
    return DecodeEditorText(ReadSourceBytes(fileName));
}

void WriteTextFile(const QString &fileName, const QStringList &lines)
{
    QString reason;
    if (!WriteFileAtomically(fileName, EncodeTextLines(lines), reason))
        throw TPixmoraError(ResourceStrings::CannotCreateFile().arg(fileName, reason));
}
