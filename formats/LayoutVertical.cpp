#include "LayoutVertical.h"

#include "ResourceStrings.h"

#include <algorithm>

TFontModel TVerticalLayout::read(const TLayoutInput &in) const
{
    const std::vector<quint8> b = DeclarationBytes(in);
    const TFontGeometry given = GivenGeometry(in.Given);
    if (given.XSize <= 0 || given.YSize <= 0 || given.XSize > 4096 || given.YSize > 4096)
        LayoutFail(name(), ResourceStrings::LayoutBadSize().arg(given.XSize).arg(given.YSize));
    const qsizetype glyphSize = glyphValues(given.XSize, given.YSize);
    const qsizetype count = qsizetype(b.size()) / glyphSize;
    if (count == 0)
        LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(b.size()).arg(glyphSize));
    TFontModel font = NewFont(name(), in.Declaration->Name, given.XSize, given.YSize,
                              given.StartChar, int(count));
    // The model's own byte order: the glyphs are the values as they stand.
    std::copy(b.begin(), b.begin() + count * glyphSize, font.FontData.begin());
    auto data = std::make_shared<TVerticalData>();
    data->Trailing.assign(b.begin() + count * glyphSize, b.end());
    font.LayoutData = std::move(data);
    return font;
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
    const qsizetype glyphSize = qsizetype(GlyphSize(g.XSize, font.BytesPerColumn));
    for (qsizetype i = 0; i < g.CharCount; ++i) {
        for (qsizetype k = 0; k < glyphSize; ++k)
            a.Values.push_back(quint8(font.FontData[i * glyphSize + k]));
        a.Lines.append(TEncodedLine{glyphSize, GlyphComment(g.StartChar + int(i))});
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
    return ConsecutivePagePlaces(font, 0, GlyphSize(font.Geometry.XSize, font.BytesPerColumn),
                                 font.Geometry.XSize);
}
