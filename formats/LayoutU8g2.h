#pragma once

// "u8g2": the fonts of the u8g2 library, a string literal in the u8g2 font format (see
// U8g2Codec.h); written with the narrowest fields and run lengths that hold the font.

#include "FontLayout.h"

class TU8g2Layout : public TFontLayout
{
public:
    QString name() const override { return QStringLiteral("u8g2"); }
    TFontModel read(const TLayoutInput &in) const override;
    bool storesGlyphBoxes() const override { return true; }
    TLayoutLimits limits() const override;
    QList<TEncodedArray> encode(const TFontModel &font,
                                const TEncodeOptions &options) const override;
    TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const override;
};
