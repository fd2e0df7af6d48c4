#pragma once

// The glyph bitmaps of Adafruit GFX fonts: one bit stream per glyph, its box's rows from left
// to right and top to bottom, the most significant bit first, no padding between rows; only
// the end of a glyph is padded to a whole byte.

#include <QByteArray>

struct TBoxedGlyph;

/// The number of bytes of a GFX bitmap of width x height pixels.
qint64 GfxBitmapSize(int width, int height);

/// The GFX bitmap bytes of the glyph's pixels.
QByteArray GfxBitmapBytes(const TBoxedGlyph &glyph);

/// The pixels (one byte per pixel, 1 = set) of a width x height box whose bitmap starts at
/// `offset` of `bitmaps`; the bitmap must lie inside `bitmaps`.
QByteArray GfxPixels(const QByteArray &bitmaps, qint64 offset, int width, int height);
