/*
 * Holds the byte and bit arithmetic for glyph buffers and the range check for a geometry line. The
 * column height gives the bytes per column, these and the width give the glyph size, and that size
 * scales byte indexes.
 */
#include "FontGeometry.h"

#include "PixmoraError.h"
#include "ResourceStrings.h"

void RequireGeometryLine(const TFontGeometry &geometry, const QString &layout)
{
    const struct
    {
        const char *What;
        int Value;
    } fields[] = {{"width", geometry.XSize},
                  {"height", geometry.YSize},
                  {"first", geometry.StartChar},
                  {"count", geometry.CharCount}};
    for (const auto &field : fields)
        if (field.Value < 0 || field.Value > 0xFF)
            throw TPixmoraError(
                ResourceStrings::LayoutError().arg(layout, ResourceStrings::LayoutValueTooLarge()
                                                               .arg(QLatin1String(field.What))
                                                               .arg(field.Value)
                                                               .arg(0xFF)) +
                ResourceStrings::GeometryLineAdvice());
}

int BytesPerColumnFor(int ySize)
{
    if (ySize <= 0)
        return 0;
    // The remainder adds a byte for a partly filled page: 7 or 8 rows take 1, 9 rows take 2.
    return ySize / 8 + (ySize % 8 != 0 ? 1 : 0);
}

qint64 GlyphSize(int xSize, int bytesPerColumn)
{
    return qint64(xSize) * bytesPerColumn;
}

bool BitIsSet(int value, int bit)
{
    return bit >= 0 && bit < 8 && (value & (1 << bit)) != 0;
}

int ToggleBit(int value, int bit)
{
    return value ^ (1 << bit);
}

qint64 PixelByteIndex(qint64 glyph, int x, int y, int xSize, int bytesPerColumn)
{
    // No bounds are tested here. Glyph 2, x 3, y 10 in a 5-wide cell of 2 pages gives 2 * 10 + 1 *
    // 5 + 3 = 28.
    return glyph * GlyphSize(xSize, bytesPerColumn) + qint64(y / 8) * xSize + x;
}

bool GlyphInBuffer(qint64 dataLength, qint64 glyphSize, qint64 glyph)
{
    // Rejecting size 0 first keeps the division below defined.
    if (glyphSize <= 0 || glyph < 0)
        return false;
    // Compared by division so that no product can overflow.
    return glyph < dataLength / glyphSize;
}
