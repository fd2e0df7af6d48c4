#include "FontParser.h"

#include "CommentScanner.h"
#include "HeapTuning.h"
#include "IntegerText.h"
#include "ResourceStrings.h"
#include "TextFile.h"
#include "TextUnits.h"

#include <QtAlgorithms>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The text of a part of the source, for a message.
QString MessageText(QStringView text)
{
    return text.toString();
}
QString MessageText(QByteArrayView text)
{
    return QString::fromUtf8(text);
}

using TShifts = TSourceMap::TShifts;

QStringView View(const QString &text)
{
    return text;
}
QByteArrayView View(const QByteArray &bytes)
{
    return bytes;
}

// The characters or bytes of a text that no one else holds (else it is copied first).
char16_t *Units(QString &text)
{
    return reinterpret_cast<char16_t *>(text.data());
}
char *Units(QByteArray &bytes)
{
    return bytes.data();
}

// The text that the array is sought in: the text without its comments (by the classic rules),
// each of its lines followed by CR LF, the last one without. A CR and an LF that only block
// comments part are one break, as they are once the comments are gone. Built in place while
// the text written stays behind the text read, which always holds for the editor's CR LF
// breaks; a lone CR or LF that the CR LF would outgrow moves the rest to a copy. With shifts,
// records where its positions stand in the text; a text without comments and with only CR LF
// breaks needs none. For UTF-16 text, and for ASCII text held as bytes.
template <typename TString> TString SourceWithoutComments(TString text, TShifts *shifts = nullptr)
{
    using TView = decltype(View(text));
    auto *const chars = Units(text);
    using TUnit = std::remove_pointer_t<decltype(chars)>;
    const qsizetype size = text.size();
    const TView view(chars, size);
    TCommentScanner<TView> scanner(view, TCommentRules::Classic);
    TComment comment;
    bool more = scanner.next(comment);
    TString copy;
    bool inPlace = true;
    qsizetype written = 0;
    const auto put = [&](qsizetype from, qsizetype count) {
        if (inPlace)
            std::memmove(chars + written, chars + from, size_t(count) * sizeof(TUnit));
        else
            copy.append(TView(chars + from, count));
        written += count;
    };
    qsizetype read = 0;
    // A CR ended the last part and only block comments followed: an LF next belongs to it.
    bool joinLf = false;
    for (;;) {
        const qsizetype stop = more ? comment.Begin : size;
        if (joinLf && read < stop) {
            read += chars[read] == '\n' ? 1 : 0;
            joinLf = false;
        }
        for (;;) {
            if (shifts && read - written != shifts->back().Shift)
                shifts->push_back({written, read - written});
            const qsizetype end = LineEndAt(TView(chars, stop), read);
            put(read, end - read);
            if (end == stop)
                break;
            const qsizetype next =
                end + (chars[end] == '\r' && end + 1 < stop && chars[end + 1] == '\n' ? 2 : 1);
            if (inPlace && written + 2 > next) {
                inPlace = false;
                copy.reserve(written + (size - end) * 2);
                copy.append(TView(chars, written));
            }
            static constexpr TUnit crLf[] = {'\r', '\n'};
            if (inPlace) {
                chars[written] = '\r';
                chars[written + 1] = '\n';
            } else {
                copy.append(TView(crLf, 2));
            }
            written += 2;
            read = next;
            if (read == stop) {
                joinLf = chars[end] == '\r' && next == end + 1;
                break;
            }
        }
        if (!more)
            break;
        read = comment.End;
        joinLf = joinLf && comment.Block;
        more = scanner.next(comment);
    }
    if (!inPlace)
        return copy;
    text.truncate(written);
    return text;
}

// The bytes that the array is sought in: without their comments, but with every line break as
// it stands. That is the text that SourceWithoutComments makes of their decoded text for every
// part that a parse which succeeds reads: only where a value is no number does a line break
// show, in the message. Bytes without a slash are taken as they stand, without a copy.
QByteArray BytesWithoutComments(QByteArray bytes)
{
    if (!QByteArrayView(bytes).contains('/'))
        return bytes;
    char *const chars = bytes.data();
    const QByteArrayView view(chars, bytes.size());
    TCommentScanner<QByteArrayView> scanner(view, TCommentRules::Classic);
    qsizetype read = 0;
    qsizetype written = 0;
    for (TComment comment; scanner.next(comment); read = comment.End) {
        std::memmove(chars + written, chars + read, size_t(comment.Begin - read));
        written += comment.Begin - read;
    }
    std::memmove(chars + written, chars + read, size_t(view.size() - read));
    bytes.truncate(written + view.size() - read);
    return bytes;
}

