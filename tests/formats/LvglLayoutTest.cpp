// The "lvgl" layout: the converter's fonts of LVGL 6 to 9 with their lines, every code map,
// the reserved glyph id, exact advances, kerning kept through write-back and conversion,
// depths and bitmaps it cannot read refused, and written sources that compile against LVGL's
// font types.

#include "CorpusBytes.h"
#include "FontLayout.h"
#include "LvglFont.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"
#include "WriteBack.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kLvgl = QStringLiteral("lvgl");

TFontModel ReadText(const QString &text, const QString &layout = kLvgl)
{
    TFontRequest request;
    request.Text = text;
    request.Layout = layout;
    return ReadFont(request).Font;
}

QString Written(const TFontModel &font, const QString &layout = kLvgl)
{
    return WriteFontSource(*FindFontLayout(layout), font, {}).join(QLatin1Char('\n'));
}

const TLvglFont &AsRead(const TFontModel &font)
{
    return dynamic_cast<const TLvglData &>(*font.LayoutData).Font;
}

int IndexOfCode(const TFontModel &font, int code)
{
    for (int i = 0; i < font.Geometry.CharCount; ++i)
        if (GlyphCode(font, i) == code)
            return i;
    return -1;
}

// Kerning pairs as "left right value" by code, for comparing.
QStringList Pairs(const TLvglFont &lvgl)
{
    QStringList pairs;
    if (lvgl.Kerning)
        for (const TLvglKerning::TPair &p : lvgl.Kerning->Pairs)
            pairs.append(QStringLiteral("%1 %2 %3").arg(p.Left).arg(p.Right).arg(p.Value));
    return pairs;
}

// Glyph k (1 to 8) is a row of k pixels; the maps hold every type, FORMAT0_FULL with a code
// without glyph, SPARSE_FULL by its number; class kerning.
const char *const kEveryMap = R"(
#include "lvgl.h"
static LV_ATTRIBUTE_LARGE_CONST const uint8_t glyph_bitmap[] = {
    0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF
};
static const lv_font_fmt_txt_glyph_dsc_t glyph_dsc[] = {
    {.bitmap_index = 0, .adv_w = 0, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0} /* id = 0 reserved */,
    {.bitmap_index = 0, .adv_w = 24, .box_w = 1, .box_h = 1, .ofs_x = 0, .ofs_y = 0},
    {.bitmap_index = 1, .adv_w = 40, .box_w = 2, .box_h = 1, .ofs_x = 0, .ofs_y = 0},
    {.bitmap_index = 2, .adv_w = 56, .box_w = 3, .box_h = 1, .ofs_x = 0, .ofs_y = 1},
    {.bitmap_index = 3, .adv_w = 72, .box_w = 4, .box_h = 1, .ofs_x = 0, .ofs_y = 0},
    {.bitmap_index = 4, .adv_w = 88, .box_w = 5, .box_h = 1, .ofs_x = 0, .ofs_y = -1},
    {.bitmap_index = 5, .adv_w = 104, .box_w = 6, .box_h = 1, .ofs_x = 1, .ofs_y = 0},
    {.bitmap_index = 6, .adv_w = 120, .box_w = 7, .box_h = 1, .ofs_x = 0, .ofs_y = 0},
    {.bitmap_index = 7, .adv_w = 136, .box_w = 8, .box_h = 1, .ofs_x = 0, .ofs_y = 0}
};
static const uint8_t glyph_id_ofs_list_1[] = {0, 0, 1};
static const uint16_t unicode_list_2[] = {0x0, 0x10};
static const uint16_t unicode_list_3[] = {0x0, 0x5};
static const uint16_t glyph_id_ofs_list_3[] = {0, 1};
static const lv_font_fmt_txt_cmap_t cmaps[] = {
    {.range_start = 48, .range_length = 2, .glyph_id_start = 1, .unicode_list = NULL,
     .glyph_id_ofs_list = NULL, .list_length = 0, .type = LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY},
    {.range_start = 65, .range_length = 3, .glyph_id_start = 3, .unicode_list = NULL,
     .glyph_id_ofs_list = glyph_id_ofs_list_1, .list_length = 3,
     .type = LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL},
    {.range_start = 256, .range_length = 17, .glyph_id_start = 5, .unicode_list = unicode_list_2,
     .glyph_id_ofs_list = NULL, .list_length = 2, .type = LV_FONT_FMT_TXT_CMAP_SPARSE_TINY},
    {.range_start = 1024, .range_length = 6, .glyph_id_start = 7, .unicode_list = unicode_list_3,
     .glyph_id_ofs_list = glyph_id_ofs_list_3, .list_length = 2, .type = 1}
};
static const int8_t kern_class_values[] = {0, -16, -32, 0};
static const uint8_t kern_left_class_mapping[] = {0, 1, 1, 2, 0, 0, 0, 0, 0};
static const uint8_t kern_right_class_mapping[] = {0, 0, 2, 0, 1, 0, 0, 0, 0};
static const lv_font_fmt_txt_kern_classes_t kern_classes = {
    .class_pair_values = kern_class_values,
    .left_class_mapping = kern_left_class_mapping,
    .right_class_mapping = kern_right_class_mapping,
    .left_class_cnt = 2,
    .right_class_cnt = 2,
};
static const lv_font_fmt_txt_dsc_t font_dsc = {
    .glyph_bitmap = glyph_bitmap, .glyph_dsc = glyph_dsc, .cmaps = cmaps,
    .kern_dsc = &kern_classes, .kern_scale = 16, .cmap_num = 4, .bpp = 1,
    .kern_classes = 1, .bitmap_format = 0,
};
const lv_font_t every_map = {
    .get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt, .get_glyph_bitmap = lv_font_get_bitmap_fmt_txt,
    .line_height = 4, .base_line = 1, .subpx = LV_FONT_SUBPX_NONE, .dsc = &font_dsc,
};
)";

