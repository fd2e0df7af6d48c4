/*
 * Converts glyphs between their own cropped boxes and one cell shared by the whole font.
 * ModelFromBoxedGlyphs sizes the cell from the inked boxes, the frame and the advances, then sets
 * each glyph's pixels in zeroed page bytes. In the other direction PixelsInBox cuts a box out of
 * the cell, and StoredGlyph and GlyphForWriting build on it. GlyphForWriting also needs the index
 * that TGlyphsAsRead makes of the glyphs as read, to decide whether a stored box may be kept.
 */
#include "BoxedGlyph.h"

#include "FontLayout.h"
#include "ResourceStrings.h"

#include <algorithm>
#include <limits>

namespace {

// No font of these layouts needs more; a larger cell comes from damaged data only.
constexpr qint64 kMaxCellBytes = qint64(1) << 26;

size_t Key(const TGlyphBox &box, const QByteArray &pixels)
{
    return qHashMulti(0, box.Width, box.Height, box.XOffset, box.YOffset, pixels);
}

bool HasInk(const TGlyphBox &box)
{
    return box.Width > 0 && box.Height > 0;
}

// The baseline's row in the cell; a font without one stands on the cell's bottom.
int BaselineRow(const TFontModel &font)
{
    return font.Baseline >= 0 ? font.Baseline : font.Geometry.YSize;
}

// The pixels of the cell inside `box`, placed relative to the cursor on the baseline; clear
// outside the cell. A row of the cell at a time, as boxes are taken of whole fonts.
QByteArray PixelsInBox(const TFontModel &font, int glyph, const TGlyphBox &box)
{
    QByteArray pixels(qsizetype(box.Width) * box.Height, 0);
    if (!HasWholeGlyph(font, glyph))
        return pixels;
    const TFontGeometry &g = font.Geometry;
    // From here positions are cell columns and rows: with OriginX 2, a box at XOffset -1 starts in
    // column 1.
    const int left = font.OriginX + box.XOffset;
    const int top = BaselineRow(font) + box.YOffset;
    const int from = std::max(left, 0);
    const int to = std::min(left + box.Width, g.XSize);
    for (int r = 0; r < box.Height; ++r) {
        const int y = top + r;
        // Rows outside the cell, or in a page that the columns have no byte for, keep the zeros
        // the array was filled with.
        if (y < 0 || y >= g.YSize || y / 8 >= font.BytesPerColumn)
            continue;
        const char *const row =
            font.FontData.constData() + PixelByteIndex(glyph, 0, y, g.XSize, font.BytesPerColumn);
        // A byte holds eight rows of one column, the lowest bit uppermost: row 10 is bit 2 of page
        // 1.
        const char bit = char(1 << (y % 8));
        char *const out = pixels.data() + qsizetype(r) * box.Width;
        for (int x = from; x < to; ++x)
            out[x - left] = (row[x] & bit) != 0 ? 1 : 0;
    }
    return pixels;
}

int InkCount(const QByteArray &pixels)
{
    return int(std::count(pixels.cbegin(), pixels.cend(), char(1)));
}

} // namespace

TGlyphsAsRead::TGlyphsAsRead(const QList<TBoxedGlyph> &glyphs) : FGlyphs(glyphs)
{
    // Filled from the last glyph to the first, as QMultiHash gives the latest inserted of equal
    // keys first.
    FIndex.reserve(glyphs.size());
    for (int i = int(glyphs.size()) - 1; i >= 0; --i)
        FIndex.insert(Key(glyphs.at(i).Box, glyphs.at(i).Pixels), i);
}

int TGlyphsAsRead::IndexOf(const TGlyphBox &box, const QByteArray &pixels) const
{
    int found = -1;
    const auto [from, to] = FIndex.equal_range(Key(box, pixels));
    for (auto it = from; it != to; ++it) {
        const TBoxedGlyph &g = FGlyphs.at(*it);
        // Equal hashes do not prove equal glyphs, so box and pixels are compared too.
        if (g.Box == box && g.Pixels == pixels && (found < 0 || *it < found))
            found = *it;
    }
    return found;
}

