#include "BenchFont.h"
#include "FontParser.h"
#include "TextFile.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace {

// The whole parse of Show: comments, lines, array, values and checks; with sourceMap, also
// where every value stands in the text, as the window's Show asks for.
void RunParse(benchmark::State &state, bool sourceMap)
{
    const QString source = BenchFontSource();
    TParseInput input = ParseInputFor({kBenchXSize, kBenchYSize, 0});
    input.RecordSourceMap = sourceMap;
    // As the window keeps the last Show's font, each run's result is released only after the
    // next run has made its own: released at once, the ~45 MB of lines would go back to the
    // kernel every run, and the figure would measure the page faults of fresh memory (costly on
    // a virtual machine) rather than the parser. For the same reason two results are made
    // before the timing, so that the memory of both is in the process already.
    TParseResult previous = ParseFont(source, input);
    const auto parse = [&] {
        TParseResult result = ParseFont(source, input);
        std::swap(previous, result);
    };
    parse();
    for (auto _ : state) {
        parse();
        benchmark::DoNotOptimize(previous.FontData.data());
    }
    if (previous.Status != TParseStatus::Ok || previous.Geometry.CharCount != kBenchGlyphs ||
        previous.SourceMap.Count() != (sourceMap ? previous.FontData.size() : 0))
        state.SkipWithError("the benchmark font did not parse");
    // The source is ASCII, so its length in characters is its UTF-8 size in bytes.
    state.SetBytesProcessed(state.iterations() * source.size());
}

void BM_Parse(benchmark::State &state)
{
    RunParse(state, false);
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_ParseWithSourceMap(benchmark::State &state)
{
    RunParse(state, true);
}
BENCHMARK(BM_ParseWithSourceMap)->Unit(benchmark::kMillisecond);

// Opening the benchmark font's file: decoding its bytes and splitting them into lines.
void BM_DecodeText(benchmark::State &state)
{
    const QByteArray bytes = BenchFontSource().toUtf8();
    // Two results are kept and made before the timing, as in BM_Parse.
    QStringList previous = DecodeTextLines(bytes);
    const auto decode = [&] {
        QStringList lines = DecodeTextLines(bytes);
        previous.swap(lines);
    };
    decode();
    for (auto _ : state) {
        decode();
        benchmark::DoNotOptimize(previous.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeText)->Unit(benchmark::kMillisecond);

} // namespace
