#include "WriteBack.h"
#include "CorpusBytes.h"
#include "FontGeometry.h"
#include "FontParser.h"
#include "FontSteps.h"
#include "GlyphOperations.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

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

// The font being edited: its bytes, glyph size, number of glyphs and the glyphs' ids.
struct TEdited
{
    QByteArray &Data;
    qint64 GlyphSize;
    int &Count;
    QList<int> &Ids;
};
using TEdit = std::function<void(TEdited)>;

// Shows text, changes the font with edit, writes it back and returns the new text (or the
// message of a refusal, prefixed with "refused: ").
QString WriteBackAfter(const QString &text, bool header, int xSize, int ySize, const TEdit &edit)
{
    const TShown shown = Show(text, header, xSize, ySize);
    EXPECT_EQ(shown.Parse.Status, TParseStatus::Ok) << shown.Parse.Message.toStdString();
    TWriteBackInput input;
    input.OldData = shown.Parse.FontData;
    input.NewData = shown.Parse.FontData;
    input.GlyphSize = shown.GlyphSize;
    input.OldCount = shown.Parse.Geometry.CharCount;
    input.NewCount = input.OldCount;
    for (int g = 0; g < input.OldCount; ++g)
        input.NewIds.append(g);
    edit({input.NewData, input.GlyphSize, input.NewCount, input.NewIds});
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
    return [=](TEdited font) { font.Data[index] = char(value); };
};
const auto Insert = [](int glyph, QByteArray bytes = {}) {
    return [=](TEdited font) {
        ASSERT_TRUE(
            ApplyEdit(font.Data, InsertGlyph(font.Data, font.GlyphSize, font.Count, glyph)));
        font.Data.replace(glyph * font.GlyphSize, bytes.size(), bytes);
        font.Ids.insert(glyph, -1 - glyph);
        ++font.Count;
    };
};
const auto Delete = [](int glyph) {
    return [=](TEdited font) {
        ASSERT_TRUE(
            ApplyEdit(font.Data, DeleteGlyph(font.Data, font.GlyphSize, font.Count, glyph)));
        font.Ids.remove(glyph);
        --font.Count;
    };
};

