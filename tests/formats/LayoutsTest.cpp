/*
 * Reads the corpus fonts in their own layouts and checks them against a table of expected sizes
 * and the glyph drawings of the corpus README. The same table then drives the writing tests: the
 * encoded values must equal those of the source, a font written and read again must be the same,
 * and a conversion to another layout must keep the pixels or be refused. ReadWritten is the common
 * path for this, from model to C text and back. The remaining tests use small handmade fonts to
 * pin refusal messages, bytes after the glyphs, padding bits and bit order.
 */
#include "CorpusBytes.h"
#include "FontLayout.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"
#include "TextFile.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

// PIXMORA_TEST_DATA must be a string literal, since it is joined to "/fonts/" at compile time. The
// closing slash lets file names be appended directly.
const QString kFontsDir = QStringLiteral(PIXMORA_TEST_DATA "/fonts/");

// Joins the lines with CRLF, so the readers are tested on text with Windows line ends.
QString SourceOf(const QString &file)
{
    return ReadTextFile(kFontsDir + file).join(QLatin1String("\r\n"));
}

// The glyph drawings of the corpus README, by file and code: rows of '#' and '.'.
using TDrawings = std::map<std::pair<QString, int>, QStringList>;

// The README is parsed on the first call only; later calls get the same map.
const TDrawings &ReadmeDrawings()
{
    static const TDrawings drawings = [] {
        TDrawings result;
        const QStringList lines = ReadTextFile(kFontsDir + QStringLiteral("README.md"));
        static const QRegularExpression section(QStringLiteral("^### (\\S+)$"));
        // Takes both "Glyph code 65" and "Glyph 'A' (code 65)": the dot stands for any one
        // character, and the code lands in the first or the second group.
        static const QRegularExpression glyph(
            QStringLiteral("^Glyph (?:code (\\d+)|'.' \\(code (\\d+)\\))"));
        QString file;
        // -1 means that no glyph line is waiting for its drawing. Zero cannot mean that, as some
        // corpus fonts start at code 0.
        int code = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (const auto m = section.match(lines[i]); m.hasMatch()) {
                file = m.captured(1);
            } else if (const auto m = glyph.match(lines[i]); m.hasMatch()) {
                code = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toInt();
            } else if (lines[i] == QLatin1String("```") && code >= 0) {
                QStringList rows;
                // Moves the outer index along, so that the closing fence is used up here and not
                // taken for an opening one. A block left open ends with the file.
                while (++i < lines.size() && lines[i] != QLatin1String("```"))
                    rows.append(lines[i]);
                result[{file, code}] = rows;
                // Without this reset, the next fenced block would replace the drawing even if no
                // glyph line stood before it.
                code = -1;
            }
        }
        return result;
    }();
    return drawings;
}

// Draws only the glyph's own width but the full height of the cell, so a proportional glyph gives
// shorter rows, not fewer.
QStringList Drawing(const TFontModel &font, int index)
{
    QStringList rows;
    const int width = GlyphWidth(font, index);
    for (int y = 0; y < font.Geometry.YSize; ++y) {
        QString row;
        for (int x = 0; x < width; ++x)
            row += FontPixel(font, index, x, y) ? QLatin1Char('#') : QLatin1Char('.');
        rows.append(row);
    }
    return rows;
}

struct TCorpusCase
{
    const char *File;
    const char *Layout;
    int GivenWidth, GivenHeight, GivenFirst; ///< the edit boxes (for layouts that need them)
    // The declaration that must be picked when the request names none; empty for the classic font.
    const char *Array;
    int Width, Height, First, Count;
    // Whether the font must have a width per glyph; a fixed font has an empty Widths.
    bool Proportional;
    int Trailing; ///< values after the last glyph
};

