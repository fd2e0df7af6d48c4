/*
 * Takes GFX fonts into the font model and back. Apart from the damaged fonts, which must throw on
 * the way in, a corpus font or a small handmade one becomes a model through GfxFontToModel, is
 * edited where the test needs it, and is written by GfxFontFromModel. An unedited font must come
 * back the same, an edit must leave the entries and bytes of other glyphs alone, and a font
 * without LayoutData is packed anew.
 */
#include "GfxFont.h"
#include "CorpusBytes.h"
#include "GfxBitmap.h"
#include "PixmoraError.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Glyph index of 'A' in a font that starts at code 32: 65 - 32 = 33.
const int kA = 'A' - 32;

TGfxFont FreeSans()
{
    return GfxCorpusFont("adafruitgfx_FreeSans9pt7b.h");
}

// Compares field by field, so that a failure shows which value changed.
void ExpectSameValues(const TGfxFont &a, const TGfxFont &b)
{
    EXPECT_EQ(a.FontName, b.FontName);
    EXPECT_EQ(a.BitmapsName, b.BitmapsName);
    EXPECT_EQ(a.GlyphsName, b.GlyphsName);
    EXPECT_EQ(a.Bitmaps, b.Bitmaps);
    EXPECT_EQ(a.Glyphs, b.Glyphs);
    EXPECT_EQ(a.First, b.First);
    EXPECT_EQ(a.Last, b.Last);
    EXPECT_EQ(a.YAdvance, b.YAdvance);
}

TEST(GfxFont, CorpusFontStandsOnItsBaselineAndWritesBackUnchanged)
{
    const TGfxFont gfx = FreeSans();
    const TFontModel font = GfxFontToModel(gfx);
    EXPECT_EQ(font.Geometry.CharCount, 95);
    EXPECT_EQ(font.Geometry.StartChar, 32);
    EXPECT_EQ(font.LineAdvance, 22);
    EXPECT_EQ(font.Layout, QStringLiteral("gfx"));
    // GFX's yOffset -12 counts from the cursor's row, the glyph's lowest: just above the baseline.
    EXPECT_EQ(font.Boxes.at(kA), (TGlyphBox{12, 13, 0, -13}));
    EXPECT_EQ(font.Widths.at(kA), 12);
    // The 'A' of the corpus drawing, its last row just above the baseline.
    const QStringList cell = CellDrawing(font, kA);
    EXPECT_EQ(cell.at(font.Baseline - 1).mid(font.OriginX, 12), QStringLiteral("##........##"));
    // The 13 rows of the box end at Baseline - 1, so the first one is at Baseline - 13.
    EXPECT_EQ(cell.at(font.Baseline - 13).mid(font.OriginX, 12), QStringLiteral(".....##....."));
    // The baseline row lies below the 'A' and must be blank over the whole cell.
    EXPECT_EQ(cell.at(font.Baseline), QString(font.Geometry.XSize, QLatin1Char('.')));

    ExpectSameValues(GfxFontFromModel(font), gfx);
    ExpectSameValues(GfxFontFromModel(GfxFontToModel(GfxFontFromModel(font))), gfx);
}

