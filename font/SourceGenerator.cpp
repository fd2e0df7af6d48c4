#include "SourceGenerator.h"

#include "HeapTuning.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"
#include "TextFile.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// The formatter's messages name the pattern by its first 31 characters.
constexpr qsizetype kPatternShownLength = 31;

// The longest declaration line. A width of two billion or a "%0:s" repeated a hundred thousand
// times in a hand-edited options file would otherwise have Generate claim gigabytes for one line.
constexpr qint64 kMaxLine = 1 << 20;

bool IsIdentifierChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

/// The name with every character that cannot stand in an identifier as "_".
QString IdentifierChars(const QString &name)
{
    QString result = name;
    for (QChar &c : result)
        if (!IsIdentifierChar(c.unicode()))
            c = QLatin1Char('_');
    return result;
}

// The keywords of C up to C23, with the spellings of earlier standards: they name nothing.
bool IsCKeyword(const QString &name)
{
    static const QStringList keywords =
        QStringLiteral(
            "alignas alignof auto bool break case char const constexpr continue default do "
            "double else enum extern false float for goto if inline int long nullptr "
            "register restrict return short signed sizeof static static_assert struct switch "
            "thread_local true typedef typeof typeof_unqual union unsigned void volatile "
            "while _Alignas _Alignof _Atomic _BitInt _Bool _Complex _Decimal128 _Decimal32 "
            "_Decimal64 _Generic _Imaginary _Noreturn _Static_assert _Thread_local")
            .split(QLatin1Char(' '));
    return keywords.contains(name);
}

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

/// The digits of value in base 10 or 16, with leading zeros up to minDigits.
QString UnsignedDigits(quint64 value, unsigned base, qint64 minDigits)
{
    char16_t buffer[64];
    char16_t *end = buffer + std::size(buffer);
    char16_t *p = end;
    do {
        *--p = kHexDigits[value % base];
        value /= base;
    } while (value != 0);
    QString digits(reinterpret_cast<const QChar *>(p), end - p);
    if (minDigits > digits.size())
        digits.prepend(QString(minDigits - digits.size(), QLatin1Char('0')));
    return digits;
}

// u and x show a negative integer as its 32-bit two's complement.
quint64 UnsignedView(qint64 value)
{
    return value < 0 ? quint64(quint32(value)) : quint64(value);
}

class TPatternFormatter
{
public:
    TPatternFormatter(const QString &pattern, const QList<TFormatArg> &args)
        : FPattern(pattern), FArgs(args)
    {
    }

    QString Run()
    {
        const qsizetype n = FPattern.size();
        while (FPos < n) {
            const qsizetype percent = FPattern.indexOf(QLatin1Char('%'), FPos);
            if (percent < 0) {
                Append(QStringView(FPattern).mid(FPos));
                break;
            }
            Append(QStringView(FPattern).mid(FPos, percent - FPos));
            FPos = percent + 1;
            if (FPos < n && FPattern[FPos] == QLatin1Char('%')) {
                Append(u"%");
                ++FPos;
                continue;
            }
            if (!Placeholder())
                break; // an unfinished placeholder ends the output
        }
        return FOut;
    }

private:
    [[noreturn]] void Fail(const QString &message) const
    {
        throw TPixmoraError(message.arg(FPattern.left(kPatternShownLength)));
    }

    /// Makes sure that count more characters fit the line; a pattern whose output would be
    /// longer than the line may be is invalid. Asked before the characters are made.
    void Reserve(qint64 count)
    {
        if (count > kMaxLine - FOut.size())
            Fail(ResourceStrings::InvalidFormat());
    }

    void Append(QStringView text)
    {
        Reserve(text.size());
        FOut += text;
    }

    const TFormatArg &NextArg()
    {
        if (FArgIndex < 0 || FArgIndex >= FArgs.size())
            Fail(ResourceStrings::NoFormatArgument());
        return FArgs[FArgIndex++];
    }

