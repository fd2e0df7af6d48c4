#include "GfxFont.h"
#include "U8g2Model.h"

#include <benchmark/benchmark.h>

namespace {

// A large Unicode u8g2 font: glyphs of 12 x 16 with strokes of several pixels, as a
// CJK font converted for a display has.
QByteArray LargeU8g2Font(int glyphs)
{
    TU8g2Font font;
    unsigned seed = 1;
    for (int i = 0; i < glyphs; ++i) {
        TBoxedGlyph glyph{0x20 + i, {12, 16, 0, -14}, 13, QByteArray(12 * 16, 0)};
        for (char &p : glyph.Pixels) {
            seed = seed * 1103515245u + 12345u;
            p = ((seed >> 16) % 5) < 2 ? 1 : 0;
        }
        font.Glyphs.append(glyph);
    }
    return EncodeU8g2(font);
}

void BM_U8g2Read(benchmark::State &state)
{
    const QByteArray bytes = LargeU8g2Font(20000);
    for (auto _ : state)
        benchmark::DoNotOptimize(U8g2BytesToModel(bytes).FontData.data());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_U8g2Read)->Unit(benchmark::kMillisecond);

// Writing back with the smallest run-length widths: the run totals of the font rule out most
// of the 64 pairs of widths, the rest are coded glyph by glyph.
void BM_U8g2Write(benchmark::State &state)
{
    const TFontModel font = U8g2BytesToModel(LargeU8g2Font(20000));
    for (auto _ : state)
        benchmark::DoNotOptimize(U8g2BytesFromModel(font).data());
    state.SetItemsProcessed(state.iterations() * font.Geometry.CharCount);
}
BENCHMARK(BM_U8g2Write)->Unit(benchmark::kMillisecond);

// A GFX font of 2,500 such glyphs (its 16-bit bitmap offsets hold no more): read into the
// model and written back unedited.
void BM_GfxReadWrite(benchmark::State &state)
{
    TFontModel font = U8g2BytesToModel(LargeU8g2Font(2500));
    font.LayoutData.reset();
    const TGfxFont gfx = GfxFontFromModel(font);
    for (auto _ : state)
        benchmark::DoNotOptimize(GfxFontFromModel(GfxFontToModel(gfx)).Bitmaps.data());
    state.SetItemsProcessed(state.iterations() * font.Geometry.CharCount);
}
BENCHMARK(BM_GfxReadWrite)->Unit(benchmark::kMillisecond);

} // namespace
