#include "BenchFont.h"
#include "CReader.h"
#include "FontLayout.h"

#include <benchmark/benchmark.h>

namespace {

// The benchmark font in the glcd layout: as a glcd font holds at most 255 glyphs, the font is
// written as 257 glcd fonts one after the other, about 19 MB of source.
const QString &GlcdSource()
{
    static const QString source = [] {
        const QByteArray data = BenchFontData();
        const qsizetype glyphSize = kBenchXSize * 3;
        const TFontLayout &glcd = *FindFontLayout(QStringLiteral("glcd"));
        QStringList lines;
        for (int start = 0, part = 0; start < kBenchGlyphs; start += 255, ++part) {
            const int count = qMin(255, kBenchGlyphs - start);
            TFontModel font = NewFont(glcd.name(), QStringLiteral("bench%1").arg(part), kBenchXSize,
                                      kBenchYSize, 0, count);
            font.FontData = data.mid(start * glyphSize, count * glyphSize);
            lines += WriteFontSource(glcd, font, {});
        }
        return lines.join(QLatin1String("\r\n"));
    }();
    return source;
}

// The C reader alone: every declaration with every value and its place.
void BM_CReader(benchmark::State &state)
{
    const QString &source = GlcdSource();
    for (auto _ : state) {
        const TCReadResult result = ReadCSource(source);
        benchmark::DoNotOptimize(result.Values.data());
        if (!result.ok() || result.Declarations.size() != (kBenchGlyphs + 254) / 255)
            state.SkipWithError("the glcd source did not read");
    }
    // ASCII source: characters are bytes.
    state.SetBytesProcessed(state.iterations() * source.size());
}
BENCHMARK(BM_CReader)->Unit(benchmark::kMillisecond);

// The C reader and the glcd layout: every font of the source read into the font model.
void BM_GlcdRead(benchmark::State &state)
{
    const QString &source = GlcdSource();
    const TFontLayout &glcd = *FindFontLayout(QStringLiteral("glcd"));
    for (auto _ : state) {
        const TCReadResult result = ReadCSource(source);
        qint64 glyphs = 0;
        for (const TCDeclaration &d : result.Declarations) {
            TLayoutInput in;
            in.Text = source;
            in.Source = &result;
            in.Declaration = &d;
            glyphs += glcd.read(in).Geometry.CharCount;
        }
        if (glyphs != kBenchGlyphs)
            state.SkipWithError("the glcd fonts did not read");
    }
    state.SetBytesProcessed(state.iterations() * source.size());
}
BENCHMARK(BM_GlcdRead)->Unit(benchmark::kMillisecond);

// Reading a whole font: the C reader and the layout, per byte of source text.
void BM_LayoutRead(benchmark::State &state, const QString &layout)
{
    const QString source = BenchLayoutSource(layout);
    TFontRequest request;
    request.Text = source;
    request.Layout = layout;
    request.Given.Current = {kBenchXSize, kBenchYSize, 0, kBenchGlyphs};
    request.Given.XSizeText = QString::number(kBenchXSize);
    request.Given.YSizeText = QString::number(kBenchYSize);
    request.Given.StartCharText = QStringLiteral("0");
    for (auto _ : state) {
        const TFontReading reading = ReadFont(request);
        if (reading.Font.Geometry.CharCount != kBenchGlyphs)
            state.SkipWithError("the font did not read");
    }
    // ASCII source: characters are bytes.
    state.SetBytesProcessed(state.iterations() * source.size());
}
BENCHMARK_CAPTURE(BM_LayoutRead, u8g2, QStringLiteral("u8g2"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayoutRead, rows_msb, QStringLiteral("rows-msb"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayoutRead, lcdgfx, QStringLiteral("lcdgfx"))->Unit(benchmark::kMillisecond);

// Writing the u8g2 font as source, per byte of the text written.
void BM_U8g2SourceWrite(benchmark::State &state)
{
    const TFontLayout &u8g2 = *FindFontLayout(QStringLiteral("u8g2"));
    TFontRequest request;
    const QString source = BenchLayoutSource(QStringLiteral("u8g2"));
    request.Text = source;
    request.Layout = QStringLiteral("u8g2");
    const TFontModel font = ReadFont(request).Font;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteFontSource(u8g2, font, {}).size());
    state.SetBytesProcessed(state.iterations() * source.size());
}
BENCHMARK(BM_U8g2SourceWrite)->Unit(benchmark::kMillisecond);

} // namespace
