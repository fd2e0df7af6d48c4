#include "LayoutRows.h"

namespace {

// An 8 x 8 block of bits, bit c of byte r to bit r of byte c: eight row bytes to eight column
// bytes in three steps of swapping bits across the diagonal.
quint64 Transposed8x8(quint64 x)
{
    quint64 t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
    x = x ^ t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
    x = x ^ t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
    return x ^ t ^ (t << 28);
}

} // namespace

TFontModel TRowsLayout::read(const TLayoutInput &in) const
{
    TGivenCells cells = ReadGivenCells(*this, in);
    TFontModel &font = cells.Font;
    const std::vector<quint8> &b = cells.Values;
    const TFontGeometry &given = font.Geometry;
    const qsizetype rowBytes = (given.XSize + 7) / 8;
    const qsizetype glyphSize = cells.GlyphValues;
    const qsizetype count = given.CharCount;
    // Eight rows of eight pixels at a time: the row bytes of a page, turned, are its
    // column bytes.
    char *const cell = font.FontData.data();
    const int pages = font.BytesPerColumn;
    for (qsizetype i = 0; i < count; ++i) {
        const quint8 *const glyph = b.data() + i * glyphSize;
        for (int page = 0; page < pages; ++page) {
            const int rows = qMin(8, given.YSize - page * 8);
            for (qsizetype k = 0; k < rowBytes; ++k) {
                quint64 block = 0;
                for (int r = 0; r < rows; ++r)
                    block |= quint64(glyph[(page * 8 + r) * rowBytes + k]) << (8 * r);
                const quint64 columns = Transposed8x8(block);
                const int x0 = int(k * 8);
                char *const out = cell + PixelByteIndex(i, x0, page * 8, given.XSize, pages);
                for (int j = 0; j < qMin(8, given.XSize - x0); ++j)
                    out[j] = char(columns >> (8 * (FMsbLeft ? 7 - j : j)));
            }
        }
    }
    auto data = std::make_shared<TRowsData>();
    data->Trailing.assign(b.begin() + count * glyphSize, b.end());
    font.LayoutData = std::move(data);
    return std::move(font);
}

TLayoutLimits TRowsLayout::limits() const
{
    // The cell comes from the edit boxes, as far as reading takes them.
    TLayoutLimits limits;
    limits.MaxWidth = 4096;
    limits.MaxHeight = 4096;
    return limits;
}

QList<TEncodedArray> TRowsLayout::encode(const TFontModel &font, const TEncodeOptions &) const
{
    const TFontGeometry &g = font.Geometry;
    RequireHoldable(*this, font);
    const int rowBytes = (g.XSize + 7) / 8;
    TEncodedArray a;
    a.Name = font.Name;
    a.Opening = QStringLiteral("const uint8_t %1[][%3] = {");
    a.RowBraces = true;
    for (int i = 0; i < g.CharCount; ++i) {
        for (int y = 0; y < g.YSize; ++y) {
            for (int k = 0; k < rowBytes; ++k) {
                int byte = 0;
                for (int x = k * 8; x < qMin(g.XSize, k * 8 + 8); ++x)
                    if (GlyphPixel(font, i, x, y))
                        byte |= 1 << bit(x);
                a.Values.push_back(byte);
            }
        }
        a.Lines.append(
            TEncodedLine{qsizetype(rowBytes) * g.YSize, GlyphComment(int(GlyphCode(font, i)))});
    }
    // Bytes after the last whole glyph fit no row of a two-dimensional array: with them the
    // array is written flat.
    if (const auto *data = dynamic_cast<const TRowsData *>(font.LayoutData.get());
        data && !data->Trailing.empty()) {
        a.Opening = QStringLiteral("const uint8_t %1[] = {");
        a.RowBraces = false;
        a.Values.insert(a.Values.end(), data->Trailing.begin(), data->Trailing.end());
        a.Lines.append(TEncodedLine{qsizetype(data->Trailing.size()), QString()});
    }
    return {a};
}

TFontPlaces TRowsLayout::places(const TFontModel &font, const TEncodeOptions &) const
{
    const TFontGeometry &g = font.Geometry;
    const qint64 glyphSize = glyphValues(g.XSize, g.YSize);
    QList<TGlyphPlaces> glyphs;
    glyphs.reserve(g.CharCount);
    for (int i = 0; i < g.CharCount; ++i) {
        TGlyphPlaces glyph;
        glyph.Kind = TGlyphPlaces::TKind::Rows;
        glyph.Pixels = {0, i * glyphSize, glyphSize};
        glyph.Width = g.XSize;
        glyph.Height = g.YSize;
        glyph.RowBytes = (g.XSize + 7) / 8;
        glyph.MsbLeft = FMsbLeft;
        glyphs.append(glyph);
    }
    return TFontPlaces(std::move(glyphs));
}
