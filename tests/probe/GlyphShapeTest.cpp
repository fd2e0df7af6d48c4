// The shape evidence on real fonts: read right, each font's glyphs must score better than the
// same font upside down, mirrored, transposed or with its codes shifted, which plain
// smoothness cannot tell apart.

#include "GlyphShape.h"
#include "FontParser.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kFontsDir = QStringLiteral(PIXMORA_TEST_DATA "/fonts/");

struct TRealFont
{
    const char *File;
    int Width, Height, First;
};

// The fonts of the corpus that the described parser reads, with their right geometry.
const TRealFont kFonts[] = {
    {"adafruit_glcdfont_5x8.c", 5, 8, 0},
    {"tinusaur_font6x8.h", 6, 8, 32},
    {"nopnop_font8x8_basic_tr.h", 8, 8, 0},
    {"tinusaur_font8x16.h", 8, 16, 32},
};

TFontModel ReadFont(const TRealFont &f)
{
    TParseInput input = ParseInputFor({f.Width, f.Height, f.First});
    const TParseResult r =
        ParseFont(ReadTextFile(kFontsDir + QLatin1String(f.File)).join(u'\n'), input);
    EXPECT_EQ(r.Status, TParseStatus::Ok) << f.File;
    TFontModel font;
    font.Geometry = r.Geometry;
    font.BytesPerColumn = r.BytesPerColumn;
    font.FontData = r.FontData;
    return font;
}

/// The font with pixel (x, y) of each glyph taken from source pixel from(x, y), in a cell
/// of width x height.
TFontModel Remapped(const TFontModel &font, int width, int height,
                    const std::function<std::pair<int, int>(int, int)> &from)
{
    TFontModel out;
    out.Geometry = font.Geometry;
    out.Geometry.XSize = width;
    out.Geometry.YSize = height;
    out.BytesPerColumn = BytesPerColumnFor(height);
    const int count = font.Geometry.CharCount;
    out.FontData = QByteArray(count * GlyphSize(width, out.BytesPerColumn), '\0');
    for (int k = 0; k < count; ++k) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto [sx, sy] = from(x, y);
                if (GlyphPixel(font, k, sx, sy))
                    SetGlyphPixel(out, k, x, y, true);
            }
        }
    }
    return out;
}

struct TWrongReading
{
    const char *Name;
    std::function<TFontModel(const TFontModel &)> Make;
};

const TWrongReading kWrongReadings[] = {
    {"upside down (bit order of a page reversed)",
     [](const TFontModel &f) {
         const int w = f.Geometry.XSize, h = f.Geometry.YSize;
         return Remapped(f, w, h, [h](int x, int y) { return std::make_pair(x, h - 1 - y); });
     }},
    {"mirrored (bit order of a row reversed)",
     [](const TFontModel &f) {
         const int w = f.Geometry.XSize, h = f.Geometry.YSize;
         return Remapped(f, w, h, [w](int x, int y) { return std::make_pair(w - 1 - x, y); });
     }},
    {"transposed (rows read as columns)",
     [](const TFontModel &f) {
         const int w = f.Geometry.XSize, h = f.Geometry.YSize;
         return Remapped(f, h, w, [](int x, int y) { return std::make_pair(y, x); });
     }},
    {"rotated a half turn",
     [](const TFontModel &f) {
         const int w = f.Geometry.XSize, h = f.Geometry.YSize;
         return Remapped(f, w, h,
                         [w, h](int x, int y) { return std::make_pair(w - 1 - x, h - 1 - y); });
     }},
};

TEST(GlyphShapeTest, RightOrientationBeatsEveryWrongOne)
{
    for (const TRealFont &f : kFonts) {
        const TFontModel font = ReadFont(f);
        const double right = TFontShape(font).CodeEvidence(f.First);
        for (const TWrongReading &wrong : kWrongReadings) {
            SCOPED_TRACE(std::string(f.File) + ", " + wrong.Name);
            const double evidence = TFontShape(wrong.Make(font)).CodeEvidence(f.First);
            EXPECT_GT(right, evidence + 5);
        }
    }
}

