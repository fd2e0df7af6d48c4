// Where each layout stores a pixel and what each value holds: the places a layout names are
// those its encode writes, in every layout, on the corpus fonts and on generated ones.

#include "CorpusBytes.h"
#include "FontLayout.h"
#include "LayoutClassic.h"
#include "PixmoraError.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A font of one glyph with every pixel of its cell set (for a layout that stores a glyph's box
// of ink, the box is the whole cell).
TFontModel FullGlyph(int width, int height, bool proportional)
{
    TFontModel font = NewFont(QString(), QStringLiteral("order"), width, height, 'A', 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetGlyphPixel(font, 0, x, y, true);
    if (proportional)
        font.Widths = {width};
    return font;
}

struct TPlaceCase
{
    const char *Layout;
    int Width, Height;
    bool Proportional;
    int X, Y;
    int Array;
    qint64 Value;
    int Bit;
};

TEST(FontPlaces, EachLayoutPutsAPixelWhereItsReadersLookForIt)
{
    const TPlaceCase cases[] = {
        // Vertical bytes, one page of 8 rows after the other: row 9 is bit 1 of page 2.
        {"classic", 8, 12, false, 2, 9, 0, 8 + 2, 1},
        {"classic", 8, 12, false, 7, 0, 0, 7, 0},
        // The same after lcdgfx's 4-byte header and glcd's 6-byte one.
        {"lcdgfx", 8, 12, false, 2, 9, 0, 4 + 8 + 2, 1},
        {"glcd", 8, 12, false, 2, 9, 0, 6 + 8 + 2, 1},
        // A proportional glcd font: after the width byte, its last page aligned to the bottom
        // (12 rows: row 9 in bit 1 + 4).
        {"glcd", 8, 12, true, 2, 9, 0, 6 + 1 + 8 + 2, 5},
        // Column after column (both pages of column 0, then of column 1): mikroe after the
        // width byte, thingpulse after the header and the glyph's jump entry.
        {"mikroe", 8, 12, false, 2, 9, 0, 1 + 2 * 2 + 1, 1},
        {"thingpulse", 8, 12, true, 2, 9, 0, 4 + 4 + 2 * 2 + 1, 1},
        // Rows of whole bytes, the leftmost pixel in the high bit (msb) or the low bit (lsb).
        {"rows-msb", 8, 12, false, 2, 9, 0, 9, 5},
        {"rows-lsb", 8, 12, false, 2, 9, 0, 9, 2},
        {"rows-msb", 10, 2, false, 9, 1, 0, 3, 6},
        // An 8 x 8 tile of u8x8 after its 4-byte header: column bytes, the top row in bit 0.
        {"u8x8", 8, 8, false, 2, 3, 0, 4 + 2, 3},
        // GFX: the box's rows as one stream of bits, the most significant first: pixel 9 * 8
        // + 2 is bit 7 - 2 of byte 9 of the bitmaps, the first of the three declarations.
        {"gfx", 8, 12, false, 2, 9, 0, 9, 5},
    };
    for (const TPlaceCase &c : cases) {
        SCOPED_TRACE(std::string(c.Layout) + " " + std::to_string(c.X) + "," + std::to_string(c.Y));
        const TFontLayout *layout = FindFontLayout(QString::fromLatin1(c.Layout));
        ASSERT_NE(layout, nullptr);
        const TFontPlaces places = layout->places(FullGlyph(c.Width, c.Height, c.Proportional), {});
        const TPixelPlace place = places.pixelPlace(0, c.X, c.Y);
        EXPECT_EQ(place.Values, (TValueRange{c.Array, c.Value, 1}));
        EXPECT_EQ(place.Bit, c.Bit);
    }
}

TEST(FontPlaces, EveryPixelHasAPlaceOfItsOwnOrTheLayoutHasNone)
{
    for (const TFontLayout *layout : FontLayouts()) {
        SCOPED_TRACE(layout->name().toStdString());
        const TFontPlaces places = layout->places(FullGlyph(6, 8, false), {});
        QList<TPixelPlace> seen;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 6; ++x) {
                const TPixelPlace place = places.pixelPlace(0, x, y);
                // u8g2 codes runs of pixels: a pixel has no bit of its own there, but the
                // glyph's record holds it.
                if (layout->name() == QLatin1String("u8g2")) {
                    EXPECT_EQ(place.Bit, -1);
                    EXPECT_EQ(place.Values, places.glyph(0).Pixels);
                    EXPECT_FALSE(place.Values.isEmpty());
                    continue;
                }
                ASSERT_TRUE(place.ownBit()) << x << "," << y;
                for (const TPixelPlace &other : seen)
                    EXPECT_FALSE(other.Values == place.Values && other.Bit == place.Bit)
                        << "pixel " << x << "," << y << " shares a bit";
                seen.append(place);
            }
        }
    }
}