struct InPlaceCase
{
    const char *name;
    const char *text;
    TEdit edit;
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
        {"unchanged font touches nothing", "{ 0x01,0x02 ,0x03 }", [](TEdited) {},
         "{ 0x01,0x02 ,0x03 }"},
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
    TEdit edit;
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
         [](TEdited font) {
             font.Data[2] = char(0x33); // B
             Insert(1, QByteArray("\x70\x70", 2))(font);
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

enum class TGlyphAction
{
    Insert,
    Delete,
    MoveUp,
    MoveDown,
    /// The last pixel that is off inside the glyph's width, from the bottom right, set.
    Pixel,
};

std::unique_ptr<TFontStep> ActionStep(const TFontModel &model, TGlyphAction action, int glyph)
{
    switch (action) {
    case TGlyphAction::Insert:
        return InsertGlyphStep(model, glyph);
    case TGlyphAction::Delete:
        return DeleteGlyphStep(model, glyph);
    case TGlyphAction::MoveUp:
        return MoveGlyphUpStep(model, glyph);
    case TGlyphAction::MoveDown:
        return MoveGlyphDownStep(model, glyph);
    case TGlyphAction::Pixel:
        for (int y = model.Geometry.YSize - 1; y >= 0; --y)
            for (int x = GlyphCellWidth(model, glyph) - 1; x >= 0; --x)
                if (!GlyphPixel(model, glyph, x, y))
                    return SetPixelStep(model, glyph, x, y, true);
        return nullptr;
    }
    return nullptr;
}

// Shows text in layout, carries the action out through its step as the window does, writes the
// font back and returns the text written, which must read as the font edited.
QString AfterAction(const QString &text, const QString &layout, const QString &array,
                    TParseInput given, TGlyphAction action, int glyph)
{
    TFontDocument document;
    QString written = text;
    if (layout == QLatin1String("classic")) {
        given.RecordSourceMap = true;
        const TParseResult shown = ParseFont(text, given);
        EXPECT_EQ(shown.Status, TParseStatus::Ok) << shown.Message.toStdString();
        TFontModel font;
        font.Geometry = shown.Geometry;
        font.BytesPerColumn = shown.BytesPerColumn;
        font.FontData = shown.FontData;
        document.Redo(*ShowFontStep(std::move(font)));
        const std::unique_ptr<TFontStep> step = ActionStep(document.Model(), action, glyph);
        EXPECT_TRUE(step);
        if (!step)
            return text;
        document.Redo(*step);
        TWriteBackInput input;
        input.OldData = shown.FontData;
        input.NewData = document.FontData();
        input.GlyphSize = document.GlyphSize();
        input.OldCount = shown.Geometry.CharCount;
        input.NewCount = document.Geometry().CharCount;
        input.NewIds = document.Model().GlyphIds;
        const TWriteBackResult result = WriteBack(text, shown.SourceMap, input);
        EXPECT_TRUE(result.Ok) << result.Message.toStdString();
        ApplyTextEdits(written, result.Edits);
        given.Current.CharCount = input.NewCount;
        const TParseResult again = ParseFont(written, given);
        EXPECT_EQ(again.FontData.toHex(), document.FontData().toHex()) << written.toStdString();
        return written;
    }
    TFontRequest request;
    request.Text = text;
    request.Layout = layout;
    request.Array = array;
    request.Given = given;
    const TFontLayout &driver = *FindFontLayout(layout);
    document.Redo(*ShowFontStep(ReadFont(request).Font));
    const std::unique_ptr<TFontStep> step = ActionStep(document.Model(), action, glyph);
    EXPECT_TRUE(step);
    if (!step)
        return text;
    document.Redo(*step);
    ApplyTextEdits(written, LayoutWriteBackEdits(text, driver, document.Model()));
    request.Text = written;
    const TFontModel again = ReadFont(request).Font;
    EXPECT_EQ(WriteFontSource(driver, again, TEncodeOptions()),
              WriteFontSource(driver, document.Model(), TEncodeOptions()))
        << written.toStdString();
    return written;
}

// Three glyphs, the first two alike, in three layouts.
const char kClassicGlyphs[] = "const uint8_t f[6] = {\n"
                              "  0x01, 0x02, // A\n"
                              "  0x01, 0x02, // B\n"
                              "  0x05, 0x06  // C\n"
                              "};\n";
const char kLcdgfxGlyphs[] = "const uint8_t f[] = {\n"
                             "  0x00, 0x02, 0x08, 0x41,\n"
                             "  0x01, 0x02, // A\n"
                             "  0x01, 0x02, // B\n"
                             "  0x05, 0x06  // C\n"
                             "};\n";
const char kRowsGlyphs[] = "const uint8_t f[3][2] = {\n"
                           "  {0x01, 0x02}, // A\n"
                           "  {0x01, 0x02}, // B\n"
                           "  {0x05, 0x06}  // C\n"
                           "};\n";

struct TGlyphLinesCase
{
    const char *Name;
    const char *Layout;
    const char *Text;
    int Width;
    int Height;
    TGlyphAction Action;
    int Glyph;
    const char *Expected;
};

// Insert, Delete and moves: each glyph that the text holds keeps its own line and comment, also
// beside a glyph of the same bytes; a line that no longer ends the glyphs gets its ",".
TEST(WriteBack, GlyphsKeepTheirLines)
{
    const TGlyphLinesCase cases[] = {
        {"delete the first of two alike", "classic", kClassicGlyphs, 2, 8, TGlyphAction::Delete, 0,
         "const uint8_t f[4] = {\n"
         "  0x01, 0x02, // B\n"
         "  0x05, 0x06  // C\n"
         "};\n"},
        {"move one of two alike down", "classic", kClassicGlyphs, 2, 8, TGlyphAction::MoveDown, 0,
         "const uint8_t f[6] = {\n"
         "  0x01, 0x02, // B\n"
         "  0x01, 0x02, // A\n"
         "  0x05, 0x06  // C\n"
         "};\n"},
        {"move the last glyph up", "classic", kClassicGlyphs, 2, 8, TGlyphAction::MoveUp, 2,
         "const uint8_t f[6] = {\n"
         "  0x01, 0x02, // A\n"
         "  0x05, 0x06,  // C\n"
         "  0x01, 0x02, // B\n"
         "};\n"},
        {"insert between two alike", "classic", kClassicGlyphs, 2, 8, TGlyphAction::Insert, 1,
         "const uint8_t f[8] = {\n"
         "  0x01, 0x02, // A\n"
         "  0x00, 0x00,\n"
         "  0x01, 0x02, // B\n"
         "  0x05, 0x06  // C\n"
         "};\n"},
        {"delete the first of two alike", "lcdgfx", kLcdgfxGlyphs, 0, 0, TGlyphAction::Delete, 0,
         "const uint8_t f[] = {\n"
         "  0x00, 0x02, 0x08, 0x41,\n"
         "  0x01, 0x02, // B\n"
         "  0x05, 0x06  // C\n"
         "};\n"},
        {"move the last glyph up", "lcdgfx", kLcdgfxGlyphs, 0, 0, TGlyphAction::MoveUp, 2,
         "const uint8_t f[] = {\n"
         "  0x00, 0x02, 0x08, 0x41,\n"
         "  0x01, 0x02, // A\n"
         "  0x05, 0x06,  // C\n"
         "  0x01, 0x02, // B\n"
         "};\n"},
        {"insert before the last glyph", "lcdgfx", kLcdgfxGlyphs, 0, 0, TGlyphAction::Insert, 2,
         "const uint8_t f[] = {\n"
         "  0x00, 0x02, 0x08, 0x41,\n"
         "  0x01, 0x02, // A\n"
         "  0x01, 0x02, // B\n"
         "  0x00, 0x00,\n"
         "  0x05, 0x06  // C\n"
         "};\n"},
        {"delete the first of two alike", "rows-msb", kRowsGlyphs, 8, 2, TGlyphAction::Delete, 0,
         "const uint8_t f[2][2] = {\n"
         "  {0x01, 0x02}, // B\n"
         "  {0x05, 0x06}  // C\n"
         "};\n"},
        {"move a glyph down to the end", "rows-msb", kRowsGlyphs, 8, 2, TGlyphAction::MoveDown, 1,
         "const uint8_t f[3][2] = {\n"
         "  {0x01, 0x02}, // A\n"
         "  {0x05, 0x06},  // C\n"
         "  {0x01, 0x02}, // B\n"
         "};\n"},
        {"insert before the first glyph", "rows-msb", kRowsGlyphs, 8, 2, TGlyphAction::Insert, 0,
         "const uint8_t f[4][2] = {\n"
         "  {0x00, 0x00},\n"
         "  {0x01, 0x02}, // A\n"
         "  {0x01, 0x02}, // B\n"
         "  {0x05, 0x06}  // C\n"
         "};\n"},
    };
    for (const TGlyphLinesCase &c : cases) {
        SCOPED_TRACE(std::string(c.Layout) + ": " + c.Name);
        EXPECT_EQ(AfterAction(U(c.Text), QLatin1String(c.Layout), QString(),
                              EditBoxes(c.Width, c.Height, 0x41), c.Action, c.Glyph)
                      .toStdString(),
                  c.Expected);
    }
}

// Delete of '#' in real fonts: its line goes with its comment, the line of '"' keeps its own,
// and nothing else changes but the declared size.
TEST(WriteBack, DeleteTakesTheGlyphsOwnLineInRealFonts)
{
    const struct
    {
        const char *File;
        const char *Layout;
        const char *Array;
        int Width, Height, First;
        const char *Line; ///< the line of '#'
        const char *Size; ///< the declared size before and after, if any
        const char *NewSize;
    } cases[] = {
        {"tinusaur_font6x8.h", "classic", "", 6, 8, 32,
         "  0x00, 0x14, 0x7f, 0x14, 0x7f, 0x14, // #\n", nullptr, nullptr},
        {"lexus2k_ssd1306_fonts.c", "lcdgfx", "ssd1306xled_font6x8", 0, 0, 32,
         "  0x00, 0x14, 0x7f, 0x14, 0x7f, 0x14, // #\n", nullptr, nullptr},
        {"nopnop_font8x8_basic_tr.h", "classic", "", 8, 8, 0,
         "    { 0x14, 0x7F, 0x7F, 0x14, 0x7F, 0x7F, 0x14, 0x00 },   // U+0023 (#)\n", "[128][8]",
         "[127][8]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        const QString text = CorpusText(c.File);
        QString expected = text;
        const qsizetype line = expected.indexOf(U(c.Line));
        ASSERT_GE(line, 0);
        expected.remove(line, qsizetype(strlen(c.Line)));
        if (c.Size)
            expected.replace(U(c.Size), U(c.NewSize));
        const int hash = '#' - c.First;
        EXPECT_EQ(AfterAction(text, QLatin1String(c.Layout), QLatin1String(c.Array),
                              EditBoxes(c.Width, c.Height, c.First), TGlyphAction::Delete, hash)
                      .toStdString(),
                  expected.toStdString());
    }
}

// A line with its values (numbers and strings outside comments, a run of them as one) masked:
// lines that differ in values only, or in how many, are the same line with other values.
QString LineShape(const QString &line)
{
    static const QRegularExpression number(
        QStringLiteral("\"(\\\\.|[^\"\\\\])*\"|-?\\b(0[xX][0-9A-Fa-f]+|[0-9]+)\\b"));
    static const QRegularExpression run(QStringLiteral("#(\\s*,\\s*#)*"));
    qsizetype comment = line.indexOf(QLatin1String("//"));
    const qsizetype block = line.indexOf(QLatin1String("/*"));
    if (comment < 0 || (block >= 0 && block < comment))
        comment = block;
    QString code = comment < 0 ? line : line.left(comment);
    code.replace(number, QStringLiteral("#"));
    code.replace(run, QStringLiteral("#"));
    return code + (comment < 0 ? QString() : line.mid(comment));
}

// The numbers of the lines of before that after lacks and of those of after that it has
// anew, by a longest common run of lines.
void LineDiff(const QStringList &a, const QStringList &b, QList<qsizetype> &removed,
              QList<qsizetype> &added)
{
    std::vector<std::vector<int>> length(size_t(a.size() + 1),
                                         std::vector<int>(size_t(b.size() + 1)));
    for (qsizetype i = a.size(); i-- > 0;)
        for (qsizetype j = b.size(); j-- > 0;)
            length[size_t(i)][size_t(j)] =
                a[i] == b[j]
                    ? length[size_t(i + 1)][size_t(j + 1)] + 1
                    : std::max(length[size_t(i + 1)][size_t(j)], length[size_t(i)][size_t(j + 1)]);
    for (qsizetype i = 0, j = 0; i < a.size() || j < b.size();) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i, ++j;
        } else if (j >= b.size() || (i < a.size() && length[size_t(i + 1)][size_t(j)] >=
                                                         length[size_t(i)][size_t(j + 1)])) {
            removed.append(i++);
        } else {
            added.append(j++);
        }
    }
}

// The lines of before that after lacks, and of those the ones whose shape has no counterpart
// among the lines after has anew (a line whose values alone changed is no line gone), and
// those new lines without a counterpart; returns how many lines after lacks.
qsizetype LinesGoneAndCome(const QString &before, const QString &after, QStringList &gone,
                           QStringList &come)
{
    const QStringList a = before.split(QLatin1Char('\n'));
    const QStringList b = after.split(QLatin1Char('\n'));
    QList<qsizetype> removed;
    QList<qsizetype> added;
    LineDiff(a, b, removed, added);
    QStringList addedShapes;
    for (const qsizetype j : added) {
        come.append(b[j]);
        addedShapes.append(LineShape(b[j]));
    }
    for (const qsizetype i : removed) {
        const qsizetype k = addedShapes.indexOf(LineShape(a[i]));
        if (k >= 0) {
            addedShapes.removeAt(k);
            come.removeAt(k);
        } else {
            gone.append(a[i]);
        }
    }
    return removed.size();
}

// Insert, Delete, a move and a pixel edit in real fonts whose glyphs are records among other
// values (jump tables, widths, descriptors, run-length records, bitmaps with lists of codes):
// the text written back reads as the font edited, and besides lines whose values alone
// changed (counts, offsets, indices, codes, a record's bytes) only the glyph's own lines go
// (each holding one of Gone, as many as Gone names; "" for a blank line) and only Come new
// ones come, Changed lines in all; every other line, every comment and every other
// declaration stays as it was. Where a glyph's code follows its place (a font of consecutive
// codes) Insert and Delete change the codes after it, and descriptors whose lines look alike
// tell no gone one from a changed one.
TEST(WriteBack, GlyphRecordsFollowTheirGlyphs)
{
    const struct
    {
        const char *File;
        const char *Layout;
        TGlyphAction Action;
        int Glyph;
        QList<const char *> Gone;
        int Come;
        int Changed; ///< the lines of the text that change or go
    } cases[] = {
        {"ssd1306ascii_Verdana12.h", "glcd", TGlyphAction::Delete, 3, {"// 35"}, 0, 3},
        {"ssd1306ascii_Verdana12.h", "glcd", TGlyphAction::Insert, 3, {}, 1, 2},
        {"ssd1306ascii_Verdana12.h", "glcd", TGlyphAction::MoveDown, 3, {}, 0, 2},
        {"ssd1306ascii_fixed_bold10x15.h", "glcd", TGlyphAction::Delete, 3, {"// #"}, 0, 2},
        {"ssd1306ascii_fixed_bold10x15.h", "glcd", TGlyphAction::MoveDown, 3, {}, 0, 1},
        {"thingpulse_Dialog_plain_6.h",
         "thingpulse",
         TGlyphAction::Delete,
         3,
         {"// 35:4", "// 35"},
         0,
         222},
        {"thingpulse_Dialog_plain_6.h", "thingpulse", TGlyphAction::Insert, 3, {}, 1, 1},
        {"thingpulse_Dialog_plain_6.h", "thingpulse", TGlyphAction::MoveDown, 3, {}, 0, 3},
        {"adafruitgfx_TomThumb.h", "gfx", TGlyphAction::Delete, 3, {"0x23 numbersign"}, 0, 2},
        {"adafruitgfx_TomThumb.h", "gfx", TGlyphAction::Insert, 3, {}, 1, 1},
        {"adafruitgfx_TomThumb.h", "gfx", TGlyphAction::MoveDown, 3, {}, 0, 1},
        {"adafruitgfx_FreeSans9pt7b.h", "gfx", TGlyphAction::Delete, 3, {"0x23 '#'"}, 0, 2},
        {"adafruitgfx_FreeSans9pt7b.h", "gfx", TGlyphAction::MoveDown, 3, {}, 0, 1},
        {"u8g2_font_5x7_tr.c", "u8g2", TGlyphAction::Delete, 3, {}, 0, 26},
        {"u8g2_font_5x7_tr.c", "u8g2", TGlyphAction::Insert, 3, {}, 0, 26},
        {"u8g2_font_5x7_tr.c", "u8g2", TGlyphAction::MoveDown, 3, {}, 0, 1},
        {"lvgl_lvgl_unscii_8.c",
         "lvgl",
         TGlyphAction::Delete,
         3,
         {"U+23", "0x49, 0x2f", "", ".bitmap_index"},
         0,
         77},
        {"lvgl_lvgl_unscii_8.c", "lvgl", TGlyphAction::Insert, 3, {}, 1, 1},
        {"lvgl_lvgl_unscii_8.c", "lvgl", TGlyphAction::MoveDown, 3, {}, 0, 5},
        {"ssd1306ascii_Verdana12.h", "glcd", TGlyphAction::Pixel, 33, {}, 0, 1},
        {"thingpulse_Dialog_plain_6.h", "thingpulse", TGlyphAction::Pixel, 33, {}, 0, 1},
        // A GFX glyph whose box grows gets its bytes after the last ones.
        {"adafruitgfx_TomThumb.h", "gfx", TGlyphAction::Pixel, 33, {}, 3, 2},
        {"adafruitgfx_FreeSans9pt7b.h", "gfx", TGlyphAction::Pixel, 33, {}, 2, 2},
        {"u8g2_font_5x7_tr.c", "u8g2", TGlyphAction::Pixel, 33, {}, 0, 3},
        {"lvgl_lvgl_unscii_8.c", "lvgl", TGlyphAction::Pixel, 33, {}, 0, 64},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.File) + " " + std::to_string(int(c.Action)));
        const QString text = CorpusText(c.File);
        const QString written = AfterAction(text, QLatin1String(c.Layout),
                                            ReadCorpusFont(c.File, QLatin1String(c.Layout)).Name,
                                            EditBoxes(0, 0, 0), c.Action, c.Glyph);
        QStringList gone;
        QStringList come;
        const qsizetype changed = LinesGoneAndCome(text, written, gone, come);
        const std::string lines =
            ("gone:\n" + gone.join(QLatin1Char('\n')) + "\ncome:\n" + come.join(QLatin1Char('\n')))
                .toStdString();
        EXPECT_EQ(gone.size(), c.Gone.size()) << lines;
        for (const QString &line : gone)
            EXPECT_TRUE(std::any_of(c.Gone.begin(), c.Gone.end(), [&](const char *marker) {
                return line.contains(QLatin1String(marker));
            })) << lines;
        EXPECT_EQ(come.size(), c.Come) << lines;
        EXPECT_EQ(changed, c.Changed) << lines;
    }
}

