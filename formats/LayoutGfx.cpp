/*
 * Reads and writes fonts made of three linked C declarations: a bitmap array, a glyph table of six
 * values per entry, and a GFXfont that names both. Reading starts from any one of the three, finds
 * the GFXfont and follows its names to the two arrays; the result goes through TGfxFont into the
 * program's font model. Encoding and the pixel places go back from the model through the same
 * TGfxFont, so the array order that encode returns is the one the places refer to by index.
 */
#include "LayoutGfx.h"

#include "GfxBitmap.h"
#include "GfxFont.h"
#include "ResourceStrings.h"

namespace {

bool IsGfxFont(const TCDeclaration &d)
{
    return d.TypeWords.contains(QLatin1String("GFXfont"));
}

// The GFXfont declaration that is `d` or that names `d` in its initialiser, or nullptr.
const TCDeclaration *GfxFontOf(const TCReadResult &source, const TCDeclaration &d)
{
    if (IsGfxFont(d))
        return &d;
    // An array does not know its font, so each GFXfont's initialiser is searched for its name; the
    // first font that names it wins.
    for (const TCDeclaration &font : source.Declarations) {
        if (!IsGfxFont(font))
            continue;
        const TCValue *values = source.values(font);
        for (qsizetype i = 0; i < font.ValueCount; ++i)
            if (values[i].IsName && source.Names.value(values[i].Value) == d.Name)
                return &font;
    }
    return nullptr;
}

const TCDeclaration &Linked(const TLayoutInput &in, const TCValue &value, const QString &layout)
{
    // For a name, Value is the key into Names and not a number; a plain number in a pointer field
    // links to nothing and fails.
    const TCDeclaration *d =
        value.IsName ? in.Source->find(in.Source->Names.value(value.Value)) : nullptr;
    if (!d)
        LayoutFail(layout, ResourceStrings::GfxNotLinked());
    return *d;
}

TEncodedLine Line(qsizetype count, const QString &comment = QString())
{
    return TEncodedLine{count, comment};
}

} // namespace

bool TGfxLayout::accepts(const TLayoutInput &in) const
{
    return GfxFontOf(*in.Source, *in.Declaration) != nullptr && TFontLayout::accepts(in);
}

TFontModel TGfxLayout::read(const TLayoutInput &in) const
{
    const TCDeclaration *fontDecl = GfxFontOf(*in.Source, *in.Declaration);
    if (!fontDecl)
        LayoutFail(name(), ResourceStrings::GfxNotLinked());
    const TCValue *fields = in.Source->values(*fontDecl);
    // This has to come before fields[0] to fields[4] are touched: two names, then first code, last
    // code and line advance.
    if (fontDecl->ValueCount < 5)
        LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(fontDecl->ValueCount).arg(5));
    const TCDeclaration &bitmaps = Linked(in, fields[0], name());
    const TCDeclaration &glyphs = Linked(in, fields[1], name());

    TGfxFont gfx;
    gfx.FontName = fontDecl->Name;
    gfx.BitmapsName = bitmaps.Name;
    gfx.GlyphsName = glyphs.Name;
    // Only the declaration is swapped, so the bitmap bytes are read with the rest of the caller's
    // input unchanged.
    TLayoutInput bitmapInput = in;
    bitmapInput.Declaration = &bitmaps;
    for (quint8 byte : DeclarationBytes(bitmapInput))
        gfx.Bitmaps.append(char(byte));
    const TCValue *entries = in.Source->values(glyphs);
    // A tail of fewer than six values is left out: 20 values give three entries.
    for (qsizetype i = 0; i + 6 <= glyphs.ValueCount; i += 6) {
        // The range takes in both signed and unsigned 16-bit values, so the casts to int below
        // lose nothing.
        for (qsizetype k = i; k < i + 6; ++k)
            if (entries[k].IsName || entries[k].Value < -0x8000 || entries[k].Value > 0xFFFF)
                LayoutFail(name(), ResourceStrings::GfxBadGlyph().arg(i / 6));
        gfx.Glyphs.append({int(entries[i].Value), int(entries[i + 1].Value),
                           int(entries[i + 2].Value), int(entries[i + 3].Value),
                           int(entries[i + 4].Value), int(entries[i + 5].Value)});
    }
    for (int k = 2; k < 5; ++k)
        if (fields[k].IsName || fields[k].Value < 0 || fields[k].Value > 0xFFFF)
            LayoutFail(name(), ResourceStrings::GfxNotLinked());
    gfx.First = int(fields[2].Value);
    gfx.Last = int(fields[3].Value);
    gfx.YAdvance = int(fields[4].Value);
    return GfxFontToModel(gfx);
}