// Value of a hexadecimal digit, or -1. Looked up in a table: the digits of font data are
// random, and a chain of range tests would mispredict on every second one.
int HexDigit(char16_t c)
{
    static constexpr std::array<signed char, 128> digits = [] {
        std::array<signed char, 128> table{};
        for (int i = 0; i < 128; ++i)
            table[i] = -1;
        for (int i = 0; i < 10; ++i)
            table['0' + i] = char(i);
        for (int i = 0; i < 6; ++i)
            table['a' + i] = table['A' + i] = char(10 + i);
        return table;
    }();
    return c < 128 ? digits[c] : -1;
}

// Reads every "0x" value of the array text: in header mode the first four into the geometry,
// all others as bytes into data. A value is read from the "0x" and the two characters after it
// (fewer at the end of the text), which must all be hexadecimal digits; on a value that is not
// such a number, returns false with the conversion message. Each "0x" is found through its
// "x"; taken in order they are exactly the occurrences that a search resumed one character
// after each "0" finds, since two of them never overlap. Mapped, also records in map where
// each value stands in the source (arrayStart: the array text's place in it): one bit for each
// character of the array text, set where a value begins, written a byte for every eight
// characters whatever they hold, so that the map adds no work for each value. Built once with
// and once without the map, so that reading without it costs nothing more.
template <bool Mapped, typename TView>
bool ReadValues(TView array, bool headerMode, TFontGeometry &geometry, QByteArray &data,
                QString &message, qsizetype arrayStart, TSourceMap &map)
{
    const qsizetype size = array.size();
    // Every value, the header's too, goes into data; the header's are taken out at the end, so
    // that the loops carry no test for them. A value with its separator takes about six
    // characters ("0x12, "); a denser array grows the buffer, which is cut to its real length
    // at the end.
    qsizetype room = size / 6 + 16;
    data.resize(room);
    char *out = data.data();
    PreferHugePages(out, room);
    qsizetype length = 0;
    // Mapped: bit p (bit p % 8 of byte p / 8) is set where a value's "0" stands at position p.
    QByteArray starts;
    uchar *startBits = nullptr;
    if constexpr (Mapped) {
        starts = QByteArray(size / 8 + 1, Qt::Uninitialized);
        startBits = reinterpret_cast<uchar *>(starts.data());
    }
    const auto grow = [&] {
        room *= 2;
        data.resize(room);
        out = data.data();
    };
    const auto append = [&](int value) __attribute__((always_inline))
    {
        if (length == room)
            grow();
        out[length++] = char(value);
    };
    // Reads the value whose "0x" has its "x" at x, of up to four characters; false on a
    // conversion error. Inlined like append: a lambda that is called keeps the variables it
    // shares in memory, and the loops then load and store them for every value.
    const auto readAt = [&](qsizetype x) __attribute__((always_inline))
    {
        const qsizetype width = qMin<qsizetype>(4, size - x + 1);
        const int high = width > 2 ? HexDigit(TextUnit(array, x + 1)) : -1;
        const int low = width > 3 ? HexDigit(TextUnit(array, x + 2)) : 0;
        if (high < 0 || low < 0) {
            message =
                ResourceStrings::InvalidInteger().arg(MessageText(array.sliced(x - 1, width)));
            return false;
        }
        append(width > 3 ? high * 16 + low : high);
        return true;
    };

    // The chunks start at 1, so that the "0" of the chunk's first possible "x" is the first
    // character of bit byte (from - 1) / 8.
    qsizetype from = 1;
#if defined(__SSE2__)
    // Eight characters (sixteen bytes) at a time where the processor has SSE2 (every x86-64
    // one): the values stand only a few characters apart, so a search call for each would cost
    // more than the value itself. A hit is an "x" whose previous character is a "0", packed to
    // one bit per character. The chunks end two characters before the text does, so that every
    // value in them has both digits.
    qsizetype failed = -1;
    // Reads the values whose "x" is marked in mask, one bit for each character from from on;
    // false (with failed set) at a value that is no number.
    const auto readMarked = [&](uint mask, qsizetype first, const auto *text)
        __attribute__((always_inline))
    {
        while (mask != 0) {
            const qsizetype x = first + qCountTrailingZeroBits(mask);
            mask &= mask - 1;
            const int high = HexDigit(text[x + 1]);
            const int low = HexDigit(text[x + 2]);
            if (Q_UNLIKELY((high | low) < 0)) {
                failed = x;
                return false;
            }
            out[length++] = char(high * 16 + low);
        }
        return true;
    };
    if constexpr (std::is_same_v<TView, QStringView>) {
        const char16_t *const text = array.utf16();
        const __m128i xs = _mm_set1_epi16(short(u'x'));
        const __m128i zeros = _mm_set1_epi16(short(u'0'));
        while (from + 10 <= size && failed < 0) {
            // Eight characters hold at most four values ("0x0x0x0x"): the buffer is grown
            // before a run of chunks that it surely holds, so that the loop over them calls
            // nothing and keeps its variables in registers.
            if (room - length < 4 * 256)
                grow();
            const qsizetype stop = qMin(size - 9, from + 8 * ((room - length) / 4));
            for (; from < stop; from += 8) {
                const __m128i chunk =
                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + from));
                const __m128i before =
                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + from - 1));
                const __m128i hits =
                    _mm_and_si128(_mm_cmpeq_epi16(chunk, xs), _mm_cmpeq_epi16(before, zeros));
                const uint mask =
                    uint(_mm_movemask_epi8(_mm_packs_epi16(hits, _mm_setzero_si128())));
                if constexpr (Mapped)
                    startBits[(from - 1) / 8] = uchar(mask);
                if (!readMarked(mask, from, text))
                    break;
            }
        }
    } else {
        // Bytes: sixteen at a time, which hold at most eight values.
        const uchar *const text = reinterpret_cast<const uchar *>(array.data());
        const __m128i xs = _mm_set1_epi8('x');
        const __m128i zeros = _mm_set1_epi8('0');
        while (from + 18 <= size && failed < 0) {
            if (room - length < 8 * 256)
                grow();
            const qsizetype stop = qMin(size - 17, from + 16 * ((room - length) / 8));
            for (; from < stop; from += 16) {
                const __m128i chunk =
                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + from));
                const __m128i before =
                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + from - 1));
                const __m128i hits =
                    _mm_and_si128(_mm_cmpeq_epi8(chunk, xs), _mm_cmpeq_epi8(before, zeros));
                const uint mask = uint(_mm_movemask_epi8(hits));
                if constexpr (Mapped) {
                    startBits[(from - 1) / 8] = uchar(mask);
                    startBits[(from - 1) / 8 + 1] = uchar(mask >> 8);
                }
                if (!readMarked(mask, from, text))
                    break;
            }
        }
    }
    // The first value that is no number, reported as the scalar loop reports it.
    if (failed >= 0)
        return readAt(failed);
