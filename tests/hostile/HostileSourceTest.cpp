// Font sources that no well-behaved tool writes, read through the real path of Open and Show:
// the file's bytes decoded into the editor's lines, the lines joined, the text parsed. Every one
// ends in a defined result: a font, one of the parser's messages or the conversion error.

#include "FontParser.h"
#include "TextFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// What Show gets after Open of a file with these bytes.
TParseResult ShowBytes(const QByteArray &bytes, bool readFromFile = false)
{
    // The cell is set beforehand as 5 x 7 from code 32, with no glyph count. Where no header is
    // read from the source, this cell comes back in the result, hence the {5, 7, 32, 0} in the
    // table below.
    TParseInput input = ParseInputFor({5, 7, 32}, readFromFile);
    // CR LF stands between the lines again so that a // comment ends with its line. Joined without
    // it, the comment in the invalid UTF-8 case would swallow the array on the next line.
    return ParseFont(DecodeTextLines(bytes).join(QLatin1String("\r\n")), input);
}

// Writes the byte order mark, then each UTF-16 unit as two bytes: "{" (0x007B) becomes 7B 00 in
// little-endian and 00 7B in big-endian. The result has an even length, so a single byte that a
// case appends is half a unit.
QByteArray Utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes(littleEndian ? "\xFF\xFE" : "\xFE\xFF");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
}

// One row of the table. Status decides which of the last fields are compared; the others stay
// empty in the row.
struct TSourceCase
{
    const char *Name;
    QByteArray Bytes;
    bool ReadFromFile;
    TParseStatus Status;
    QString Message;        // for Message and ConversionError
    QByteArray Data;        // for Ok
    TFontGeometry Geometry; // for Ok
};

// The bytes 0 to 255 in order. The first one past ASCII, 0x80, is a UTF-8 continuation byte
// without a lead byte, so the whole cannot be taken for UTF-8.
QByteArray AllByteValues()
{
    QByteArray bytes(256, '\0');
    for (int i = 0; i < 256; ++i)
        bytes[i] = char(i);
    return bytes;
}

// Builds an array whose first four values are the header: width, height, first code 0x20 and glyph
// count. HeaderFont(5, 0, 1, 5) gives 0x05, 0x00, 0x20, 0x01 and then five times 0x81. The
// arguments must stay within 0 to 255: a larger one prints more than two digits and is no longer
// one byte.
QByteArray HeaderFont(int x, int y, int count, int dataBytes)
{
    QByteArray text = QByteArray("{") + "0x" + QByteArray::number(x, 16).rightJustified(2, '0') +
                      ", 0x" + QByteArray::number(y, 16).rightJustified(2, '0') + ", 0x20, 0x" +
                      QByteArray::number(count, 16).rightJustified(2, '0');
    // Each value brings its own leading comma, so none is left dangling before the closing brace.
    text += QByteArray(", 0x81").repeated(dataBytes);
    return text + "}";
}

} // namespace

