/*
 * Reads a font from a byte array with a jump table into a font model, and writes such a model
 * back. Reading spreads each glyph's bytes over a cell of one common width and keeps in
 * TThingPulseData what the model has no room for: the header's width, the sizes as stored and the
 * bytes after the last bitmap. Encoding and the glyph places both check the font first and then
 * take their sizes from storedSizes, so the positions reported match the bytes written.
 */
#include "LayoutThingPulse.h"

#include "ResourceStrings.h"

namespace {

// As this value marks a glyph without a bitmap, a real offset can be at most 0xFFFE.
constexpr int kNoBitmap = 0xFFFF;

} // namespace

TFontModel TThingPulseLayout::read(const TLayoutInput &in) const
{
    // The array is checked in stages, each before the bytes it vouches for are used: four header
    // bytes, then the whole jump table, then each bitmap.
    const std::vector<quint8> b = DeclarationBytes(in);
    const qsizetype n = qsizetype(b.size());
    if (n < 4)
        LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(n).arg(4));
    const int width = b[0];
    const int height = b[1];
    const int first = b[2];
    const int count = b[3];
    if (height == 0)
        LayoutFail(name(), ResourceStrings::LayoutBadSize().arg(width).arg(height));
    if (count == 0)
        LayoutFail(name(), ResourceStrings::LayoutBadCount().arg(count));
    const qsizetype dataStart = 4 + 4 * qsizetype(count);
    if (n < dataStart)
        LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(n).arg(dataStart));
    const int pages = BytesPerColumnFor(height);

    // The cell must hold the widest of three things: the header's width, each glyph's own width
    // and the columns that its stored bytes fill. A header width of 0 is therefore accepted as
    // long as some glyph gives the cell a width.
    int cell = width;
    qsizetype dataEnd = dataStart;
    for (int i = 0; i < count; ++i) {
        const quint8 *jump = b.data() + 4 + 4 * i;
        const int offset = jump[0] << 8 | jump[1];
        const int size = jump[2];
        cell = qMax(cell, int(jump[3]));
        if (offset == kNoBitmap)
            continue;
        if (dataStart + offset + size > n)
            LayoutFail(name(), ResourceStrings::LayoutJumpOutside().arg(i));
        // Rounded up to whole columns: 9 bytes at 2 pages need (9 + 1) / 2 = 5 columns, the last
        // one half filled.
        cell = qMax(cell, (size + pages - 1) / pages);
        // Bitmaps may stand in any order, so the end of the data is the furthest end seen, not
        // that of the last glyph.
        dataEnd = qMax(dataEnd, dataStart + offset + size);
    }
    if (cell == 0)
        LayoutFail(name(), ResourceStrings::LayoutBadSize().arg(cell).arg(height));

    TFontModel font = NewFont(name(), in.Declaration->Name, cell, height, first, count);
    auto data = std::make_shared<TThingPulseData>();
    for (int i = 0; i < count; ++i) {
        const quint8 *jump = b.data() + 4 + 4 * i;
        const int offset = jump[0] << 8 | jump[1];
        // The size byte of an entry without a bitmap is ignored, since its bytes were not checked
        // against the array's end above.
        const int size = offset == kNoBitmap ? 0 : jump[2];
        font.Widths.append(jump[3]);
        data->StoredSizes.append(size);
        // With 2 pages, byte 5 goes to column 5 / 2 = 2, page 5 % 2 = 1, which starts at row 8.
        // Cell bytes past the stored size are not written here.
        for (int k = 0; k < size; ++k)
            font.FontData[qsizetype(PixelByteIndex(i, k / pages, (k % pages) * 8, cell, pages))] =
                char(b[dataStart + offset + k]);
    }
    data->Width = width;
    data->Trailing.assign(b.begin() + dataEnd, b.end());
    font.LayoutData = std::move(data);
    return font;
}

QList<int> TThingPulseLayout::storedSizes(const TFontModel &font) const
{
    const TFontGeometry &g = font.Geometry;
    const auto *data = dynamic_cast<const TThingPulseData *>(font.LayoutData.get());
    // Sizes as read stay with the glyphs read (by their ids, which follow them through moves);
    // without ids only while the glyphs are those that were read.
    const bool byIds = data && font.GlyphIds.size() == g.CharCount;
    const bool sameGlyphs = data && data->StoredSizes.size() == g.CharCount;
    const auto storedSize = [&](int i) {
        // A glyph that was not read from the file gets -1 and so a stored size of 0.
        const int read = byIds ? font.GlyphIds.at(i) : sameGlyphs ? i : -1;
        return read >= 0 && read < data->StoredSizes.size() ? data->StoredSizes.at(read) : 0;
    };
    const int pages = font.BytesPerColumn;
    QList<int> sizes;
    sizes.reserve(g.CharCount);
    for (int i = 0; i < g.CharCount; ++i) {
        const int w = GlyphCellWidth(font, i);
        // Bytes past the width that the file held stay (a glyph read keeps its size).
        const int stored = storedSize(i);
        // The upper bound is the cell or 255, the most that the size byte of a jump entry holds.
        // For a width of 5 at 2 pages, 12 bytes stored and a cell of 10 columns, it is min(max(10,
        // 12), min(20, 255)) = 12.
        const int capacity = qMin(qMax(w * pages, stored), qMin(g.XSize * pages, 255));
        // Ink in the bytes past the ones stored would be lost.
        for (int k = capacity; k < g.XSize * pages; ++k)
            for (int y = (k % pages) * 8; y < qMin(g.YSize, (k % pages) * 8 + 8); ++y)
                if (GlyphPixel(font, i, k / pages, y))
                    LayoutFail(name(), ResourceStrings::LayoutInkBeyondWidth()
                                           .arg(GlyphComment(int(GlyphCode(font, i))))
                                           .arg(w));
        // Finds the last byte with ink; a blank glyph stays at 0.
        int size = 0;
        for (int k = 0; k < capacity; ++k)
            if (font.FontData[qsizetype(
                    PixelByteIndex(i, k / pages, (k % pages) * 8, g.XSize, pages))] != 0)
                size = k + 1;
        // Trailing zero bytes go only where the file did not store them: with the last ink in byte
        // 6, a new glyph takes 7 bytes, while one read with 10 keeps 10.
        sizes.append(qMax(size, qMin(stored, capacity)));
    }
    return sizes;
}

