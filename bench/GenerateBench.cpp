#include "BenchFont.h"
#include "SourceGenerator.h"

#include <benchmark/benchmark.h>

namespace {

// The benchmark font written as Generate writes it, with include guard and footer.
void BM_Generate(benchmark::State &state)
{
    const QByteArray data = BenchFontData();
    TGeneratorInput input;
    input.FontData = &data;
    input.Geometry = {kBenchXSize, kBenchYSize, 0, kBenchGlyphs};
    input.DstFileDefOnce = true;
    input.DstFileArrayDecl = QStringLiteral("const unsigned char %s[%d] = {");
    input.DstFileFooter = QStringLiteral("};");
    input.ShortFileName = QStringLiteral("bench_font");

    // The size of the text that the lines make in the editor: CR LF between lines.
    QStringList sample;
    GenerateSourceLines(input, sample);
    qint64 sourceBytes = 2 * (sample.size() - 1);
    for (const QString &line : sample)
        sourceBytes += line.size();

    // Each run's lines are released after the next run has made its own: released at once,
    // the ~40 MB they take would go back to the kernel every run, and the figure would
    // measure the page faults of fresh memory rather than the generator.
    QStringList previous;
    for (auto _ : state) {
        QStringList lines;
        GenerateSourceLines(input, lines);
        benchmark::DoNotOptimize(lines.data());
        previous.swap(lines);
    }
    state.SetBytesProcessed(state.iterations() * sourceBytes);
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMillisecond);

} // namespace
