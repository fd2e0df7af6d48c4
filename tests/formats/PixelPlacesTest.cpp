// Where each layout stores a pixel: the places behind the manual's byte-order pictures.

#include "PixelPlaces.h"

#include <gtest/gtest.h>

namespace {

struct TPlaceCase
{
    const char *Layout;
    int Width, Height;
    int X, Y;
    TPixelPlace Expected;
};

TEST(PixelPlaces, EachLayoutPutsAPixelWhereItsReadersLookForIt)
{
    const TPlaceCase cases[] = {
        // Vertical bytes, one page of 8 rows after the other: row 9 is bit 1 of page 2.
        {"classic", 8, 12, 2, 9, {0, 8 + 2, 1}},
        {"classic", 8, 12, 7, 0, {0, 7, 0}},
        // Rows of whole bytes, the leftmost pixel in the high bit (msb) or the low bit (lsb).
        {"rows-msb", 8, 12, 2, 9, {0, 9, 5}},
        {"rows-lsb", 8, 12, 2, 9, {0, 9, 2}},
        {"rows-msb", 10, 2, 9, 1, {0, 3, 6}},
        // An 8 x 8 tile of u8x8 after its 4-byte header: column bytes, the top row in bit 0.
        {"u8x8", 8, 8, 2, 3, {0, 4 + 2, 3}},
    };
    for (const TPlaceCase &c : cases) {
        SCOPED_TRACE(std::string(c.Layout) + " " + std::to_string(c.X) + "," + std::to_string(c.Y));
        const TFontLayout *layout = FindFontLayout(QString::fromLatin1(c.Layout));
        ASSERT_NE(layout, nullptr);
        const std::vector<TPixelPlace> places = LayoutPixelPlaces(*layout, c.Width, c.Height);
        ASSERT_EQ(places.size(), size_t(c.Width * c.Height));
        const TPixelPlace &place = places.at(size_t(c.Y * c.Width + c.X));
        EXPECT_EQ(place.Array, c.Expected.Array);
        EXPECT_EQ(place.Value, c.Expected.Value);
        EXPECT_EQ(place.Bit, c.Expected.Bit);
    }
}

TEST(PixelPlaces, EveryPixelHasAPlaceOfItsOwnOrTheLayoutHasNone)
{
    for (const TFontLayout *layout : FontLayouts()) {
        SCOPED_TRACE(layout->name().toStdString());
        const std::vector<TPixelPlace> places = LayoutPixelPlaces(*layout, 6, 8);
        // u8g2 codes runs of pixels: a pixel has no bit of its own there.
        if (layout->name() == QLatin1String("u8g2")) {
            EXPECT_TRUE(places.empty());
            continue;
        }
        ASSERT_EQ(places.size(), 48u);
        for (size_t i = 0; i < places.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(places[i].Array == places[j].Array &&
                             places[i].Value == places[j].Value && places[i].Bit == places[j].Bit)
                    << "pixels " << i << " and " << j << " share a bit";
            }
        }
    }
}

} // namespace