void TThingPulseLayout::requireFits(const TFontModel &font) const
{
    RequireHoldable(*this, font);
}

TLayoutLimits TThingPulseLayout::limits() const
{
    // A glyph's bytes are drawn whole, past its width too: what its stored size holds is
    // checked with the sizes.
    return ByteHeaderLimits();
}

QList<TEncodedArray> TThingPulseLayout::encode(const TFontModel &font, const TEncodeOptions &) const
{
    const TFontGeometry &g = font.Geometry;
    const auto *data = dynamic_cast<const TThingPulseData *>(font.LayoutData.get());
    requireFits(font);
    const int pages = font.BytesPerColumn;
    const QList<int> sizes = storedSizes(font);

    std::vector<qint64> jumps;
    std::vector<qint64> bitmaps;
    QList<TEncodedLine> bitmapLines;
    for (int i = 0; i < g.CharCount; ++i) {
        const int size = sizes.at(i);
        // Offsets count from the first byte after the jump table, the same base that read adds
        // them to.
        const qsizetype offset = qsizetype(bitmaps.size());
        if (size > 0)
            RequireFits(offset, kNoBitmap - 1, QStringLiteral("offset"), name());
        const int jump = size > 0 ? int(offset) : kNoBitmap;
        // The offset goes high byte first: 300 is written as 1, 44.
        jumps.insert(jumps.end(), {jump >> 8, jump & 0xFF, size, GlyphCellWidth(font, i)});
        for (int k = 0; k < size; ++k)
            bitmaps.push_back(quint8(font.FontData[qsizetype(
                PixelByteIndex(i, k / pages, (k % pages) * 8, g.XSize, pages))]));
        if (size > 0)
            bitmapLines.append(TEncodedLine{size, GlyphComment(int(GlyphCode(font, i)))});
    }

    TEncodedArray a;
    a.Name = font.Name;
    a.Opening = QStringLiteral("const uint8_t %1[] PROGMEM = {");
    // The header's width is written back as read, because the cell may have been widened beyond it
    // while reading.
    a.Values = {data ? data->Width : g.XSize, g.YSize, g.StartChar, g.CharCount};
    a.Lines.append(TEncodedLine{4, QStringLiteral("width, height, first code, count")});
    a.Values.insert(a.Values.end(), jumps.begin(), jumps.end());
    // Lines must be added in the order of the values, as each one covers the next run of them:
    // four for the header, four per jump entry, then each bitmap that has bytes.
    for (int i = 0; i < g.CharCount; ++i)
        a.Lines.append(
            TEncodedLine{4, QStringLiteral("jump ") + GlyphComment(int(GlyphCode(font, i)))});
    a.Values.insert(a.Values.end(), bitmaps.begin(), bitmaps.end());
    a.Lines.append(bitmapLines);
    if (data && !data->Trailing.empty()) {
        a.Values.insert(a.Values.end(), data->Trailing.begin(), data->Trailing.end());
        a.Lines.append(TEncodedLine{qsizetype(data->Trailing.size()), QString()});
    }
    return {a};
}

TFontPlaces TThingPulseLayout::places(const TFontModel &font, const TEncodeOptions &) const
{
    const TFontGeometry &g = font.Geometry;
    requireFits(font);
    const QList<int> sizes = storedSizes(font);
    // The header, a jump-table entry per glyph, then the bitmaps one after the other, each
    // column after column.
    qint64 at = 4 + 4 * qint64(g.CharCount);
    QList<TGlyphPlaces> glyphs;
    glyphs.reserve(g.CharCount);
    for (int i = 0; i < g.CharCount; ++i) {
        TGlyphPlaces glyph =
            ColumnPagePlaces(0, at, sizes.at(i), g.XSize, g.YSize, font.BytesPerColumn, 1);
        glyph.Other = {0, 4 + 4 * qint64(i), 4};
        glyphs.append(glyph);
        // Must advance just as encode appends the bitmaps. With three glyphs of 5, 0 and 7 bytes,
        // the bitmaps start at 16, 21 and 21.
        at += sizes.at(i);
    }
    return TFontPlaces(std::move(glyphs));
}
