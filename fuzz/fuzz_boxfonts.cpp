// The fonts with per-glyph boxes from any bytes: u8g2 data whose run-length streams, jumps and
// jump table point anywhere, and GFX glyph tables with any fields over any bitmap bytes. A font
// that reads is written back with the same values (GFX) or bytes that read back to the same
// glyphs and are written again unchanged (u8g2); after one pixel is flipped, the font written
// and read again holds every pixel where the edited one had it.

#include "FuzzSupport.h"
#include "GfxFont.h"
#include "PixmoraError.h"
#include "U8g2Model.h"

namespace {

void FlipPixel(TFontModel &font, FuzzInput &in)
{
    if (font.Geometry.CharCount <= 0)
        return;
    const int glyph = in.byte() % font.Geometry.CharCount;
    const int x = in.byte() % font.Geometry.XSize, y = in.byte() % font.Geometry.YSize;
    SetGlyphPixel(font, glyph, x, y, !GlyphPixel(font, glyph, x, y));
    // As the window's edit step does: a glyph drawn in is no longer missing.
    if (glyph < font.Missing.size())
        font.Missing[glyph] = false;
}

// Every glyph's code, advance and pixels relative to the cursor on the baseline.
void CheckSameGlyphs(const TFontModel &a, const TFontModel &b)
{
    FUZZ_CHECK(a.Geometry.CharCount == b.Geometry.CharCount);
    for (int i = 0; i < a.Geometry.CharCount; ++i) {
        const TBoxedGlyph ga = GlyphForWriting(a, i, TGlyphsAsRead());
        const TBoxedGlyph gb = GlyphForWriting(b, i, TGlyphsAsRead());
        FUZZ_CHECK(ga == gb);
    }
}

void FuzzU8g2(FuzzInput &in)
{
    const QByteArray edit = in.bytes(3);
    TFontModel font;
    QByteArray written;
    try {
        font = U8g2BytesToModel(in.rest());
        written = U8g2BytesFromModel(font);
    } catch (const TPixmoraError &) {
        return;
    }
    const TFontModel again = U8g2BytesToModel(written);
    FUZZ_CHECK(U8g2BytesFromModel(again) == written);

    FuzzInput editInput(reinterpret_cast<const uint8_t *>(edit.constData()), size_t(edit.size()));
    FlipPixel(font, editInput);
    try {
        written = U8g2BytesFromModel(font);
    } catch (const TPixmoraError &) {
        return;
    }
    TFontModel sorted = U8g2BytesToModel(written);
    // The writer orders glyphs by code; compare glyph by glyph in that order.
    QList<int> order;
    for (int i = 0; i < font.Geometry.CharCount; ++i)
        order.append(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return GlyphCode(font, a) < GlyphCode(font, b); });
    FUZZ_CHECK(sorted.Geometry.CharCount == font.Geometry.CharCount);
    for (int i = 0; i < order.size(); ++i) {
        TBoxedGlyph edited = GlyphForWriting(font, order.at(i), TGlyphsAsRead());
        const TBoxedGlyph read = GlyphForWriting(sorted, i, TGlyphsAsRead());
        FUZZ_CHECK(edited == read);
    }
}

void FuzzGfx(FuzzInput &in)
{
    TGfxFont gfx;
    gfx.FontName = QStringLiteral("Fuzz");
    gfx.First = in.byte() | (in.byte() << 8);
    const int count = in.byte();
    gfx.Last = gfx.First + count - 1;
    gfx.YAdvance = in.byte();
    for (int i = 0; i < count; ++i) {
        TGfxGlyphEntry e;
        e.BitmapOffset = in.byte() | (in.byte() << 8);
        e.Width = in.byte() % 24;
        e.Height = in.byte() % 24;
        e.XAdvance = in.byte();
        e.XOffset = qint8(in.byte());
        e.YOffset = qint8(in.byte());
        gfx.Glyphs.append(e);
    }
    const QByteArray edit = in.bytes(3);
    gfx.Bitmaps = in.rest();
    TFontModel font;
    try {
        font = GfxFontToModel(gfx);
    } catch (const TPixmoraError &) {
        return;
    }
    const TGfxFont written = GfxFontFromModel(font);
    FUZZ_CHECK(written.Glyphs == gfx.Glyphs && written.Bitmaps == gfx.Bitmaps);
    FUZZ_CHECK(written.First == gfx.First && written.Last == gfx.Last);
    FUZZ_CHECK(written.YAdvance == gfx.YAdvance);

    FuzzInput editInput(reinterpret_cast<const uint8_t *>(edit.constData()), size_t(edit.size()));
    FlipPixel(font, editInput);
    TGfxFont edited;
    try {
        edited = GfxFontFromModel(font);
    } catch (const TPixmoraError &) {
        return;
    }
    CheckSameGlyphs(font, GfxFontToModel(edited));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    if (in.byte() % 2 == 0)
        FuzzU8g2(in);
    else
        FuzzGfx(in);
    return 0;
}
