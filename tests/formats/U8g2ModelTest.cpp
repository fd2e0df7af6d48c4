/*
 * Checks the path between u8g2 bytes and the editable font model, and from there to GFX fonts and
 * back. Unedited data must return byte for byte, an edit must change only the glyphs and header
 * measures it touches, and a change of layout must keep ink, advance and baseline. The two layouts
 * count rows differently, so their vertical offsets for one glyph differ by 1.
 */
#include "U8g2Model.h"
#include "CorpusBytes.h"
#include "GfxFont.h"

#include <gtest/gtest.h>

namespace {

QByteArray Corpus()
{
    return CorpusArrayBytes("u8g2_font_5x7_tr.c");
}

// Gives the place in Glyphs, or -1 when no glyph has the code.
int IndexOfCode(const TU8g2Font &font, int code)
{
    for (int i = 0; i < font.Glyphs.size(); ++i)
        if (font.Glyphs.at(i).Code == code)
            return i;
    return -1;
}

TEST(U8g2Model, CorpusFontWritesBackByteForByte)
{
    const TFontModel font = U8g2BytesToModel(Corpus());
    EXPECT_EQ(font.Geometry, (TFontGeometry{5, 7, 32, 95}));
    EXPECT_EQ(font.Baseline, 6);
    EXPECT_EQ(font.OriginX, 0);
    // With the baseline at 6, rows 0 to 5 lie above it; the 4 x 6 'A' fills those and leaves row 6
    // empty.
    EXPECT_EQ(CellDrawing(font, 'A' - 32),
              QStringList({".##..", "#..#.", "#..#.", "####.", "#..#.", "#..#.", "....."}));
    EXPECT_EQ(U8g2BytesFromModel(font), Corpus());
}

TEST(U8g2Model, HeaderMeasuresFollowTheEditedGlyphs)
{
    TFontModel font = U8g2BytesToModel(Corpus());
    // '(' gets a pixel below the baseline; 'A' a new advance.
    SetGlyphPixel(font, '(' - 32, 2, 6, true);
    // The advance alone grows to 6; the ink stays, so the header's measures must not follow it.
    font.Widths['A' - 32] = 6;
    const TU8g2Font written = DecodeU8g2(U8g2BytesFromModel(font));
    const TU8g2Font original = DecodeU8g2(Corpus());
    TU8g2Header expected = original.Header;
    expected.DescentParen = -1;
    EXPECT_EQ(written.Header, expected);
    // The box now covers rows -6 to 0. Row 0 is the first one below the baseline, hence the
    // descent of -1.
    EXPECT_EQ(written.Glyphs.at(IndexOfCode(written, '(')).Box, (TGlyphBox{2, 7, 1, -6}));
    EXPECT_EQ(written.Glyphs.at(IndexOfCode(written, 'A')).Advance, 6);
    // Comparing by index also requires that the edits moved no glyph.
    for (int i = 0; i < original.Glyphs.size(); ++i) {
        if (original.Glyphs.at(i).Code != '(' && original.Glyphs.at(i).Code != 'A') {
            EXPECT_EQ(written.Glyphs.at(i), original.Glyphs.at(i));
        }
    }
}

TEST(U8g2Model, GfxAndU8g2KeepEveryPixelRelativeToTheBaseline)
{
    const TGfxFont gfx = GfxCorpusFont("adafruitgfx_FreeSans9pt7b.h");
    const TFontModel fromGfx = GfxFontToModel(gfx);
    const TFontModel viaU8g2 = U8g2BytesToModel(U8g2BytesFromModel(fromGfx));
    const TFontModel back = GfxFontToModel(GfxFontFromModel(viaU8g2));
    const TFontModel u8g2Again = U8g2BytesToModel(U8g2BytesFromModel(back));
    for (int i = 0; i < 95; ++i) {
        SCOPED_TRACE(i + 32);
        const TBoxedGlyph original = GlyphForWriting(fromGfx, i, TGlyphsAsRead());
        // Every stage is held against the first model, so small shifts cannot add up unnoticed.
        // Ink places are compared, not boxes, since a box may be cropped on the way.
        for (const TFontModel *font : {&viaU8g2, &back, &u8g2Again}) {
            const TBoxedGlyph glyph = GlyphForWriting(*font, i, TGlyphsAsRead());
            EXPECT_EQ(glyph.Code, original.Code);
            EXPECT_EQ(glyph.Advance, original.Advance);
            EXPECT_EQ(InkPlaces(glyph), InkPlaces(original));
        }
    }
}

TEST(U8g2Model, GlyphsOnTheBaselineStayOnItAcrossLayouts)
{
    // GFX counts y offsets from the cursor's row, the lowest row of FreeSans 'A' (yOffset -12,
    // 13 rows); u8g2, like BDF, puts such a glyph's lowest row just above the baseline.
    const TGfxFont gfx = GfxCorpusFont("adafruitgfx_FreeSans9pt7b.h");
    const TU8g2Font asU8g2 = DecodeU8g2(U8g2BytesFromModel(GfxFontToModel(gfx)));
    EXPECT_EQ(asU8g2.Glyphs.at(IndexOfCode(asU8g2, 'A')).Box, (TGlyphBox{12, 13, 0, -13}));
    // Both sides give how far the glyph reaches below the baseline. For 'A' that is -13 + 13 = 0
    // and -12 + 13 - 1 = 0; 'g' tests a descender.
    EXPECT_EQ(asU8g2.Glyphs.at(IndexOfCode(asU8g2, 'g')).Box.YOffset +
                  asU8g2.Glyphs.at(IndexOfCode(asU8g2, 'g')).Box.Height,
              gfx.Glyphs.at('g' - 32).YOffset + gfx.Glyphs.at('g' - 32).Height - 1);

    const TU8g2Font u8g2 = DecodeU8g2(Corpus());
    const TGlyphBox a = u8g2.Glyphs.at(IndexOfCode(u8g2, 'A')).Box;
    const TGfxFont asGfx = GfxFontFromModel(U8g2BytesToModel(Corpus()));
    // The way back adds the row again: -6 becomes -5, and -5 + 6 - 1 = 0 is the cursor's row.
    EXPECT_EQ(asGfx.Glyphs.at('A' - asGfx.First).YOffset, a.YOffset + 1);
    EXPECT_EQ(asGfx.Glyphs.at('A' - asGfx.First).Height, a.Height);
}

} // namespace