struct TCorpusLvgl
{
    const char *File;
    const char *Name;
    int Count, First, Last;
    int LineHeight, BaseLine;
    QList<int> Absent;
    /// 'A' as the README gives it: box W x H at offset X, Y (the GFX way) and advance.
    int AWidth, AHeight, AX, AY, AAdvance;
};

TEST(LvglLayout, CorpusFontsStandOnTheirLine)
{
    const TCorpusLvgl cases[] = {
        {"lvgl_lvgl_unscii_8.c", "lv_font_unscii_8", 96, 0x20, 0x7F, 8, 2, {}, 6, 7, 1, -5, 8},
        {"lvgl_sirzenith_pixel_operator_mono.c", "pixel_operator_mono", 95, 0x20, 0x7E, 13, 2,
         {}, 5, 9, 1, -8, 7},
        {"lvgl_mubarizahmed_jetbrains_mono_regular_12.c", "jetbrains_mono_regular_12", 109, 0x21,
         0x2771, 15, 3, {0x27, 0x2A, 0x60, 0x7E, 0x2000}, 6, 9, 1, -8, 7},
        {"lvgl_circuitmess_pixelbasic22.c", "pixelbasic22", 91, 0x20, 0x7D, 10, 2,
         {0x24, 0x5E, 0x60}, 5, 8, 1, -7, 7},
    };
    for (const TCorpusLvgl &c : cases) {
        SCOPED_TRACE(c.File);
        const TFontModel font = ReadCorpusFont(c.File, kLvgl);
        EXPECT_EQ(font.Name, QLatin1String(c.Name));
        ASSERT_EQ(font.Geometry.CharCount, c.Count);
        EXPECT_EQ(GlyphCode(font, 0), c.First);
        EXPECT_EQ(GlyphCode(font, c.Count - 1), c.Last);
        for (int code : c.Absent)
            EXPECT_EQ(IndexOfCode(font, code), -1) << code;
        // The cell is the line: line_height rows, base_line of them below the baseline.
        EXPECT_EQ(font.LineAdvance, c.LineHeight);
        EXPECT_EQ(font.Geometry.YSize, c.LineHeight);
        EXPECT_EQ(font.Geometry.YSize - font.Baseline, c.BaseLine);
        const TBoxedGlyph a = StoredGlyph(font, IndexOfCode(font, 'A'));
        EXPECT_EQ(a.Box, (TGlyphBox{c.AWidth, c.AHeight, c.AX, c.AY - 1}));
        EXPECT_EQ(a.Advance, c.AAdvance);
        // Written anew, the font keeps its line.
        const TLvglFont written = LvglFontFromModel(font);
        EXPECT_EQ(LvglNumber(written.Font, QStringLiteral("line_height")), c.LineHeight);
        EXPECT_EQ(LvglNumber(written.Font, QStringLiteral("base_line")), c.BaseLine);
    }
}

