// Font files imported for a layout, written in it and read back by it: what a display library
// draws from the source. The layouts with boxes keep each glyph's ink on the font's baseline
// and its advance; the cell layouts keep the cell.

#include "CodeRanges.h"
#include "FontImport.h"
#include "FontLayout.h"
#include "ImportTestSupport.h"
#include "PixmoraError.h"

#include <QFile>
#include <QHash>
#include <QPoint>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// A glyph as a BDF file describes it: its box (size, offset of its bottom-left corner from the
// cursor, y upwards), its advance and its rows from the top.
struct TBdfGlyph
{
    int Width = 0;
    int Height = 0;
    int XOffset = 0;
    int YOffset = 0;
    int Advance = 0;
    QList<QByteArray> Rows;
};

struct TBdfFont
{
    int Ascent = 0;
    int Descent = 0;
    QHash<int, TBdfGlyph> Glyphs;
};

TBdfFont ReadBdf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + fileName.toStdString());
    TBdfFont font;
    TBdfGlyph glyph;
    int code = -1;
    bool bitmap = false;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        const QByteArray &key = words.first();
        if (key == "FONT_ASCENT")
            font.Ascent = words.at(1).toInt();
        else if (key == "FONT_DESCENT")
            font.Descent = words.at(1).toInt();
        else if (key == "STARTCHAR")
            glyph = TBdfGlyph();
        else if (key == "ENCODING")
            code = words.at(1).toInt();
        else if (key == "DWIDTH")
            glyph.Advance = words.at(1).toInt();
        else if (key == "BBX")
            glyph = {words.at(1).toInt(), words.at(2).toInt(), words.at(3).toInt(),
                     words.at(4).toInt(), glyph.Advance,       {}};
        else if (key == "BITMAP")
            bitmap = true;
        else if (key == "ENDCHAR") {
            bitmap = false;
            font.Glyphs.insert(code, glyph);
        } else if (bitmap)
            glyph.Rows.append(QByteArray::fromHex(key));
    }
    return font;
}

// The set pixels, relative to the cursor on the baseline (x to the right, y downwards, the
// row just above the baseline -1), in an order that compares.
using TInk = QList<QPoint>;

TInk Sorted(TInk ink)
{
    std::sort(ink.begin(), ink.end(), [](const QPoint &a, const QPoint &b) {
        return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
    });
    return ink;
}

TInk BdfInk(const TBdfGlyph &g)
{
    TInk ink;
    for (int r = 0; r < g.Height; ++r)
        for (int c = 0; c < g.Width; ++c)
            if ((quint8(g.Rows.at(r).at(c / 8)) >> (7 - c % 8)) & 1)
                ink.append({g.XOffset + c, r - g.YOffset - g.Height});
    return Sorted(ink);
}

TInk ReferenceInk(const TReferenceGlyph &g)
{
    TInk ink;
    for (int y = 0; y < g.Rows; ++y)
        for (int x = 0; x < g.Width; ++x)
            if (g.Pixels[y * g.Width + x])
                ink.append({g.Left + x, y - g.Top});
    return Sorted(ink);
}

TInk ModelInk(const TFontModel &font, qint64 glyph)
{
    // A font without a baseline stands on the cell's bottom.
    const int baseline = font.Baseline >= 0 ? font.Baseline : font.Geometry.YSize;
    TInk ink;
    for (int y = 0; y < font.Geometry.YSize; ++y)
        for (int x = 0; x < font.Geometry.XSize; ++x)
            if (GlyphPixel(font, glyph, x, y))
                ink.append({x - font.OriginX, y - baseline});
    return Sorted(ink);
}

TImportResult Import(const QString &fileName, int pixelSize, const char *codes)
{
    TImportOptions options;
    options.PixelSize = pixelSize;
    options.Codes = ParseCodeRanges(QString::fromLatin1(codes));
    return ImportFont(ReadFontFile(fileName), options);
}

// The source that the layout writes of the imported font, read back by the layout.
TFontModel WrittenAndRead(const char *layoutName, const TImportResult &imported)
{
    const TFontLayout &layout = *FindFontLayout(QString::fromLatin1(layoutName));
    TFontModel font = FontInLayout(layout, imported.Font, imported.Advances);
    font.Name = QStringLiteral("font");
    const QString text = WriteFontSource(layout, font, {}).join(QLatin1Char('\n'));
    TFontRequest request;
    request.Text = text;
    request.Layout = layout.name();
    return ReadFont(request).Font;
}

// misc-fixed 5x7 has no glyphs for 127 to 159.
constexpr char kCodesWithGap[] = "32-161";

} // namespace

