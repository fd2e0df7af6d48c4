/*
 * Answers questions about a font's glyphs and reads or changes their bytes and pixels. Pixel
 * access goes through one function that turns a position into a byte index or -1, and whole-glyph
 * access through the same bounds test it uses. Codes and widths come from their lists when an
 * entry exists, otherwise from the geometry.
 */
#include "FontModel.h"

#include <algorithm>
#include <cstring>

namespace {

// The byte of pixel (x, y), or -1 outside the cell or for a glyph that does not lie whole
// inside FontData (the bytes after the last whole glyph belong to no glyph).
qint64 PixelByte(const TFontModel &font, qint64 glyph, int x, int y)
{
    const TFontGeometry &g = font.Geometry;
    // The page test matters when BytesPerColumn is too small for YSize: the index would otherwise
    // run into the next glyph.
    if (x < 0 || y < 0 || x >= g.XSize || y >= g.YSize || y / 8 >= font.BytesPerColumn ||
        !HasWholeGlyph(font, glyph))
        return -1;
    return PixelByteIndex(glyph, x, y, g.XSize, font.BytesPerColumn);
}

} // namespace

qint64 FontGlyphSize(const TFontModel &font)
{
    return GlyphSize(font.Geometry.XSize, font.BytesPerColumn);
}

bool HasWholeGlyph(const TFontModel &font, qint64 glyph)
{
    return GlyphInBuffer(font.FontData.size(), FontGlyphSize(font), glyph);
}

qint64 GlyphCode(const TFontModel &font, qint64 glyph)
{
    return glyph >= 0 && glyph < font.Codes.size() ? qint64(font.Codes.at(glyph))
                                                   : qint64(font.Geometry.StartChar) + glyph;
}

qint64 GlyphOfCode(const TFontModel &font, qint64 code)
{
    if (!font.Codes.isEmpty()) {
        const auto found = std::find(font.Codes.cbegin(), font.Codes.cend(), code);
        return found != font.Codes.cend() ? qint64(found - font.Codes.cbegin()) : -1;
    }
    // With StartChar 32 and CharCount 95, code 65 gives glyph 33, while code 127 gives 95, one
    // past the last, so -1.
    const qint64 glyph = code - font.Geometry.StartChar;
    return glyph >= 0 && glyph < font.Geometry.CharCount ? glyph : -1;
}

int GlyphAdvance(const TFontModel &font, qint64 glyph)
{
    if (glyph >= 0 && glyph < font.Widths.size())
        return font.Widths.at(glyph);
    // An XSize of 8 with OriginX 2 leaves 6; a negative OriginX counts as 0, so it cannot widen
    // the advance.
    return std::max(font.Geometry.XSize - std::max(font.OriginX, 0), 0);
}

int GlyphCellWidth(const TFontModel &font, qint64 glyph)
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    return std::clamp(GlyphAdvance(font, glyph), 0, std::max(font.Geometry.XSize, 0));
}

QByteArray GlyphBytes(const TFontModel &font, qint64 glyph)
{
    if (!HasWholeGlyph(font, glyph))
        return {};
    const qint64 size = FontGlyphSize(font);
    return font.FontData.mid(glyph * size, size);
}

void SetGlyphBytes(TFontModel &font, qint64 glyph, QByteArrayView bytes)
{
    const qint64 size = FontGlyphSize(font);
    if (!HasWholeGlyph(font, glyph) || bytes.size() != size)
        return;
    // The non-const data() detaches a shared buffer first, so copies of the font keep their old
    // bytes.
    std::memcpy(font.FontData.data() + glyph * size, bytes.data(), size_t(size));
}

bool HasGlyphPixel(const TFontModel &font, qint64 glyph, int x, int y)
{
    return PixelByte(font, glyph, x, y) >= 0;
}

bool GlyphPixel(const TFontModel &font, qint64 glyph, int x, int y)
{
    const qint64 index = PixelByte(font, glyph, x, y);
    return index >= 0 && BitIsSet(quint8(font.FontData.at(index)), y % 8);
}

void SetGlyphPixel(TFontModel &font, qint64 glyph, int x, int y, bool on)
{
    const qint64 index = PixelByte(font, glyph, x, y);
    if (index < 0)
        return;
    // Row 10 is bit 2 of its page, mask 4.
    const char bit = char(1 << (y % 8));
    font.FontData[index] =
        on ? char(font.FontData.at(index) | bit) : char(font.FontData.at(index) & ~bit);
}
