#include "LayoutClassic.h"

#include "PixmoraError.h"

TFontModel TClassicLayout::read(const TLayoutInput &in) const
{
    // Only the font is kept: no list of the source's lines is made.
    TParseResult parsed = ParseFontView(in.Text, in.Given);
    if (parsed.Status != TParseStatus::Ok)
        throw TPixmoraError(parsed.Message);
    return ClassicFont(std::move(parsed), in.Given.ReadFromFile);
}

TFontModel ClassicFont(TParseResult &&parsed, bool headerMode)
{
    TFontModel font;
    font.Layout = QStringLiteral("classic");
    font.Geometry = parsed.Geometry;
    font.BytesPerColumn = parsed.BytesPerColumn;
    const qsizetype whole = qsizetype(FontGlyphSize(font)) * font.Geometry.CharCount;
    auto data = std::make_shared<TClassicData>();
    data->HeaderMode = headerMode;
    for (qsizetype i = whole; i < parsed.FontData.size(); ++i)
        data->Trailing.push_back(quint8(parsed.FontData[i]));
    parsed.FontData.truncate(whole);
    font.FontData = std::move(parsed.FontData);
    font.LayoutData = std::move(data);
    return font;
}

TLayoutLimits TClassicLayout::limits() const
{
    // Glyph i has the first code + i; the geometry line, where there is one, is checked with
    // the header mode.
    return {};
}

QList<TEncodedArray> TClassicLayout::encode(const TFontModel &font, const TEncodeOptions &) const
{
    const auto *data = dynamic_cast<const TClassicData *>(font.LayoutData.get());
    RequireHoldable(*this, font);
    TEncodedArray a;
    a.Name = font.Name.isEmpty() ? QStringLiteral("font") : font.Name;
    a.Opening = QStringLiteral("const unsigned char %1[%2] = {");
    const TFontGeometry &g = font.Geometry;
    if (data && data->HeaderMode) {
        RequireGeometryLine(g, name());
        a.Values = {g.XSize, g.YSize, g.StartChar, g.CharCount};
        a.Lines.append(TEncodedLine{4, QString()});
    }
    QByteArray bytes = font.FontData;
    if (data)
        for (qint64 value : data->Trailing)
            bytes += char(value);
    // The generator's lines: XSize values each.
    const qsizetype perLine = qMax(1, g.XSize);
    for (qsizetype i = 0; i < bytes.size(); i += perLine) {
        const qsizetype n = qMin(perLine, bytes.size() - i);
        for (qsizetype k = 0; k < n; ++k)
            a.Values.push_back(quint8(bytes[i + k]));
        a.Lines.append(TEncodedLine{n, QString()});
    }
    return {a};
}

TFontPlaces TClassicLayout::places(const TFontModel &font, const TEncodeOptions &) const
{
    // The geometry line in header mode, then the glyphs as the font holds them.
    const auto *data = dynamic_cast<const TClassicData *>(font.LayoutData.get());
    return ConsecutivePagePlaces(font, data && data->HeaderMode ? 4 : 0, FontGlyphSize(font),
                                 font.Geometry.XSize);
}

QStringList TClassicLayout::writeSource(const TFontModel &font, const TSourceOptions &options) const
{
    // Glyph i of a classic source has the first code + i; the generator checks the geometry
    // line.
    RequireHoldable(*this, font);
    TGeneratorInput input = options.Generator;
    input.FontData = &font.FontData;
    input.Geometry = font.Geometry;
    input.ShortFileName = font.Name;
    input.LayoutName = name();
    QStringList lines;
    GenerateSourceLines(input, lines);
    return lines;
}
