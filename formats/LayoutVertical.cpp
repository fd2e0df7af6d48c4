#include "LayoutVertical.h"

#include <algorithm>

TFontModel TVerticalLayout::read(const TLayoutInput &in) const
{
    TGivenCells cells = ReadGivenCells(*this, in);
    TFontModel &font = cells.Font;
    const std::vector<quint8> &b = cells.Values;
    const qsizetype whole = font.Geometry.CharCount * cells.GlyphValues;
    // The model's own byte order: the glyphs are the values as they stand.
    std::copy(b.begin(), b.begin() + whole, font.FontData.begin());
    auto data = std::make_shared<TVerticalData>();
    data->Trailing.assign(b.begin() + whole, b.end());
    font.LayoutData = std::move(data);
    return std::move(font);
}

TLayoutLimits TVerticalLayout::limits() const
{
    // Glyph i has the first code + i; the cell comes from the edit boxes, as far as reading
    // takes them.
    TLayoutLimits limits;
    limits.MaxWidth = 4096;
    limits.MaxHeight = 4096;
    return limits;
}

QList<TEncodedArray> TVerticalLayout::encode(const TFontModel &font, const TEncodeOptions &) const
{
    const TFontGeometry &g = font.Geometry;
    RequireHoldable(*this, font);
    TEncodedArray a;
    a.Name = font.Name;
    a.Opening = QStringLiteral("const uint8_t %1[] = {");
    // Decimal, as the plain vertical fonts that the classic rules cannot read are written.
    a.Decimal = true;
    const qsizetype glyphSize = qsizetype(FontGlyphSize(font));
    for (qsizetype i = 0; i < g.CharCount; ++i) {
        for (const char byte : GlyphBytes(font, i))
            a.Values.push_back(quint8(byte));
        a.Lines.append(TEncodedLine{glyphSize, GlyphComment(int(GlyphCode(font, i)))});
    }
    if (const auto *data = dynamic_cast<const TVerticalData *>(font.LayoutData.get());
        data && !data->Trailing.empty()) {
        a.Values.insert(a.Values.end(), data->Trailing.begin(), data->Trailing.end());
        a.Lines.append(TEncodedLine{qsizetype(data->Trailing.size()), QString()});
    }
    return {a};
}

TFontPlaces TVerticalLayout::places(const TFontModel &font, const TEncodeOptions &) const
{
    return ConsecutivePagePlaces(font, 0, FontGlyphSize(font), font.Geometry.XSize);
}