// ---- places against encode -----------------------------------------------------------------

bool ValueBit(const QList<TEncodedArray> &arrays, const TPixelPlace &place)
{
    return (quint64(arrays.at(place.Values.Array).Values.at(std::size_t(place.Values.First))) >>
            place.Bit) &
           1;
}

// The values of `range` in arrays.
std::vector<qint64> Slice(const QList<TEncodedArray> &arrays, const TValueRange &range)
{
    const std::vector<qint64> &values = arrays.at(range.Array).Values;
    return std::vector<qint64>(values.begin() + range.First,
                               values.begin() + range.First + range.Count);
}

// Empty when `after` differs from `before` in exactly the bit `place` names; else what differs.
std::string OtherDifference(const QList<TEncodedArray> &before, const QList<TEncodedArray> &after,
                            const TPixelPlace &place)
{
    if (before.size() != after.size())
        return "the declarations";
    for (int a = 0; a < before.size(); ++a) {
        const std::vector<qint64> &x = before.at(a).Values;
        const std::vector<qint64> &y = after.at(a).Values;
        if (x.size() != y.size())
            return "the size of declaration " + std::to_string(a);
        for (std::size_t i = 0; i < x.size(); ++i) {
            const bool named = a == place.Values.Array && qint64(i) == place.Values.First;
            if (quint64(x[i] ^ y[i]) != (named ? quint64(1) << place.Bit : 0))
                return "value " + std::to_string(i) + " of declaration " + std::to_string(a);
        }
    }
    return std::string();
}

