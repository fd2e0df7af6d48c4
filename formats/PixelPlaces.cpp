/*
 * Finds by trial which output bit holds each pixel, using nothing of a layout but its encode. A
 * glyph with every pixel set is encoded once as the reference, then once more for each pixel with
 * that pixel cleared, and the bit that differs is the pixel's place. One pixel without exactly one
 * such bit makes the whole result empty, so a caller gets a place for each pixel or none.
 */
#include "PixelPlaces.h"

#include "FontGeometry.h"
#include "PixmoraError.h"

namespace {

// A font of one glyph, code 'A', with the pixels set as set says.
TFontModel OneGlyph(int width, int height, const std::vector<bool> &set)
{
    TFontModel font;
    font.Geometry = {width, height, 'A', 1};
    font.BytesPerColumn = BytesPerColumnFor(height);
    font.FontData = QByteArray(qsizetype(width) * font.BytesPerColumn, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (set[size_t(y) * size_t(width) + size_t(x)]) {
                const qint64 at = PixelByteIndex(0, x, y, width, font.BytesPerColumn);
                // Rows run from the low bit up within a byte: row 10 is bit 2, mask 4.
                font.FontData[at] = char(font.FontData[at] | (1 << (y % 8)));
            }
        }
    }
    return font;
}

} // namespace

std::vector<TPixelPlace> LayoutPixelPlaces(const TFontLayout &layout, int width, int height)
{
    // The upper bound also limits the work: 64 x 64 takes 4097 encodings.
    if (width <= 0 || height <= 0 || width > 64 || height > 64)
        return {};
    std::vector<bool> set(size_t(width) * size_t(height), true);
    std::vector<TPixelPlace> places;
    try {
        const QList<TEncodedArray> full = layout.encode(OneGlyph(width, height, set), {});
        for (size_t pixel = 0; pixel < set.size(); ++pixel) {
            set[pixel] = false;
            const QList<TEncodedArray> cleared = layout.encode(OneGlyph(width, height, set), {});
            // Set again before any return or the next pass, so that each encoding differs from
            // full by one pixel.
            set[pixel] = true;
            if (cleared.size() != full.size())
                return {};
            // Exactly one bit of one value may differ.
            TPixelPlace place;
            for (int array = 0; array < int(full.size()); ++array) {
                const std::vector<qint64> &a = full.at(array).Values;
                const std::vector<qint64> &b = cleared.at(array).Values;
                if (a.size() != b.size())
                    return {};
                for (size_t value = 0; value < a.size(); ++value) {
                    const quint64 changed = quint64(a[value] ^ b[value]);
                    if (changed == 0)
                        continue;
                    // The first test catches a second changed value, in this array or an earlier
                    // one; the second catches several bits in one value: 6 & 5 is 4, not 0.
                    if (place.Value >= 0 || (changed & (changed - 1)) != 0)
                        return {};
                    place = {array, qint64(value), __builtin_ctzll(changed)};
                }
            }
            // Clearing the pixel changed nothing, so the layout does not store it.
            if (place.Value < 0)
                return {};
            places.push_back(place);
        }
    } catch (const TPixmoraError &) {
        return {};
    }
    return places;
}
