#include "LayoutU8x8.h"

#include "ResourceStrings.h"

#include <algorithm>

TFontModel TU8x8Layout::read(const TLayoutInput &in) const
{
    const std::vector<quint8> b = DeclarationBytes(in);
    const qsizetype n = qsizetype(b.size());
    if (n < 4)
        LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(n).arg(4));
    const int first = b[0];
    const int last = b[1];
    const int columns = b[2];
    const int rows = b[3];
    if (columns == 0 || rows == 0)
        LayoutFail(name(), ResourceStrings::LayoutBadSize().arg(columns * 8).arg(rows * 8));
    if (last < first)
        LayoutFail(name(), ResourceStrings::LayoutBadCount().arg(last - first + 1));
    const int count = last - first + 1;
    const qsizetype glyphSize = qsizetype(columns) * rows * 8;
    const qsizetype needed = 4 + count * glyphSize;
    if (n < needed)
        LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(n).arg(needed));
    TFontModel font = NewFont(name(), in.Declaration->Name, columns * 8, rows * 8, first, count);
    // A tile row is a page of the cell: the bytes of a glyph are already in page order.
    std::copy(b.begin() + 4, b.begin() + needed, font.FontData.begin());
    auto data = std::make_shared<TU8x8Data>();
    data->Trailing.assign(b.begin() + needed, b.end());
    // A string literal's implicit NUL after the glyphs is no byte of the font.
    const TCValue *values = in.Source->values(*in.Declaration);
    if (!data->Trailing.empty() && in.Declaration->StringInitializer && values[n - 1].Length == 0)
        data->Trailing.pop_back();
    font.LayoutData = std::move(data);
    return font;
}

QSize TU8x8Layout::tiles(const TFontModel &font, const TEncodeOptions &options) const
{
    const TFontGeometry &g = font.Geometry;
    const int columns = options.TileColumns > 0 ? options.TileColumns : (g.XSize + 7) / 8;
    const int rows = options.TileRows > 0 ? options.TileRows : (g.YSize + 7) / 8;
    if (columns * 8 < g.XSize || rows * 8 < g.YSize)
        LayoutFail(
            name(),
            ResourceStrings::LayoutTilesTooSmall().arg(g.XSize).arg(g.YSize).arg(columns).arg(
                rows));
    RequireFits(columns, 255, QStringLiteral("columns"), name());
    RequireFits(rows, 255, QStringLiteral("rows"), name());
    return QSize(columns, rows);
}

TLayoutLimits TU8x8Layout::limits() const
{
    // The first and the last code are bytes of the header; the tiles are checked with the
    // options that choose them.
    TLayoutLimits limits;
    limits.NeedsGlyphs = true;
    limits.MaxFirst = 255;
    limits.MaxLast = 255;
    return limits;
}

QList<TEncodedArray> TU8x8Layout::encode(const TFontModel &font,
                                         const TEncodeOptions &options) const
{
    const TFontGeometry &g = font.Geometry;
    RequireHoldable(*this, font);
    const QSize tileCount = tiles(font, options);
    const int columns = tileCount.width();
    const int rows = tileCount.height();

    TEncodedArray a;
    a.Name = font.Name;
    a.Opening = QStringLiteral("const uint8_t %1[%2] U8X8_FONT_SECTION(\"%1\") = ");
    a.String = true;
    a.Values = {g.StartChar, g.StartChar + g.CharCount - 1, columns, rows};
    a.Lines.append(TEncodedLine{4, QString()});
    const int pages = font.BytesPerColumn;
    // Bits below the cell's last row (padding a font of another layout may hold) would become
    // rows of the taller tiles.
    const auto rowsOf = [&g](int page) {
        return quint8((1u << std::clamp(g.YSize - page * 8, 0, 8)) - 1);
    };
    for (int i = 0; i < g.CharCount; ++i) {
        for (int ty = 0; ty < rows; ++ty)
            for (int x = 0; x < columns * 8; ++x)
                a.Values.push_back(x < g.XSize && ty < pages
                                       ? quint8(font.FontData[qsizetype(
                                                    PixelByteIndex(i, x, ty * 8, g.XSize, pages))] &
                                                rowsOf(ty))
                                       : 0);
        a.Lines.append(TEncodedLine{qsizetype(columns) * rows * 8, GlyphComment(g.StartChar + i)});
    }
    if (const auto *data = dynamic_cast<const TU8x8Data *>(font.LayoutData.get());
        data && !data->Trailing.empty()) {
        a.Values.insert(a.Values.end(), data->Trailing.begin(), data->Trailing.end());
        // A final zero would be written as the literal's implicit NUL, which reading takes
        // for no byte of the font: the NUL stands for one more zero.
        const bool zeroLast = data->Trailing.back() == 0;
        if (zeroLast)
            a.Values.push_back(0);
        a.Lines.append(
            TEncodedLine{qsizetype(data->Trailing.size()) + (zeroLast ? 1 : 0), QString()});
    }
    return {a};
}

TFontPlaces TU8x8Layout::places(const TFontModel &font, const TEncodeOptions &options) const
{
    // A tile row is a page of the cell; the tiles of a glyph are at least as large as its cell.
    const QSize tileCount = tiles(font, options);
    return ConsecutivePagePlaces(font, 4, qint64(tileCount.width()) * tileCount.height() * 8,
                                 tileCount.width() * 8);
}
