#include "TextFile.h"

#include "FileWriter.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtAlgorithms>

#include <algorithm>
#include <cstring>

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
qsizetype FindLineBreak(const char16_t *text, qsizetype from, qsizetype size,
                        bool withLineSeparator)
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

// The kind of the break that starts at chars[at]; crLf: whether it is CR LF.
TLineBreak BreakKind(char16_t c, bool crLf)
{
    if (c == u'\r')
        return crLf ? TLineBreak::CrLf : TLineBreak::Cr;
    return c == u'\n' ? TLineBreak::Lf : TLineBreak::LineSeparator;
}

void RecordBreak(std::vector<TTextFormat::TBreakRun> &breaks, qsizetype line, TLineBreak kind)
{
    if (breaks.empty() || breaks.back().Break != kind)
        breaks.push_back({line, kind});
}

// The lines of bytes whose line breaks are single bytes (UTF-8, the 8-bit code page), decoded
// a block of about a megabyte at a time, so that a file of many megabytes never stands as one
// text beside its lines. A block ends just after an LF, where no character can be cut; the
// empty line that follows that break is continued by the next block's first line.
QStringList DecodeLinesInBlocks(QByteArrayView bytes, QStringDecoder &decoder,
                                std::vector<TTextFormat::TBreakRun> *breaks)
{
    constexpr qsizetype kBlockSize = qsizetype(1) << 20;
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf =
            bytes.size() - start > kBlockSize ? bytes.indexOf('\n', start + kBlockSize) : -1;
        const qsizetype end = lf >= 0 ? lf + 1 : bytes.size();
        if (!lines.isEmpty())
            lines.removeLast();
        lines += SplitLines(QString(decoder.decode(bytes.sliced(start, end - start))), true, breaks,
                            lines.size());
        if (end == bytes.size())
            return lines;
        start = end;
    }
}

// The text's lines joined by the format's breaks.
QString JoinWithBreaks(QStringView text, const TTextFormat &format)
{
    const char16_t *const chars = text.utf16();
    const qsizetype size = text.size();
    QString joined;
    joined.reserve(size + size / 16);
    qsizetype start = 0;
    for (qsizetype line = 0;; ++line) {
        const qsizetype end = FindLineBreak(chars, start, size, false);
        joined.append(text.sliced(start, end - start));
        if (end == size)
            return joined;
        static constexpr QStringView breakTexts[] = {u"\r\n", u"\n", u"\r", u"\x2028"};
        joined.append(breakTexts[int(format.BreakAfter(line))]);
        const bool crLf = chars[end] == u'\r' && end + 1 < size && chars[end + 1] == u'\n';
        start = end + (crLf ? 2 : 1);
    }
}

// The Windows-1251 byte of every character it holds (-1 for the others), taken from the one
// decoder that reading uses, so that what was read is written back to the same bytes.
const std::vector<qint16> &Windows1251Bytes()
{
    static const std::vector<qint16> table = [] {
        std::vector<qint16> bytes(0x10000, -1);
        QStringDecoder decoder("windows-1251", kDecoderFlags);
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString c = decoder.decode(QByteArrayView(&byte, 1));
            if (c.size() == 1 && c[0] != QChar::ReplacementCharacter)
                bytes[c[0].unicode()] = qint16(b);
        }
        return bytes;
    }();
    return table;
}

// The character at position i of text (both halves of a surrogate pair) and its line.
TUnencodable CharacterAt(QStringView text, qsizetype i)
{
    TUnencodable found;
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    found.Character = text.sliced(i, pair ? 2 : 1).toString();
    found.Line = 1;
    const char16_t *const chars = text.utf16();
    for (qsizetype p = 0;;) {
        p = FindLineBreak(chars, p, i, false);
        if (p >= i)
            return found;
        const bool crLf = chars[p] == u'\r' && p + 1 < i && chars[p + 1] == u'\n';
        p += crLf ? 2 : 1;
        ++found.Line;
    }
}

