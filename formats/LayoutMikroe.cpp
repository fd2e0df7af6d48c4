/*
 * Turns an array of fixed-size glyph records, each a width byte followed by column bytes, into a
 * font model and back. Reading takes the cell and first code from the given geometry and gets the
 * glyph count from the array's length. Values left after the last whole record travel in the
 * model's LayoutData, from which encoding appends them again. Reading, encoding and the pixel
 * places must agree on one record size and byte order, so a change to one needs the same change in
 * the others.
 */
#include "LayoutMikroe.h"

#include "ResourceStrings.h"

TFontModel TMikroeLayout::read(const TLayoutInput &in) const
{
    const std::vector<quint8> b = DeclarationBytes(in);
    const TFontGeometry given = GivenGeometry(in.Given);
    // Comes before the size is used as a divisor and an index below.
    if (given.XSize <= 0 || given.YSize <= 0 || given.XSize > 255 || given.YSize > 255)
        LayoutFail(name(), ResourceStrings::LayoutBadSize().arg(given.XSize).arg(given.YSize));
    const int pages = BytesPerColumnFor(given.YSize);
    const qsizetype stride = glyphValues(given.XSize, given.YSize);
    // Rounds down: 25 values at a stride of 11 give 2 glyphs and leave 3 values over.
    const qsizetype count = qsizetype(b.size()) / stride;
    if (count == 0)
        LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(b.size()).arg(stride));
    TFontModel font = NewFont(name(), in.Declaration->Name, given.XSize, given.YSize,
                              given.StartChar, int(count));
    for (qsizetype i = 0; i < count; ++i) {
        const quint8 *glyph = b.data() + i * stride;
        // A record holds only XSize columns, so a larger width would reach into the next glyph;
        // zero is accepted.
        if (glyph[0] > given.XSize)
            LayoutFail(name(), ResourceStrings::LayoutWidthTooLarge().arg(i).arg(glyph[0]).arg(
                                   given.XSize));
        font.Widths.append(glyph[0]);
        // Copies the columns right of the glyph's width too, so that encoding can write them back.
        // With 2 pages, column 3, page 1 comes from glyph[1 + 3 * 2 + 1], that is glyph[8].
        for (int x = 0; x < given.XSize; ++x)
            for (int page = 0; page < pages; ++page)
                font.FontData[qsizetype(PixelByteIndex(i, x, page * 8, given.XSize, pages))] =
                    char(glyph[1 + x * pages + page]);
    }
    auto data = std::make_shared<TMikroeData>();
    data->Trailing.assign(b.begin() + count * stride, b.end());
    font.LayoutData = std::move(data);
    return font;
}

TLayoutLimits TMikroeLayout::limits() const
{
    // The width byte of each glyph is the number of columns drawn; the cell comes from the
    // edit boxes, which take no more than a byte.
    TLayoutLimits limits;
    limits.ClipsAtWidth = true;
    limits.MaxWidth = 255;
    limits.MaxHeight = 255;
    return limits;
}

QList<TEncodedArray> TMikroeLayout::encode(const TFontModel &font, const TEncodeOptions &) const
{
    const TFontGeometry &g = font.Geometry;
    RequireHoldable(*this, font);
    const int pages = font.BytesPerColumn;
    TEncodedArray a;
    a.Name = font.Name;
    a.Opening = QStringLiteral("const uint8_t %1[] PROGMEM = {");
    for (int i = 0; i < g.CharCount; ++i) {
        a.Values.push_back(GlyphWidth(font, i));
        for (int x = 0; x < g.XSize; ++x)
            for (int page = 0; page < pages; ++page)
                a.Values.push_back(quint8(
                    font.FontData[qsizetype(PixelByteIndex(i, x, page * 8, g.XSize, pages))]));
        // Counts exactly the values pushed in this pass, the width byte included, so the lines
        // stay in step with Values.
        a.Lines.append(
            TEncodedLine{1 + qsizetype(g.XSize) * pages,
                         QStringLiteral("Code for char ") + GlyphComment(g.StartChar + i)});
    }
    // The cast gives null when the font has no layout data or another layout's, and then nothing
    // is appended.
    if (const auto *data = dynamic_cast<const TMikroeData *>(font.LayoutData.get());
        data && !data->Trailing.empty()) {
        a.Values.insert(a.Values.end(), data->Trailing.begin(), data->Trailing.end());
        a.Lines.append(TEncodedLine{qsizetype(data->Trailing.size()), QString()});
    }
    return {a};
}

TFontPlaces TMikroeLayout::places(const TFontModel &font, const TEncodeOptions &) const
{
    const TFontGeometry &g = font.Geometry;
    const int pages = font.BytesPerColumn;
    // Each glyph: its width byte, then every column's pages.
    const qint64 stride = glyphValues(g.XSize, g.YSize);
    QList<TGlyphPlaces> glyphs;
    glyphs.reserve(g.CharCount);
    for (int i = 0; i < g.CharCount; ++i) {
        // The columns right of the width are never drawn: no pixel has its place there.
        const int columns = qBound(0, GlyphWidth(font, i), g.XSize);
        TGlyphPlaces glyph =
            ColumnPagePlaces(0, i * stride + 1, stride - 1, columns, g.YSize, pages, 1);
        // The width byte sits just before the columns: at a stride of 11, glyph 2 has it at 22 and
        // its pixels from 23.
        glyph.Other = {0, i * stride, 1};
        glyphs.append(glyph);
    }
    return TFontPlaces(std::move(glyphs));
}