#endif
    if constexpr (Mapped)
        std::fill(startBits + (from - 1) / 8, startBits + starts.size(), uchar(0));
    for (; from < size; ++from) {
        if (TextUnit(array, from) != u'x' || TextUnit(array, from - 1) != u'0')
            continue;
        if constexpr (Mapped)
            startBits[(from - 1) / 8] |= uchar(1u << ((from - 1) % 8));
        if (!readAt(from))
            return false;
    }
    const qsizetype headerRead = qMin<qsizetype>(headerMode ? 4 : 0, length);
    int *const headerFields[] = {&geometry.XSize, &geometry.YSize, &geometry.StartChar,
                                 &geometry.CharCount};
    for (qsizetype i = 0; i < headerRead; ++i)
        *headerFields[i] = uchar(out[i]);
    data.resize(length);
    // Dropping the front moves only where the bytes begin.
    data.remove(0, headerRead);
    if constexpr (Mapped)
        map.SetValues(std::move(starts), arrayStart, length, size);
    return true;
}

// The characters strictly between openPos and lastPos + 1, without codes 0 to 32 at either end.
template <typename TView> TView ArrayText(TView source, qsizetype openPos, qsizetype lastPos)
{
    qsizetype first = openPos + 1;
    qsizetype end = lastPos + 1;
    while (first < end && TextUnit(source, first) <= 32)
        ++first;
    while (end > first && TextUnit(source, end - 1) <= 32)
        --end;
    return source.sliced(first, end - first);
}

