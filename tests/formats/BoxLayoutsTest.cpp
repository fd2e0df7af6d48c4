#include "CorpusBytes.h"
#include "FontLayout.h"
#include "GfxFont.h"
#include "U8g2Model.h"

#include <gtest/gtest.h>

namespace {

TFontModel ReadText(const QString &text, const QString &layout)
{
    TFontRequest request;
    request.Text = text;
    request.Layout = layout;
    return ReadFont(request).Font;
}

QString Written(const TFontModel &font)
{
    return WriteFontSource(*FindFontLayout(font.Layout), font, {}).join(QLatin1Char('\n'));
}

void ExpectSameFont(const TFontModel &a, const TFontModel &b)
{
    EXPECT_EQ(a.Geometry, b.Geometry);
    EXPECT_EQ(a.FontData, b.FontData);
    EXPECT_EQ(a.Widths, b.Widths);
    EXPECT_EQ(a.Codes, b.Codes);
    EXPECT_EQ(a.Boxes, b.Boxes);
    EXPECT_EQ(a.Baseline, b.Baseline);
    EXPECT_EQ(a.OriginX, b.OriginX);
    EXPECT_EQ(a.LineAdvance, b.LineAdvance);
    EXPECT_EQ(a.Name, b.Name);
}

TEST(BoxLayouts, TomThumbIsReadAsThePreprocessorReadsIt)
{
    const TFontModel font = ReadCorpusFont("adafruitgfx_TomThumb.h", QStringLiteral("gfx"));
    EXPECT_EQ(font.Name, QStringLiteral("TomThumb"));
    EXPECT_EQ(font.Geometry.StartChar, 0x20);
    EXPECT_EQ(font.Geometry.CharCount, 95);
    EXPECT_EQ(font.LineAdvance, 6);
    const TBoxedGlyph a = StoredGlyph(font, 'A' - 0x20);
    EXPECT_EQ(a.Box, (TGlyphBox{3, 5, 0, -6}));
    EXPECT_EQ(a.Advance, 4);
    EXPECT_EQ(a.Pixels, QByteArray("\0\1\0\1\0\1\1\1\1\1\0\1\1\0\1", 15));
}

// Each corpus font read, written and read again: the same font and, for GFX, the same values
// in the same declarations; for u8g2 the same bytes.
TEST(BoxLayouts, CorpusFontsWrittenWithoutEditsReadBackTheSame)
{
    const struct
    {
        const char *File;
        const char *Layout;
        QStringList Openings;
    } cases[] = {
        {"adafruitgfx_FreeSans9pt7b.h",
         "gfx",
         {"const uint8_t FreeSans9pt7bBitmaps[] PROGMEM = {",
          "const GFXglyph FreeSans9pt7bGlyphs[] PROGMEM = {",
          "const GFXfont FreeSans9pt7b PROGMEM = {(uint8_t *)FreeSans9pt7bBitmaps, (GFXglyph "
          "*)FreeSans9pt7bGlyphs,"}},
        {"adafruitgfx_TomThumb.h",
         "gfx",
         {"const uint8_t TomThumbBitmaps[] PROGMEM = {", "    {57, 3, 5, 4, 0, -5}, // 'A' (65)"}},
        {"u8g2_font_5x7_tr.c",
         "u8g2",
         {"const uint8_t u8g2_font_5x7_tr[804] U8G2_FONT_SECTION(\"u8g2_font_5x7_tr\") = "}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        const TFontModel font = ReadCorpusFont(c.File, QLatin1String(c.Layout));
        const QString text = Written(font);
        for (const QString &opening : c.Openings)
            EXPECT_TRUE(text.contains(opening)) << opening.toStdString();
        const TFontModel again = ReadText(text, QLatin1String(c.Layout));
        ExpectSameFont(again, font);
        if (const auto *gfx = dynamic_cast<const TGfxData *>(font.LayoutData.get())) {
            const TGfxFont &b = dynamic_cast<const TGfxData &>(*again.LayoutData).Font;
            EXPECT_EQ(b.Bitmaps, gfx->Font.Bitmaps);
            EXPECT_EQ(b.Glyphs, gfx->Font.Glyphs.mid(0, 95));
            EXPECT_EQ(b.First, gfx->Font.First);
            EXPECT_EQ(b.Last, gfx->Font.Last);
            EXPECT_EQ(b.YAdvance, gfx->Font.YAdvance);
        } else {
            EXPECT_EQ(U8g2BytesFromModel(again), CorpusArrayBytes(c.File));
        }
    }
}

// gfx, u8g2, glcd and classic into each other and back: every glyph's pixels keep their place
// relative to the cursor on the baseline. The fixed cells hold no baseline: a font read from
// one is given the baseline it had.
TEST(BoxLayouts, RoundTripsKeepEveryPixelRelativeToTheBaseline)
{
    // glcd keeps a glyph's columns up to its advance only: FreeSans, with ink right of some
    // advances, goes through the fixed cell of classic.
    const char *chains[][3] = {
        {"gfx", "u8g2", "gfx"},   {"u8g2", "gfx", "u8g2"},    {"gfx", "classic", "gfx"},
        {"u8g2", "glcd", "u8g2"}, {"u8g2", "classic", "gfx"},
    };
    const TFontModel sources[] = {
        ReadCorpusFont("adafruitgfx_FreeSans9pt7b.h", QStringLiteral("gfx")),
        ReadCorpusFont("u8g2_font_5x7_tr.c", QStringLiteral("u8g2")),
    };
    for (const auto &chain : chains) {
        const TFontModel &source = sources[QLatin1String(chain[0]) == QLatin1String("gfx") ? 0 : 1];
        SCOPED_TRACE(std::string(chain[0]) + " > " + chain[1] + " > " + chain[2]);
        TFontModel font = source;
        for (int step = 1; step < 3; ++step) {
            const QString layout = QLatin1String(chain[step]);
            const QStringList lines = WriteFontSource(*FindFontLayout(layout), font, {});
            TFontRequest request;
            const QString text = lines.join(QLatin1Char('\n'));
            request.Text = text;
            request.Layout = layout;
            request.Given.XSizeText = QString::number(font.Geometry.XSize);
            request.Given.YSizeText = QString::number(font.Geometry.YSize);
            request.Given.StartCharText = QString::number(font.Geometry.StartChar);
            const int baseline = font.Baseline >= 0 ? font.Baseline : font.Geometry.YSize;
            const int originX = font.OriginX;
            font = ReadFont(request).Font;
            if (font.Baseline < 0) {
                font.Baseline = baseline;
                font.OriginX = originX;
            }
        }
        ASSERT_EQ(font.Geometry.CharCount, source.Geometry.CharCount);
        for (int i = 0; i < source.Geometry.CharCount; ++i) {
            const TBoxedGlyph a = GlyphForWriting(source, i, {});
            const TBoxedGlyph b = GlyphForWriting(font, i, {});
            EXPECT_EQ(InkPlaces(a), InkPlaces(b)) << i;
            EXPECT_EQ(a.Code, b.Code);
        }
    }
}

// A font through layouts: each step written in that layout and read back.
TFontModel Through(TFontModel font, const QStringList &layouts)
{
    for (const QString &layout : layouts)
        font = ReadText(WriteFontSource(*FindFontLayout(layout), font, {}).join(QLatin1Char('\n')),
                        layout);
    return font;
}

QList<int> CodesOf(const TFontModel &font)
{
    QList<int> codes;
    for (int i = 0; i < font.Geometry.CharCount; ++i)
        if (i >= font.Missing.size() || !font.Missing.at(i))
            codes.append(GlyphCode(font, i));
    return codes;
}

// The line of a font (GFX's yAdvance, the height of a fixed cell, LVGL's line) survives a layout
// that holds it only as the height of its cell (u8g2's bounding box), and codes a font lacks
// stay missing through a layout that holds every code of its range.
TEST(BoxLayouts, LinesAndMissingCodesSurviveOtherLayouts)
{
    const struct
    {
        const char *File;
        const char *Layout;
        QStringList Through;
        int LineAdvance; ///< of the font read back (0: not compared)
        int Height;      ///< of its cell
    } cases[] = {
        {"adafruitgfx_FreeSans9pt7b.h", "gfx", {"u8g2", "gfx"}, 22, 22},
        // Its lowest row is blank: the line is one row more than the ink.
        {"thingpulse_Dialog_plain_6.h", "thingpulse", {"gfx", "thingpulse"}, 0, 8},
        {"lvgl_mubarizahmed_jetbrains_mono_regular_12.c", "lvgl", {"gfx", "u8g2", "lvgl"}, 15, 15},
        {"lvgl_circuitmess_pixelbasic22.c", "lvgl", {"gfx", "lvgl"}, 10, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        const TFontModel font = ReadCorpusFont(c.File, QLatin1String(c.Layout));
        const TFontModel back = Through(font, c.Through);
        if (c.LineAdvance > 0) {
            EXPECT_EQ(back.LineAdvance, c.LineAdvance);
        }
        EXPECT_EQ(back.Geometry.YSize, c.Height);
        EXPECT_EQ(CodesOf(back), CodesOf(font));
        for (int i = 0; i < back.Geometry.CharCount; ++i)
            EXPECT_EQ(InkPlaces(GlyphForWriting(back, i, {})),
                      InkPlaces(GlyphForWriting(font, i, {})))
                << i;
    }
}

} // namespace
