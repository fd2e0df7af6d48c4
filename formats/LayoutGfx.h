#pragma once

// "gfx": Adafruit GFX fonts, three declarations found by their types and linked by the names
// in the GFXfont initialiser: the bitmap bytes (uint8_t), the glyph table (GFXglyph:
// bitmapOffset, width, height, xAdvance, xOffset, yOffset per glyph) and the GFXfont itself
// ((uint8_t *)Bitmaps, (GFXglyph *)Glyphs, first, last, yAdvance).

#include "FontLayout.h"

class TGfxLayout : public TFontLayout
{
public:
    QString name() const override { return QStringLiteral("gfx"); }
    bool accepts(const TLayoutInput &in) const override;
    TFontModel read(const TLayoutInput &in) const override;
    bool storesGlyphBoxes() const override { return true; }
    TLayoutLimits limits() const override;
    QList<TEncodedArray> encode(const TFontModel &font,
                                const TEncodeOptions &options) const override;
    TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const override;
};
