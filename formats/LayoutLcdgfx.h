#pragma once

// "lcdgfx": the fixed fonts of lexus2k's ssd1306/lcdgfx libraries. A 4-byte header (type 0,
// width, height, first code), then every glyph in vertical pages, page after page; bytes
// after the last whole glyph (the byte for italic text) are kept as they are.

#include "FontLayout.h"

class TLcdgfxData : public TTrailingData
{
public:
};

class TLcdgfxLayout : public TFontLayout
{
public:
    QString name() const override { return QStringLiteral("lcdgfx"); }
    TFontModel read(const TLayoutInput &in) const override;
    TLayoutLimits limits() const override;
    QList<TEncodedArray> encode(const TFontModel &font,
                                const TEncodeOptions &options) const override;
    TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const override;
};
