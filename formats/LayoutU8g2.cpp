#include "LayoutU8g2.h"

#include "U8g2Model.h"

TFontModel TU8g2Layout::read(const TLayoutInput &in) const
{
    // The literal's implicit NUL is the font's last byte: it ends the Unicode glyphs.
    QByteArray bytes;
    for (quint8 byte : DeclarationBytes(in))
        bytes.append(char(byte));
    TFontModel font = U8g2BytesToModel(bytes);
    font.Name = in.Declaration->Name;
    return font;
}

QList<TEncodedArray> TU8g2Layout::encode(const TFontModel &font, const TEncodeOptions &) const
{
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
