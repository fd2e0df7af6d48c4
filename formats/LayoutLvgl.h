#pragma once

// "lvgl": fonts as LVGL's font converter writes them in C, found from the lv_font_t whose
// descriptor (lv_font_fmt_txt_dsc_t) names the glyph bitmap, the glyph descriptors, the code
// maps and the kerning. Of the conditional sections that tell LVGL's versions apart the reader
// takes one, as the preprocessor does; the structures are read by their fields' designators.

#include "FontLayout.h"

class TLvglLayout : public TFontLayout
{
public:
    QString name() const override { return QStringLiteral("lvgl"); }
    bool accepts(const TLayoutInput &in) const override;
    TFontModel read(const TLayoutInput &in) const override;
    bool storesGlyphBoxes() const override { return true; }
    QStringList preamble() const override;
    TLayoutLimits limits() const override;
    QList<TEncodedArray> encode(const TFontModel &font,
                                const TEncodeOptions &options) const override;
    TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const override;
};
