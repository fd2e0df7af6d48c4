#include "CodeRanges.h"
#include "FontImport.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// The highest resident memory of the process so far, in megabytes.
double PeakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void ImportDejaVu(benchmark::State &state, const char *codes)
{
    TImportOptions options;
    options.PixelSize = 16;
    options.Codes = ParseCodeRanges(QString::fromLatin1(codes));
    options.Proportional = true;
    qint64 glyphs = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        // The whole import as the window and the command line do it: read, open, render, lay out.
        const TImportResult result = ImportFont(ReadFontFile(kDejaVu), options);
        glyphs = result.Font.Geometry.CharCount - result.MissingCodes.size();
        bytes = result.Font.FontData.size();
        benchmark::DoNotOptimize(result.Font.FontData.data());
    }
    state.counters["glyphs"] = double(glyphs);
    state.counters["font_bytes"] = double(bytes);
    state.counters["peak_rss_mb"] = PeakResidentMb();
}

// A 16-pixel TrueType font of 95 glyphs (32..126).
void BM_ImportTrueType16px95(benchmark::State &state)
{
    ImportDejaVu(state, "32-126");
}
BENCHMARK(BM_ImportTrueType16px95)->Unit(benchmark::kMillisecond);

// The largest import: 65,535 codes, of which DejaVu Sans draws about 6,000. The memory
// stays bounded by the cell and the codes: peak_rss_mb shows it.
void BM_Import65535Glyphs(benchmark::State &state)
{
    ImportDejaVu(state, "0-65534");
}
BENCHMARK(BM_Import65535Glyphs)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
