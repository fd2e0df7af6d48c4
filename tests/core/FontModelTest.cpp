/*
 * Checks how a font model is read and changed glyph by glyph: codes, widths, bytes and single
 * pixels. SmallFont gives each test a font whose byte k has the value k, so an expected byte or
 * bit can be read off its index. Much of the checking is at the edges, where a read must give a
 * neutral result and a write must leave the data as it was.
 */
#include "FontModel.h"

#include <gtest/gtest.h>

namespace {

// Three glyphs of a 3 x 9 cell (two pages a column), codes 65 to 67, and two bytes that belong
// to no glyph.
TFontModel SmallFont()
{
    // A glyph is 3 columns * 2 pages = 6 bytes, so glyph i begins at byte 6 * i, and bytes 18 and
    // 19 are left over.
    TFontModel font;
    font.Geometry = {3, 9, 65, 3};
    font.BytesPerColumn = 2;
    for (int k = 0; k < 3 * 6 + 2; ++k)
        font.FontData.append(char(k));
    return font;
}

} // namespace

TEST(FontModel, CodesAndGlyphsFollowTheCodeTableOrTheFirstCode)
{
    TFontModel withTable = SmallFont();
    // Code 32 stands twice so that the search has to choose, and the table is out of step with
    // first code plus index, so a lookup that ignored it would show.
    withTable.Codes = {32, 200, 32};
    const struct
    {
        const char *Case;
        // The fonts made in the braces below live as long as the array, because each is a
        // temporary bound to a reference member in aggregate initialisation.
        const TFontModel &Font;
        qint64 Glyph;
        qint64 Code;
    } codes[] = {
        {"first code plus index", SmallFont(), 2, 67},
        {"past the glyphs: still first code plus index", SmallFont(), 5, 70},
        {"table entry", withTable, 1, 200},
    };
    for (const auto &c : codes) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(GlyphCode(c.Font, c.Glyph), c.Code);
    }
    const struct
    {
        const char *Case;
        const TFontModel &Font;
        qint64 Code;
        qint64 Glyph;
    } glyphs[] = {
        {"first glyph", SmallFont(), 65, 0},
        {"last glyph", SmallFont(), 67, 2},
        {"below the first code", SmallFont(), 64, -1},
        {"past the last glyph", SmallFont(), 68, -1},
        {"a code far past int", SmallFont(), qint64(1) << 40, -1},
        {"table: the first of two glyphs with the code", withTable, 32, 0},
        {"table: a code between its entries", withTable, 66, -1},
    };
    for (const auto &c : glyphs) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(GlyphOfCode(c.Font, c.Code), c.Glyph);
    }
}

TEST(FontModel, AdvanceIsTheWidthOrTheCellRightOfTheCursor)
{
    // Advance keeps a stored width whatever it is, while CellWidth is held between 0 and the
    // cell's 3 columns: 9 gives 3 and -4 gives 0. Only the font without widths takes the origin
    // off, 3 - 1 = 2.
    const struct
    {
        const char *Case;
        QList<int> Widths;
        int OriginX;
        qint64 Glyph;
        int Advance;
        int CellWidth;
    } cases[] = {
        {"fixed font: the cell's width", {}, 0, 1, 3, 3},
        {"fixed font with the cursor one column in", {}, 1, 1, 2, 2},
        {"own width", {2, 1, 3}, 0, 1, 1, 1},
        {"own width with the cursor in: still its own", {2, 1, 3}, 1, 2, 3, 3},
        {"a width past the cell: kept, shown to the cell's edge", {2, 9, 3}, 0, 1, 9, 3},
        {"a negative width: kept, shown as none", {2, -4, 3}, 0, 1, -4, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        TFontModel font = SmallFont();
        font.Widths = c.Widths;
        font.OriginX = c.OriginX;
        EXPECT_EQ(GlyphAdvance(font, c.Glyph), c.Advance);
        EXPECT_EQ(GlyphCellWidth(font, c.Glyph), c.CellWidth);
    }
}

TEST(FontModel, GlyphBytesAndPixelsStayInsideTheirGlyph)
{
    TFontModel font = SmallFont();
    EXPECT_EQ(GlyphBytes(font, 1), QByteArray("\x06\x07\x08\x09\x0A\x0B", 6));
    // The two bytes after the last glyph make no glyph of their own.
    EXPECT_TRUE(GlyphBytes(font, 3).isEmpty());
    EXPECT_TRUE(GlyphBytes(font, -1).isEmpty());

    const QByteArray before = font.FontData;
    // Both writes must be dropped: glyph 3 is not whole in the data, and five bytes do not fill a
    // glyph of six.
    SetGlyphBytes(font, 3, QByteArray(6, '\xFF'));
    SetGlyphBytes(font, 1, QByteArray(5, '\xFF'));
    EXPECT_EQ(font.FontData, before);
    SetGlyphBytes(font, 2, QByteArray(6, '\xFF'));
    EXPECT_EQ(font.FontData, before.left(12) + QByteArray(6, '\xFF') + before.right(2));

    // Glyph 0's top page is bytes 0 to 2 (values 0, 1, 2), its lower page bytes 3 to 5; each
    // byte holds one column of eight rows, the top row in bit 0.
    font = SmallFont();
    // Several of the outside places are picked so that a set bit lies where unchecked arithmetic
    // would land: glyph 0, x 3, y 0 would read byte 3, whose bit 0 is set.
    const struct
    {
        const char *Case;
        qint64 Glyph;
        int X, Y;
        bool Set;
        bool Outside;
    } pixels[] = {
        {"top page", 0, 1, 0, true, false},
        {"top page, a clear bit", 0, 2, 0, false, false},
        {"lower page: row 8 is bit 0 of byte 5", 0, 2, 8, true, false},
        {"lower page, a clear bit", 0, 1, 8, false, false},
        {"row past the cell, its bit set in the page", 0, 2, 10, false, true},
        {"column past the cell, the next page's bit set", 0, 3, 0, false, true},
        {"negative column", 0, -1, 0, false, true},
        {"the glyph the trailing bytes begin", 3, 1, 0, false, true},
        {"glyph past the data", 7, 0, 0, false, true},
    };
    for (const auto &c : pixels) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(GlyphPixel(font, c.Glyph, c.X, c.Y), c.Set);
        EXPECT_EQ(HasGlyphPixel(font, c.Glyph, c.X, c.Y), !c.Outside);
    }

    // Setting a pixel changes its one bit; places outside the cell or the data change nothing.
    SetGlyphPixel(font, 1, 0, 0, true);
    SetGlyphPixel(font, 1, 1, 1, false);
    // Byte 6 held 0b110 and gained bit 0; byte 7 held 0b111 and lost bit 1.
    EXPECT_EQ(font.FontData.at(6), char(0b111));
    EXPECT_EQ(font.FontData.at(7), char(0b101));
    const QByteArray edited = font.FontData;
    for (const auto &c : pixels)
        if (c.Outside)
            SetGlyphPixel(font, c.Glyph, c.X, c.Y, true);
    EXPECT_EQ(font.FontData, edited);
}
