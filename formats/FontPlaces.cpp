/*
 * Links glyph pixels and stored values in both directions. pixelPlace works out the value and bit
 * of one pixel from the glyph's kind of layout. valuePixels goes the other way by asking
 * pixelPlace about the pixels of the glyph's box, and columnValue asks it too, so the address
 * arithmetic stays in one function. Glyph indexes go straight to QList::at, so callers must pass
 * valid ones.
 */
#include "FontPlaces.h"

bool TGlyphPlaces::operator==(const TGlyphPlaces &o) const
{
    return Kind == o.Kind && Pixels == o.Pixels && Other == o.Other && Left == o.Left &&
           Top == o.Top && Width == o.Width && Height == o.Height && ColumnStep == o.ColumnStep &&
           PageStep == o.PageStep && LastPageShift == o.LastPageShift && RowBytes == o.RowBytes &&
           MsbLeft == o.MsbLeft;
}

TPixelPlace TFontPlaces::pixelPlace(int glyph, int x, int y) const
{
    const TGlyphPlaces &g = FGlyphs.at(glyph);
    // Tested before the box, so a record answers for every x and y, even outside Width and Height.
    if (g.Kind == TGlyphPlaces::TKind::Record)
        return {g.Pixels, -1};
    const int cx = x - g.Left;
    const int cy = y - g.Top;
    if (g.Kind == TGlyphPlaces::TKind::None || cx < 0 || cy < 0 || cx >= g.Width || cy >= g.Height)
        return {};
    qint64 offset = 0;
    int bit = 0;
    switch (g.Kind) {
    case TGlyphPlaces::TKind::ColumnPages: {
        const int page = cy / 8;
        offset = qint64(cx) * g.ColumnStep + qint64(page) * g.PageStep;
        // Only the last page is shifted. With Height 12 and LastPageShift 4, row 9 is row 1 of
        // page 1, the last page, and so lies in bit 5.
        bit = cy % 8 + (page == (g.Height - 1) / 8 ? g.LastPageShift : 0);
        break;
    }
    case TGlyphPlaces::TKind::Rows:
        offset = qint64(cy) * g.RowBytes + cx / 8;
        bit = g.MsbLeft ? 7 - cx % 8 : cx % 8;
        break;
    case TGlyphPlaces::TKind::BitStream: {
        // Rows follow each other without padding: with Width 5, pixel (2, 1) has index 7, which is
        // bit 0 of byte 0.
        const qint64 index = qint64(cy) * g.Width + cx;
        offset = index / 8;
        bit = 7 - int(index % 8);
        break;
    }
    case TGlyphPlaces::TKind::None:
    case TGlyphPlaces::TKind::Record:
        break;
    }
    // A layout that leaves a glyph's last empty bytes out stores no pixel in them.
    if (offset >= g.Pixels.Count)
        return {};
    return {{g.Pixels.Array, g.Pixels.First + offset, 1}, bit};
}

TValuePixels TFontPlaces::valuePixels(int array, qint64 value) const
{
    TValuePixels result;
    for (int i = 0; i < FGlyphs.size(); ++i) {
        const TGlyphPlaces &g = FGlyphs.at(i);
        const bool pixels = g.Pixels.holds(array, value);
        if (!pixels && !g.Other.holds(array, value))
            continue;
        result.Glyph = i;
        result.WholeGlyph = pixels && g.Kind == TGlyphPlaces::TKind::Record;
        // Neither a value from Other nor one of a record has pixels to list, so Glyph and
        // WholeGlyph are the full answer.
        if (!pixels || result.WholeGlyph)
            return result;
        for (int y = g.Top; y < g.Top + g.Height; ++y) {
            for (int x = g.Left; x < g.Left + g.Width; ++x) {
                const TPixelPlace place = pixelPlace(i, x, y);
                if (place.Values.First == value)
                    result.Pixels.append({x, y, place.Bit});
            }
        }
        return result;
    }
    return result;
}

QList<TValueRange> TFontPlaces::glyphValues(int glyph) const
{
    QList<TValueRange> ranges;
    for (const TValueRange &r : {FGlyphs.at(glyph).Pixels, FGlyphs.at(glyph).Other})
        if (!r.isEmpty())
            ranges.append(r);
    return ranges;
}

TValueRange TFontPlaces::columnValue(int glyph, int x, int page) const
{
    const TGlyphPlaces &g = FGlyphs.at(glyph);
    // A partly filled last page counts: Height 12 has pages 0 and 1, while page 2 would start at
    // row 16.
    if (g.Kind != TGlyphPlaces::TKind::ColumnPages || page < 0 || qint64(page) * 8 >= g.Height)
        return {};
    // The eight rows of a page share one value per column, so asking for the top row is enough.
    return pixelPlace(glyph, x, g.Top + page * 8).Values;
}

TGlyphPlaces ColumnPagePlaces(int array, qint64 first, qint64 count, int width, int height,
                              int columnStep, int pageStep)
{
    TGlyphPlaces g;
    g.Kind = TGlyphPlaces::TKind::ColumnPages;
    g.Pixels = {array, first, count};
    g.Width = width;
    g.Height = height;
    g.ColumnStep = columnStep;
    g.PageStep = pageStep;
    return g;
}