TEST(LvglLayout, EveryCodeMapFindsItsGlyphs)
{
    const TFontModel font = ReadText(QString::fromLatin1(kEveryMap));
    // Code -> the width of its glyph's row, which names the glyph id.
    const QList<std::pair<int, int>> expected = {{0x30, 1},  {0x31, 2},  {0x41, 3},  {0x43, 4},
                                                 {0x100, 5}, {0x110, 6}, {0x400, 7}, {0x405, 8}};
    ASSERT_EQ(font.Geometry.CharCount, expected.size());
    for (int i = 0; i < font.Geometry.CharCount; ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(GlyphCode(font, i), expected[i].first);
        const TBoxedGlyph glyph = StoredGlyph(font, i);
        EXPECT_EQ(glyph.Box.Width, expected[i].second);
        EXPECT_EQ(InkPlaces(glyph).size(), expected[i].second);
        // adv_w 8 + 16 k: k + 1 pixels less a half, rounded up as LVGL rounds.
        EXPECT_EQ(glyph.Advance, expected[i].second + 1);
    }
    // ofs_y 1 lifts a box above the baseline, -1 lowers it below.
    EXPECT_EQ(StoredGlyph(font, 2).Box.YOffset, -2);
    EXPECT_EQ(StoredGlyph(font, 4).Box.YOffset, 0);

    // Written back as it is, every map keeps its type and lists.
    const TFontModel again = ReadText(Written(font));
    QList<TLvglCmapType> types;
    for (const TLvglCmap &map : AsRead(again).Cmaps)
        types.append(map.Type);
    EXPECT_EQ(types, (QList<TLvglCmapType>{TLvglCmapType::Format0Tiny, TLvglCmapType::Format0Full,
                                          TLvglCmapType::SparseTiny, TLvglCmapType::SparseFull}));
    EXPECT_EQ(again.FontData, font.FontData);
    EXPECT_EQ(again.Codes, font.Codes);
}

TEST(LvglLayout, KerningFollowsItsGlyphsWhenIdsMove)
{
    // Pairs: pixelbasic22 kerns f with a, c, d and e; '#' (before them) left out moves every id.
    TFontModel pairs = ReadCorpusFont("lvgl_circuitmess_pixelbasic22.c", kLvgl);
    const QStringList kerned = {"102 97 -18", "102 99 -18", "102 100 -18", "102 101 -18"};
    EXPECT_EQ(Pairs(AsRead(pairs)), kerned);
    pairs.Missing = QList<bool>(pairs.Geometry.CharCount, false);
    pairs.Missing[IndexOfCode(pairs, '#')] = true;
    const QString text = Written(pairs);
    EXPECT_TRUE(text.contains(QLatin1String("    67, 62,")));
    const TFontModel withoutHash = ReadText(text);
    EXPECT_EQ(Pairs(AsRead(withoutHash)), kerned);
    EXPECT_EQ(IndexOfCode(withoutHash, '#'), -1);

    // Classes: by code, whatever the ids.
    TFontModel classes = ReadText(QString::fromLatin1(kEveryMap));
    const TLvglKerning &before = *AsRead(classes).Kerning;
    classes.Missing = QList<bool>(classes.Geometry.CharCount, false);
    classes.Missing[0] = true;
    const TFontModel moved = ReadText(Written(classes));
    const TLvglKerning &after = *AsRead(moved).Kerning;
    EXPECT_TRUE(after.Classes);
    EXPECT_EQ(after.ClassValues, before.ClassValues);
    for (int code : {0x31, 0x41, 0x43}) {
        EXPECT_EQ(after.LeftClass.value(code), before.LeftClass.value(code)) << code;
        EXPECT_EQ(after.RightClass.value(code), before.RightClass.value(code)) << code;
    }
    EXPECT_FALSE(after.LeftClass.contains(0x30));
}

