#include "LayoutRows.h"

#include "ResourceStrings.h"

TFontModel TRowsLayout::read(const TLayoutInput &in) const
{
    const std::vector<quint8> b = DeclarationBytes(in);
    const TFontGeometry given = GivenGeometry(in.Given);
    if (given.XSize <= 0 || given.YSize <= 0 || given.XSize > 4096 || given.YSize > 4096)
        LayoutFail(name(), ResourceStrings::LayoutBadSize().arg(given.XSize).arg(given.YSize));
    const qsizetype rowBytes = (given.XSize + 7) / 8;
    const qsizetype glyphSize = glyphValues(given.XSize, given.YSize);
    const qsizetype count = qsizetype(b.size()) / glyphSize;
    if (count == 0)
        LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(b.size()).arg(glyphSize));
    TFontModel font = NewFont(name(), in.Declaration->Name, given.XSize, given.YSize,
                              given.StartChar, int(count));
    for (qsizetype i = 0; i < count; ++i)
        for (int y = 0; y < given.YSize; ++y)
            for (int x = 0; x < given.XSize; ++x)
                if (b[i * glyphSize + y * rowBytes + x / 8] & (1 << bit(x)))
                    SetGlyphPixel(font, i, x, y, true);
    auto data = std::make_shared<TRowsData>();
    data->Trailing.assign(b.begin() + count * glyphSize, b.end());
    font.LayoutData = std::move(data);
    return font;
}

QList<TEncodedArray> TRowsLayout::encode(const TFontModel &font, const TEncodeOptions &) const
{
    const TFontGeometry &g = font.Geometry;
    RequireConsecutiveCodes(font, name());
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