    qint64 NextIntArg()
    {
        const TFormatArg &arg = NextArg();
        if (!std::holds_alternative<qint64>(arg))
            Fail(ResourceStrings::InvalidFormat());
        return std::get<qint64>(arg);
    }

    /// Digits or "*"; false when neither stands here. Either way the number stays within
    /// 32 bits, so that no width or precision overflows.
    bool Number(qint64 &value)
    {
        constexpr qint64 limit = std::numeric_limits<qint32>::max();
        const qsizetype n = FPattern.size();
        if (FPos < n && FPattern[FPos] == QLatin1Char('*')) {
            ++FPos;
            value = std::clamp(NextIntArg(), -limit, limit);
            return true;
        }
        if (FPos >= n || !IsAsciiDigit(FPattern[FPos]))
            return false;
        value = 0;
        for (; FPos < n && IsAsciiDigit(FPattern[FPos]); ++FPos) {
            value = std::min(value * 10 + (FPattern[FPos].unicode() - u'0'), limit);
        }
        return true;
    }

    /// Formats one placeholder after its "%"; false when the pattern ends the output here.
    bool Placeholder()
    {
        const qsizetype n = FPattern.size();
        qint64 first = 0;
        bool haveFirst = Number(first);
        if (haveFirst && FPos < n && FPattern[FPos] == QLatin1Char(':')) {
            ++FPos;
            FArgIndex = first;
            haveFirst = false;
        }
        bool leftAlign = false;
        if (!haveFirst && FPos < n && FPattern[FPos] == QLatin1Char('-')) {
            leftAlign = true;
            ++FPos;
        }
        qint64 width = 0;
        if (haveFirst)
            width = first;
        else
            Number(width);
        if (width < 0) {
            leftAlign = !leftAlign;
            width = -width;
        }
        qint64 precision = -1;
        if (FPos < n && FPattern[FPos] == QLatin1Char('.')) {
            ++FPos;
            precision = 0;
            Number(precision);
        }
        if (FPos >= n || !IsAsciiLetter(FPattern[FPos]))
            return false;
        const char16_t letter = FPattern[FPos++].toLower().unicode();

        const TFormatArg &arg = NextArg();
        QString text;
        if (letter == u's') {
            if (!std::holds_alternative<QString>(arg))
                Fail(ResourceStrings::InvalidFormat());
            text = std::get<QString>(arg);
            if (precision >= 0 && precision < text.size())
                text.truncate(precision);
        } else if (letter == u'd' || letter == u'u' || letter == u'x') {
            if (!std::holds_alternative<qint64>(arg))
                Fail(ResourceStrings::InvalidFormat());
            const qint64 value = std::get<qint64>(arg);
            if (precision > 0)
                Reserve(precision);
            if (letter == u'd') {
                const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
                text = UnsignedDigits(magnitude, 10, precision);
                if (value < 0)
                    text.prepend(QLatin1Char('-'));
            } else {
                text = UnsignedDigits(UnsignedView(value), letter == u'x' ? 16 : 10, precision);
            }
        } else {
            Fail(ResourceStrings::InvalidFormat());
        }

        if (width > text.size()) {
            Reserve(width);
            const QString padding(width - text.size(), QLatin1Char(' '));
            FOut += leftAlign ? text + padding : padding + text;
        } else {
            Append(text);
        }
        return true;
    }

    const QString &FPattern;
    const QList<TFormatArg> &FArgs;
    qsizetype FPos = 0;
    qint64 FArgIndex = 0;
    QString FOut;
};

/// The number of literals on a data line: XSize's magnitude. A line is complete when the byte
/// count is a multiple of XSize, so a negative XSize gives the same lines as its magnitude.
qint64 LiteralsPerLine(const QByteArray &data, int xSize)
{
    if (xSize == 0 && !data.isEmpty())
        throw TPixmoraError(ResourceStrings::DivisionByZero());
    return xSize < 0 ? -qint64(xSize) : qint64(xSize);
}

