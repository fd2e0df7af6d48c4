#pragma once

// Adafruit GFX fonts as values: the bitmap bytes, the glyph table and the GFXfont fields, read
// into the font model and made from it. A file's font is written back so that nothing but
// what was edited changes: every glyph that is not edited keeps its table entry and its
// bitmap bytes where they were.

#include "BoxedGlyph.h"

#include <QByteArray>
#include <QList>
#include <QString>

/// One GFXglyph: {bitmapOffset, width, height, xAdvance, xOffset, yOffset}.
struct TGfxGlyphEntry
{
    int BitmapOffset = 0;
    int Width = 0;
    int Height = 0;
    int XAdvance = 0;
    int XOffset = 0;
    int YOffset = 0;

    bool operator==(const TGfxGlyphEntry &o) const
    {
        return BitmapOffset == o.BitmapOffset && Width == o.Width && Height == o.Height &&
               XAdvance == o.XAdvance && XOffset == o.XOffset && YOffset == o.YOffset;
    }
};

/// A GFX font: the names of its three declarations and their values.
struct TGfxFont
{
    QString FontName;
    QString BitmapsName;
    QString GlyphsName;
    QByteArray Bitmaps;
    QList<TGfxGlyphEntry> Glyphs;
    int First = 0;
    int Last = -1;
    int YAdvance = 0;
};

/// What writing a GFX font back needs: the font as read and its glyphs.
class TGfxData : public TLayoutData
{
public:
    TGfxFont Font;
    QList<TBoxedGlyph> Glyphs;
    TGlyphsAsRead AsRead;
};

/// The font model of a GFX font (glyphs first..last); throws TPixmoraError for a glyph table
/// shorter than that, a field outside its C type or a bitmap past the end of the bytes.
TFontModel GfxFontToModel(const TGfxFont &gfx);

/// The GFX font of a model: for a font read as GFX its names (while the model keeps the font's
/// name; a new one names all three declarations), first code and the places of every glyph
/// that is not edited are kept, an edited glyph's bitmap goes where its old one
/// was when it fits there, else after the last byte; for any other font the glyphs follow each
/// other. Codes between the glyphs that the model lacks get empty entries. Throws
/// TPixmoraError when a field does not fit its C type.
TGfxFont GfxFontFromModel(const TFontModel &font);