TEST(LvglLayout, WriteBackChangesOnlyTheEditedGlyphAndKeepsExactAdvances)
{
    const QString text = CorpusText("lvgl_circuitmess_pixelbasic22.c");
    const TFontLayout &layout = *FindFontLayout(kLvgl);
    TFontModel font = ReadCorpusFont("lvgl_circuitmess_pixelbasic22.c", kLvgl);
    // '2' advances 88/16 = 5.5 pixels, read as 6: written back it stays 88.
    const int two = IndexOfCode(font, '2');
    EXPECT_EQ(GlyphAdvance(font, two), 6);
    EXPECT_TRUE(LayoutWriteBackEdits(text, layout, font).isEmpty());

    // A pixel of 'f' inside its box flipped: one value of the bitmap changes, nothing else.
    const int f = IndexOfCode(font, 'f');
    const TGlyphBox box = font.Boxes.at(f);
    const int x = font.OriginX + box.XOffset;
    const int y = font.Baseline + box.YOffset;
    SetGlyphPixel(font, f, x, y, !GlyphPixel(font, f, x, y));
    const QList<TTextEdit> edits = LayoutWriteBackEdits(text, layout, font);
    ASSERT_EQ(edits.size(), 1);
    const qsizetype bitmapEnd = text.indexOf(QLatin1String("glyph_dsc[]"));
    EXPECT_LT(edits.first().Position, bitmapEnd);

    // A new advance is written in whole pixels.
    font.Widths[two] = 7;
    QString edited = text;
    ApplyTextEdits(edited, LayoutWriteBackEdits(text, layout, font));
    EXPECT_TRUE(edited.contains(QLatin1String(".adv_w = 112, .box_w = 4")));
    const TFontModel again = ReadText(edited);
    EXPECT_EQ(GlyphAdvance(again, two), 7);
    EXPECT_EQ(Pairs(AsRead(again)).size(), 4);
    EXPECT_EQ(dynamic_cast<const TLvglData &>(*again.LayoutData).AdvW.value('E'), 88);
}

TEST(LvglLayout, RefusesWhatItCannotRead)
{
    const struct
    {
        const char *File;
        const char *From;
        const char *To;
        QString Reason;
    } cases[] = {
        {"lvgl_buglloc_font_roboto_black_20.c", "", "", ResourceStrings::LvglDepth().arg(2)},
        {"lvgl_buglloc_font_roboto_black_20.c", ".bpp = 2", ".bpp = 4",
         ResourceStrings::LvglDepth().arg(4)},
        {"lvgl_buglloc_font_roboto_black_20.c", ".bpp = 2", ".bpp = 8",
         ResourceStrings::LvglDepth().arg(8)},
        {"lvgl_circuitmess_pixelbasic22.c", ".bitmap_format = 0", ".bitmap_format = 1",
         ResourceStrings::LvglCompressed().arg(1)},
        {"lvgl_lvgl_unscii_8.c", ".bpp = 1,", ".bpp = 1, .stride = 4,",
         ResourceStrings::LvglStride().arg(4)},
        // Glyph id 0 is reserved: a map reaching it is damaged, as is one past the glyphs.
        {"lvgl_lvgl_unscii_8.c", ".glyph_id_start = 1", ".glyph_id_start = 0",
         ResourceStrings::LvglBadCmap().arg(0)},
        {"lvgl_lvgl_unscii_8.c", ".range_length = 96", ".range_length = 97",
         ResourceStrings::LvglBadCmap().arg(0)},
        {"lvgl_lvgl_unscii_8.c", ".line_height = 8", ".line_height = x",
         ResourceStrings::LvglBadField().arg(QStringLiteral("line_height"),
                                             QStringLiteral("lv_font_unscii_8"))},
        {"lvgl_lvgl_unscii_8.c", ".bitmap_index = 127,", ".bitmap_index = 999,",
         ResourceStrings::FontDataError().arg(999)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.File) + " " + c.To);
        QString text = CorpusText(c.File);
        ASSERT_TRUE(text.contains(QLatin1String(c.From)));
        text.replace(QLatin1String(c.From), QLatin1String(c.To));
        try {
            ReadText(text);
            ADD_FAILURE() << "read";
        } catch (const TPixmoraError &e) {
            EXPECT_EQ(e.message(), ResourceStrings::LayoutError().arg(kLvgl, c.Reason));
        }
    }
}

