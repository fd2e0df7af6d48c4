#pragma once

// Glyph buffer layout of page-addressed displays: each byte holds eight rows of one column,
// least significant bit at the top; a glyph is BytesPerColumn pages of XSize bytes.

#include <QString>
#include <QtGlobal>

/// The glyph geometry as the options keep it.
struct TFontGeometry
{
    int XSize = 5;
    int YSize = 7;
    int StartChar = 0;
    int CharCount = 255;

    bool operator==(const TFontGeometry &o) const
    {
        return XSize == o.XSize && YSize == o.YSize && StartChar == o.StartChar &&
               CharCount == o.CharCount;
    }
};

/// Throws TPixmoraError unless the width, the height, the first code and the number of glyphs
/// each fit in the byte that a classic source's geometry line holds them in; the message
/// names the layout, the value and what to do instead. Every writer of a geometry line asks
/// it first.
void RequireGeometryLine(const TFontGeometry &geometry, const QString &layout);

/// Bytes per glyph column: one for every started group of eight rows (0 for YSize <= 0).
int BytesPerColumnFor(int ySize);

/// Bytes of one glyph, XSize x BytesPerColumn, computed in 64 bits so that no geometry overflows.
qint64 GlyphSize(int xSize, int bytesPerColumn);

/// True when bit Bit of Value is 1; false for bits 8 and above, which a byte does not have.
bool BitIsSet(int value, int bit);

/// Value with bit Bit (0 to 7) inverted.
int ToggleBit(int value, int bit);

/// Index of the byte that holds pixel (x, y) of glyph `glyph`.
qint64 PixelByteIndex(qint64 glyph, int x, int y, int xSize, int bytesPerColumn);

/// True when the whole glyph `glyph` lies inside a buffer of `dataLength` bytes.
bool GlyphInBuffer(qint64 dataLength, qint64 glyphSize, qint64 glyph);
