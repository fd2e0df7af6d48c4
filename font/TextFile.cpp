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
#include <cstring>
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

// Decodes bytes whose line breaks are single bytes (UTF-8, the 8-bit code page) a block of
// about a megabyte at a time, so that a file of many megabytes never stands as one decoded
// text beside what is made of it. A block ends just after an LF, where no character can be cut.
template <typename TAddBlock>
void ForEachBlock(QByteArrayView bytes, TAddBlock addBlock)
{
    constexpr qsizetype kBlockSize = qsizetype(1) << 20;
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf =
            bytes.size() - start > kBlockSize ? bytes.indexOf('\n', start + kBlockSize) : -1;
        const qsizetype end = lf >= 0 ? lf + 1 : bytes.size();
        addBlock(bytes.sliced(start, end - start));
        if (end == bytes.size())
            return;
        start = end;
    }
}

// The lines, block by block: the empty line that follows a block's last break is continued by
// the next block's first line. With breaks, appends the kind of each break.
QStringList DecodeLinesInBlocks(QByteArrayView bytes, QStringDecoder &decoder,
                                std::vector<TTextFormat::TBreakRun> *breaks)
{
    QStringList lines;
    ForEachBlock(bytes, [&lines, &decoder, breaks](QByteArrayView bytesOfBlock) {
        const QString block = decoder.decode(bytesOfBlock);
        if (!lines.isEmpty())
            lines.removeLast();
        lines += SplitLines(block, true, breaks, lines.size());
    });
    return lines;
}

// Appends text with every line break (CR LF, CR, LF, U+2028) as CR LF. With breaks, appends
// the kind of each break found; line counts the breaks so far, across the calls for one text.
void AppendWithCrLf(QString &out, QStringView text, std::vector<TTextFormat::TBreakRun> *breaks,
                    qsizetype &line)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = FindBreak(text.utf16(), start, text.size(), true);
        out.append(text.sliced(start, end - start));
        if (end == text.size())
            return;
        out.append(QLatin1String("\r\n"));
        const bool crLf = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
        if (breaks)
            RecordBreak(*breaks, line, BreakKind(text[end].unicode(), crLf));
        ++line;
        start = end + (crLf ? 2 : 1);
    }
}

// AppendWithCrLf of ASCII bytes, which are their own characters in every encoding read here.
void AppendAsciiWithCrLf(QString &out, QByteArrayView text,
                         std::vector<TTextFormat::TBreakRun> *breaks, qsizetype &line)
{
    const char *const chars = text.data();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (;;) {
        qsizetype end = start;
        while (end < size && chars[end] != '\n' && chars[end] != '\r')
            ++end;
        out.append(QLatin1StringView(chars + start, end - start));
        if (end == size)
            return;
        out.append(QLatin1String("\r\n"));
        const bool crLf = chars[end] == '\r' && end + 1 < size && chars[end + 1] == '\n';
        if (breaks)
            RecordBreak(*breaks, line, BreakKind(char16_t(chars[end]), crLf));
        ++line;
        start = end + (crLf ? 2 : 1);
    }
}

// The editor's text, block by block; room for the whole of it is taken at once: no more
// characters than bytes, and at most one more for each lone CR or LF. A block of ASCII bytes
// (a block ends after an LF, where the decoder holds no part of a character) goes straight
// into the text, without a decoded copy.
QString DecodeTextInBlocks(QByteArrayView bytes, QStringDecoder &decoder,
                           std::vector<TTextFormat::TBreakRun> *breaks)
{
    QString text;
    // std::count is vectorised; QByteArrayView::count looks for a text and is many times slower.
    text.reserve(bytes.size() + std::count(bytes.begin(), bytes.end(), '\n') +
                 std::count(bytes.begin(), bytes.end(), '\r'));
    qsizetype line = 0;
    ForEachBlock(bytes, [&text, &decoder, breaks, &line](QByteArrayView block) {
        if (IsAscii(block))
            AppendAsciiWithCrLf(text, block, breaks, line);
        else
            AppendWithCrLf(text, QString(decoder.decode(block)), breaks, line);
    });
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

// What the bytes alone tell of their encoding: a byte-order mark (UTF-8, UTF-16 LE or BE), or
// UTF-16 known by its zero high bytes; otherwise UTF-8, which decoding may still turn into
// Windows-1251.
TTextFormat DetectEncoding(QByteArrayView bytes)
{
    using TEncoding = TTextFormat::TEncoding;
    TTextFormat format;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        format.ByteOrderMark = true;
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        format.ByteOrderMark = true;
        format.Encoding = bytes.startsWith("\xFF") ? TEncoding::Utf16LE : TEncoding::Utf16BE;
    } else if (const auto utf16 = Utf16WithoutMark(bytes)) {
        format.Encoding =
            *utf16 == QStringConverter::Utf16LE ? TEncoding::Utf16LE : TEncoding::Utf16BE;
    }
    return format;
}

