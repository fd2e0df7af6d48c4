#include "LayoutLcdgfx.h"

#include "ResourceStrings.h"

TFontModel TLcdgfxLayout::read(const TLayoutInput &in) const
{
    const std::vector<quint8> b = DeclarationBytes(in);
    const qsizetype n = qsizetype(b.size());
    if (n < 4)
        LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(n).arg(4));
    if (b[0] != 0 || b[1] == 0 || b[2] == 0)
        LayoutFail(name(), ResourceStrings::LayoutBadSize().arg(b[1]).arg(b[2]));
    const int width = b[1];
    const int height = b[2];
    const qsizetype glyphSize = width * BytesPerColumnFor(height);
    const qsizetype count = (n - 4) / glyphSize;
    if (count == 0)
        LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(n).arg(4 + glyphSize));
    TFontModel font = NewFont(name(), in.Declaration->Name, width, height, b[3], int(count));
    std::copy(b.begin() + 4, b.begin() + 4 + count * glyphSize, font.FontData.begin());
    auto data = std::make_shared<TLcdgfxData>();
    data->Trailing.assign(b.begin() + 4 + count * glyphSize, b.end());
    font.LayoutData = std::move(data);
    return font;
}

TLayoutLimits TLcdgfxLayout::limits() const
{
    // The header's bytes; the glyphs run to the end of the array.
    TLayoutLimits limits;
    limits.MaxWidth = 255;
    limits.MaxHeight = 255;
    limits.MaxFirst = 255;
    return limits;
}

QList<TEncodedArray> TLcdgfxLayout::encode(const TFontModel &font, const TEncodeOptions &) const
{
    const TFontGeometry &g = font.Geometry;
    RequireHoldable(*this, font);
    TEncodedArray a;
    a.Name = font.Name;
    a.Opening = QStringLiteral("const PROGMEM uint8_t %1[] = {");
    a.Values = {0, g.XSize, g.YSize, g.StartChar};
    a.Lines.append(TEncodedLine{4, QStringLiteral("type, width, height, first code")});
    const qsizetype glyphSize = qsizetype(GlyphSize(g.XSize, font.BytesPerColumn));
    for (qsizetype i = 0; i < g.CharCount; ++i) {
        for (qsizetype k = 0; k < glyphSize; ++k)
            a.Values.push_back(quint8(font.FontData[i * glyphSize + k]));
        a.Lines.append(TEncodedLine{glyphSize, GlyphComment(g.StartChar + int(i))});
    }
    if (const auto *data = dynamic_cast<const TLcdgfxData *>(font.LayoutData.get());
        data && !data->Trailing.empty()) {
        a.Values.insert(a.Values.end(), data->Trailing.begin(), data->Trailing.end());
        a.Lines.append(TEncodedLine{qsizetype(data->Trailing.size()), QString()});
    }
    return {a};
}

TFontPlaces TLcdgfxLayout::places(const TFontModel &font, const TEncodeOptions &) const
{
    return ConsecutivePagePlaces(font, 4, GlyphSize(font.Geometry.XSize, font.BytesPerColumn),
                                 font.Geometry.XSize);
}