// LVGL: glyphs of codes that no character map of the file holds get a map of their own (with
// its list of codes, written before the maps) and the font descriptor counts it; the text
// reads back with every pixel, compiles against LVGL 8's font types, and only the maps, the
// ends of the bitmap and glyph tables and the map count change: kerning, comments and the
// other declarations stay byte for byte.
TEST(WriteBack, NewCodesGetCharacterMapsInLvglFonts)
{
    const TFontLayout &layout = *FindFontLayout(QStringLiteral("lvgl"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *file :
         {"lvgl_lvgl_unscii_8.c", "lvgl_sirzenith_pixel_operator_mono.c",
          "lvgl_mubarizahmed_jetbrains_mono_regular_12.c", "lvgl_circuitmess_pixelbasic22.c"}) {
        SCOPED_TRACE(file);
        const QString text = CorpusText(file);
        const TFontModel read = ReadCorpusFont(file, layout.name());
        TFontDocument document;
        document.Redo(*ShowFontStep(read));
        const int last = read.Geometry.CharCount - 1;
        for (int k = 0; k < 2; ++k)
            document.Redo(*InsertGlyphStep(document.Model(), last));
        TFontModel font = document.Model();
        if (font.Codes.size() != font.Geometry.CharCount) {
            font.Codes.clear();
            for (int i = 0; i < font.Geometry.CharCount; ++i)
                font.Codes.append(int(GlyphCode(read, std::min(i, last))));
        }
        font.Codes[last] = 0x2600;
        font.Codes[last + 1] = 0x2609;
        font.Codes[last + 2] = int(GlyphCode(read, last));
        SetGlyphPixel(font, last + 1, 1, 1, true);

        QString written = text;
        ApplyTextEdits(written, LayoutWriteBackEdits(text, layout, font));
        TFontRequest request;
        request.Text = written;
        request.Layout = layout.name();
        request.Array = font.Name;
        // The declarations' values (the cell's size, which the boxes give anew, aside).
        const QList<TEncodedArray> again = layout.encode(ReadFont(request).Font, TEncodeOptions());
        const QList<TEncodedArray> wanted = layout.encode(font, TEncodeOptions());
        ASSERT_EQ(again.size(), wanted.size());
        for (qsizetype k = 0; k < again.size(); ++k) {
            EXPECT_EQ(again[k].Name, wanted[k].Name);
            EXPECT_EQ(again[k].Values, wanted[k].Values) << again[k].Name.toStdString();
        }

        const QString path = dir.filePath(QLatin1String(file));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(written.toUtf8());
        out.close();
        QProcess cc;
        cc.start(QStringLiteral(PIXMORA_TEST_C_COMPILER),
                 {QStringLiteral("-std=c99"), QStringLiteral("-fsyntax-only"),
                  QStringLiteral("-DLVGL_VERSION_MAJOR=8"),
                  QStringLiteral("-DLVGL_VERSION_MINOR=3"),
                  QStringLiteral("-DLVGL_VERSION_PATCH=11"),
                  QStringLiteral("-I" PIXMORA_TEST_DATA "/lvgl-stub"),
                  QStringLiteral("-I" PIXMORA_TEST_DATA "/lvgl-stub/src/font"), path});
        ASSERT_TRUE(cc.waitForFinished(-1));
        EXPECT_EQ(cc.exitCode(), 0) << cc.readAllStandardError().toStdString();

        // The lines that change: those of the maps, the last line of the bitmap and of the
        // glyph table (which get a ","), and the map count.
        const TCReadResult source = ReadCSource(text);
        const QList<TEncodedArray> arrays = layout.encode(read, TEncodeOptions());
        const auto lineOf = [&](qsizetype position) { return text.left(position).count(u'\n'); };
        QList<std::pair<qsizetype, qsizetype>> maps;
        for (const TEncodedArray &a : arrays)
            if (const TCDeclaration *d = source.find(a.Name);
                d && d->TypeWords.contains(QLatin1String("lv_font_fmt_txt_cmap_t")))
                maps.append({lineOf(d->Start), lineOf(d->InitEnd)});
        ASSERT_FALSE(maps.isEmpty());
        QList<qsizetype> removed;
        QList<qsizetype> added;
        const QStringList lines = text.split(QLatin1Char('\n'));
        LineDiff(lines, written.split(QLatin1Char('\n')), removed, added);
        int outside = 0;
        for (const qsizetype line : removed)
            if (std::none_of(maps.begin(), maps.end(),
                             [&](const auto &m) { return line >= m.first && line <= m.second; })) {
                ++outside;
                EXPECT_TRUE(lines[line].contains(QLatin1String("0x")) ||
                            lines[line].contains(QLatin1String(".bitmap_index")) ||
                            lines[line].contains(QLatin1String(".cmap_num")))
                    << lines[line].toStdString();
            }
        EXPECT_LE(outside, 3);
    }
}

} // namespace