TEST(GfxFont, AnEditChangesOnlyThatGlyphsEntryAndBytes)
{
    struct Case
    {
        const char *name;
        std::function<void(TFontModel &)> edit;
        // What 'A' must have after the edit; the other entries must equal the originals.
        TGfxGlyphEntry entry;
        // Growth of the bitmaps: a 13 x 13 box is 169 bits, so 22 new bytes, while a glyph that
        // still fits its old place adds none.
        int addedBytes;
    };
    const TGfxFont gfx = FreeSans();
    const TGfxGlyphEntry a = gfx.Glyphs.at(kA);
    const Case cases[] = {
        {"a pixel right of the box: the box grows, its bitmap goes after the last byte",
         [](TFontModel &f) { SetGlyphPixel(f, kA, f.OriginX + 12, f.Baseline - 1, true); },
         {1150, 13, 13, 12, 0, -12},
         22},
        {"a pixel cleared: the new bitmap takes the old one's place",
         [](TFontModel &f) { SetGlyphPixel(f, kA, f.OriginX + 5, f.Baseline - 13, false); }, a, 0},
        {"the advance changed",
         [](TFontModel &f) { f.Widths[kA] = 14; },
         {a.BitmapOffset, 12, 13, 14, 0, -12},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFontModel font = GfxFontToModel(gfx);
        c.edit(font);
        const TGfxFont written = GfxFontFromModel(font);
        ASSERT_EQ(written.Glyphs.size(), gfx.Glyphs.size());
        for (int i = 0; i < gfx.Glyphs.size(); ++i)
            EXPECT_EQ(written.Glyphs.at(i), i == kA ? c.entry : gfx.Glyphs.at(i)) << i;
        ASSERT_EQ(written.Bitmaps.size(), gfx.Bitmaps.size() + c.addedBytes);
        // The 20 bytes of the old 'A' are the only old ones that an edit may change, so the bytes
        // before and after them are compared.
        const qint64 aEnd = a.BitmapOffset + GfxBitmapSize(a.Width, a.Height);
        EXPECT_EQ(written.Bitmaps.left(a.BitmapOffset), gfx.Bitmaps.left(a.BitmapOffset));
        // The length leaves out what a grown glyph appends after the old end.
        EXPECT_EQ(written.Bitmaps.mid(aEnd, gfx.Bitmaps.size() - aEnd), gfx.Bitmaps.mid(aEnd));
        const TFontModel again = GfxFontToModel(written);
        EXPECT_EQ(CellDrawing(again, kA), CellDrawing(font, kA));
    }
}

TEST(GfxFont, AnEditedGlyphNeverOverwritesBytesThatAnotherGlyphShares)
{
    // 'B' starts inside the bitmap of 'A' (a file may share bytes so).
    TGfxFont gfx;
    gfx.FontName = QStringLiteral("Shared");
    // 'A' takes 16 bits, bytes 0 and 1; 'B' takes 8 bits, byte 1. So byte 1 belongs to both.
    gfx.Bitmaps = QByteArray("\xFF\xFF\x0F", 3);
    gfx.Glyphs = {{0, 4, 4, 5, 0, -4}, {1, 4, 2, 5, 0, -2}};
    gfx.First = 'A';
    gfx.Last = 'B';
    gfx.YAdvance = 5;
    TFontModel font = GfxFontToModel(gfx);
    // A YOffset of -4 with 4 rows puts the last row at Baseline - 2, so this clears the last pixel
    // of 'A', the lowest bit of the shared byte.
    SetGlyphPixel(font, 0, font.OriginX + 3, font.Baseline - 2, false);
    const TGfxFont written = GfxFontFromModel(font);
    EXPECT_EQ(written.Glyphs.at(1), gfx.Glyphs.at(1));
    EXPECT_EQ(written.Glyphs.at(0), (TGfxGlyphEntry{3, 4, 4, 5, 0, -4}));
    // The three old bytes stay, and the new 'A' follows them as 0xFF 0xFE, hence its offset 3.
    EXPECT_EQ(written.Bitmaps, QByteArray("\xFF\xFF\x0F\xFF\xFE", 5));
}

TEST(GfxFont, AFontFromAnotherLayoutIsLaidOutGlyphAfterGlyph)
{
    const TGfxFont gfx = FreeSans();
    TFontModel font = GfxFontToModel(gfx);
    // Without LayoutData the array names come from Name and the bitmaps are packed anew.
    font.LayoutData.reset();
    font.Name = QStringLiteral("Copy");
    const TGfxFont written = GfxFontFromModel(font);
    EXPECT_EQ(written.BitmapsName, QStringLiteral("CopyBitmaps"));
    EXPECT_EQ(written.GlyphsName, QStringLiteral("CopyGlyphs"));
    // Tight boxes one after the other, every pixel where it was.
    int offset = 0;
    const TFontModel again = GfxFontToModel(written);
    for (int i = 0; i < 95; ++i) {
        SCOPED_TRACE(i + 32);
        const TGfxGlyphEntry &e = written.Glyphs.at(i);
        EXPECT_EQ(e.BitmapOffset, offset);
        // The next glyph must start right after this one; an empty 0 x 0 box leaves the offset as
        // it is.
        offset += int(GfxBitmapSize(e.Width, e.Height));
        EXPECT_EQ(InkPlaces(GlyphForWriting(again, i, {})),
                  InkPlaces(GlyphForWriting(font, i, {})));
        EXPECT_EQ(e.XAdvance, gfx.Glyphs.at(i).XAdvance);
    }
    EXPECT_EQ(written.Bitmaps.size(), offset);
    // The space's blank box (written as fontconvert writes it) and the blank column of '&' are
    // gone.
    EXPECT_EQ(written.Glyphs.at(0), (TGfxGlyphEntry{0, 0, 0, 5, 0, 1}));
    EXPECT_LT(written.Bitmaps.size(), gfx.Bitmaps.size());
}

TEST(GfxFont, MissingCodesGetEmptyEntries)
{
    TFontModel font = GfxFontToModel(FreeSans());
    font.Missing = QList<bool>(95, false);
    // A missing glyph keeps its slot in the table, so the codes after it do not shift and Last
    // stays 32 + 95 - 1 = 0x7E.
    font.Missing[kA] = true;
    const TGfxFont written = GfxFontFromModel(font);
    EXPECT_EQ(written.Glyphs.at(kA).Width, 0);
    EXPECT_EQ(written.Glyphs.at(kA).XAdvance, 0);
    EXPECT_EQ(written.Last, 0x7E);
}

TEST(GfxFont, DamagedFontsAreErrors)
{
    // In turn: a 96th code without an entry, a bitmap that starts at the last byte, a width past
    // 255, a Y offset below -128, bitmaps one byte short, and a first code past Last.
    const std::function<void(TGfxFont &)> damages[] = {
        [](TGfxFont &f) { f.Last = 0x7F; },
        [](TGfxFont &f) { f.Glyphs.last().BitmapOffset = 1149; },
        [](TGfxFont &f) { f.Glyphs[3].Width = 256; },
        [](TGfxFont &f) { f.Glyphs[3].YOffset = -129; },
        [](TGfxFont &f) { f.Bitmaps.chop(1); },
        [](TGfxFont &f) { f.First = 0x80; },
    };
    for (const auto &damage : damages) {
        // A fresh font each time, so that each damage is tested alone.
        TGfxFont gfx = FreeSans();
        damage(gfx);
        EXPECT_THROW(GfxFontToModel(gfx), TPixmoraError);
    }
}

} // namespace