bool IsUtf16(const TTextFormat &format)
{
    return format.Encoding == TTextFormat::TEncoding::Utf16LE ||
           format.Encoding == TTextFormat::TEncoding::Utf16BE;
}

// The bytes after the byte-order mark, if the format has one.
QByteArrayView WithoutMark(QByteArrayView bytes, const TTextFormat &format)
{
    if (!format.ByteOrderMark)
        return bytes;
    return bytes.sliced(IsUtf16(format) ? 2 : 3);
}

QStringDecoder Utf16Decoder(const TTextFormat &format)
{
    return QStringDecoder(format.Encoding == TTextFormat::TEncoding::Utf16LE
                              ? QStringConverter::Utf16LE
                              : QStringConverter::Utf16BE,
                          kDecoderFlags);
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
        const qsizetype end = FindBreak(chars, start, size, false);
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
        p = FindBreak(chars, p, i, false);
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
        const qsizetype end = FindBreak(chars, start, size, withLineSeparator);
        lines.append(text.sliced(start, end - start).toString());
        if (end == size)
            return lines;
        const bool crLf = chars[end] == u'\r' && end + 1 < size && chars[end + 1] == u'\n';
        if (breaks)
            RecordBreak(*breaks, firstLine + lines.size() - 1, BreakKind(chars[end], crLf));
        start = end + (crLf ? 2 : 1);
    }
}

qsizetype FindLineBreak(QStringView text, qsizetype from, bool withLineSeparator)
{
    return FindBreak(text.utf16(), from, text.size(), withLineSeparator);
}

QStringList DecodeTextLines(const QByteArray &bytes, TTextFormat *format)
{
    TTextFormat found = DetectEncoding(bytes);
    std::vector<TTextFormat::TBreakRun> *const breaks = format ? &found.Breaks : nullptr;
    const auto done = [&](QStringList lines) {
        if (format)
            *format = std::move(found);
        return lines;
    };
    const QByteArrayView text = WithoutMark(bytes, found);
    if (IsUtf16(found)) {
        QStringDecoder utf16 = Utf16Decoder(found);
        // An odd last byte becomes one replacement character.
        return done(SplitLines(QString(utf16.decode(text)), true, breaks));
    }
    QStringDecoder utf8(QStringConverter::Utf8, kDecoderFlags);
    QStringList lines = DecodeLinesInBlocks(text, utf8, breaks);
    if (!utf8.hasError() || found.ByteOrderMark)
        return done(std::move(lines));
    // Legacy font sources of this field are written in the Cyrillic code page.
    lines.clear();
    found.Breaks.clear();
    found.Encoding = TTextFormat::TEncoding::Windows1251;
    QStringDecoder cp1251("windows-1251", kDecoderFlags);
    return done(DecodeLinesInBlocks(text, cp1251, breaks));
}

QString DecodeEditorText(const QByteArray &bytes, TTextFormat *format)
{
    // The same choice of encoding as DecodeTextLines.
    TTextFormat found = DetectEncoding(bytes);
    std::vector<TTextFormat::TBreakRun> *const breaks = format ? &found.Breaks : nullptr;
    const auto done = [&](QString text) {
        if (format)
            *format = std::move(found);
        return text;
    };
    const QByteArrayView view = WithoutMark(bytes, found);
    if (IsUtf16(found)) {
        QStringDecoder decoder = Utf16Decoder(found);
        const QString text = decoder.decode(view);
        QString result;
        result.reserve(text.size() + text.count(u'\n') + text.count(u'\r'));
        qsizetype line = 0;
        AppendWithCrLf(result, text, breaks, line);
        return done(std::move(result));
    }
    {
        QStringDecoder utf8(QStringConverter::Utf8, kDecoderFlags);
        QString text = DecodeTextInBlocks(view, utf8, breaks);
        if (!utf8.hasError() || found.ByteOrderMark)
            return done(std::move(text));
    }
    found.Breaks.clear();
    found.Encoding = TTextFormat::TEncoding::Windows1251;
    QStringDecoder cp1251("windows-1251", kDecoderFlags);
    return done(DecodeTextInBlocks(view, cp1251, breaks));
}