// The sizes are those that reading gives, which can differ from the name: lcdnums14x24 reads as 13
// x 23, and the 8x13 font in 1x2 tiles as 8 x 16.
const TCorpusCase kCorpus[] = {
    {"lexus2k_ssd1306_fonts.c", "lcdgfx", 0, 0, 0, "ssd1306xled_font6x8", 6, 8, 32, 96, false, 1},
    {"ssd1306ascii_font8x8.h", "glcd", 0, 0, 0, "font8x8", 8, 8, 32, 95, false, 0},
    {"ssd1306ascii_fixed_bold10x15.h", "glcd", 0, 0, 0, "fixed_bold10x15", 10, 15, 32, 95, false,
     0},
    {"ssd1306ascii_lcdnums14x24.h", "glcd", 0, 0, 0, "lcdnums14x24", 13, 23, 43, 16, false, 0},
    {"ssd1306ascii_Verdana12.h", "glcd", 0, 0, 0, "Verdana12", 11, 12, 32, 96, true, 0},
    {"ssd1306ascii_Callibri15.h", "glcd", 0, 0, 0, "Callibri15", 12, 15, 32, 96, true, 0},
    {"mikroe_Liberation_Sans11x14_Numbers.h", "mikroe", 11, 14, 46, "Liberation_Sans11x14_Numbers",
     11, 14, 46, 12, true, 0},
    {"mikroe_Bebas_Neue18x36_Numbers.h", "mikroe", 18, 36, 46, "Bebas_Neue18x36_Numbers", 18, 36,
     46, 12, true, 0},
    {"thingpulse_Dialog_plain_6.h", "thingpulse", 0, 0, 0, "Dialog_plain_6", 6, 8, 32, 224, true,
     0},
    {"u8x8_font_5x7_r.c", "u8x8", 0, 0, 0, "u8x8_font_5x7_r", 8, 8, 32, 95, false, 0},
    {"u8x8_font_8x13_1x2_n.c", "u8x8", 0, 0, 0, "u8x8_font_8x13_1x2_n", 8, 16, 32, 27, false, 0},
    {"dhepper_font8x8_basic.h", "rows-lsb", 8, 8, 0, "font8x8_basic", 8, 8, 0, 128, false, 0},
    {"adafruit_glcdfont_5x8.c", "classic", 5, 8, 0, "", 5, 8, 0, 256, false, 0},
};

// Runs each test once per corpus font and builds the read request from the row of the table.
class CorpusLayouts : public ::testing::TestWithParam<TCorpusCase>
{
protected:
    // The caller keeps the text in a variable until ReadFont has returned, because the request
    // holds a view of it.
    TFontRequest Request(const QString &text) const
    {
        const TCorpusCase &c = GetParam();
        TFontRequest request;
        request.Text = text;
        request.Layout = QString::fromLatin1(c.Layout);
        request.Given = EditBoxes(c.GivenWidth, c.GivenHeight, c.GivenFirst);
        return request;
    }
};

TEST_P(CorpusLayouts, ReadsCountsAndDrawings)
{
    const TCorpusCase &c = GetParam();
    const QString text = SourceOf(QString::fromLatin1(c.File));
    // No array named: the first one the layout accepts.
    const TFontReading reading = ReadFont(Request(text));
    const TFontModel &font = reading.Font;
    EXPECT_EQ(reading.Declaration, QString::fromLatin1(c.Array));
    EXPECT_EQ(font.Layout, QString::fromLatin1(c.Layout));
    EXPECT_EQ(font.Geometry, (TFontGeometry{c.Width, c.Height, c.First, c.Count}));
    EXPECT_EQ(font.Widths.isEmpty(), !c.Proportional);
    // Every glyph takes a whole cell in FontData, in proportional fonts too, so the size depends
    // on the cell's width and not on Widths.
    EXPECT_EQ(font.FontData.size(), GlyphSize(c.Width, BytesPerColumnFor(c.Height)) * c.Count);

    int compared = 0;
    for (const auto &[key, rows] : ReadmeDrawings()) {
        if (key.first != QLatin1String(c.File))
            continue;
        SCOPED_TRACE(key.second);
        // Turns a code into an index, which works because these fonts have their codes in a row:
        // code 65 in a font from 32 is glyph 33.
        const QStringList drawn = Drawing(font, key.second - c.First);
        // The README draws lcdnums with the row below its stated height.
        EXPECT_EQ(drawn, rows.mid(0, c.Height));
        ++compared;
    }
    // Without this check, a file name that the README does not have would compare nothing and
    // still pass.
    EXPECT_GT(compared, 0);
}

