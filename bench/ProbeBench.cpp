#include "BenchFont.h"
#include "SourceProbe.h"
#include "TextFile.h"

#include <benchmark/benchmark.h>

#include <QDir>

namespace {

/// The source of the first `values` bytes of the benchmark font, as the generator writes it.
QString BenchPrefixSource(qsizetype values)
{
    const QString all = BenchFontSource();
    // 16 values per line of "0xHH, " (6 characters) and a CR LF.
    const qsizetype lines = values / kBenchXSize;
    qsizetype end = all.indexOf(u'\n');
    for (qsizetype i = 0; i < lines && end >= 0; ++i)
        end = all.indexOf(u'\n', end + 1);
    QString text = all.first(end + 1);
    text.chop(3); // the comma and CR LF after the last value
    return text + QStringLiteral("\r\n};");
}

void Probe(benchmark::State &state, const QString &text)
{
    for (auto _ : state) {
        const TSourceProbe probe = ProbeSource(text, QString(), -1, 5);
        benchmark::DoNotOptimize(probe.Candidates.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

// A 10 KB array: 10,240 values (213 glyphs of 16 x 24 and 16 values more) of pseudo-random
// pixels, where no reading stands out, so that every geometry is judged in full.
void BM_Probe10KB(benchmark::State &state)
{
    Probe(state, BenchPrefixSource(10240));
}
BENCHMARK(BM_Probe10KB)->Unit(benchmark::kMillisecond);

// The benchmark font: 3 MB of values in 19 MB of text. The probe reads each geometry's first
// glyphs only; the text is read whole once per layout reading it.
void BM_ProbeLarge(benchmark::State &state)
{
    Probe(state, BenchFontSource());
}
BENCHMARK(BM_ProbeLarge)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every real font of the test corpus.
void BM_ProbeRealFont(benchmark::State &state)
{
    const QStringList files =
        QDir(QStringLiteral(PIXMORA_FONTS_DIR))
            .entryList({QStringLiteral("*.c"), QStringLiteral("*.h")}, QDir::Files, QDir::Name);
    const QString file = files.value(int(state.range(0)));
    state.SetLabel(file.toStdString());
    Probe(state, ReadTextFile(QStringLiteral(PIXMORA_FONTS_DIR "/") + file).join(u'\n'));
}
BENCHMARK(BM_ProbeRealFont)->DenseRange(0, 18)->Unit(benchmark::kMillisecond);

} // namespace