// The BDF's own boxes: each glyph's ink where BBX places it on the baseline, DWIDTH as its
// advance, FONT_ASCENT rows above the baseline and FONT_DESCENT below it, and as the line
// height where the layout stores one. Codes the font lacks are no glyphs.
TEST(ImportLayoutTest, BoxLayoutsKeepTheBdfBoxesOnTheBaseline)
{
    const QString file = TestFont("misc-fixed_5x7.bdf");
    const TBdfFont bdf = ReadBdf(file);
    ASSERT_EQ(bdf.Ascent, 6);
    ASSERT_EQ(bdf.Descent, 1);
    const TImportResult imported = Import(file, 0, kCodesWithGap);
    const struct
    {
        const char *Layout;
        int LineAdvance; ///< 0: the layout stores none
    } cases[] = {{"gfx", 7}, {"u8g2", 0}, {"lvgl", 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Layout);
        const TFontModel font = WrittenAndRead(c.Layout, imported);
        EXPECT_EQ(font.Baseline, bdf.Ascent);
        EXPECT_EQ(font.Geometry.YSize - font.Baseline, bdf.Descent);
        EXPECT_EQ(font.LineAdvance, c.LineAdvance);
        EXPECT_FALSE(font.Boxes.isEmpty());
        for (const int code :
             {int('g'), int('A'), int('_'), int('^'), int('j'), int(' '), 0xA0, 0xA1}) {
            SCOPED_TRACE(code);
            const qint64 glyph = GlyphOfCode(font, code);
            ASSERT_GE(glyph, 0);
            const TBdfGlyph &g = bdf.Glyphs.value(code);
            EXPECT_EQ(ModelInk(font, glyph), BdfInk(g)) << GlyphPicture(font, glyph).toStdString();
            EXPECT_EQ(GlyphAdvance(font, glyph), g.Advance);
        }
        for (int code = 127; code < 160; ++code) {
            const qint64 glyph = GlyphOfCode(font, code);
            EXPECT_TRUE(glyph < 0 || (glyph < font.Missing.size() && font.Missing.at(glyph)))
                << code;
        }
    }
}

// A scalable font: each glyph as FreeType renders it, on the baseline, with its own advance
// though the import keeps no widths, and the size's line height.
TEST(ImportLayoutTest, BoxLayoutsKeepScalableGlyphsAndAdvances)
{
    const TReferenceFace reference(kDejaVu, 16);
    const TImportResult imported = Import(kDejaVu, 16, "32-126");
    ASSERT_TRUE(imported.Font.Widths.isEmpty());
    for (const char *layout : {"gfx", "u8g2", "lvgl"}) {
        SCOPED_TRACE(layout);
        const TFontModel font = WrittenAndRead(layout, imported);
        if (font.LineAdvance != 0) {
            EXPECT_EQ(font.LineAdvance, reference.lineAdvance());
        }
        for (int code = 32; code <= 126; ++code) {
            SCOPED_TRACE(code);
            const qint64 glyph = GlyphOfCode(font, code);
            ASSERT_GE(glyph, 0);
            const TReferenceGlyph g = reference.render(code);
            EXPECT_EQ(ModelInk(font, glyph), ReferenceInk(g));
            EXPECT_EQ(GlyphAdvance(font, glyph), g.Advance);
        }
        EXPECT_LT(GlyphAdvance(font, GlyphOfCode(font, 'i')),
                  GlyphAdvance(font, GlyphOfCode(font, 'W')));
    }
}

// The cell layouts keep the cell as the import places it by the font's ascent and descent,
// missing glyphs as empty cells or none; a cell of whole tiles grows below and right of it.
TEST(ImportLayoutTest, CellLayoutsPlaceTheCell)
{
    const TImportResult imported = Import(TestFont("misc-fixed_5x7.bdf"), 0, kCodesWithGap);
    const TFontModel &cell = imported.Font;
    ASSERT_EQ(cell.Geometry.YSize, 7);
    ASSERT_EQ(cell.Baseline, 6);
    for (const char *layout : {"glcd", "lcdgfx", "thingpulse", "u8x8"}) {
        SCOPED_TRACE(layout);
        const TFontModel font = WrittenAndRead(layout, imported);
        for (int i = 0; i < cell.Geometry.CharCount; ++i) {
            const qint64 glyph = GlyphOfCode(font, GlyphCode(cell, i));
            // lcdgfx's blocks of codes leave a missing glyph out; the others keep an empty cell.
            if (cell.Missing.at(i) && glyph < 0)
                continue;
            ASSERT_GE(glyph, 0) << GlyphCode(cell, i);
            for (int y = 0; y < font.Geometry.YSize; ++y)
                for (int x = 0; x < font.Geometry.XSize; ++x)
                    ASSERT_EQ(GlyphPixel(font, glyph, x, y), GlyphPixel(cell, i, x, y))
                        << GlyphPicture(font, glyph).toStdString();
        }
    }
}

// Codes with a gap between them: a layout with a table of codes keeps the gap, one without
// refuses the font as it refuses any such font.
TEST(ImportLayoutTest, CodesWithAGapAsTheLayoutHoldsThem)
{
    const TImportResult imported = Import(TestFont("misc-fixed_5x7.bdf"), 0, "65,67");
    for (const char *layout : {"gfx", "u8g2", "lvgl"}) {
        SCOPED_TRACE(layout);
        const TFontModel font = WrittenAndRead(layout, imported);
        EXPECT_GE(GlyphOfCode(font, 'A'), 0);
        EXPECT_GE(GlyphOfCode(font, 'C'), 0);
        const qint64 b = GlyphOfCode(font, 'B');
        EXPECT_TRUE(b < 0 || font.Missing.value(b));
    }
    for (const char *layout : {"glcd", "u8x8", "thingpulse"}) {
        SCOPED_TRACE(layout);
        try {
            WrittenAndRead(layout, imported);
            ADD_FAILURE() << "written";
        } catch (const TPixmoraError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("'C' (67)")))
                << e.message().toStdString();
        }
    }
}