TEST_P(CorpusLayouts, WritesTheValuesItRead)
{
    const TCorpusCase &c = GetParam();
    const QString text = SourceOf(QString::fromLatin1(c.File));
    const TFontReading reading = ReadFont(Request(text));
    const TFontLayout &layout = *FindFontLayout(QString::fromLatin1(c.Layout));
    const QList<TEncodedArray> arrays = layout.encode(reading.Font, {});
    ASSERT_EQ(arrays.size(), 1);
    if (layout.name() == QLatin1String("classic"))
        return; // the described parser keeps no source positions
    const TCReadResult source = ReadCSource(text);
    const TCDeclaration &d = *source.find(reading.Declaration);
    std::vector<qint64> original;
    // Source values are cut to one byte before comparing, so a -1 in the text would count as 255.
    for (qsizetype i = 0; i < d.ValueCount; ++i)
        original.push_back(quint8(source.values(d)[i].Value));
    EXPECT_EQ(arrays[0].Values, original);
    qsizetype lined = 0;
    for (const TEncodedLine &line : arrays[0].Lines)
        lined += line.Count;
    // The Lines split the values into rows of text. If their counts did not add up to the number
    // of values, some would be left out or taken twice.
    EXPECT_EQ(lined, qsizetype(arrays[0].Values.size()));
}

// GoogleTest accepts only letters, digits and underscores in these names, so "u8x8_font_5x7_r.c"
// becomes "u8x8_font_5x7_r_c". The names must also differ from one another, which the file names
// do.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusLayouts, ::testing::ValuesIn(kCorpus), [](const auto &info) {
    std::string name = info.param.File;
    // The cast to uchar matters because isalnum is undefined for a negative char.
    for (char &ch : name)
        if (!isalnum(uchar(ch)))
            ch = '_';
    return name;
});

} // namespace