template <typename TView>
bool FindArrayIn(TView view, qsizetype &openPos, qsizetype &lastPos, QString &message)
{
    const qsizetype open = IndexOfUnit(view, u'{', 0);
    if (open < 0) {
        message = ResourceStrings::CharArrayError().arg(QLatin1Char('{'));
        return false;
    }
    // The next "{" and the next "}" are each looked up once past the previous one, so the scan
    // stays linear however the braces nest.
    const auto next = [&view](char16_t brace, qsizetype from) {
        const qsizetype p = IndexOfUnit(view, brace, from);
        return p < 0 ? view.size() : p;
    };
    qsizetype depth = 1;
    qsizetype nextOpen = next(u'{', open + 1);
    qsizetype nextClose = next(u'}', open + 1);
    while (nextClose < view.size()) {
        if (nextOpen < nextClose) {
            ++depth;
            nextOpen = next(u'{', nextOpen + 1);
            continue;
        }
        if (--depth == 0) {
            openPos = open;
            lastPos = nextClose - 1;
            return true;
        }
        nextClose = next(u'}', nextClose + 1);
    }
    message = ResourceStrings::CharArrayError().arg(QLatin1Char('}'));
    return false;
}

} // namespace

QStringList StripComments(const QString &text)
{
    return SplitLines(SourceWithoutComments(text), false);
}

bool FindArrayBounds(const QString &text, qsizetype &openPos, qsizetype &lastPos, QString &message)
{
    return FindArrayIn(QStringView(text), openPos, lastPos, message);
}

TParseInput ParseInputFor(const TFontGeometry &geometry, bool readFromFile)
{
    TParseInput input;
    input.ReadFromFile = readFromFile;
    input.Current = geometry;
    input.XSizeText = QString::number(geometry.XSize);
    input.YSizeText = QString::number(geometry.YSize);
    input.StartCharText = QString::number(geometry.StartChar);
    return input;
}

int ReadEditInt(QString &text, int current)
{
    // Leading blanks are allowed, trailing ones are not.
    QStringView digits(text);
    while (!digits.isEmpty() && digits.front() == u' ')
        digits = digits.sliced(1);
    const std::optional<qint64> value = ReadIntegerText(digits, false);
    if (value && *value != -1)
        return int(*value);
    text = QString::number(current);
    return current;
}

namespace {
template <typename TView>
void ParseSource(TView source, const TParseInput &input, TParseResult &result,
                 TShifts *shifts = nullptr);
} // namespace

TParseResult ParseFont(const QString &text, const TParseInput &input)
{
    TParseResult result = ParseFontText(QString(text), input);
    result.SrcLines = SplitLines(std::exchange(result.Source, QString()), false);
    return result;
}

namespace {

// ParseFontText of a text taken over, which becomes the comment-free source in place and is
// handed out in source.
template <typename TString>
TParseResult ParseTakenText(TString text, const TParseInput &input, TString TParseResult::*source)
{
    TParseResult result;
    TShifts shifts{{0, 0}};
    TShifts *const mapShifts = input.RecordSourceMap ? &shifts : nullptr;
    result.*source = SourceWithoutComments(std::move(text), mapShifts);
    ParseSource(View(result.*source), input, result, mapShifts);
    return result;
}

} // namespace

TParseResult ParseFontText(QString &&text, const TParseInput &input)
{
    return ParseTakenText(std::move(text), input, &TParseResult::Source);
}

TParseResult ParseFontView(QStringView text, const TParseInput &input)
{
    const char16_t *const chars = text.utf16();
    char16_t high = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        high |= chars[i];
    if (high < 0x80)
        return ParseTakenText(text.toLatin1(), input, &TParseResult::AsciiSource);
    return ParseFontText(text.toString(), input);
}