TEST(LvglLayout, NewFontsGetCompactCodeMaps)
{
    QList<int> ascii;
    for (int code = 0x20; code < 0x7F; ++code)
        ascii.append(code);
    const QList<int> arrows = {0x2190, 0x2192, 0x21D2, 0x2500};
    const struct
    {
        QList<int> Codes;
        QList<TLvglCmapType> Types;
    } cases[] = {
        {ascii, {TLvglCmapType::Format0Tiny}},
        {{65, 67, 69, 70, 71}, {TLvglCmapType::Format0Full}},
        {ascii + arrows, {TLvglCmapType::Format0Tiny, TLvglCmapType::SparseTiny}},
        {{0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x10000, 0x10001},
         {TLvglCmapType::Format0Tiny, TLvglCmapType::Format0Tiny}},
        // Code offsets are 16 bits: codes further apart take maps of their own.
        {{1, 0x30, 0x10005}, {TLvglCmapType::SparseTiny, TLvglCmapType::Format0Tiny}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Codes.size());
        TFontModel font = NewFont(QString(), QStringLiteral("maps"), 3, 4, c.Codes.first(),
                                  int(c.Codes.size()));
        font.Codes = c.Codes;
        for (int i = 0; i < font.Geometry.CharCount; ++i)
            SetGlyphPixel(font, i, i % 3, i % 4, true);
        const TFontModel again = ReadText(Written(font));
        QList<TLvglCmapType> types;
        for (const TLvglCmap &map : AsRead(again).Cmaps)
            types.append(map.Type);
        EXPECT_EQ(types, c.Types);
        QList<int> codes;
        for (int i = 0; i < again.Geometry.CharCount; ++i)
            codes.append(GlyphCode(again, i));
        EXPECT_EQ(codes, c.Codes);
        for (int i = 0; i < font.Geometry.CharCount; ++i)
            EXPECT_EQ(InkPlaces(GlyphForWriting(again, i, {})),
                      InkPlaces(GlyphForWriting(font, i, {})));
    }
}