namespace {

// Reads the source that WriteFontSource wrote for a font, in that layout.
TFontModel ReadWritten(const TFontLayout &layout, const TFontModel &font,
                       const TEncodeOptions &options = {})
{
    const QString text = WriteFontSource(layout, font, options).join(QLatin1Char('\n'));
    TFontRequest request;
    request.Text = text;
    request.Layout = layout.name();
    request.Array = font.Name;
    // Supplies the cell size and first code for layouts whose text does not hold them, such as the
    // plain row layouts.
    request.Given = EditBoxes(font.Geometry.XSize, font.Geometry.YSize, font.Geometry.StartChar);
    return ReadFont(request).Font;
}

// Reuses the table parameter and Request, but under a suite name of its own, so these tests need
// their own instantiation below and the tests of CorpusLayouts do not run a second time.
class LayoutRoundTrips : public CorpusLayouts
{
};

// Compares the model's fields first, so that a failure shows whether the size, the widths or the
// pixels were lost.
TEST_P(LayoutRoundTrips, WriteThenReadGivesTheSameFont)
{
    const TCorpusCase &c = GetParam();
    const QString text = SourceOf(QString::fromLatin1(c.File));
    const TFontModel font = ReadFont(Request(text)).Font;
    const TFontLayout &layout = *FindFontLayout(font.Layout);
    const TFontModel again = ReadWritten(layout, font);
    EXPECT_EQ(again.Geometry, font.Geometry);
    EXPECT_EQ(again.Widths, font.Widths);
    EXPECT_EQ(again.FontData, font.FontData);
    EXPECT_EQ(again.Name, font.Name);
    // ... and the values written a second time are those written the first time.
    EXPECT_EQ(layout.encode(again, {})[0].Values, layout.encode(font, {})[0].Values);
}

TEST_P(LayoutRoundTrips, ConversionsKeepEveryPixelOrRefuse)
{
    const TCorpusCase &c = GetParam();
    const QString text = SourceOf(QString::fromLatin1(c.File));
    const TFontModel font = ReadFont(Request(text)).Font;
    for (const TFontLayout *target : FontLayouts()) {
        if (target->name() == QLatin1String("classic"))
            continue;
        SCOPED_TRACE(target->name().toStdString());
        TFontModel converted;
        try {
            // A refusal comes out of here as an exception; anything that is written must also be
            // readable in the target layout.
            converted = ReadWritten(*target, font);
        } catch (const TPixmoraError &e) {
            // Refused: only for what the target cannot hold, and saying which layout.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Формат %1: ").arg(target->name())))
                << e.message().toStdString();
            continue;
        }
        // An assert, because the loop below uses the source's glyph indexes on the converted font.
        ASSERT_EQ(converted.Geometry.CharCount, font.Geometry.CharCount);
        EXPECT_EQ(converted.Geometry.StartChar, font.Geometry.StartChar);
        int differing = 0;
        for (int i = 0; i < font.Geometry.CharCount; ++i) {
            // A layout with per-glyph boxes builds its cell around the ink: every pixel keeps
            // its place relative to the cursor on the baseline (a fixed cell's bottom).
            if (!converted.Boxes.isEmpty()) {
                // Adds one for a whole glyph that differs, while the loop below adds one for each
                // pixel; either way the sum must be zero.
                differing += InkPlaces(GlyphForWriting(font, i, {})) !=
                             InkPlaces(GlyphForWriting(converted, i, {}));
                continue;
            }
            // Goes over the source's cell only. The target's cell may be larger, as u8x8 rounds up
            // to whole 8 x 8 tiles, and what lies outside the source glyph is not compared.
            for (int y = 0; y < font.Geometry.YSize; ++y)
                for (int x = 0; x < GlyphWidth(font, i); ++x)
                    differing += FontPixel(font, i, x, y) != FontPixel(converted, i, x, y);
        }
        EXPECT_EQ(differing, 0);
        // Widths can be compared only where both sides have them: a fixed target stores none, and
        // a fixed source has none to expect.
        if (!converted.Widths.isEmpty() && !font.Widths.isEmpty()) {
            EXPECT_EQ(converted.Widths, font.Widths);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, LayoutRoundTrips, ::testing::ValuesIn(kCorpus),
                         [](const auto &info) {
                             std::string name = info.param.File;
                             for (char &ch : name)
                                 if (!isalnum(uchar(ch)))
                                     ch = '_';
                             return name;
                         });

// Each font breaks one rule of the layout it is paired with, and the whole message is compared, so
// a change of wording in the program must be made here too.
TEST(LayoutRefusals, SayWhatTheTargetCannotHold)
{
    // Its 12 rows need two tile rows of 8, so it is refused when the options allow 1 x 1 tile.
    TFontModel tall = NewFont(QStringLiteral("glcd"), QStringLiteral("tall"), 8, 12, 32, 2);
    // Codes 1 to 256 break two different limits: glcd refuses the count of 256, u8x8 the last
    // code, 1 + 256 - 1 = 256.
    TFontModel many = NewFont(QStringLiteral("classic"), QStringLiteral("many"), 5, 8, 1, 256);
    TFontModel gaps = NewFont(QStringLiteral("glcd"), QStringLiteral("gaps"), 5, 8, 32, 2);
    // With consecutive codes the second glyph would be 33, so code 40 leaves a gap that a layout
    // storing only the first code cannot express.
    gaps.Codes = {32, 40};
    TFontModel twice = NewFont(QStringLiteral("u8g2"), QStringLiteral("twice"), 5, 8, 40, 2);
    twice.Codes = {40, 40};
    // Proportional, with a pixel right of the first glyph's width (shown shaded in the window).
    TFontModel inkPastWidth = NewFont(QStringLiteral("glcd"), QStringLiteral("ink"), 6, 8, 32, 2);
    inkPastWidth.Widths = {3, 6};
    // A width of 3 covers columns 0 to 2, so the pixel in column 4 lies outside it though still
    // inside the 6-column cell.
    SetFontPixel(inkPastWidth, 0, 4, 2, true);
    const struct
    {
        const TFontModel *Font;
        const char *Layout;
        TEncodeOptions Options;
        QString Message;
    } cases[] = {
        {&tall,
         "u8x8",
         {1, 1},
         "Формат u8x8: символ 8 × 12 точек не помещается в 1 × 1 плитки 8 × 8"},
        {&many, "glcd", {}, "Формат glcd: count = 256, а формат хранит не больше 255"},
        {&many, "u8x8", {}, "Формат u8x8: last = 256, а формат хранит не больше 255"},
        {&gaps,
         "lcdgfx",
         {},
         "Формат lcdgfx: коды символов идут с пропусками, а формат хранит только коды подряд "
         "(символ '(' (40))"},
        {&twice,
         "gfx",
         {},
         "Формат gfx: код 40 есть у нескольких символов, а формат хранит по одному символу на "
         "код"},
        {&inkPastWidth,
         "glcd",
         {},
         "Формат glcd: у символа 32 есть точки правее его ширины 3, а формат их не хранит"},
        {&inkPastWidth,
         "thingpulse",
         {},
         "Формат thingpulse: у символа 32 есть точки правее его ширины 3, а формат их не хранит"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Layout);
        try {
            FindFontLayout(QLatin1String(c.Layout))->encode(*c.Font, c.Options);
            // Reached only when encode returns without throwing.
            ADD_FAILURE() << "not refused";
        } catch (const TPixmoraError &e) {
            EXPECT_EQ(e.message().toStdString(), c.Message.toStdString());
        }
    }
    // With two tile rows the tall font fits.
    const TFontModel back = ReadWritten(*FindFontLayout(QStringLiteral("u8x8")), tall, {1, 2});
    // The height reads back as 16, not 12, since two tile rows always make 16 rows.
    EXPECT_EQ(back.Geometry, (TFontGeometry{8, 16, 32, 2}));
}

// Bytes after a u8x8 font's glyphs are kept; a string literal's implicit NUL is none of them,
// and a zero at their end must not become that NUL on writing (one zero fewer per save).
TEST(U8x8Layout, BytesAfterTheGlyphsSurviveEverySave)
{
    // These are escapes as they stand in C source. The text below starts with codes 32 to 32 and 1
    // x 1 tile, followed by the glyph's eight bytes; the trailing part comes after these 12 bytes,
    // so "\\5\\0" makes 14 values besides the implicit NUL.
    const char *trailings[] = {"", "\\5", "\\5\\0", "\\0\\0"};
    for (const char *trailing : trailings) {
        SCOPED_TRACE(trailing);
        // The request only views the text.
        const QString text =
            QStringLiteral(
                "const uint8_t f[] = \"\\40\\40\\1\\1\\176\\21\\21\\21\\176\\0\\0\\0%1\";")
                .arg(QLatin1String(trailing));
        TFontRequest request;
        request.Layout = QStringLiteral("u8x8");
        request.Text = text;
        const TFontModel font = ReadFont(request).Font;
        const TFontLayout &u8x8 = *FindFontLayout(QStringLiteral("u8x8"));
        const TFontModel once = ReadWritten(u8x8, font);
        // The second save matters: a writer that drops one zero each time would go on shrinking
        // the font.
        const TFontModel twice = ReadWritten(u8x8, once);
        EXPECT_EQ(once.FontData, font.FontData);
        EXPECT_EQ(u8x8.encode(once, {})[0].Values, u8x8.encode(font, {})[0].Values);
        EXPECT_EQ(u8x8.encode(twice, {})[0].Values, u8x8.encode(font, {})[0].Values);
    }
}

// A 12-row cell in 8x8 tiles: padding bits below row 12 (a font read by another layout may hold
// them) stay out of the tiles' rows 12-15.
TEST(U8x8Layout, PaddingBitsBecomeNoRows)
{
    TFontModel font = NewFont(QStringLiteral("mikroe"), QStringLiteral("pad"), 8, 12, 32, 1);
    // Sets the padding bits as well, which SetFontPixel calls on rows 0 to 11 would not be
    // expected to do.
    font.FontData.fill('\xFF');
    const TFontModel back = ReadWritten(*FindFontLayout(QStringLiteral("u8x8")), font, {1, 2});
    // An assert, because the loop reads rows up to 15.
    ASSERT_EQ(back.Geometry.YSize, 16);
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(FontPixel(back, 0, 3, y), y < 12) << y;
}

// Ten columns need two bytes per row, so the glyph has four values. Pixel 9 is the second pixel of
// the second byte: 0x80 >> 1 = 0x40 with the leftmost pixel in the top bit, 1 << 1 = 0x02 with it
// in the lowest.
TEST(RowLayouts, PutTheLeftmostPixelInTheirBit)
{
    // One 10 x 2 glyph: the first row has only its leftmost pixel, the second only pixel 9.
    const struct
    {
        const char *Layout;
        const char *Source;
        std::vector<qint64> Values;
    } cases[] = {
        {"rows-msb", "const uint8_t f[] = {0x80, 0x00, 0x00, 0x40};", {0x80, 0, 0, 0x40}},
        {"rows-lsb", "const uint8_t f[] = {0x01, 0x00, 0x00, 0x02};", {0x01, 0, 0, 0x02}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Layout);
        TFontRequest request;
        const QString text = QString::fromLatin1(c.Source);
        request.Text = text;
        request.Layout = QLatin1String(c.Layout);
        // The bare array says nothing of its size, so the 10 x 2 cell and the first code 65 are
        // given here.
        request.Given = EditBoxes(10, 2, 65);
        const TFontModel font = ReadFont(request).Font;
        EXPECT_EQ(Drawing(font, 0), (QStringList{"#.........", ".........#"}));
        // Encoding must give back the source bytes, so the bit order is checked in both directions
        // and not just for agreement between reader and writer.
        EXPECT_EQ(FindFontLayout(font.Layout)->encode(font, {})[0].Values, c.Values);
    }
}

} // namespace