TParseResult ParseFontUtf8(QByteArrayView utf8, const TParseInput &input)
{
    // An ASCII character is one byte and one UTF-16 unit: positions and messages are the same.
    if (IsAscii(utf8))
        return ParseTakenText(utf8.toByteArray(), input, &TParseResult::AsciiSource);
    return ParseFontText(QString::fromUtf8(utf8), input);
}

TParseResult ParseFontFile(const QByteArray &bytes, const TParseInput &input)
{
    if (const std::optional<QByteArrayView> body = AsciiFaithfulBytes(bytes)) {
        // A body that is all of the bytes is taken as it stands; a part is copied only when
        // comments are removed.
        const QByteArray whole = body->size() == bytes.size()
                                     ? bytes
                                     : QByteArray::fromRawData(body->data(), body->size());
        TParseResult result;
        ParseSource(QByteArrayView(BytesWithoutComments(whole)), input, result);
        if (result.Status == TParseStatus::Ok)
            return result;
    }
    TParseResult result = ParseFontText(DecodeEditorText(bytes), input);
    result.Source.clear();
    return result;
}

namespace {

// Finds the array in the comment-free source and reads it; the common part of every parser.
// With shifts (from SourceWithoutComments), also records the source map.
template <typename TView>
void ParseSource(TView source, const TParseInput &input, TParseResult &result, TShifts *shifts)
{
    const bool mapped = shifts != nullptr;
    qsizetype openPos = 0;
    qsizetype lastPos = 0;
    if (!FindArrayIn(source, openPos, lastPos, result.Message)) {
        result.Status = TParseStatus::Message;
        return;
    }

    // Everything is read into locals and handed out only once every check has passed, so that
    // a failed parse leaves the font as it was.
    TFontGeometry geometry = input.Current;
    QByteArray data;
    const TView array = ArrayText(source, openPos, lastPos);
    TSourceMap map;
    if (mapped) {
        map.Reset(input.ReadFromFile ? 4 : 0, std::move(*shifts), openPos, lastPos + 1);
    }
    const auto read = mapped ? &ReadValues<true, TView> : &ReadValues<false, TView>;
    if (!read(array, input.ReadFromFile, geometry, data, result.Message,
              array.data() - source.constData(), map)) {
        result.Status = TParseStatus::ConversionError;
        return;
    }

    if (!input.ReadFromFile) {
        const QString *const texts[] = {&input.XSizeText, &input.YSizeText, &input.StartCharText};
        int *const fields[] = {&geometry.XSize, &geometry.YSize, &geometry.StartChar};
        for (int i = 0; i < 3; ++i) {
            QString boxText = *texts[i];
            *fields[i] = ReadEditInt(boxText, *fields[i]);
            if (boxText != *texts[i])
                result.EditTexts[i] = boxText;
        }
    }

    // A size of 0 or below can build no glyph (a negative one comes from an edit box or the
    // options file), so both are refused with the size message.
    if (geometry.XSize <= 0 || geometry.YSize <= 0) {
        result.Status = TParseStatus::Message;
        result.Message = ResourceStrings::CharSizeError().arg(geometry.XSize).arg(geometry.YSize);
        return;
    }

    const int bytesPerColumn = BytesPerColumnFor(geometry.YSize);
    const qint64 glyphs = data.size() / geometry.XSize / bytesPerColumn;
    if (input.ReadFromFile && glyphs != geometry.CharCount) {
        result.Status = TParseStatus::Message;
        result.Message = ResourceStrings::CharCountError().arg(glyphs).arg(geometry.CharCount);
        return;
    }

    geometry.CharCount = int(glyphs);
    result.FontData = std::move(data);
    if (mapped)
        result.SourceMap = std::move(map);
    result.Geometry = geometry;
    result.BytesPerColumn = bytesPerColumn;
    if (input.ReadFromFile) {
        const int values[] = {geometry.XSize, geometry.YSize, geometry.StartChar,
                              geometry.CharCount};
        for (int i = 0; i < 4; ++i)
            result.EditTexts[i] = QString::number(values[i]);
    } else {
        result.EditTexts[3] = QString::number(geometry.CharCount);
    }
}

} // namespace