// Every pixel of a glyph's box is its bit of glyph_bitmap (the box's rows one after the other,
// the most significant bit first), and that value holds it; the glyph's descriptor is its other
// six values and names where its bits start.
TEST(LvglLayout, EveryPixelOfABoxIsItsBitOfTheBitmap)
{
    const TFontLayout &layout = *FindFontLayout(kLvgl);
    const TFontModel fonts[] = {
        ReadCorpusFont("lvgl_mubarizahmed_jetbrains_mono_regular_12.c", kLvgl),
        ReadCorpusFont("lvgl_circuitmess_pixelbasic22.c", kLvgl),
        ReadText(QString::fromLatin1(kEveryMap)),
    };
    for (const TFontModel &font : fonts) {
        SCOPED_TRACE(font.Name.toStdString());
        const QList<TEncodedArray> arrays = layout.encode(font, {});
        const TFontPlaces places = layout.places(font, {});
        ASSERT_EQ(places.glyphCount(), font.Geometry.CharCount);
        const qsizetype bitmapIndex = AsRead(font).GlyphFields.indexOf(QStringLiteral("bitmap_index"));
        int mismatches = 0;
        for (int i = 0; i < font.Geometry.CharCount; ++i) {
            const TGlyphPlaces &glyph = places.glyph(i);
            EXPECT_EQ(glyph.Other.Array, 1);
            EXPECT_EQ(arrays[1].Values[std::size_t(glyph.Other.First + bitmapIndex)],
                      glyph.Pixels.First);
            for (int y = 0; y < font.Geometry.YSize; ++y) {
                for (int x = 0; x < font.Geometry.XSize; ++x) {
                    const bool ink = GlyphPixel(font, i, x, y);
                    const TPixelPlace place = places.pixelPlace(i, x, y);
                    if (!place.ownBit()) {
                        mismatches += ink;
                        continue;
                    }
                    const qint64 value = arrays[0].Values[std::size_t(place.Values.First)];
                    mismatches += ((value >> place.Bit) & 1) != (ink ? 1 : 0);
                    const TValuePixels held = places.valuePixels(0, place.Values.First);
                    mismatches += held.Glyph != i || !held.Pixels.contains(TPixelBit{x, y, place.Bit});
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// lvgl into gfx and u8g2 and back: every pixel keeps its place relative to the cursor on the
// baseline, every advance and the line (its height and the rows below the baseline) stay.
TEST(LvglLayout, ConversionsKeepInkAdvancesAndLine)
{
    const char *chains[][3] = {{"gfx", "lvgl", ""}, {"u8g2", "lvgl", ""}, {"gfx", "u8g2", "lvgl"}};
    for (const char *file : {"lvgl_circuitmess_pixelbasic22.c", "lvgl_sirzenith_pixel_operator_mono.c",
                             "lvgl_mubarizahmed_jetbrains_mono_regular_12.c"}) {
        const TFontModel source = ReadCorpusFont(file, kLvgl);
        const TLvglFont lvgl = LvglFontFromModel(source);
        for (const auto &chain : chains) {
            SCOPED_TRACE(std::string(file) + " > " + chain[0] + " > " + chain[1] + " " + chain[2]);
            TFontModel font = source;
            for (const char *layout : chain)
                if (*layout)
                    font = ReadText(Written(font, QLatin1String(layout)), QLatin1String(layout));
            ASSERT_EQ(font.Geometry.CharCount, source.Geometry.CharCount);
            EXPECT_EQ(font.Codes, source.Codes);
            EXPECT_EQ(font.Widths, source.Widths);
            for (int i = 0; i < source.Geometry.CharCount; ++i)
                EXPECT_EQ(InkPlaces(GlyphForWriting(font, i, {})),
                          InkPlaces(GlyphForWriting(source, i, {})))
                    << i;
            const TLvglFont back = LvglFontFromModel(font);
            for (const char *field : {"line_height", "base_line"})
                EXPECT_EQ(LvglNumber(back.Font, QLatin1String(field)),
                          LvglNumber(lvgl.Font, QLatin1String(field)))
                    << field;
        }
    }
}

// The sources written compile against the font types of LVGL 7, 8 and 9 (the stand-ins in
// tests/data/lvgl-stub, chosen by LVGL_VERSION_MAJOR): fonts converted from other layouts,
// fonts made anew, LVGL fonts written whole and written back into their own files after an
// edit. The
// converter's fonts as they stand compile as LVGL does: the form for LVGL 8 only (its cache
// under `LVGL_VERSION_MAJOR >= 8`, the fallback for every version) not against 7 and 9, which
// shows the stand-ins tell the versions apart.
TEST(LvglLayout, WrittenSourcesCompileForLvgl7To9)
{
    const QString compiler = QStringLiteral(PIXMORA_TEST_C_COMPILER);
    if (compiler.isEmpty())
        GTEST_SKIP() << "no C compiler";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct TSource
    {
        QString Name;
        QString Text;
        QList<int> FailsOn = {};
    };
    QList<TSource> sources{
        {QStringLiteral("roboto"), CorpusText("lvgl_buglloc_font_roboto_black_20.c"), {7, 9}}};
    QList<TFontModel> fonts;
    for (const char *file : {"lvgl_lvgl_unscii_8.c", "lvgl_sirzenith_pixel_operator_mono.c",
                             "lvgl_mubarizahmed_jetbrains_mono_regular_12.c",
                             "lvgl_circuitmess_pixelbasic22.c", "adafruitgfx_TomThumb.h",
                             "u8g2_font_5x7_tr.c"}) {
        const QString name = QLatin1String(file);
        const bool lvgl = name.startsWith(QLatin1String("lvgl"));
        TFontModel font =
            ReadCorpusFont(file, lvgl                                     ? kLvgl
                                 : name.startsWith(QLatin1String("u8g2")) ? QStringLiteral("u8g2")
                                                                          : QStringLiteral("gfx"));
        fonts.append(font);
        if (!lvgl)
            continue;
        // Written back after a pixel of its first glyph with a box flipped: the file's own form.
        const QString text = CorpusText(file);
        int glyph = 0;
        while (font.Boxes.at(glyph).Width == 0)
            ++glyph;
        const TGlyphBox box = font.Boxes.at(glyph);
        const int x = font.OriginX + box.XOffset;
        const int y = font.Baseline + box.YOffset;
        SetGlyphPixel(font, glyph, x, y, !GlyphPixel(font, glyph, x, y));
        QString edited = text;
        const QList<TTextEdit> edits = LayoutWriteBackEdits(text, *FindFontLayout(kLvgl), font);
        ASSERT_FALSE(edits.isEmpty()) << file;
        ApplyTextEdits(edited, edits);
        sources.append({QStringLiteral("back_") + name, edited});
        sources.append({name, text});
    }
    fonts.append(ReadText(QString::fromLatin1(kEveryMap)));
    fonts.append(NewFont(QStringLiteral("classic"), QStringLiteral("empty"), 5, 8, 32, 3));
    // A name in capitals is no macro of its guard.
    fonts.append(NewFont(kLvgl, QStringLiteral("BIG_5X8"), 5, 8, 32, 3));
    for (const TFontModel &font : fonts)
        sources.append({QStringLiteral("whole_") + font.Name, Written(font)});
    const QString stub = QStringLiteral(PIXMORA_TEST_DATA "/lvgl-stub");
    // One compiler run a version for the sources that compile, one for each that does not.
    QStringList compiling;
    QList<std::pair<QString, QList<int>>> failing;
    for (const TSource &source : sources) {
        const QString path = dir.filePath(source.Name + QLatin1String(".c"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(source.Text.toUtf8());
        out.close();
        if (source.FailsOn.isEmpty())
            compiling.append(path);
        else
            failing.append({path, source.FailsOn});
    }
    const struct
    {
        int Major, Minor, Patch;
    } versions[] = {{7, 11, 0}, {8, 3, 11}, {9, 2, 2}, {9, 3, 0}};
    for (const auto &v : versions) {
        SCOPED_TRACE(QStringLiteral("LVGL %1.%2").arg(v.Major).arg(v.Minor).toStdString());
        const auto compile = [&](const QStringList &paths) {
            QProcess cc;
            // src/font finds "../../lvgl.h" too, as LVGL's own fonts include it.
            cc.start(compiler,
                     QStringList{QStringLiteral("-std=c99"), QStringLiteral("-Wall"),
                                 QStringLiteral("-Wextra"), QStringLiteral("-Werror"),
                                 QStringLiteral("-fsyntax-only"),
                                 QStringLiteral("-DLVGL_VERSION_MAJOR=%1").arg(v.Major),
                                 QStringLiteral("-DLVGL_VERSION_MINOR=%1").arg(v.Minor),
                                 QStringLiteral("-DLVGL_VERSION_PATCH=%1").arg(v.Patch),
                                 QStringLiteral("-I") + stub,
                                 QStringLiteral("-I") + stub + QStringLiteral("/src/font")} +
                         paths);
            EXPECT_TRUE(cc.waitForFinished(-1));
            return std::pair{cc.exitCode(), QString::fromUtf8(cc.readAllStandardError())};
        };
        const auto [code, errors] = compile(compiling);
        EXPECT_EQ(code, 0) << errors.toStdString();
        for (const auto &[path, failsOn] : failing)
            EXPECT_EQ(compile({path}).first != 0, failsOn.contains(v.Major)) << path.toStdString();
    }
}

// A font written whole reads back to the same source: the fields of some versions of LVGL
// only, which a reader that knows no version does not see, are written again, and the font
// made anew writes back into its own source with no change (as the window checks a write-back).
TEST(LvglLayout, WrittenSourcesReadBackToThemselves)
{
    const TFontLayout &layout = *FindFontLayout(kLvgl);
    for (const TFontModel &font : {ReadCorpusFont("adafruitgfx_TomThumb.h", QStringLiteral("gfx")),
                                   ReadCorpusFont("lvgl_lvgl_unscii_8.c", kLvgl),
                                   NewFont(kLvgl, QStringLiteral("blank"), 5, 8, 32, 3)}) {
        SCOPED_TRACE(font.Name.toStdString());
        const QString text = Written(font);
        for (const char *part :
             {"#if LVGL_VERSION_MAJOR >= 8\nconst lv_font_t ",
              "#if LVGL_VERSION_MAJOR == 8\n    .cache = &",
              "#if LV_VERSION_CHECK(8, 2, 0) || LVGL_VERSION_MAJOR >= 9\n    .fallback = NULL,"})
            EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
        EXPECT_TRUE(text.endsWith(QStringLiteral("#endif /*#if %1*/").arg(font.Name.toUpper())));
        const TFontModel again = ReadText(text);
        EXPECT_EQ(Written(again), text);
        EXPECT_TRUE(LayoutWriteBackEdits(text, layout, font).isEmpty());
        EXPECT_TRUE(LayoutWriteBackEdits(text, layout, again).isEmpty());
    }
}

} // namespace
