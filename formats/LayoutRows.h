#pragma once

// "rows-msb" and "rows-lsb": horizontal rows, each row padded to whole bytes, a glyph its rows
// from the top; the leftmost pixel in the most (rows-msb) or least (rows-lsb) significant bit.
// Linux console fonts, font8x8 and The Dot Factory's default are stored so. The cell and the
// first code are not in the data: they come from the edit boxes.

#include "FontLayout.h"

class TRowsData : public TTrailingData
{
public:
};

class TRowsLayout : public TFontLayout
{
public:
    explicit TRowsLayout(bool msbLeft) : FMsbLeft(msbLeft) {}
    QString name() const override
    {
        return FMsbLeft ? QStringLiteral("rows-msb") : QStringLiteral("rows-lsb");
    }
    bool needsGeometry() const override { return true; }
    /// Every row padded to whole bytes.
    qint64 glyphValues(int width, int height) const override
    {
        return qint64((width + 7) / 8) * height;
    }
    TFontModel read(const TLayoutInput &in) const override;
    TLayoutLimits limits() const override;
    QList<TEncodedArray> encode(const TFontModel &font,
                                const TEncodeOptions &options) const override;
    TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const override;

private:
    int bit(int x) const { return FMsbLeft ? 7 - x % 8 : x % 8; }
    bool FMsbLeft;
};
