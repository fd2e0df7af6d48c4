#include "WriteBack.h"
#include "FontGeometry.h"
#include "FontParser.h"
#include "GlyphOperations.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

struct TShown
{
    TParseResult Parse;
    qint64 GlyphSize = 0;
};

TShown Show(const QString &text, bool header, int xSize, int ySize)
{
    TParseInput input = ParseInputFor({xSize, ySize, 32, 0}, header);
    input.RecordSourceMap = true;
    TShown shown;
    shown.Parse = ParseFont(text, input);
    shown.GlyphSize = GlyphSize(xSize, BytesPerColumnFor(ySize));
    return shown;
}

// Shows text, changes the font with edit, writes it back and returns the new text (or the
// message of a refusal, prefixed with "refused: ").
QString WriteBackAfter(const QString &text, bool header, int xSize, int ySize,
                       const std::function<void(QByteArray &, qint64, int &)> &edit)
{
    const TShown shown = Show(text, header, xSize, ySize);
    EXPECT_EQ(shown.Parse.Status, TParseStatus::Ok) << shown.Parse.Message.toStdString();
    TWriteBackInput input;
    input.OldData = shown.Parse.FontData;
    input.NewData = shown.Parse.FontData;
    input.GlyphSize = shown.GlyphSize;
    input.OldCount = shown.Parse.Geometry.CharCount;
    input.NewCount = input.OldCount;
    edit(input.NewData, input.GlyphSize, input.NewCount);
    const TWriteBackResult result = WriteBack(text, shown.Parse.SourceMap, input);
    if (!result.Ok)
        return QStringLiteral("refused: ") + result.Message;
    QString written = text;
    ApplyTextEdits(written, result.Edits);
    // Whatever was written reads back as the font that was written.
    const TShown again = Show(written, header, xSize, ySize);
    EXPECT_EQ(again.Parse.Status, TParseStatus::Ok) << written.toStdString();
    EXPECT_EQ(again.Parse.FontData.toHex(), input.NewData.toHex()) << written.toStdString();
    return written;
}

const auto SetByte = [](qint64 index, int value) {
    return [=](QByteArray &data, qint64, int &) { data[index] = char(value); };
};
const auto Insert = [](int glyph, QByteArray bytes = {}) {
    return [=](QByteArray &data, qint64 glyphSize, int &count) {
        ASSERT_TRUE(ApplyEdit(data, InsertGlyph(data, glyphSize, count, glyph)));
        data.replace(glyph * glyphSize, bytes.size(), bytes);
        ++count;
    };
};
const auto Delete = [](int glyph) {
    return [=](QByteArray &data, qint64 glyphSize, int &count) {
        ASSERT_TRUE(ApplyEdit(data, DeleteGlyph(data, glyphSize, count, glyph)));
        --count;
    };
};

struct InPlaceCase
{
    const char *name;
    const char *text;
    std::function<void(QByteArray &, qint64, int &)> edit;
    const char *expected;
    bool header = false;
};

// The same number of bytes: only the digits of changed values change, spelled as before.
TEST(WriteBack, InPlace)
{
    const InPlaceCase cases[] = {
        {"lower case stays lower", "// 0x00\r\n{\r\n  0x00, 0xab, /* 0xab */ 0x10 // x\r\n};",
         SetByte(1, 0xCD), "// 0x00\r\n{\r\n  0x00, 0xcd, /* 0xab */ 0x10 // x\r\n};"},
        {"upper case stays upper", "{0x00, 0xAB, 0x10}", SetByte(1, 0x0C), "{0x00, 0x0C, 0x10}"},
        {"a value without letters takes its neighbours' case", "{0x00, 0xab, 0x10}",
         SetByte(2, 0xEF), "{0x00, 0xab, 0xef}"},
        {"further digits stay", "{0x1234, 0x10}", SetByte(0, 0xAB), "{0xAB34, 0x10}"},
        {"one digit at the end grows to two where needed", "{0x10, 0x5 }", SetByte(1, 0x1F),
         "{0x10, 0x1F }"},
        {"one digit at the end stays one", "{0x10, 0x5 }", SetByte(1, 0x7), "{0x10, 0x7 }"},
        {"digits divided by a comment", "{0x1/* c */2, 0x00}", SetByte(0, 0x34),
         "{0x3/* c */4, 0x00}"},
        {"unchanged font touches nothing", "{ 0x01,0x02 ,0x03 }",
         [](QByteArray &, qint64, int &) {}, "{ 0x01,0x02 ,0x03 }"},
        {"header values stay", "{0x01, 0x08, 0x20, 0x02, 0x00, 0x00}", SetByte(1, 0x80),
         "{0x01, 0x08, 0x20, 0x02, 0x00, 0x80}", true},
        {"trailing bytes are written too", "{0x01, 0x02, 0x03}", SetByte(2, 0xFF),
         "{0x01, 0x02, 0xFF}"},
    };
    for (const InPlaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteBackAfter(U(c.text), c.header, c.header ? 1 : 2, 8, c.edit), U(c.expected));
    }
}