/// The length of a data line of count literals.
qsizetype DataLineLength(qsizetype count, bool lastLine)
{
    // "0xHH" per literal, ", " between them, "," after the last one unless it ends the data.
    return count * 6 - (lastLine ? 2 : 1);
}

/// Writes a data line of count literals to out (UTF-16 or bytes); returns its end.
template <typename TChar>
TChar *WriteDataLine(const uchar *bytes, qsizetype count, bool lastLine, TChar *out)
{
    for (qsizetype j = 0; j < count; ++j) {
        const uchar b = bytes[j];
        out[0] = TChar('0');
        out[1] = TChar('x');
        out[2] = TChar(kHexDigits[b >> 4]);
        out[3] = TChar(kHexDigits[b & 15]);
        out += 4;
        if (j + 1 < count) {
            out[0] = TChar(',');
            out[1] = TChar(' ');
            out += 2;
        } else if (!lastLine) {
            *out++ = TChar(',');
        }
    }
    return out;
}

/// Collects the generated lines in a list.
struct TLineSink
{
    QStringList &Lines;

    void line(QString text) { Lines.append(std::move(text)); }

    void lines(const QStringList &texts) { Lines.append(texts); }

    /// The data lines: XSize literals to a line, counted from the first byte.
    void data(const QByteArray &data, int xSize)
    {
        const qsizetype n = data.size();
        const qint64 perLine = LiteralsPerLine(data, xSize);
        if (n == 0)
            return;
        const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
        Lines.reserve(Lines.size() + qsizetype((n + perLine - 1) / perLine) + 3);
        for (qsizetype start = 0; start < n; start += perLine) {
            const qsizetype count = qsizetype(std::min<qint64>(perLine, n - start));
            const bool lastLine = start + count == n;
            QString line(DataLineLength(count, lastLine), Qt::Uninitialized);
            WriteDataLine(bytes + start, count, lastLine,
                          reinterpret_cast<char16_t *>(line.data()));
            Lines.append(std::move(line));
        }
    }
};

/// Writes the generated lines as UTF-8 bytes, joined by a line break, as EncodeTextLines
/// writes them; the data lines go into the bytes directly, without a text of their own.
struct TByteSink
{
    QByteArrayView Break;
    QByteArray Bytes;
    bool Started = false;

    void startLine()
    {
        if (Started)
            Bytes += Break;
        Started = true;
    }

    void line(const QString &text)
    {
        startLine();
        Bytes += text.toUtf8();
    }

    void lines(const QStringList &texts)
    {
        for (const QString &text : texts)
            line(text);
    }

    void data(const QByteArray &data, int xSize)
    {
        const qsizetype n = data.size();
        const qint64 perLine = LiteralsPerLine(data, xSize);
        if (n == 0)
            return;
        const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
        // Room for every line with the break before it, taken at once, so that the bytes
        // are never moved to a larger buffer.
        const qsizetype lineCount = qsizetype((n + perLine - 1) / perLine);
        const qsizetype at = Bytes.size();
        Bytes.resize(at + 6 * n + lineCount * Break.size());
        char *out = Bytes.data() + at;
        PreferHugePages(out, Bytes.size() - at);
        for (qsizetype start = 0; start < n; start += perLine) {
            if (Started)
                out = std::copy(Break.begin(), Break.end(), out);
            Started = true;
            const qsizetype count = qsizetype(std::min<qint64>(perLine, n - start));
            out = WriteDataLine(bytes + start, count, start + count == n, out);
        }
        Bytes.truncate(out - Bytes.constData());
    }
};

