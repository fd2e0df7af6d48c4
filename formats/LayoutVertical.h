#pragma once

// "vertical": the byte order of "classic" (each glyph its 8-row pages one after the other,
// each page a byte per column, least significant bit at the top) read by the C reader: any
// literal the reader reads (decimal, 0x or 0X hexadecimal, octal, character literals), any
// declaration, no header. The cell and the first code come from the edit boxes.

#include "FontLayout.h"

class TVerticalData : public TTrailingData
{
public:
};

class TVerticalLayout : public TFontLayout
{
public:
    QString name() const override { return QStringLiteral("vertical"); }
    bool needsGeometry() const override { return true; }
    qint64 glyphValues(int width, int height) const override
    {
        return GlyphSize(width, BytesPerColumnFor(height));
    }
    TFontModel read(const TLayoutInput &in) const override;
    TLayoutLimits limits() const override;
    QList<TEncodedArray> encode(const TFontModel &font,
                                const TEncodeOptions &options) const override;
    TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const override;
};
