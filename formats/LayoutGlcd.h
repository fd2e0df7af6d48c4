#pragma once

// "glcd": the GLCD/openGLCD/SSD1306Ascii layout of F. M. Thiele's font creator. Header: the
// font's size in bytes, 2 bytes big-endian (0 and 1 mark a fixed font), width, height, first
// code, glyph count. A fixed font follows with every glyph in vertical pages, page after page.
// A proportional font follows with one width byte per glyph and then each glyph in pages of
// its own width; the last page of a height that is not a multiple of 8 is aligned to the
// bottom (row r of that page is bit r mod 8 + 8 - height mod 8).

#include "FontLayout.h"

class TGlcdData : public TTrailingData
{
public:
    int SizeField = 0;         ///< the header's size value as read
    bool SizeWasTotal = false; ///< it was the font's real size, so it follows the font
    int Width = 0;             ///< the header's width as read
};

class TGlcdLayout : public TFontLayout
{
public:
    QString name() const override { return QStringLiteral("glcd"); }
    TFontModel read(const TLayoutInput &in) const override;
    TLayoutLimits limits() const override;
    QList<TEncodedArray> encode(const TFontModel &font,
                                const TEncodeOptions &options) const override;
    TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const override;
};