TEST(GlyphShapeTest, RightFirstCodeHasTheBestEvidence)
{
    for (const TRealFont &f : kFonts) {
        SCOPED_TRACE(f.File);
        const TFontModel font = ReadFont(f);
        const TFontShape shape(font);
        const double right = shape.CodeEvidence(f.First);
        for (int first = 0; first + font.Geometry.CharCount <= 256; ++first) {
            if (first != f.First) {
                EXPECT_GT(right, shape.CodeEvidence(first) + 2) << "first code " << first;
            }
        }
    }
}

/// Glyph k of the font's cell taken from glyphs `per` * k to `per` * k + per - 1 of the
/// source laid side by side (columns) or one above the other: a cell too big.
TFontModel Joined(const TFontModel &font, int per, bool columns)
{
    const int w = font.Geometry.XSize, h = font.Geometry.YSize;
    TFontModel out;
    out.Geometry = font.Geometry;
    out.Geometry.XSize = columns ? w * per : w;
    out.Geometry.YSize = columns ? h : h * per;
    out.Geometry.CharCount = font.Geometry.CharCount / per;
    out.BytesPerColumn = BytesPerColumnFor(out.Geometry.YSize);
    out.FontData = QByteArray(out.Geometry.CharCount * FontGlyphSize(out), '\0');
    for (int k = 0; k < out.Geometry.CharCount; ++k)
        for (int part = 0; part < per; ++part)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (GlyphPixel(font, qint64(k) * per + part, x, y))
                        SetGlyphPixel(out, k, columns ? part * w + x : x,
                                      columns ? y : part * h + y, true);
    return out;
}

/// Each glyph cut into a top and a bottom half, read as two glyphs.
TFontModel Halved(const TFontModel &font)
{
    const int w = font.Geometry.XSize, h = font.Geometry.YSize / 2;
    TFontModel out;
    out.Geometry = font.Geometry;
    out.Geometry.YSize = h;
    out.Geometry.CharCount = font.Geometry.CharCount * 2;
    out.BytesPerColumn = BytesPerColumnFor(h);
    out.FontData = QByteArray(out.Geometry.CharCount * FontGlyphSize(out), '\0');
    for (int k = 0; k < out.Geometry.CharCount; ++k)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (GlyphPixel(font, k / 2, x, (k % 2) * h + y))
                    SetGlyphPixel(out, k, x, y, true);
    return out;
}

// What the glyphs' structure says without looking at any code: two glyphs in one cell lie
// more alike in its halves, and glyphs cut in two run on from one into the next, more than the
// glyphs read right.
TEST(GlyphShapeTest, StructureTellsJoinedAndCutReadings)
{
    for (const TRealFont &f : kFonts) {
        SCOPED_TRACE(f.File);
        const TFontModel font = ReadFont(f);
        const TFontShape right(font);
        EXPECT_LE(right.InkLeft(), 1);
        EXPECT_GT(TFontShape(Joined(font, 2, true)).Repetition(), right.Repetition() + 0.05)
            << "side by side";
        EXPECT_GT(TFontShape(Joined(font, 2, false)).Repetition(), right.Repetition() + 0.05)
            << "one above the other";
        if (f.Height >= 16)
            EXPECT_GT(TFontShape(Halved(font)).RunOn(), right.RunOn() + 0.1) << "cut in two";
    }
}

TEST(GlyphShapeTest, InkOfMarkerGlyphs)
{
    const TRealFont &f = kFonts[1];
    const TFontShape shape(ReadFont(f));
    const TGlyphInk *space = shape.Ink(' ', f.First);
    ASSERT_NE(space, nullptr);
    EXPECT_TRUE(space->Empty());
    const TGlyphInk *bang = shape.Ink('!', f.First);
    ASSERT_NE(bang, nullptr);
    // Column 3 holds 0x2f: rows 0 to 3 and 5.
    EXPECT_EQ(bang->Left, 3);
    EXPECT_EQ(bang->Right, 3);
    EXPECT_EQ(bang->Top, 0);
    EXPECT_EQ(bang->Bottom, 5);
    EXPECT_EQ(bang->Pixels, 5);
    EXPECT_EQ(shape.Ink('~', f.First), nullptr) << "92 glyphs end before '~'";
    EXPECT_EQ(shape.Ink(31, f.First), nullptr);
}

} // namespace