// Every pixel's place holds that pixel in the values that encode writes, every set pixel has
// one, and every value names back the pixels whose place it is.
void CheckPlacesAgainstValues(const TFontModel &font, const TFontPlaces &places,
                              const QList<TEncodedArray> &arrays)
{
    const TFontGeometry &g = font.Geometry;
    ASSERT_EQ(places.glyphCount(), g.CharCount);
    for (int glyph = 0; glyph < g.CharCount; ++glyph) {
        for (const TValueRange &range : places.glyphValues(glyph)) {
            ASSERT_LT(range.Array, arrays.size());
            ASSERT_LE(range.First + range.Count, qint64(arrays.at(range.Array).Values.size()));
        }
        const TGlyphPlaces &stored = places.glyph(glyph);
        // A glyph that the font does not hold has no values, whatever its cell shows.
        if (stored.Kind == TGlyphPlaces::TKind::None) {
            EXPECT_TRUE(places.glyphValues(glyph).isEmpty());
            EXPECT_TRUE(places.pixelPlace(glyph, 0, 0).Values.isEmpty());
            continue;
        }
        if (stored.Kind == TGlyphPlaces::TKind::Record) {
            // The record named is this glyph's: its code, then its jump, which is its length.
            const std::vector<qint64> record = Slice(arrays, stored.Pixels);
            const int code = GlyphCode(font, glyph);
            const int codeBytes = code >= 256 ? 2 : 1;
            ASSERT_GT(record.size(), std::size_t(codeBytes));
            EXPECT_EQ(codeBytes == 2 ? record[0] << 8 | record[1] : record[0], code);
            EXPECT_EQ(record[std::size_t(codeBytes)], stored.Pixels.Count);
            const TValuePixels back = places.valuePixels(0, stored.Pixels.First + codeBytes);
            EXPECT_EQ(back.Glyph, glyph);
            EXPECT_TRUE(back.WholeGlyph);
            continue;
        }
        for (int y = 0; y < g.YSize; ++y) {
            for (int x = 0; x < g.XSize; ++x) {
                const TPixelPlace place = places.pixelPlace(glyph, x, y);
                const bool on = GlyphPixel(font, glyph, x, y);
                if (!place.ownBit()) {
                    EXPECT_FALSE(on) << "glyph " << glyph << " pixel " << x << "," << y
                                     << " is set but stored nowhere";
                    continue;
                }
                ASSERT_TRUE(
                    places.glyph(glyph).Pixels.holds(place.Values.Array, place.Values.First));
                EXPECT_EQ(ValueBit(arrays, place), on)
                    << "glyph " << glyph << " pixel " << x << "," << y;
                // Glyphs may share a bitmap; the value then names the first of them.
                const TValuePixels back =
                    places.valuePixels(place.Values.Array, place.Values.First);
                EXPECT_LE(back.Glyph, glyph);
                if (back.Glyph == glyph) {
                    EXPECT_TRUE(back.Pixels.contains(TPixelBit{x, y, place.Bit}))
                        << "glyph " << glyph << " pixel " << x << "," << y;
                }
            }
            // A value of a column page holds that column of that page, nothing else.
            for (int x = 0; y % 8 == 0 && x < g.XSize; ++x) {
                const TValueRange column = places.columnValue(glyph, x, y / 8);
                if (stored.Kind != TGlyphPlaces::TKind::ColumnPages) {
                    EXPECT_TRUE(column.isEmpty());
                    continue;
                }
                EXPECT_EQ(column, places.pixelPlace(glyph, x, y).Values);
                if (column.isEmpty())
                    continue;
                for (const TPixelBit &p : places.valuePixels(column.Array, column.First).Pixels)
                    EXPECT_TRUE(p.X == x && p.Y / 8 == y / 8) << p.X << "," << p.Y;
            }
        }
    }
    // Every value: the pixels it names have their place in it.
    for (int a = 0; a < arrays.size(); ++a) {
        for (qint64 value = 0; value < qint64(arrays.at(a).Values.size()); ++value) {
            const TValuePixels held = places.valuePixels(a, value);
            for (const TPixelBit &p : held.Pixels) {
                const TPixelPlace place = places.pixelPlace(held.Glyph, p.X, p.Y);
                EXPECT_EQ(place.Values, (TValueRange{a, value, 1}));
                EXPECT_EQ(place.Bit, p.Bit);
            }
        }
    }
}

// Flips each pixel of the glyph and encodes again: while the glyph keeps the values it is
// stored in, exactly the named bit of the named value changes; a pixel stored nowhere changes
// where the glyph is stored (or the layout cannot hold it set); in a run-length code the named
// record changes and no other one.
void CheckFlips(const TFontLayout &layout, const TFontModel &font, const TFontPlaces &places,
                const QList<TEncodedArray> &arrays, int glyph)
{
    const TFontGeometry &g = font.Geometry;
    const TGlyphPlaces::TKind kind = places.glyph(glyph).Kind;
    for (int y = 0; y < g.YSize; ++y) {
        for (int x = 0; x < g.XSize; ++x) {
            SCOPED_TRACE("glyph " + std::to_string(glyph) + " pixel " + std::to_string(x) + "," +
                         std::to_string(y));
            const TPixelPlace place = places.pixelPlace(glyph, x, y);
            TFontModel flipped = font;
            SetGlyphPixel(flipped, glyph, x, y, !GlyphPixel(font, glyph, x, y));
            QList<TEncodedArray> after;
            TFontPlaces placesAfter;
            try {
                after = layout.encode(flipped, {});
                placesAfter = layout.places(flipped, {});
            } catch (const TPixmoraError &) {
                EXPECT_TRUE(place.Values.isEmpty());
                continue;
            }
            const bool kept = placesAfter.glyph(glyph) == places.glyph(glyph);
            if (kind == TGlyphPlaces::TKind::None) {
                for (int a = 0; a < arrays.size(); ++a)
                    EXPECT_EQ(after.at(a).Values, arrays.at(a).Values);
            } else if (kind == TGlyphPlaces::TKind::Record) {
                // Records compare while the bit widths of the header (values 2 to 8) stay.
                if (!std::equal(arrays[0].Values.begin() + 2, arrays[0].Values.begin() + 9,
                                after[0].Values.begin() + 2))
                    continue;
                for (int other = 0; other < g.CharCount; ++other) {
                    if (places.glyph(other).Kind == TGlyphPlaces::TKind::None)
                        continue;
                    const bool same = Slice(arrays, places.glyph(other).Pixels) ==
                                      Slice(after, placesAfter.glyph(other).Pixels);
                    EXPECT_EQ(same, other != glyph) << "record of glyph " << other;
                }
            } else if (place.Values.isEmpty()) {
                EXPECT_FALSE(kept);
            } else if (kept) {
                EXPECT_EQ(OtherDifference(arrays, after, place), std::string());
            }
        }
    }
}

