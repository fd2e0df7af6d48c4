#pragma once

// "mikroe": the output of MikroElektronika's GLCD Font Creator. No font header: every glyph
// is its width byte followed by width x pages bytes of the widest glyph (a fixed stride),
// column after column (all pages of column 0, then of column 1, ...), least significant bit
// at the top. The cell and the first code are not in the data: they come from the edit boxes.

#include "FontLayout.h"

class TMikroeData : public TTrailingData
{
public:
};

class TMikroeLayout : public TFontLayout
{
public:
    QString name() const override { return QStringLiteral("mikroe"); }
    bool needsGeometry() const override { return true; }
    /// The width byte and the columns of every page.
    qint64 glyphValues(int width, int height) const override
    {
        return 1 + GlyphSize(width, BytesPerColumnFor(height));
    }
    TFontModel read(const TLayoutInput &in) const override;
    TLayoutLimits limits() const override;
    QList<TEncodedArray> encode(const TFontModel &font,
                                const TEncodeOptions &options) const override;
    TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const override;
};
