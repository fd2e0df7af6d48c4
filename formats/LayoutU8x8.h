#pragma once

// "u8x8": the tile fonts of u8g2's u8x8 interface, usually a string literal. Header: first
// code, last code, tile columns, tile rows; then per glyph its 8 x 8 tiles row by row (tile
// (tx, ty) at (ty * columns + tx) * 8), each tile 8 vertical bytes, least significant bit at
// the top.

#include "FontLayout.h"

#include <QSize>

class TU8x8Data : public TTrailingData
{
public:
};

class TU8x8Layout : public TFontLayout
{
public:
    QString name() const override { return QStringLiteral("u8x8"); }
    TFontModel read(const TLayoutInput &in) const override;
    TLayoutLimits limits() const override;
    QList<TEncodedArray> encode(const TFontModel &font,
                                const TEncodeOptions &options) const override;
    TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const override;

private:
    /// The tiles of a glyph (columns x rows); throws TPixmoraError when they cannot hold it.
    QSize tiles(const TFontModel &font, const TEncodeOptions &options) const;
};
