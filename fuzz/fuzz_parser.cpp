// The font parser on any source text, in both header modes and with any edit-box texts.
// Properties: the outcome is a success, one of the parser's three messages or the conversion
// error; a success holds every "0x" value of the array in order (the header's four first),
// a geometry that fits the bytes, and a font whose generated source parses back to the same
// bytes and geometry. The window's parse of its editor's UTF-8 buffer (ASCII read as bytes)
// gives the same outcome, comment-free lines and source map as the parse of the text.

#include "FontParser.h"
#include "FuzzSupport.h"
#include "SourceGenerator.h"
#include "TextFile.h"

#include <algorithm>

namespace {

// Edit-box texts: real sizes and the texts that ReadEditInt must refuse or convert.
const char *const kEditTexts[] = {
    "5",   "6",    "7",          "8",          "10",          "13",         "15",  "16",
    "24",  "32",   "0",          "1",          "-1",          "-7",         "255", "256",
    "",    "abc",  " 12",        "0x08",       "$1F",         "X7",         "+9",  "1e3",
    "08 ", "0X0A", "9999999999", "2147483647", "-2147483648", "4294967295",
};
constexpr int kEditTextCount = int(sizeof kEditTexts / sizeof kEditTexts[0]);

QString EditText(FuzzInput &in)
{
    return QString::fromLatin1(kEditTexts[in.byte() % kEditTextCount]);
}

bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

/// The "0x" values of the array in order, read by their definition: each occurrence of "0x"
/// followed by two hex digits, or by one when only characters of codes 0 to 32 follow it up to
/// the closing brace.
bool ArrayValues(const QString &source, QList<int> &values)
{
    QString text;
    for (const QString &line : StripComments(source))
        text += line + QLatin1String("\r\n");
    qsizetype open = 0;
    qsizetype last = 0;
    QString message;
    if (!FindArrayBounds(text, open, last, message))
        return false;
    const QStringView array = QStringView(text).sliced(open + 1, last - open);
    const auto blank = [](QChar c) { return c.unicode() <= 32; };
    for (qsizetype at = array.indexOf(u"0x"); at >= 0; at = array.indexOf(u"0x", at + 1)) {
        if (at + 2 >= array.size() || !IsHexDigit(array[at + 2]))
            return false;
        const QStringView after = array.sliced(at + 3);
        if (!after.isEmpty() && IsHexDigit(after[0]))
            values.append(array.sliced(at + 2, 2).toInt(nullptr, 16));
        else if (std::all_of(after.begin(), after.end(), blank))
            values.append(array.sliced(at + 2, 1).toInt(nullptr, 16));
        else
            return false;
    }
    return true;
}

void CheckRoundTrip(const TParseResult &parsed, const TParseInput &input)
{
    const QByteArray fontData = parsed.FontData;
    TGeneratorInput generator;
    generator.FontData = &fontData;
    generator.Geometry = parsed.Geometry;
    generator.ReadFromFile = input.ReadFromFile;
    generator.DstFileDefOnce = true;
    generator.DstFileHeader = QStringLiteral("// font^");
    generator.DstFileFooter = QStringLiteral("};");
    generator.DstFileArrayDecl = QStringLiteral("const unsigned char %s[%d] = {");
    generator.ShortFileName = QStringLiteral("font");
    QStringList lines;
    GenerateSourceLines(generator, lines);

    TParseInput again = input;
    again.XSizeText = QString::number(parsed.Geometry.XSize);
    again.YSizeText = QString::number(parsed.Geometry.YSize);
    again.StartCharText = QString::number(parsed.Geometry.StartChar);
    const TParseResult reparsed = ParseFont(lines.join(QLatin1String("\r\n")), again);
    FUZZ_CHECK(reparsed.Status == TParseStatus::Ok);
    FUZZ_CHECK(reparsed.FontData == parsed.FontData);
    FUZZ_CHECK(reparsed.BytesPerColumn == parsed.BytesPerColumn);
    FUZZ_CHECK(reparsed.Geometry == parsed.Geometry);
}

void CheckUtf8Parse(const QString &source, TParseInput input)
{
    input.RecordSourceMap = true;
    const TParseResult text = ParseFont(source, input);
    const TParseResult utf8 = ParseFontUtf8(source.toUtf8(), input);
    FUZZ_CHECK(utf8.Status == text.Status);
    FUZZ_CHECK(utf8.Message == text.Message);
    FUZZ_CHECK(utf8.FontData == text.FontData);
    FUZZ_CHECK(utf8.Geometry == text.Geometry);
    for (int i = 0; i < 4; ++i)
        FUZZ_CHECK(utf8.EditTexts[i] == text.EditTexts[i]);
    const QString lines =
        utf8.AsciiSource.isNull() ? utf8.Source : QString::fromLatin1(utf8.AsciiSource);
    FUZZ_CHECK(SplitLines(lines, false) == text.SrcLines);
    const TSourceMap &a = utf8.SourceMap;
    const TSourceMap &b = text.SourceMap;
    FUZZ_CHECK(a.Count() == b.Count());
    if (a.IsEmpty())
        return;
    FUZZ_CHECK(a.OpenBrace() == b.OpenBrace() && a.CloseBrace() == b.CloseBrace());
    for (qsizetype i = 0; i < a.Count(); ++i)
        FUZZ_CHECK(a.Start(i) == b.Start(i) && a.End(i) == b.End(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    TParseInput input;
    input.ReadFromFile = (in.byte() & 1) != 0;
    input.XSizeText = EditText(in);
    input.YSizeText = EditText(in);
    input.StartCharText = EditText(in);
    // The geometry held so far may come from a hand-edited options file.
    input.Current.XSize = in.smallOrAnyInt();
    input.Current.YSize = in.smallOrAnyInt();
    input.Current.StartChar = in.smallOrAnyInt();
    input.Current.CharCount = in.smallOrAnyInt();
    const QString source = QString::fromUtf8(in.rest());

    const TParseResult result = ParseFont(source, input);
    FUZZ_CHECK(result.SrcLines == StripComments(source));
    CheckUtf8Parse(source, input);

    QList<int> values;
    const bool valuesReadable = ArrayValues(source, values);
    switch (result.Status) {
    case TParseStatus::Ok: {
        FUZZ_CHECK(valuesReadable);
        const TFontGeometry &geometry = result.Geometry;
        // A header of fewer than four values replaces only the fields it has.
        const int header = input.ReadFromFile ? int(qMin<qsizetype>(4, values.size())) : 0;
        FUZZ_CHECK(values.size() == result.FontData.size() + header);
        const int fields[] = {geometry.XSize, geometry.YSize, geometry.StartChar,
                              geometry.CharCount};
        const int current[] = {input.Current.XSize, input.Current.YSize, input.Current.StartChar,
                               input.Current.CharCount};
        for (int i = 0; i < (input.ReadFromFile ? 4 : 0); ++i)
            FUZZ_CHECK(fields[i] == (i < header ? values[i] : current[i]));
        if (!input.ReadFromFile) {
            QString x = input.XSizeText;
            QString y = input.YSizeText;
            QString start = input.StartCharText;
            FUZZ_CHECK(geometry.XSize == ReadEditInt(x, input.Current.XSize));
            FUZZ_CHECK(geometry.YSize == ReadEditInt(y, input.Current.YSize));
            FUZZ_CHECK(geometry.StartChar == ReadEditInt(start, input.Current.StartChar));
        }
        for (qsizetype i = 0; i < result.FontData.size(); ++i)
            FUZZ_CHECK(uchar(result.FontData[i]) == values[header + i]);
        FUZZ_CHECK(geometry.XSize > 0 && geometry.YSize > 0);
        FUZZ_CHECK(result.BytesPerColumn == BytesPerColumnFor(geometry.YSize));
        const qint64 glyphSize = GlyphSize(geometry.XSize, result.BytesPerColumn);
        FUZZ_CHECK(geometry.CharCount == result.FontData.size() / glyphSize);
        FUZZ_CHECK(qint64(geometry.CharCount) * glyphSize <= result.FontData.size());
        if (!result.FontData.isEmpty())
            CheckRoundTrip(result, input);
        break;
    }
    case TParseStatus::ConversionError:
        FUZZ_CHECK(!valuesReadable);
        FUZZ_CHECK(result.Message.startsWith(QLatin1String("'0x")) &&
                   result.Message.endsWith(QLatin1String("' is not a valid integer value")));
        break;
    case TParseStatus::Message:
        FUZZ_CHECK(result.Message.startsWith(QStringLiteral("Ошибка массива символов ")) ||
                   result.Message.startsWith(QStringLiteral("Неверный размер символа [")) ||
                   result.Message.startsWith(QStringLiteral("Ошибка количества символов [")));
        break;
    }
    return 0;
}