TFontModel ModelFromBoxedGlyphs(const QList<TBoxedGlyph> &glyphs, const QString &layout,
                                const TGlyphBox &frame)
{
    // Boxes without pixels take no part: their offsets place nothing.
    int left = 0, above = 0, below = 0;
    const auto hold = [&](const TGlyphBox &box) {
        if (!HasInk(box))
            return;
        // A box at YOffset -7 with Height 9 needs 7 rows above the baseline and 2 below. All three
        // extents start at 0, so the cursor column and the baseline never fall before the cell's
        // start.
        left = std::max(left, -box.XOffset);
        above = std::max(above, -box.YOffset);
        below = std::max(below, box.YOffset + box.Height);
    };
    hold(frame);
    for (const TBoxedGlyph &glyph : glyphs)
        hold(glyph.Box);
    int width = HasInk(frame) ? std::max(1, left + frame.XOffset + frame.Width) : 1;
    for (const TBoxedGlyph &glyph : glyphs) {
        if (HasInk(glyph.Box))
            width = std::max(width, left + glyph.Box.XOffset + glyph.Box.Width);
        // The advance counts from the cursor, not from the cell's edge: with left 2 and advance 8
        // the cell is at least 10 wide.
        width = std::max(width, left + std::max(0, glyph.Advance));
    }

    TFontModel font;
    font.Layout = layout;
    font.Geometry.XSize = width;
    font.Geometry.YSize = above + below > 0 ? above + below : 1;
    font.Baseline = above + below > 0 ? above : 1;
    font.OriginX = left;
    font.Geometry.StartChar = glyphs.isEmpty() ? 0 : glyphs.first().Code;
    font.Geometry.CharCount = int(glyphs.size());
    font.BytesPerColumn = BytesPerColumnFor(font.Geometry.YSize);

    const qint64 glyphSize = FontGlyphSize(font);
    // Checked before the allocation below, so that damaged sizes cannot ask for huge memory.
    if (glyphSize * glyphs.size() > kMaxCellBytes)
        LayoutFail(layout, ResourceStrings::FontTooLarge());
    font.FontData = QByteArray(glyphSize * glyphs.size(), 0);
    char *const data = font.FontData.data();
    font.Widths.reserve(glyphs.size());
    font.Boxes.reserve(glyphs.size());

    bool consecutive = true;
    for (int i = 0; i < glyphs.size(); ++i) {
        const TBoxedGlyph &glyph = glyphs.at(i);
        consecutive = consecutive && glyph.Code == font.Geometry.StartChar + i;
        // Widths and boxes are appended before blank glyphs are skipped, which keeps both lists in
        // step with the glyph indexes.
        font.Widths.append(std::max(0, glyph.Advance));
        font.Boxes.append(glyph.Box);
        if (!HasInk(glyph.Box))
            continue;
        // Neither start can be negative and no clipping is needed, as the cell was sized over
        // every inked box.
        const int x0 = left + glyph.Box.XOffset;
        const int y0 = font.Baseline + glyph.Box.YOffset;
        // A row of the box at a time into the cell's bytes of its page: the rows that the
        // pixels hold (fewer than the box's when they end early).
        const int width = glyph.Box.Width;
        // A 5 x 7 box with only 17 pixels gives 3 whole rows here and leaves 2 pixels for the step
        // after the loop.
        const int rows = int(std::min<qint64>(glyph.Box.Height, glyph.Pixels.size() / width));
        const char *pixels = glyph.Pixels.constData();
        for (int r = 0; r < rows; ++r, pixels += width) {
            const int y = y0 + r;
            char *const row =
                data + PixelByteIndex(i, x0, y, font.Geometry.XSize, font.BytesPerColumn);
            const char bit = char(1 << (y % 8));
            // Bits are added with OR because the same byte holds seven other rows of the column.
            for (int c = 0; c < width; ++c)
                row[c] = char(row[c] | (pixels[c] != 0 ? bit : 0));
        }
        // The pixels of a last row that ends early.
        const qint64 rest = glyph.Pixels.size() - qint64(rows) * width;
        if (rows < glyph.Box.Height && rest > 0) {
            const int y = y0 + rows;
            char *const row =
                data + PixelByteIndex(i, x0, y, font.Geometry.XSize, font.BytesPerColumn);
            for (qint64 c = 0; c < rest; ++c)
                row[c] = char(row[c] | (pixels[c] != 0 ? char(1 << (y % 8)) : 0));
        }
    }
    if (!consecutive) {
        for (const TBoxedGlyph &glyph : glyphs)
            font.Codes.append(glyph.Code);
    }
    return font;
}

TBoxedGlyph GlyphForWriting(const TFontModel &font, int glyph, const TGlyphsAsRead &asRead)
{
    TBoxedGlyph result = StoredGlyph(font, glyph);
    const TGlyphBox whole = CellFrame(font);
    const QByteArray cell = PixelsInBox(font, glyph, whole);
    // Equal ink counts show that no set pixel of the cell lies outside the stored box, where
    // keeping that box would lose it. The match may be any glyph read, not only the one at this
    // index.
    if (glyph < font.Boxes.size() && InkCount(result.Pixels) == InkCount(cell) &&
        asRead.IndexOf(result.Box, result.Pixels) >= 0)
        return result;

    // Only box and pixels start afresh; the code and advance stay.
    result.Box = {};
    result.Pixels.clear();

    int minX = std::numeric_limits<int>::max(), minY = minX, maxX = -1, maxY = -1;
    for (int y = 0; y < whole.Height; ++y) {
        for (int x = 0; x < whole.Width; ++x) {
            if (cell.at(y * whole.Width + x) == 0)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0)
        return result;
    // Ink in columns 3 to 6 and rows 2 to 8 of a cell whose frame is at -1, -8 gives a 4 x 7 box
    // at 2, -6.
    result.Box = {maxX - minX + 1, maxY - minY + 1, minX + whole.XOffset, minY + whole.YOffset};
    result.Pixels = PixelsInBox(font, glyph, result.Box);
    return result;
}

TGlyphBox CellFrame(const TFontModel &font)
{
    // The negated offsets cancel the origin and baseline that PixelsInBox adds, so this box covers
    // the cell from column 0 and row 0.
    return {font.Geometry.XSize, font.Geometry.YSize, -font.OriginX, -BaselineRow(font)};
}

TBoxedGlyph StoredGlyph(const TFontModel &font, int glyph)
{
    TBoxedGlyph result;
    result.Code = GlyphCode(font, glyph);
    result.Advance = GlyphAdvance(font, glyph);
    // value() gives a default box when the font stores none for this index.
    result.Box = font.Boxes.value(glyph);
    result.Pixels = PixelsInBox(font, glyph, result.Box);
    return result;
}