// The cases with a million braces also bound the depth of calls: a parser that called itself for
// each brace would need a million stack frames.
TEST(HostileSource, EndsInADefinedResult)
{
    // Columns take whole bytes: 255 rows need 32, so one 255 x 255 glyph is 255 * 32 = 8160 bytes.
    // With 7 bytes more and 255 glyphs announced, one glyph is complete, hence [1, 255]. Without a
    // header the count comes from the data: two bytes are fewer than the five of a 5 x 7 glyph, so
    // it is 0. The stray 0xC0 inside a value is the Windows-1251 letter А, which the conversion
    // message then shows.
    const TSourceCase cases[] = {
        // A binary file decodes as Windows-1251; its "{", "|" and "}" make an array without values.
        {"binary, every byte value",
         AllByteValues().repeated(3),
         false,
         TParseStatus::Ok,
         {},
         {},
         {5, 7, 32, 0}},
        {"binary, NUL bytes around a font",
         QByteArray("\0\0\x01{0x12,\0 0x34}\0\xFF", 16),
         false,
         TParseStatus::Ok,
         {},
         QByteArray("\x12\x34"),
         {5, 7, 32, 0}},
        {"empty file",
         QByteArray(),
         false,
         TParseStatus::Message,
         QStringLiteral("Ошибка массива символов {"),
         {},
         {}},
        {"a million nested braces",
         QByteArray("{").repeated(1000000) + "0x01" + QByteArray("}").repeated(1000000),
         false,
         TParseStatus::Ok,
         {},
         QByteArray("\x01"),
         {5, 7, 32, 0}},
        {"a million open braces",
         QByteArray("{").repeated(1000000) + "0x01",
         false,
         TParseStatus::Message,
         QStringLiteral("Ошибка массива символов }"),
         {},
         {}},
        {"a million closing braces first",
         QByteArray("}").repeated(1000000) + "{0x02}",
         false,
         TParseStatus::Ok,
         {},
         QByteArray("\x02"),
         {5, 7, 32, 0}},
        {"a million block-comment marks",
         QByteArray("/*").repeated(1000000) + "{0x03}",
         false,
         TParseStatus::Ok,
         {},
         QByteArray("\x03"),
         {5, 7, 32, 0}},
        {"invalid UTF-8 in a comment",
         QByteArray("// \xCF\xF0\xE8\xEC\xE5\xF0 \xC0\xAF\r\n{0x01, 0x02}"),
         false,
         TParseStatus::Ok,
         {},
         QByteArray("\x01\x02"),
         {5, 7, 32, 0}},
        {"invalid UTF-8 inside a value",
         QByteArray("{0x1\xC0, 0x02}"),
         false,
         TParseStatus::ConversionError,
         QStringLiteral("'0x1А' is not a valid integer value"),
         {},
         {}},
        {"UTF-16 LE with an odd last byte",
         Utf16(QStringLiteral("{0x01, 0x02}"), true) + "A",
         false,
         TParseStatus::Ok,
         {},
         QByteArray("\x01\x02"),
         {5, 7, 32, 0}},
        {"UTF-16 BE with an odd last byte",
         Utf16(QStringLiteral("{0x0A}"), false) + "\x7D",
         false,
         TParseStatus::Ok,
         {},
         QByteArray("\x0A"),
         {5, 7, 32, 0}},
        // The odd byte is half of the closing brace, which is then missing.
        {"UTF-16 cut inside the closing brace",
         Utf16(QStringLiteral("{0x01, 0x02"), true) + "}",
         false,
         TParseStatus::Message,
         QStringLiteral("Ошибка массива символов }"),
         {},
         {}},
        {"UTF-16 mark only, odd",
         QByteArray("\xFF\xFE\x7B"),
         false,
         TParseStatus::Message,
         QStringLiteral("Ошибка массива символов {"),
         {},
         {}},
        {"header of width 0",
         HeaderFont(0, 7, 1, 5),
         true,
         TParseStatus::Message,
         QStringLiteral("Неверный размер символа [0, 7]"),
         {},
         {}},
        {"header of height 0",
         HeaderFont(5, 0, 1, 5),
         true,
         TParseStatus::Message,
         QStringLiteral("Неверный размер символа [5, 0]"),
         {},
         {}},
        {"header of 255 x 255, one glyph",
         HeaderFont(255, 255, 1, 255 * 32),
         true,
         TParseStatus::Ok,
         {},
         QByteArray(255 * 32, '\x81'),
         {255, 255, 32, 1}},
        {"header of 255 glyphs with too few bytes",
         HeaderFont(255, 255, 255, 255 * 32 + 7),
         true,
         TParseStatus::Message,
         QStringLiteral("Ошибка количества символов [1, 255]"),
         {},
         {}},
        {"header of 255 glyphs of 1 x 1",
         HeaderFont(1, 1, 255, 255),
         true,
         TParseStatus::Ok,
         {},
         QByteArray(255, '\x81'),
         {1, 1, 32, 255}},
        {"header cut after two values",
         QByteArray("{0x05, 0x07}"),
         true,
         TParseStatus::Message,
         QStringLiteral("Ошибка количества символов [0, 255]"),
         {},
         {}},
    };
    for (const TSourceCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TParseResult result = ShowBytes(c.Bytes, c.ReadFromFile);
        // The status comes first because the other fields mean nothing without it. ASSERT leaves
        // the whole test, so the rows after a wrong status do not run.
        ASSERT_EQ(result.Status, c.Status) << result.Message.toStdString();
        if (c.Status != TParseStatus::Ok) {
            EXPECT_EQ(result.Message, c.Message);
            // A refusal hands out no partial font, even where a value such as the 0x01 after a
            // million open braces came before the error.
            EXPECT_TRUE(result.FontData.isEmpty());
            continue;
        }
        EXPECT_EQ(result.FontData, c.Data);
        EXPECT_EQ(result.Geometry, c.Geometry);
    }
}

