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

} // namespace
