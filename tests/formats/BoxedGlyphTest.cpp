/*
 * Checks the way from glyphs with boxes of their own into a font of one fixed cell, and back to
 * boxed glyphs for writing. ModelFromBoxedGlyphs stands the boxes on a shared baseline,
 * SetCellPixel edits the cells, and GlyphForWriting takes a glyph out again with the help of the
 * glyphs as read. Box offsets count from the cursor on the baseline with y growing downwards, so a
 * box standing on the baseline has minus its height as y offset.
 */
#include "BoxedGlyph.h"
#include "CorpusBytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Turns drawn rows into one byte per pixel, left to right and top to bottom: 1 for '#', 0 for any
// other character. Row lengths are not stored, so a short last row gives an array that ends early.
QByteArray Pixels(const QStringList &rows)
{
    QByteArray pixels;
    for (const QString &row : rows)
        for (QChar c : row)
            pixels.append(c == QLatin1Char('#') ? 1 : 0);
    return pixels;
}

// 'A' on the baseline, a 'j' that reaches left of the cursor and below the baseline, a space
// whose empty box has offsets of its own, and an 'i' with a blank column in its box.
const QList<TBoxedGlyph> kGlyphs = {
    {'A', {3, 5, 0, -5}, 4, Pixels({".#.", "#.#", "###", "#.#", "#.#"})},
    {'j', {2, 4, -1, -3}, 2, Pixels({".#", "..", ".#", "#."})},
    {' ', {0, 0, 0, -6}, 3, {}},
    {'i', {2, 3, 0, -3}, 2, Pixels({"#.", "..", "#."})},
};

TEST(BoxedGlyph, BoxesStandInOneCellOnTheBaseline)
{
    const TFontModel font = ModelFromBoxedGlyphs(kGlyphs, QStringLiteral("test"));
    // 'A' reaches 5 rows above the baseline; the space's offset of -6 does not count, because its
    // box is empty.
    EXPECT_EQ(font.Baseline, 5);
    EXPECT_EQ(font.OriginX, 1);
    // Width 5 is the one column 'j' needs left of the cursor plus the largest advance, 4; height 6
    // is the 5 rows above the baseline plus the one 'j' has below it (-3 + 4).
    EXPECT_EQ(font.Geometry, (TFontGeometry{5, 6, 'A', 4}));
    EXPECT_EQ(font.Widths, (QList<int>{4, 2, 3, 2}));
    EXPECT_EQ(font.Codes, (QList<int>{'A', 'j', ' ', 'i'}));
    EXPECT_EQ(font.Boxes.at(2), (TGlyphBox{0, 0, 0, -6}));
    EXPECT_EQ(CellDrawing(font, 0),
              QStringList({"..#..", ".#.#.", ".###.", ".#.#.", ".#.#.", "....."}));
    EXPECT_EQ(CellDrawing(font, 1),
              QStringList({".....", ".....", ".#...", ".....", ".#...", "#...."}));
    EXPECT_EQ(CellDrawing(font, 2), QStringList(6, QStringLiteral(".....")));
}