std::optional<QByteArrayView> AsciiFaithfulBytes(QByteArrayView bytes)
{
    const TTextFormat format = DetectEncoding(bytes);
    if (IsUtf16(format))
        return std::nullopt;
    // Whatever else the text is (UTF-8 or, when that fails, Windows-1251), an ASCII byte is
    // the character itself and the others make characters above ASCII. Only the line
    // separator, three bytes in UTF-8, is a line break that is no CR or LF.
    const QByteArrayView body = WithoutMark(bytes, format);
    if (body.isEmpty())
        return body;
    // Sought through its first byte: memchr is many times faster than Qt's search for a text.
    const char *const end = body.data() + body.size();
    for (const char *p = body.data();; ++p) {
        p = static_cast<const char *>(std::memchr(p, '\xE2', size_t(end - p)));
        if (!p)
            return body;
        if (end - p >= 3 && p[1] == '\x80' && p[2] == '\xA8')
            return std::nullopt;
    }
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

TNotText FindNotText(QByteArrayView bytes)
{
    const TTextFormat format = DetectEncoding(bytes);
    const QByteArrayView body = WithoutMark(bytes, format);
    if (!IsUtf16(format)) {
        if (std::memchr(body.data(), 0, size_t(body.size())))
            return TNotText::NulBytes;
        // Without a mark, what is no UTF-8 is Windows-1251, which gives every other byte a
        // character; a UTF-8 mark leaves no other choice.
        return format.ByteOrderMark && !body.isValidUtf8() ? TNotText::Undecodable : TNotText::None;
    }
    // An odd last byte is a cut text, not a binary one: it reads as a replacement character.
    const bool littleEndian = format.Encoding == TTextFormat::TEncoding::Utf16LE;
    const auto *data = reinterpret_cast<const uchar *>(body.data());
    const qsizetype units = body.size() / 2;
    for (qsizetype i = 0; i < units; ++i) {
        const auto unit = [&](qsizetype k) {
            return char16_t(littleEndian ? data[2 * k] | data[2 * k + 1] << 8
                                         : data[2 * k] << 8 | data[2 * k + 1]);
        };
        const char16_t c = unit(i);
        if (c == 0)
            return TNotText::NulBytes;
        if (QChar::isLowSurrogate(c))
            return TNotText::Undecodable;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == units || !QChar::isLowSurrogate(unit(i + 1)))
                return TNotText::Undecodable;
            ++i;
        }
    }
    return TNotText::None;
}

void CheckIsText(const QString &fileName, QByteArrayView bytes)
{
    switch (FindNotText(bytes)) {
    case TNotText::None:
        return;
    case TNotText::NulBytes:
        throw TPixmoraError(
            ResourceStrings::NotTextFile().arg(fileName, ResourceStrings::NulBytesReason()));
    case TNotText::Undecodable:
        throw TPixmoraError(
            ResourceStrings::NotTextFile().arg(fileName, ResourceStrings::UndecodableReason()));
    }
}

QStringList ReadTextFile(const QString &fileName, TTextFormat *format)
{
    const TSourceFile file(fileName, false);
    CheckIsText(fileName, file.bytes());
    return DecodeTextLines(file.bytes(), format);
}

QString ReadEditorText(const QString &fileName, TTextFormat *format)
{
    const TSourceFile file(fileName, false);
    CheckIsText(fileName, file.bytes());
    return DecodeEditorText(file.bytes(), format);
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

bool IsAscii(QByteArrayView bytes)
{
    // Eight bytes at a time: a byte of 0x80 and above sets a high bit of its word.
    quint64 high = 0;
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, bytes.data() + i, 8);
        high |= word;
    }
    for (; i < bytes.size(); ++i)
        high |= uchar(bytes[i]);
    return (high & 0x8080808080808080ULL) == 0;
}
