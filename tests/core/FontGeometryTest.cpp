/*
 * Checks the arithmetic that places a glyph's pixels in the font data, against numbers worked out
 * by hand. Glyphs follow one another, each stored page by page, a page being one byte per column
 * for eight rows. Heights that are no multiple of eight, bytes after the last glyph and sizes past
 * 32 bits are covered too.
 */
#include "FontGeometry.h"

#include <gtest/gtest.h>

namespace {

struct PixelCase
{
    int xSize, ySize, glyph, x, y;
    qint64 byteIndex;
    int bit;
};

// Worked examples of the glyph layout.
const PixelCase kPixelCases[] = {
    {5, 7, 0, 0, 0, 0, 0},   {5, 7, 3, 2, 6, 17, 6},    {8, 8, 1, 7, 7, 15, 7},
    {12, 16, 0, 3, 10, 15, 2}, {12, 16, 2, 11, 15, 71, 7}, {6, 9, 4, 0, 8, 54, 0},
};

TEST(FontGeometry, PixelAddressing)
{
    for (const PixelCase &c : kPixelCases) {
        SCOPED_TRACE(testing::Message() << c.xSize << "x" << c.ySize << " glyph " << c.glyph
                                        << " (" << c.x << "," << c.y << ")");
        const int bpc = BytesPerColumnFor(c.ySize);
        // The index is glyph * xSize * bpc + (y / 8) * xSize + x: in the 12 x 16 cell, glyph 2, x
        // 11, y 15 gives 48 + 12 + 11 = 71.
        EXPECT_EQ(PixelByteIndex(c.glyph, c.x, c.y, c.xSize, bpc), c.byteIndex);
        EXPECT_EQ(c.y % 8, c.bit);
    }
}

TEST(FontGeometry, BytesPerColumnAndGlyphSize)
{
    const struct { int ySize, bpc; } cases[] = {{7, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3},
                                                {1, 1}, {0, 0}, {-8, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ySize);
        EXPECT_EQ(BytesPerColumnFor(c.ySize), c.bpc);
    }
    EXPECT_EQ(GlyphSize(12, 2), 24);
    // The product is far past 32 bits, so it must be formed in 64.
    EXPECT_EQ(GlyphSize(0x7fffffff, 0x10000000), qint64(0x7fffffff) * 0x10000000);
}

TEST(FontGeometry, BitOperations)
{
    // A byte has bits 0 to 7; a number outside that range reads as clear.
    EXPECT_FALSE(BitIsSet(0xFF, 8));
    EXPECT_TRUE(BitIsSet(0x80, 7));
    EXPECT_FALSE(BitIsSet(0x7F, 7));
    EXPECT_FALSE(BitIsSet(0xFF, -1));
    EXPECT_EQ(ToggleBit(0x00, 0), 0x01);
    EXPECT_EQ(ToggleBit(0x01, 0), 0x00);
    EXPECT_EQ(ToggleBit(0x00, 6), 0x40);
}

TEST(FontGeometry, GlyphInBuffer)
{
    EXPECT_TRUE(GlyphInBuffer(12, 5, 1));
    EXPECT_FALSE(GlyphInBuffer(12, 5, 2)); // the two trailing bytes are no glyph
    EXPECT_FALSE(GlyphInBuffer(12, 5, -1));
    // With a glyph size of zero there is no glyph, not even the first.
    EXPECT_FALSE(GlyphInBuffer(12, 0, 0));
    EXPECT_FALSE(GlyphInBuffer(0, 5, 0));
}

} // namespace
