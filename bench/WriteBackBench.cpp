#include "BenchFont.h"
#include "FontParser.h"
#include "TextFile.h"
#include "WriteBack.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The benchmark font as Show reads it, with the map of its values.
TParseResult ShowBenchFont(const QString &source)
{
    TParseInput input = ParseInputFor({kBenchXSize, kBenchYSize, 0});
    input.RecordSourceMap = true;
    return ParseFont(source, input);
}

// Write back after one pixel flipped: the edits found and made in the text, the flip undone
// by the next run, so that every run writes one value.
void BM_WriteBackOneFlip(benchmark::State &state)
{
    QString text = BenchFontSource();
    const TParseResult shown = ShowBenchFont(text);
    TWriteBackInput input;
    input.OldData = shown.FontData;
    input.NewData = shown.FontData;
    input.GlyphSize = qint64(kBenchXSize) * (kBenchYSize / 8);
    input.OldCount = input.NewCount = kBenchGlyphs;
    // A glyph in the middle of the font, so that nothing ends the comparison early.
    const qsizetype byte = input.NewData.size() / 2 + 5;
    text.detach();
    for (auto _ : state) {
        input.NewData[byte] = char(input.NewData[byte] ^ 0x10);
        const TWriteBackResult result = WriteBack(text, shown.SourceMap, input);
        if (!result.Ok || result.Edits.size() != 1) {
            state.SkipWithError("write-back did not give one edit");
            break;
        }
        ApplyTextEdits(text, result.Edits);
        input.OldData[byte] = input.NewData[byte];
    }
}
BENCHMARK(BM_WriteBackOneFlip)->Unit(benchmark::kMillisecond);

// The first look-up in the map after Show, which indexes the map's bits once: the value at a
// place in the middle of the text. Each run looks up in a fresh copy of the map as Show made
// it (the copy shares the bits, not the index).
void BM_SourceMapFirstLookup(benchmark::State &state)
{
    const TParseResult shown = ShowBenchFont(BenchFontSource());
    const qsizetype middle = shown.SourceMap.Count() / 2;
    const qsizetype position = TSourceMap(shown.SourceMap).Start(middle) + 1;
    for (auto _ : state) {
        const TSourceMap map = shown.SourceMap;
        if (map.ValueAt(position) != middle) {
            state.SkipWithError("the look-up found another value");
            break;
        }
    }
}
BENCHMARK(BM_SourceMapFirstLookup)->Unit(benchmark::kMillisecond);

// Save source of the 19 MB text: its lines joined by the file's LF breaks, encoded as UTF-8
// and written atomically.
void BM_SaveSource(benchmark::State &state)
{
    const QByteArray bytes = BenchFontSource().toUtf8().replace("\r\n", "\n");
    TTextFormat format;
    const QString text = DecodeTextLines(bytes, &format).join(QLatin1String("\r\n"));
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("font.h"));
    for (auto _ : state)
        WriteTextFile(name, text, format);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SaveSource)->Unit(benchmark::kMillisecond);

} // namespace