TEST(HostileSource, LineOfTenMegabytes)
{
    // "0xA5, " is 6 characters, so 10485760 / 6 gives 1747626 values, 4 bytes short of 10 MB. The
    // declaration and the last value make up for the rounding, which the check below confirms.
    const int values = 10 * 1024 * 1024 / 6;
    const QByteArray line =
        "const unsigned char f[] = {" + QByteArray("0xA5, ").repeated(values) + "0x5A};";
    ASSERT_GE(line.size(), 10 * 1024 * 1024);
    // Decoded here once more only to show that the text stays one line, with no split at some
    // length limit; ShowBytes decodes it again.
    const QStringList lines = DecodeTextLines(line);
    ASSERT_EQ(lines.size(), 1);

    const TParseResult result = ShowBytes(line);
    ASSERT_EQ(result.Status, TParseStatus::Ok) << result.Message.toStdString();
    ASSERT_EQ(result.FontData.size(), values + 1);
    EXPECT_EQ(result.FontData.count('\xA5'), values);
    EXPECT_EQ(result.FontData.back(), '\x5A');
    // The division drops the rest: 1747627 bytes make 349525 glyphs of 5 bytes, and the 2 bytes
    // left over stay in FontData without counting as a glyph.
    EXPECT_EQ(result.Geometry.CharCount, (values + 1) / 5);
}

// A generated source of 100 MB on disk, read as Open reads it and parsed as Show parses it. The
// file is written in pieces, so that the test itself holds no second copy of it.
TEST(HostileSource, HundredMegabyteFile)
{
    // Deletes the folder with the huge file at the end of the test, also when an ASSERT returns
    // early.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("huge.c"));
    // 16 columns of 3 pages: one line per page, 16 literals of 6 characters and CR LF each.
    const QByteArray page = QByteArray("0x3C, ").repeated(15) + "0xC3,\r\n";
    // A page line is 97 bytes, and 24 rows need 3 pages, so the count is rounded down to a
    // multiple of 3: 1081006 becomes 1081005, which is 360335 whole glyphs.
    const qint64 pages = 100LL * 1024 * 1024 / page.size() / 3 * 3;
    {
        // The inner scope closes the file, and so flushes it, before its size is taken and it is
        // read back.
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("// 100 MB\r\nconst unsigned char huge[] = {\r\n");
        const QByteArray block = page.repeated(3 * 1024);
        for (qint64 written = 0; written < pages; written += 3 * 1024) {
            // The last block is cut to the pages still due: after 351 full blocks of 3072 pages,
            // 2733 remain.
            const qint64 n = qMin<qint64>(3 * 1024, pages - written);
            ASSERT_EQ(file.write(block.constData(), n * page.size()), n * page.size());
        }
        file.write("};\r\n");
    }
    ASSERT_GE(QFile(fileName).size(), 100LL * 1024 * 1024 - page.size() * 3);

    TParseInput input = ParseInputFor({16, 24, 0});
    QString text = ReadTextFile(fileName).join(QLatin1String("\r\n"));
    const TParseResult result = ParseFont(text, input);
    // The joined text takes two bytes for each character, about 200 MB, and is let go before the
    // checks.
    text.clear();

    ASSERT_EQ(result.Status, TParseStatus::Ok) << result.Message.toStdString();
    ASSERT_EQ(result.FontData.size(), pages * 16);
    EXPECT_EQ(result.Geometry.CharCount, pages / 3);
    EXPECT_EQ(result.BytesPerColumn, 3);
    EXPECT_EQ(result.FontData.count('\x3C'), pages * 15);
    // The totals above would not notice reordered pages at the ends; the first and last page show
    // that 0xC3 still closes its line.
    EXPECT_EQ(result.FontData.left(16), QByteArray(15, '\x3C') + '\xC3');
    EXPECT_EQ(result.FontData.right(16), QByteArray(15, '\x3C') + '\xC3');
}