// Replaces every CR LF of bytes by kind's break; false (bytes then undefined) when bytes hold
// a CR or an LF that is not part of a CR LF.
bool ReplaceCrLf(QByteArray &bytes, TLineBreak kind)
{
    char *out = bytes.data();
    const char *in = out;
    const char *const end = in + bytes.size();
    const char *const breakText = kind == TLineBreak::CrLf ? "\r\n"
                                  : kind == TLineBreak::Lf ? "\n"
                                                           : "\r";
    const qsizetype breakLength = kind == TLineBreak::CrLf ? 2 : 1;
    for (;;) {
        const auto *cr = static_cast<const char *>(std::memchr(in, '\r', size_t(end - in)));
        const char *const stop = cr ? cr : end;
        if (std::memchr(in, '\n', size_t(stop - in)))
            return false;
        std::memmove(out, in, size_t(stop - in));
        out += stop - in;
        if (!cr) {
            bytes.resize(out - bytes.constData());
            return true;
        }
        if (cr + 1 == end || cr[1] != '\n')
            return false;
        std::memcpy(out, breakText, size_t(breakLength));
        out += breakLength;
        in = cr + 2;
    }
}

// Position of the first character of text that UTF-8 and UTF-16 cannot hold (half a
// surrogate pair), or -1.
qsizetype FindLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSurrogate())
            continue;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else
            return i;
    }
    return -1;
}

} // namespace

QStringList SplitLines(QStringView text, bool withLineSeparator,
                       std::vector<TTextFormat::TBreakRun> *breaks, qsizetype firstLine)
{
    const char16_t *const chars = text.utf16();
    const qsizetype size = text.size();
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = FindLineBreak(chars, start, size, withLineSeparator);
        lines.append(text.sliced(start, end - start).toString());
        if (end == size)
            return lines;
        const bool crLf = chars[end] == u'\r' && end + 1 < size && chars[end + 1] == u'\n';
        if (breaks)
            RecordBreak(*breaks, firstLine + lines.size() - 1, BreakKind(chars[end], crLf));
        start = end + (crLf ? 2 : 1);
    }
}

QStringList DecodeTextLines(const QByteArray &bytes, TTextFormat *format)
{
    TTextFormat found;
    std::vector<TTextFormat::TBreakRun> *const breaks = format ? &found.Breaks : nullptr;
    const auto done = [&](QStringList lines) {
        if (format)
            *format = std::move(found);
        return lines;
    };
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        found.ByteOrderMark = true;
        QStringDecoder utf8(QStringConverter::Utf8, kDecoderFlags);
        return done(DecodeLinesInBlocks(view.sliced(3), utf8, breaks));
    }
    if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
        const bool littleEndian = view.startsWith("\xFF");
        found.ByteOrderMark = true;
        found.Encoding =
            littleEndian ? TTextFormat::TEncoding::Utf16LE : TTextFormat::TEncoding::Utf16BE;
        QStringDecoder utf16(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                             kDecoderFlags);
        // An odd last byte becomes one replacement character.
        return done(SplitLines(QString(utf16.decode(view.sliced(2))), true, breaks));
    }
    QStringDecoder utf8(QStringConverter::Utf8, kDecoderFlags);
    const QStringList lines = DecodeLinesInBlocks(view, utf8, breaks);
    if (!utf8.hasError())
        return done(lines);
    // Legacy font sources of this field are written in the Cyrillic code page.
    found.Breaks.clear();
    found.Encoding = TTextFormat::TEncoding::Windows1251;
    QStringDecoder cp1251("windows-1251", kDecoderFlags);
    return done(DecodeLinesInBlocks(view, cp1251, breaks));
}

TLineBreak TTextFormat::BreakAfter(qsizetype line) const
{
    const auto after =
        std::upper_bound(Breaks.begin(), Breaks.end(), line,
                         [](qsizetype l, const TBreakRun &run) { return l < run.FirstLine; });
    return after == Breaks.begin() ? TLineBreak::CrLf : (after - 1)->Break;
}

