// The ranking of readings on its own: the real fonts of the described layout, tried with every
// geometry by that layout's rule alone (a byte per column of a page), without any words of
// their files, must come out with their own geometry and first code on top.

#include "FontParser.h"
#include "LayoutProbe.h"
#include "TextFile.h"

#include <gtest/gtest.h>

namespace {

const QString kFontsDir = QStringLiteral(PIXMORA_TEST_DATA "/fonts/");

struct TPlainFont
{
    const char *File;
    int Width, Height, First, Count;
};

const TPlainFont kFonts[] = {
    {"adafruit_glcdfont_5x8.c", 5, 8, 0, 256},
    {"tinusaur_font6x8.h", 6, 8, 32, 92},
    {"nopnop_font8x8_basic_tr.h", 8, 8, 0, 128},
    {"tinusaur_font8x16.h", 8, 16, 32, 95},
};

/// The described parser's reading with a geometry, as a layout of the probe.
TProbeLayout ParserLayout(const QString &text)
{
    TProbeLayout layout;
    layout.Name = QStringLiteral("classic");
    layout.GlyphValues = [](int w, int h) { return GlyphSize(w, BytesPerColumnFor(h)); };
    layout.Read = [text](const TFontGeometry &g, qint64) -> std::optional<TProbeRead> {
        TParseInput input = ParseInputFor({g.XSize, g.YSize, g.StartChar});
        TParseResult r = ParseFont(text, input);
        if (r.Status != TParseStatus::Ok)
            return std::nullopt;
        TProbeRead read;
        read.Font.Geometry = r.Geometry;
        read.Font.BytesPerColumn = r.BytesPerColumn;
        read.Font.FontData = r.FontData;
        read.Trailing = r.FontData.size() -
                        GlyphSize(r.Geometry.XSize, r.BytesPerColumn) * r.Geometry.CharCount;
        return read;
    };
    TParseInput all;
    all.XSizeText = all.YSizeText = QStringLiteral("1");
    layout.Values = ParseFont(text, all).FontData.size();
    return layout;
}

TEST(ProbeReadingsTest, RealFontsWithoutWordsComeOutRight)
{
    for (const TPlainFont &f : kFonts) {
        SCOPED_TRACE(f.File);
        TProbeInput input;
        input.Layouts.append(
            ParserLayout(ReadTextFile(kFontsDir + QLatin1String(f.File)).join(u'\n')));
        const QList<TProbeCandidate> readings = ProbeReadings(input, 3);
        ASSERT_FALSE(readings.isEmpty());
        const TFontGeometry &g = readings.first().Geometry;
        EXPECT_EQ(g, (TFontGeometry{f.Width, f.Height, f.First, f.Count}));
        EXPECT_EQ(readings.first().Trailing, 0);
        ASSERT_GE(readings.size(), 2);
        EXPECT_GT(readings[0].Score, readings[1].Score + 10) << "a clear winner";
    }
}

TEST(ProbeReadingsTest, NothingToReadGivesNoReading)
{
    TProbeInput input;
    input.Layouts.append(ParserLayout(QStringLiteral("const char x[] = { 0x01, 0x02 };")));
    EXPECT_TRUE(ProbeReadings(input, 5).isEmpty());
    input.Layouts.first().Values = 0;
    EXPECT_TRUE(ProbeReadings(input, 5).isEmpty());
}

} // namespace
