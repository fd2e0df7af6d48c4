#pragma once

// "thingpulse": the fonts of ThingPulse's esp8266-oled-ssd1306 library (made by
// oleddisplay.squix.ch). Header: width, height, first code, glyph count; then a jump table of
// 4 bytes per glyph (offset high, offset low, size in bytes, width; offset 0xFFFF: no
// bitmap); then the bitmaps, column after column (byte i is column i div pages, page
// i mod pages), least significant bit at the top, each without its trailing zero bytes.

#include "FontLayout.h"

class TThingPulseData : public TTrailingData
{
public:
    int Width = 0;          ///< the header's width as read
    QList<int> StoredSizes; ///< each glyph's size as read (zeros kept where the file had them)
};

class TThingPulseLayout : public TFontLayout
{
public:
    QString name() const override { return QStringLiteral("thingpulse"); }
    TFontModel read(const TLayoutInput &in) const override;
    TLayoutLimits limits() const override;
    QList<TEncodedArray> encode(const TFontModel &font,
                                const TEncodeOptions &options) const override;
    TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const override;

private:
    /// Throws TPixmoraError unless the header and the jump table can hold the font.
    void requireFits(const TFontModel &font) const;
    /// The bytes of each glyph's bitmap: up to its last byte with ink, at least the size it
    /// was read with while the glyphs are those read. Throws TPixmoraError for ink past the
    /// bytes a glyph can store.
    QList<int> storedSizes(const TFontModel &font) const;
};
