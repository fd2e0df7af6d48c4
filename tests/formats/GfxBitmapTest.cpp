/*
 * Checks that GFX glyph bitmaps unpack to one byte per pixel and pack back to the same bytes. The
 * first test takes each glyph of a corpus font through GfxPixels and GfxBitmapBytes and compares
 * the result with its slice of the font's bitmaps. The second pins bit order and padding on a 3 x
 * 3 glyph small enough to work out by hand.
 */
#include "GfxBitmap.h"
#include "BoxedGlyph.h"
#include "CorpusBytes.h"
#include "GfxFont.h"

#include <gtest/gtest.h>

namespace {

QStringList Drawing(const TBoxedGlyph &glyph)
{
    QStringList rows;
    for (int r = 0; r < glyph.Box.Height; ++r) {
        QString row;
        for (int c = 0; c < glyph.Box.Width; ++c)
            row += glyph.Pixels.at(r * glyph.Box.Width + c) ? QLatin1Char('#') : QLatin1Char('.');
        rows.append(row);
    }
    return rows;
}

TEST(GfxBitmap, CorpusBitmapsReadAndWriteBackByteForByte)
{
    const TGfxFont gfx = GfxCorpusFont("adafruitgfx_FreeSans9pt7b.h");
    const QByteArray &bitmaps = gfx.Bitmaps;
    ASSERT_EQ(gfx.Glyphs.size(), 95);
    ASSERT_EQ(bitmaps.size(), 1150);
    for (int i = 0; i < 95; ++i) {
        SCOPED_TRACE(i + 32);
        const TGfxGlyphEntry &e = gfx.Glyphs.at(i);
        const int offset = e.BitmapOffset, width = e.Width, height = e.Height;
        TBoxedGlyph glyph;
        glyph.Box = {width, height, e.XOffset, e.YOffset};
        glyph.Pixels = GfxPixels(bitmaps, offset, width, height);
        // The sizes must agree too: 12 x 13 pixels are 156 bits, so 20 bytes.
        EXPECT_EQ(GfxBitmapBytes(glyph), bitmaps.mid(offset, GfxBitmapSize(width, height)));
        if (i + 32 == 'A') {
            EXPECT_EQ(glyph.Box, (TGlyphBox{12, 13, 0, -12}));
            EXPECT_EQ(Drawing(glyph),
                      QStringList({".....##.....", "....####....", "....####....", "....#..#....",
                                   "...##..##...", "...##..##...", "...#....#...", "..##....##..",
                                   "..########..", "..#......#..", ".##......##.", ".##......##.",
                                   "##........##"}));
        }
    }
}

TEST(GfxBitmap, RowsRunOnWithoutPaddingOnlyTheEndIsPadded)
{
    TBoxedGlyph glyph;
    glyph.Box = {3, 3, 0, -3};
    glyph.Pixels = QByteArray("\1\0\1\0\1\0\1\1\1", 9);
    // The pixels 101 010 111 pack from the top bit down as 10101011 and 1: 0xAB, then 0x80 with
    // seven padding bits.
    EXPECT_EQ(GfxBitmapBytes(glyph), QByteArray("\xAB\x80", 2));
    EXPECT_EQ(GfxPixels(QByteArray("\xAB\x80", 2), 0, 3, 3), glyph.Pixels);
    EXPECT_EQ(GfxBitmapSize(0, 0), 0);
    EXPECT_EQ(GfxBitmapSize(8, 1), 1);
}

} // namespace
