#include "LayoutU8g2.h"

#include "U8g2Model.h"

#include <algorithm>

TFontModel TU8g2Layout::read(const TLayoutInput &in) const
{
    // The literal's implicit NUL is the font's last byte: it ends the Unicode glyphs.
    const std::vector<quint8> values = DeclarationBytes(in);
    const QByteArray bytes(reinterpret_cast<const char *>(values.data()), qsizetype(values.size()));
    TFontModel font = U8g2BytesToModel(bytes);
    font.Name = in.Declaration->Name;
    return font;
}

TLayoutLimits TU8g2Layout::limits() const
{
    // Records of any code up to the end of Unicode's first plane; each record's fields are
    // checked as it is made.
    TLayoutLimits limits;
    limits.Codes = true;
    limits.MaxLast = 0xFFFF;
    return limits;
}

QList<TEncodedArray> TU8g2Layout::encode(const TFontModel &font, const TEncodeOptions &) const
{
    RequireHoldable(*this, font);
    QList<TU8g2Record> records;
    const QByteArray bytes = U8g2BytesFromModel(font, &records);
    TEncodedArray a;
    a.Name = font.Name;
    a.Opening = QStringLiteral("const uint8_t %1[%2] U8G2_FONT_SECTION(\"%1\") = ");
    a.String = true;
    for (char byte : bytes)
        a.Values.push_back(quint8(byte));
    // The header, one glyph record a line, the jump table and the end each on their own.
    qsizetype at = 0;
    QString comment;
    for (const TU8g2Record &r : records) {
        if (r.Start > at)
            a.Lines.append(TEncodedLine{r.Start - at, comment});
        at = r.Start;
        comment = GlyphComment(r.Code);
    }
    a.Lines.append(TEncodedLine{bytes.size() - at, comment});
    return {a};
}

TFontPlaces TU8g2Layout::places(const TFontModel &font, const TEncodeOptions &) const
{
    QList<TU8g2Record> records;
    U8g2BytesFromModel(font, &records);
    // The records stand in the order of the codes, the glyphs of one code in the font's order.
    QList<int> written;
    for (int i = 0; i < font.Geometry.CharCount; ++i)
        if (i >= font.Missing.size() || !font.Missing.at(i))
            written.append(i);
    std::stable_sort(written.begin(), written.end(),
                     [&font](int a, int b) { return GlyphCode(font, a) < GlyphCode(font, b); });
    QList<TGlyphPlaces> glyphs(font.Geometry.CharCount);
    for (qsizetype k = 0; k < written.size(); ++k) {
        TGlyphPlaces &glyph = glyphs[written.at(k)];
        glyph.Kind = TGlyphPlaces::TKind::Record;
        glyph.Pixels = {0, records.at(k).Start, records.at(k).Length};
    }
    return TFontPlaces(std::move(glyphs));
}
