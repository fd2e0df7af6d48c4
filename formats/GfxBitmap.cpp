/*
 * Packs glyph pixels into a bit stream and unpacks them again, with the same bit order both ways
 * so that each undoes the other.
 */
#include "GfxBitmap.h"

#include "BoxedGlyph.h"

qint64 GfxBitmapSize(int width, int height)
{
    // Adding 7 rounds up: 5 x 3 pixels are 15 bits, and 22 / 8 gives 2 bytes.
    return (qint64(width) * height + 7) / 8;
}

QByteArray GfxBitmapBytes(const TBoxedGlyph &glyph)
{
    const qint64 bits = qint64(glyph.Box.Width) * glyph.Box.Height;
    QByteArray bytes(GfxBitmapSize(glyph.Box.Width, glyph.Box.Height), 0);
    for (qint64 bit = 0; bit < bits; ++bit) {
        if (PixelSet(glyph.Pixels, bit))
            bytes[bit / 8] = char(bytes.at(bit / 8) | (0x80 >> (bit % 8)));
    }
    return bytes;
}

QByteArray GfxPixels(const QByteArray &bitmaps, qint64 offset, int width, int height)
{
    const qint64 bits = qint64(width) * height;
    QByteArray pixels(bits, 0);
    for (qint64 bit = 0; bit < bits; ++bit)
        pixels[bit] = (quint8(bitmaps.at(offset + bit / 8)) & (0x80 >> (bit % 8))) != 0 ? 1 : 0;
    return pixels;
}