// The glyphs whose every pixel is flipped: the first one with ink, one in the middle and the
// last.
QList<int> FlippedGlyphs(const TFontModel &font)
{
    const int count = font.Geometry.CharCount;
    const qint64 size = FontGlyphSize(font);
    int inked = 0;
    while (inked + 1 < count && GlyphBytes(font, inked).count(char(0)) == size)
        ++inked;
    return count == 0 ? QList<int>() : QList<int>{inked, count / 2, count - 1};
}

// Checks the places of font in layout; false when the layout cannot hold the font.
bool CheckLayout(const TFontLayout &layout, const TFontModel &font, bool flips)
{
    QList<TEncodedArray> arrays;
    try {
        arrays = layout.encode(font, {});
    } catch (const TPixmoraError &) {
        return false;
    }
    const TFontPlaces places = layout.places(font, {});
    CheckPlacesAgainstValues(font, places, arrays);
    if (flips)
        for (int glyph : FlippedGlyphs(font))
            CheckFlips(layout, font, places, arrays, glyph);
    return true;
}

TEST(FontPlaces, CorpusFontsInTheirOwnLayout)
{
    for (const TCorpusFont &c : CorpusFonts()) {
        SCOPED_TRACE(c.File);
        const TFontModel font = ReadCorpusFont(c);
        const TFontLayout &layout = *FindFontLayout(QString::fromLatin1(c.Layout));
        EXPECT_TRUE(CheckLayout(layout, font, true));
        // ... and in every other layout that can hold it.
        for (const TFontLayout *other : FontLayouts()) {
            SCOPED_TRACE(other->name().toStdString());
            if (other != &layout)
                CheckLayout(*other, font, false);
        }
    }
}

// A font of count glyphs with pixels at random (the same each run); a proportional one gets
// widths up to the cell's and no ink right of them.
TFontModel GeneratedFont(int width, int height, int first, int count, bool proportional,
                         unsigned seed)
{
    std::mt19937 random(seed);
    TFontModel font = NewFont(QString(), QStringLiteral("generated"), width, height, first, count);
    for (int i = 0; i < count; ++i) {
        const int w = proportional ? int(random() % (width + 1)) : width;
        if (proportional)
            font.Widths.append(w);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < w; ++x)
                SetGlyphPixel(font, i, x, y, random() % 3 == 0);
    }
    return font;
}

TEST(FontPlaces, GeneratedFontsInEveryLayout)
{
    // Classic in header mode: its geometry line comes before the glyphs.
    TFontModel header = GeneratedFont(5, 7, 65, 4, false, 4);
    auto classicData = std::make_shared<TClassicData>();
    classicData->HeaderMode = true;
    header.LayoutData = classicData;
    // Codes with gaps and out of order (as moves leave them), one of them past 255, and a
    // glyph the font does not hold: only the layouts with a code table hold them.
    TFontModel gaps = GeneratedFont(6, 9, 32, 5, true, 5);
    gaps.Codes = {40, 300, 33, 65, 32};
    gaps.Missing = {false, false, false, true, false};
    const struct
    {
        const char *Title;
        TFontModel Font;
    } cases[] = {
        {"fixed 10 x 12", GeneratedFont(10, 12, 32, 6, false, 1)},
        {"proportional 7 x 16", GeneratedFont(7, 16, 65, 5, true, 2)},
        {"proportional 12 x 5", GeneratedFont(12, 5, 48, 4, true, 3)},
        {"classic header mode", header},
        {"codes with gaps", gaps},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Title);
        int held = 0;
        for (const TFontLayout *layout : FontLayouts()) {
            SCOPED_TRACE(layout->name().toStdString());
            held += CheckLayout(*layout, c.Font, true);
        }
        EXPECT_GE(held, 2);
    }
}

} // namespace