TEST(BoxedGlyph, RowsAcrossPagesAndPixelsThatEndEarlyLandInTheirPlaces)
{
    // A box of 10 rows crosses the first page's last row; a box whose pixels end inside its
    // second row keeps the rows it has.
    const QList<TBoxedGlyph> glyphs = {
        {'T', {2, 10, 0, -10}, 3,
         Pixels({"#.", "..", "..", "..", "..", "..", "..", ".#", "#.", "##"})},
        {'S', {3, 3, 0, -3}, 3, Pixels({"###", "#"})},
    };
    const TFontModel font = ModelFromBoxedGlyphs(glyphs, QStringLiteral("test"));
    // 'S' is 3 rows high in a cell whose baseline is at 10, so 7 rows stay blank above it.
    const QStringList blank(7, QStringLiteral("..."));
    struct Case
    {
        const char *name;
        int glyph;
        QStringList drawing;
    };
    const Case cases[] = {
        {"two pages", 0, QStringList{"#.."} + QStringList(6, "...") + QStringList{".#.", "#..", "##."}},
        {"pixels end early", 1, blank + QStringList{"###", "#..", "..."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CellDrawing(font, c.glyph), c.drawing);
    }
}

TEST(BoxedGlyph, GlyphsAsReadFindTheFirstGlyphOfEqualBoxAndPixels)
{
    const QByteArray dot = Pixels({"#"});
    const TGlyphsAsRead asRead({{'a', {1, 1, 0, -1}, 2, dot},
                                {'b', {1, 1, 0, -2}, 2, dot},
                                {'c', {1, 1, 0, -1}, 2, dot}});
    struct Case
    {
        const char *name;
        TGlyphBox box;
        QByteArray pixels;
        int index;
    };
    const Case cases[] = {
        {"two equal glyphs: the first", {1, 1, 0, -1}, dot, 0},
        {"same pixels in another place", {1, 1, 0, -2}, dot, 1},
        {"other pixels", {1, 1, 0, -1}, Pixels({"."}), -1},
        {"a box read by none", {1, 1, 1, -1}, dot, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asRead.IndexOf(c.box, c.pixels), c.index);
    }
}

TEST(BoxedGlyph, ConsecutiveCodesNeedNoCodeList)
{
    const TFontModel font =
        ModelFromBoxedGlyphs({{'0', {1, 1, 0, -1}, 2, Pixels({"#"})}, {'1', {0, 0, 0, 0}, 2, {}}},
                             QStringLiteral("test"));
    // Codes that follow each other without a gap can be computed from StartChar and the glyph's
    // index.
    EXPECT_TRUE(font.Codes.isEmpty());
    EXPECT_EQ(font.Geometry.StartChar, '0');
}

TEST(BoxedGlyph, UneditedGlyphsKeepTheirBoxesEditedOnesGetTheTightBox)
{
    struct Case
    {
        const char *name;
        int glyph;
        std::function<void(TFontModel &)> edit;
        TGlyphBox box;
        QByteArray pixels;
    };
    // A cell position becomes a box offset by taking off OriginX 1 and Baseline 5: the pixel set
    // at (4, 5) is column 3, row 0 from the cursor, so the box of 'A' grows to 4 x 6.
    const Case cases[] = {
        {"not edited: the box with its blank column",
         3,
         [](TFontModel &) {},
         {2, 3, 0, -3},
         Pixels({"#.", "..", "#."})},
        {"not edited, box without pixels", 2, [](TFontModel &) {}, {0, 0, 0, -6}, {}},
        {"a pixel set outside the box",
         0,
         [](TFontModel &f) { SetCellPixel(f, 0, 4, 5, true); },
         {4, 6, 0, -5},
         Pixels({".#..", "#.#.", "###.", "#.#.", "#.#.", "...#"})},
        {"a pixel cleared inside the box",
         3,
         [](TFontModel &f) { SetCellPixel(f, 3, 1, 4, false); },
         {1, 1, 0, -3},
         Pixels({"#"})},
        {"every pixel cleared",
         1,
         [](TFontModel &f) {
             for (int y = 0; y < 6; ++y)
                 for (int x = 0; x < 5; ++x)
                     SetCellPixel(f, 1, x, y, false);
         },
         {0, 0, 0, 0},
         {}},
        {"a pixel set and cleared again",
         0,
         [](TFontModel &f) {
             SetCellPixel(f, 0, 4, 0, true);
             SetCellPixel(f, 0, 4, 0, false);
         },
         {3, 5, 0, -5},
         kGlyphs.at(0).Pixels},
    };
    const TGlyphsAsRead asRead(kGlyphs);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case keeps one edit out of the next case; asRead stays unedited
        // throughout.
        TFontModel font = ModelFromBoxedGlyphs(kGlyphs, QStringLiteral("test"));
        c.edit(font);
        const TBoxedGlyph glyph = GlyphForWriting(font, c.glyph, asRead);
        EXPECT_EQ(glyph.Code, kGlyphs.at(c.glyph).Code);
        EXPECT_EQ(glyph.Advance, kGlyphs.at(c.glyph).Advance);
        EXPECT_EQ(glyph.Box, c.box);
        EXPECT_EQ(glyph.Pixels, c.pixels);
    }
}

TEST(BoxedGlyph, FontsWithoutBoxesGetTightBoxesOnTheCellBottom)
{
    // A fixed 3 x 4 cell as the fixed-cell layouts read it: no baseline, no widths.
    TFontModel font;
    font.Geometry = {3, 4, 'x', 1};
    font.BytesPerColumn = 1;
    // The explicit length keeps the last column, whose zero byte would otherwise end the string.
    font.FontData = QByteArray("\x02\x04\x00", 3); // column 0 row 1, column 1 row 2
    const TBoxedGlyph glyph = GlyphForWriting(font, 0, TGlyphsAsRead());
    EXPECT_EQ(glyph.Code, 'x');
    EXPECT_EQ(glyph.Advance, 3);
    // With no baseline given, the cell's lower edge at 4 serves as one: ink that starts in row 1
    // gets the offset 1 - 4 = -3.
    EXPECT_EQ(glyph.Box, (TGlyphBox{2, 2, 0, -3}));
    EXPECT_EQ(glyph.Pixels, Pixels({"#.", ".#"}));
}

} // namespace