/// The generated source, line by line, into sink.
template <typename TSink> void GenerateSource(const TGeneratorInput &input, TSink &sink)
{
    const QByteArray noData;
    const QByteArray &data = input.FontData ? *input.FontData : noData;
    const qint64 declaredSize = data.size() + (input.ReadFromFile ? 4 : 0);
    const QString guard = GuardName(input.ShortFileName);
    const QString name = IdentifierName(input.ShortFileName);
    if (input.ReadFromFile)
        RequireGeometryLine(input.Geometry, input.LayoutName);

    if (input.DstFileDefOnce) {
        sink.line(QLatin1String("#ifndef ") + guard);
        sink.line(QLatin1String("#define ") + guard);
    }
    sink.lines(SplitTextLines(DecodeLineBreaks(input.DstFileHeader)));
    sink.line(FormatDeclaration(input.DstFileArrayDecl, name, declaredSize));
    if (input.ReadFromFile) {
        const TFontGeometry &g = input.Geometry;
        sink.line(FormatPattern(
            QStringLiteral("0x%.2x, 0x%.2x, 0x%.2x, 0x%.2x,"),
            {qint64(g.XSize), qint64(g.YSize), qint64(g.StartChar), qint64(g.CharCount)}));
    }
    sink.data(data, input.Geometry.XSize);
    sink.lines(SplitTextLines(DecodeLineBreaks(input.DstFileFooter)));
    if (input.DstFileDefOnce)
        sink.line(QLatin1String("#endif // ") + guard);
}

} // namespace

QString EncodeLineBreaks(const QString &text)
{
    // Qt's text controls separate lines with a lone LF, so every kind of break is stored as
    // the mark; none may reach the options file, where it would end the key's line.
    QString result;
    result.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            if (i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            result += QChar(LineBreakMark);
        } else if (c == QLatin1Char('\n')) {
            result += QChar(LineBreakMark);
        } else {
            result += c;
        }
    }
    return result;
}

QString DecodeLineBreaks(const QString &text)
{
    QString result = text;
    return result.replace(QChar(LineBreakMark), QLatin1String("\r\n"));
}

QStringList SplitTextLines(const QString &text)
{
    // The text file's split always ends with the text after the last break; here a break at
    // the very end starts no further line, so an empty last piece is dropped ("" gives none).
    QStringList lines = SplitLines(QStringView(text), false);
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString IdentifierName(const QString &shortFileName)
{
    const QString name = IdentifierChars(shortFileName);
    const bool leadingDigit =
        !name.isEmpty() && name[0].unicode() >= u'0' && name[0].unicode() <= u'9';
    if (leadingDigit)
        return QLatin1Char('_') + name;
    return IsCKeyword(name) ? name + QLatin1Char('_') : name;
}

bool IsCName(const QString &name)
{
    return !name.isEmpty() && IdentifierName(name) == name;
}

QString GuardName(const QString &shortFileName)
{
    // The guard starts with "_" already, so a leading digit needs none of its own.
    QString name = IdentifierChars(shortFileName);
    for (QChar &c : name) {
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return QLatin1Char('_') + name + QLatin1String("_H_");
}

QString ByteLiteral(qint64 value)
{
    return QLatin1String("0x") + UnsignedDigits(UnsignedView(value), 16, 2);
}

QString FormatPattern(const QString &pattern, const QList<TFormatArg> &args)
{
    return TPatternFormatter(pattern, args).Run();
}

QString FormatDeclaration(const QString &pattern, const QString &shortFileName, qint64 declaredSize)
{
    const qsizetype namePos = pattern.indexOf(QLatin1String("%s"));
    const qsizetype sizePos = pattern.indexOf(QLatin1String("%d"));
    QList<TFormatArg> args;
    if (namePos >= 0 && sizePos >= 0) {
        if (namePos < sizePos)
            args = {shortFileName, declaredSize};
        else
            args = {declaredSize, shortFileName};
    } else if (namePos >= 0) {
        args = {shortFileName};
    } else {
        args = {declaredSize};
    }
    return FormatPattern(pattern, args);
}

void GenerateSourceLines(const TGeneratorInput &input, QStringList &lines)
{
    TLineSink sink{lines};
    GenerateSource(input, sink);
}

QByteArray GenerateSourceBytes(const TGeneratorInput &input, QStringView lineBreak)
{
    const QByteArray breakBytes = lineBreak.toUtf8();
    TByteSink sink{breakBytes, {}};
    GenerateSource(input, sink);
    return std::move(sink.Bytes);
}