TLayoutLimits TGfxLayout::limits() const
{
    // A table of every code from the first to the last; each entry's fields are checked as
    // it is made.
    TLayoutLimits limits;
    limits.Codes = true;
    // The same upper bound that read puts on the last code.
    limits.MaxLast = 0xFFFF;
    return limits;
}

QList<TEncodedArray> TGfxLayout::encode(const TFontModel &font, const TEncodeOptions &) const
{
    RequireHoldable(*this, font);
    const TGfxFont gfx = GfxFontFromModel(font);

    TEncodedArray bitmaps;
    bitmaps.Name = gfx.BitmapsName;
    bitmaps.Opening = QStringLiteral("const uint8_t %1[] PROGMEM = {");
    // Through quint8, a byte such as 0xFF is written as 255 even where char is signed.
    for (char byte : gfx.Bitmaps)
        bitmaps.Values.push_back(quint8(byte));
    // As the library's converter writes them: twelve bytes a line.
    for (qsizetype at = 0; at < gfx.Bitmaps.size(); at += 12)
        bitmaps.Lines.append(Line(std::min<qsizetype>(12, gfx.Bitmaps.size() - at)));

    TEncodedArray glyphs;
    glyphs.Name = gfx.GlyphsName;
    glyphs.Opening = QStringLiteral("const GFXglyph %1[] PROGMEM = {");
    glyphs.RowBraces = true;
    glyphs.Decimal = true;
    for (int i = 0; i < gfx.Glyphs.size(); ++i) {
        const TGfxGlyphEntry &e = gfx.Glyphs.at(i);
        // The order of the table's columns; places counts on six values per entry.
        for (int v : {e.BitmapOffset, e.Width, e.Height, e.XAdvance, e.XOffset, e.YOffset})
            glyphs.Values.push_back(v);
        glyphs.Lines.append(Line(6, GlyphComment(gfx.First + i)));
    }

    TEncodedArray fontDecl;
    fontDecl.Name = gfx.FontName;
    // The two pointers are part of the opening text because Values holds numbers; the three
    // numbers that follow complete the five fields read expects.
    fontDecl.Opening = QStringLiteral("const GFXfont %1 PROGMEM = {(uint8_t *)") + gfx.BitmapsName +
                       QStringLiteral(", (GFXglyph *)") + gfx.GlyphsName + QLatin1Char(',');
    fontDecl.Values = {gfx.First, gfx.Last, gfx.YAdvance};
    fontDecl.Lines.append(Line(3));
    return {bitmaps, glyphs, fontDecl};
}

TFontPlaces TGfxLayout::places(const TFontModel &font, const TEncodeOptions &) const
{
    const TGfxFont gfx = GfxFontFromModel(font);
    // A box's place in the cell: relative to the cursor on the baseline, as the cell's own.
    const TGlyphBox cell = CellFrame(font);
    QList<TGlyphPlaces> glyphs;
    glyphs.reserve(font.Geometry.CharCount);
    for (int i = 0; i < font.Geometry.CharCount; ++i) {
        TGlyphPlaces glyph;
        // A missing glyph still gets a default entry, so that list index and glyph index stay the
        // same.
        if (i < font.Missing.size() && font.Missing.at(i)) {
            glyphs.append(glyph);
            continue;
        }
        // The glyph table holds every code from first to last, one entry of six values each.
        const int entry = GlyphCode(font, i) - gfx.First;
        const TGfxGlyphEntry &e = gfx.Glyphs.at(entry);
        const TGlyphBox box = BoxFromGfx(e.Width, e.Height, e.XOffset, e.YOffset);
        glyph.Kind = TGlyphPlaces::TKind::BitStream;
        // The leading 0 and 1 are positions in encode's list: the bitmaps, then the glyph table.
        glyph.Pixels = {0, e.BitmapOffset, GfxBitmapSize(e.Width, e.Height)};
        glyph.Other = {1, 6 * qint64(entry), 6};
        // Both offsets count from the same origin, so their difference is the place inside the
        // cell: a box at -5 in a cell at -7 starts at 2.
        glyph.Left = box.XOffset - cell.XOffset;
        glyph.Top = box.YOffset - cell.YOffset;
        glyph.Width = box.Width;
        glyph.Height = box.Height;
        glyphs.append(glyph);
    }
    return TFontPlaces(std::move(glyphs));
}