bool EncodeText(QStringView text, const TTextFormat &format, QByteArray &bytes,
                TUnencodable &unencodable)
{
    using TEncoding = TTextFormat::TEncoding;
    // UTF-8 with one kind of break, from a text whose breaks are all CR LF (as the editor
    // holds it): encoded at once and the breaks replaced in the bytes, without a joined copy.
    if (format.Encoding == TEncoding::Utf8 && format.Breaks.size() <= 1 &&
        format.BreakAfter(0) != TLineBreak::LineSeparator && FindLoneSurrogate(text) < 0) {
        bytes = text.toUtf8();
        if (ReplaceCrLf(bytes, format.BreakAfter(0))) {
            if (format.ByteOrderMark)
                bytes.prepend("\xEF\xBB\xBF");
            return true;
        }
    }
    const QString joined = JoinWithBreaks(text, format);
    bytes.clear();
    if (format.Encoding == TEncoding::Windows1251) {
        const std::vector<qint16> &table = Windows1251Bytes();
        bytes.resize(joined.size());
        char *out = bytes.data();
        // The characters are the text's own, line breaks aside, so the first one that fails is
        // sought again in the text to name its line.
        for (const QChar c : joined) {
            const qint16 b = table[c.unicode()];
            if (b < 0) {
                const qsizetype at =
                    std::find_if(text.begin(), text.end(),
                                 [&](QChar t) {
                                     return table[t.unicode()] < 0 && t != u'\r' && t != u'\n';
                                 }) -
                    text.begin();
                unencodable = CharacterAt(text, at);
                bytes.clear();
                return false;
            }
            *out++ = char(b);
        }
        return true;
    }
    const qsizetype lone = FindLoneSurrogate(text);
    if (lone >= 0) {
        unencodable = CharacterAt(text, lone);
        return false;
    }
    if (format.Encoding == TEncoding::Utf8) {
        bytes = joined.toUtf8();
        if (format.ByteOrderMark)
            bytes.prepend("\xEF\xBB\xBF");
        return true;
    }
    const bool littleEndian = format.Encoding == TEncoding::Utf16LE;
    QStringEncoder encoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::Stateless);
    bytes = encoder.encode(joined);
    if (format.ByteOrderMark)
        bytes.prepend(littleEndian ? "\xFF\xFE" : "\xFE\xFF");
    return true;
}

QByteArray EncodeTextLines(const QStringList &lines)
{
    return lines.join(QLatin1String("\r\n")).toUtf8();
}

QStringList ReadTextFile(const QString &fileName)
{
    return ReadTextFile(fileName, nullptr);
}

QStringList ReadTextFile(const QString &fileName, TTextFormat *format)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return DecodeTextLines(bytes, format);
    }
    throw TPixmoraError(ResourceStrings::CannotOpenFile().arg(fileName, file.errorString()));
}

void WriteTextFile(const QString &fileName, QStringView text, const TTextFormat &format)
{
    QByteArray bytes;
    TUnencodable unencodable;
    if (!EncodeText(text, format, bytes, unencodable)) {
        static const char *const names[] = {"UTF-8", "UTF-16", "UTF-16", "Windows-1251"};
        const QChar first = unencodable.Character[0];
        const uint code = unencodable.Character.size() == 2
                              ? QChar::surrogateToUcs4(first, unencodable.Character[1])
                              : first.unicode();
        throw TPixmoraError(ResourceStrings::UnencodableCharacter()
                                .arg(unencodable.Character)
                                .arg(QString::number(code, 16).toUpper(), 4, QLatin1Char('0'))
                                .arg(unencodable.Line)
                                .arg(QLatin1String(names[int(format.Encoding)])));
    }
    QString reason;
    if (!WriteFileAtomically(fileName, bytes, reason))
        throw TPixmoraError(ResourceStrings::CannotCreateFile().arg(fileName, reason));
}

void WriteTextFile(const QString &fileName, const QStringList &lines)
{
    QString reason;
    if (!WriteFileAtomically(fileName, EncodeTextLines(lines), reason))
        throw TPixmoraError(ResourceStrings::CannotCreateFile().arg(fileName, reason));
}
