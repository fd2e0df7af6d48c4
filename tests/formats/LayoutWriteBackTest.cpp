// Writing a font of a layout back into its own C text: the spelling of a changed value, no
// edit for an unchanged font, and an edited font of every layout reading back as edited.

#include "CorpusBytes.h"
#include "TextFile.h"
#include "WriteBack.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutWriteBack, ChangedValuesKeepTheirSpelling)
{
    const struct
    {
        const char *Old;
        qint64 Value;
        bool InString;
        const char *New;
    } cases[] = {
        {"0x0A", 0xFF, false, "0xFF"},
        {"0x0a", 0xBC, false, "0xbc"},
        {"0X0", 0x12, false, "0X12"},
        {"0x0001", 0x2, false, "0x0002"},
        {"12u", 7, false, "7u"},
        {"-12", -13, false, "-13"},
        {"-12", 5, false, "5"},
        {"3", -1, false, "-1"},
        {"0b0001", 3, false, "0b0011"},
        {"017", 8, false, "010"},
        {"(uint8_t)0x10", 0x20, false, "(uint8_t)0x20"},
        // Spellings that cannot hold another value: a literal of its own.
        {"'A'", 0x42, false, "0x42"},
        {"WIDTH", 300, false, "300"},
        // A byte of a string: three octal digits, so that nothing after it joins it.
        {"A", 0x42, true, "\\102"},
        {"\\x41", 0, true, "\\000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Old);
        EXPECT_EQ(RespelledValue(QString::fromUtf8(c.Old), c.Value, c.InString).toStdString(),
                  c.New);
    }
}

struct TWriteBackCase
{
    const char *File;
    const char *Layout;
    int Glyph; ///< the glyph that gets a pixel
};

const TWriteBackCase kCases[] = {
    {"ssd1306ascii_Verdana12.h", "glcd", 33},  {"ssd1306ascii_fixed_bold10x15.h", "glcd", 3},
    {"lexus2k_ssd1306_fonts.c", "lcdgfx", 33}, {"thingpulse_Dialog_plain_6.h", "thingpulse", 33},
    {"u8x8_font_8x13_1x2_n.c", "u8x8", 17},    {"adafruitgfx_FreeSans9pt7b.h", "gfx", 33},
    {"adafruitgfx_TomThumb.h", "gfx", 0},      {"u8g2_font_5x7_tr.c", "u8g2", 33},
    {"lvgl_lvgl_unscii_8.c", "lvgl", 33},      {"lvgl_circuitmess_pixelbasic22.c", "lvgl", 70},
    {"lvgl_mubarizahmed_jetbrains_mono_regular_12.c", "lvgl", 100},
};

// The values that the layout writes for a font: equal for equal fonts.
QStringList Written(const TFontLayout &layout, const TFontModel &font)
{
    return WriteFontSource(layout, font, TEncodeOptions());
}

TEST(LayoutWriteBack, UnchangedFontsLeaveTheTextAndEditedOnesReadBack)
{
    for (const TWriteBackCase &c : kCases) {
        SCOPED_TRACE(c.File);
        const QString text = CorpusText(c.File);
        const TFontLayout &layout = *FindFontLayout(QLatin1String(c.Layout));
        TFontModel font = ReadCorpusFont(c.File, layout.name());
        EXPECT_TRUE(LayoutWriteBackEdits(text, layout, font).isEmpty());

        // A pixel off inside the glyph's width (and past a box, where the font has boxes)
        // set: the text written back reads as the font edited.
        bool set = false;
        for (int y = font.Geometry.YSize - 1; y >= 0 && !set; --y)
            for (int x = GlyphWidth(font, c.Glyph) - 1; x >= 0 && !set; --x)
                if (!FontPixel(font, c.Glyph, x, y))
                    set = (SetFontPixel(font, c.Glyph, x, y, true), true);
        ASSERT_TRUE(set);
        QString edited = text;
        const QList<TTextEdit> edits = LayoutWriteBackEdits(text, layout, font);
        ASSERT_FALSE(edits.isEmpty());
        ApplyTextEdits(edited, edits);
        TFontRequest request;
        request.Text = edited;
        request.Layout = layout.name();
        request.Array = font.Name;
        const TFontModel again = ReadFont(request).Font;
        EXPECT_EQ(Written(layout, again), Written(layout, font));
        EXPECT_TRUE(LayoutWriteBackEdits(edited, layout, font).isEmpty());
    }
}

} // namespace
