/*
 * Checks the BDF export from two sides: by a round trip through the importer and by the exact
 * text. The round trip imports an installed font, writes it with BdfText, imports that text with
 * the same codes and character set, and compares the two models field by field and glyph by glyph.
 * It would not notice an error that writing and reading share, so a tiny hand-made font is also
 * compared with its full expected text. A font without glyphs must be refused by an exception.
 */
#include "BdfWriter.h"
#include "CodeRanges.h"
#include "FontImport.h"
#include "ImportTestSupport.h"
#include "PixmoraError.h"

#include <gtest/gtest.h>

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// The defaults suit a fixed-width Unicode import. Codes are in the character set given, not in
// Unicode: 0xC0 with Windows1251 means А.
TImportOptions Options(int pixelSize, const char *codes, TCharset charset = TCharset::Unicode,
                       bool proportional = false)
{
    TImportOptions options;
    options.PixelSize = pixelSize;
    options.Codes = ParseCodeRanges(QString::fromLatin1(codes));
    options.Charset = charset;
    options.Proportional = proportional;
    return options;
}

// A font written as BDF and read back by FreeType: the same cell, pixels, codes, advances
// and baseline; missing glyphs stay missing.
TEST(BdfExportTest, FreeTypeReadsBackWhatWasWritten)
{
    // A PixelSize of 0 takes the size a bitmap font comes in; the outline font needs one named. In
    // the case with a hole, 0x98 has no character in Windows-1251, so its glyph is missing.
    const struct
    {
        const char *Case;
        QString File;
        TImportOptions Options;
    } cases[] = {
        {"PCF 6x13 fixed", "/usr/share/fonts/X11/misc/6x13.pcf.gz", Options(0, "32-126")},
        {"DejaVu 16 proportional", kDejaVu, Options(16, "32-126", TCharset::Unicode, true)},
        {"DejaVu 12 Windows-1251 with a hole", kDejaVu,
         Options(12, "48-57,0xC0-0xFF,0x98", TCharset::Windows1251, true)},
        {"Terminus 14 CP866", "/usr/share/fonts/opentype/terminus/terminus-normal.otb",
         Options(14, "0x80-0xAF,0xE0-0xF1", TCharset::Cp866)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const TFontModel font = ImportFont(ReadFontFile(c.File), c.Options).Font;
        const QByteArray bdf = BdfText(font, c.Options.Charset);
        // Codes, character set and Proportional must stay the same for the second import;
        // otherwise Codes, Missing and Widths would differ for reasons that have nothing to do
        // with the writer.
        TImportOptions again = c.Options;
        again.PixelSize = 0; // the written font's one size
        const TImportResult back = ImportFont(bdf, again);
        EXPECT_EQ(back.Font.Geometry, font.Geometry);
        EXPECT_EQ(back.Font.Baseline, font.Baseline);
        EXPECT_EQ(back.Font.OriginX, font.OriginX);
        EXPECT_EQ(back.Font.Widths, font.Widths);
        EXPECT_EQ(back.Font.Codes, font.Codes);
        // The requested code still has its place in the model read back, though the file holds no
        // glyph for it.
        EXPECT_EQ(back.Font.Missing, font.Missing);
        for (int glyph = 0; glyph < font.Geometry.CharCount; ++glyph)
            ASSERT_EQ(GlyphPicture(back.Font, glyph), GlyphPicture(font, glyph))
                << "glyph " << glyph;
        // FreeType counts its default glyph besides the written ones.
        const qsizetype written = font.Geometry.CharCount - font.Missing.count(true);
        // With the hole, 10 + 64 + 1 = 75 codes are asked for and 74 glyphs written, so FreeType
        // reports 75.
        EXPECT_EQ(InspectFont(bdf).Glyphs, written + 1);
    }
}

// The text itself for a small font: a 3 x 2 cell, baseline under row 1, one glyph missing,
// the cursor one column in.
TEST(BdfExportTest, WritesBdf21)
{
    TFontModel font;
    // Three glyphs from code 0x41 in a cell 3 wide and 2 high: A, B and C.
    font.Geometry = {3, 2, 0x41, 3};
    font.BytesPerColumn = 1;
    // Columns of one byte each, the top row in bit 0.
    font.FontData = QByteArray("\x01\x02\x03"
                               "\x00\x00\x00"
                               "\x03\x00\x01",
                               9);
    // B is the missing one: its columns and width are 0, and the text jumps from ENCODING 65 to 67
    // with CHARS 2.
    font.Missing = {false, true, false};
    font.Widths = {2, 0, 3};
    font.Baseline = 1;
    font.OriginX = 1;
    font.Name = QStringLiteral("tiny-font");
    // BDF wants rows with the leftmost pixel in the top bit, so the columns are turned: 01 02 03
    // has the top row 101, or A0, and the bottom row 011, or 60. The box offset -1 -1 comes from
    // the cursor one column in and the one row below the baseline. AVERAGE_WIDTH is in tenths of a
    // pixel over the written glyphs, (2 + 3) / 2 = 2.5 giving 25. SWIDTH is the advance in
    // thousandths of the size: 3 / 2 gives 1500. The name loses its hyphen, which separates the
    // fields of the FONT line.
    EXPECT_EQ(QString::fromLatin1(BdfText(font, TCharset::Unicode)),
              QStringLiteral("STARTFONT 2.1\n"
                             "FONT -Pixmora-tinyfont-Medium-R-Normal--2-20-72-72-P-25-ISO10646-1\n"
                             "SIZE 2 72 72\n"
                             "FONTBOUNDINGBOX 3 2 -1 -1\n"
                             "STARTPROPERTIES 10\n"
                             "FAMILY_NAME \"tinyfont\"\n"
                             "PIXEL_SIZE 2\n"
                             "POINT_SIZE 20\n"
                             "RESOLUTION_X 72\n"
                             "RESOLUTION_Y 72\n"
                             "SPACING \"P\"\n"
                             "AVERAGE_WIDTH 25\n"
                             "CHARSET_REGISTRY \"ISO10646\"\n"
                             "CHARSET_ENCODING \"1\"\n"
                             "FONT_ASCENT 1\n"
                             "FONT_DESCENT 1\n"
                             "ENDPROPERTIES\n"
                             "CHARS 2\n"
                             "STARTCHAR uni0041\n"
                             "ENCODING 65\n"
                             "SWIDTH 1000 0\n"
                             "DWIDTH 2 0\n"
                             "BBX 3 2 -1 -1\n"
                             "BITMAP\n"
                             "A0\n"
                             "60\n"
                             "ENDCHAR\n"
                             "STARTCHAR uni0043\n"
                             "ENCODING 67\n"
                             "SWIDTH 1500 0\n"
                             "DWIDTH 3 0\n"
                             "BBX 3 2 -1 -1\n"
                             "BITMAP\n"
                             "A0\n"
                             "80\n"
                             "ENDCHAR\n"
                             "ENDFONT\n"));
}

TEST(BdfExportTest, RefusesAFontWithoutGlyphs)
{
    TFontModel font;
    font.Geometry = {5, 7, 32, 0};
    // One byte is right for 7 rows, so the absence of glyphs is the only reason to refuse.
    font.BytesPerColumn = 1;
    EXPECT_THROW(BdfText(font, TCharset::Unicode), TPixmoraError);
}

} // namespace