// Lines owned by glyphs: each glyph's values fill whole lines.
const char kLines[] = "/* 0x99 licence */\r\n"
                      "const uint8_t font[7] = {\r\n"
                      "  0x01, 0x02, // A\r\n"
                      "  0x03, 0x04, // B\r\n"
                      "  // about C\r\n"
                      "  0x05, 0x06, // C\r\n"
                      "  0xff /* trailing */\r\n"
                      "};\r\n"
                      "// after 0x00";

struct CountCase
{
    const char *name;
    const char *text;
    std::function<void(QByteArray &, qint64, int &)> edit;
    const char *expected;
    bool header = false;
};

// A different number of glyphs: kept glyphs keep their lines, deleted ones lose them, new ones
// get lines like their neighbours'; the declared size follows.
TEST(WriteBack, ChangedCount)
{
    const CountCase cases[] = {
        {"delete a glyph", kLines, Delete(1),
         "/* 0x99 licence */\r\n"
         "const uint8_t font[5] = {\r\n"
         "  0x01, 0x02, // A\r\n"
         "  // about C\r\n"
         "  0x05, 0x06, // C\r\n"
         "  0xff /* trailing */\r\n"
         "};\r\n"
         "// after 0x00"},
        {"delete the glyph with a comment line above it", kLines, Delete(2),
         "/* 0x99 licence */\r\n"
         "const uint8_t font[5] = {\r\n"
         "  0x01, 0x02, // A\r\n"
         "  0x03, 0x04, // B\r\n"
         "  0xff /* trailing */\r\n"
         "};\r\n"
         "// after 0x00"},
        {"insert a glyph and draw it", kLines, Insert(1, QByteArray("\x0A\xB0", 2)),
         "/* 0x99 licence */\r\n"
         "const uint8_t font[9] = {\r\n"
         "  0x01, 0x02, // A\r\n"
         "  0x0a, 0xb0,\r\n"
         "  0x03, 0x04, // B\r\n"
         "  // about C\r\n"
         "  0x05, 0x06, // C\r\n"
         "  0xff /* trailing */\r\n"
         "};\r\n"
         "// after 0x00"},
        {"insert before a glyph with a comment line", kLines, Insert(2),
         "/* 0x99 licence */\r\n"
         "const uint8_t font[9] = {\r\n"
         "  0x01, 0x02, // A\r\n"
         "  0x03, 0x04, // B\r\n"
         "  0x00, 0x00,\r\n"
         "  // about C\r\n"
         "  0x05, 0x06, // C\r\n"
         "  0xff /* trailing */\r\n"
         "};\r\n"
         "// after 0x00"},
        {"edited glyphs keep their lines beside an insertion", kLines,
         [](QByteArray &data, qint64 glyphSize, int &count) {
             data[2] = char(0x33); // B
             Insert(1, QByteArray("\x70\x70", 2))(data, glyphSize, count);
         },
         "/* 0x99 licence */\r\n"
         "const uint8_t font[9] = {\r\n"
         "  0x01, 0x02, // A\r\n"
         "  0x70, 0x70,\r\n"
         "  0x33, 0x04, // B\r\n"
         "  // about C\r\n"
         "  0x05, 0x06, // C\r\n"
         "  0xff /* trailing */\r\n"
         "};\r\n"
         "// after 0x00"},
        {"header count and two-dimensional array",
         "uint8_t f[4][2] = {\r\n"
         "  {0x02, 0x08}, {0x20, 0x02}, // header\r\n"
         "  {0x01, 0x02}, // A\r\n"
         "  {0x03, 0x04}  // B\r\n"
         "};",
         Delete(0),
         "uint8_t f[3][2] = {\r\n"
         "  {0x02, 0x08}, {0x20, 0x01}, // header\r\n"
         "  {0x03, 0x04}  // B\r\n"
         "};",
         true},
        {"values not in lines of their own are laid out again",
         "const char f[] = { 0x01, 0x02, 0x03, /* b */ 0x04,\r\n"
         "    0x05, 0x06 };",
         Delete(0),
         "const char f[] = { /* b */\r\n"
         "    0x03, 0x04, 0x05, 0x06 };"},
        {"other text between values is not moved", "{ 0x01, 0x02, X, 0x03, 0x04 }", Delete(0),
         "refused: Между значениями массива стоят не только запятые и комментарии (строка 1): "
         "шрифт с другим числом символов нельзя записать в этот текст"},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteBackAfter(U(c.text), c.header, 2, 8, c.edit).toStdString(),
                  U(c.expected).toStdString());
    }
}

TEST(WriteBack, RefusesValuesSharingCharacters)
{
    EXPECT_EQ(WriteBackAfter(U("{0x10x5}"), false, 1, 8, SetByte(0, 0x20)),
              U("refused: Значения массива в тексте делят символы друг с другом, их нельзя "
                "заменить по одному"));
}

} // namespace
