#include "FontParser.h"
#include "PixmoraError.h"
#include "SourceGenerator.h"
#include "TextFile.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The real fonts that parse, with the geometry typed into the edit boxes.
const struct
{
    const char *file;
    int xSize, ySize, startChar;
    const char *headerMessage; ///< why Generate refuses a geometry line for the font
} kFonts[] = {
    // 256 glyphs: a count that the byte of the geometry line cannot hold.
    {"adafruit_glcdfont_5x8.c", 5, 8, 0,
     "Формат classic: count = 256, а формат хранит не больше 255: в строке геометрии"},
    {"tinusaur_font6x8.h", 6, 8, 32, ""},
    {"nopnop_font8x8_basic_tr.h", 8, 8, 0, ""},
    {"tinusaur_font8x16.h", 8, 16, 32, ""},
    {"lexus2k_ssd1306_fonts.c", 6, 8, 32, ""}, // five trailing bytes that form no glyph
};

TParseInput EditBoxes(int xSize, int ySize, int startChar, bool header)
{
    TParseInput input = ParseInputFor({xSize, ySize, startChar}, header);
    return input;
}

// Generate, then Show the lower editor's text again: the same bytes and geometry come back,
// whether the geometry travels in the array's first line or in the edit boxes.
TEST(RoundTrip, GeneratedSourceParsesToTheSameFont)
{
    for (const auto &font : kFonts) {
        const QString text =
            ReadTextFile(QStringLiteral(PIXMORA_TEST_DATA "/fonts/") + QLatin1String(font.file))
                .join(QLatin1String("\r\n"));
        const TParseResult shown =
            ParseFont(text, EditBoxes(font.xSize, font.ySize, font.startChar, false));
        ASSERT_EQ(shown.Status, TParseStatus::Ok) << font.file << ": " << qPrintable(shown.Message);

        for (const bool header : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << font.file << (header ? " with" : " without") << " the geometry line");
            TGeneratorInput input;
            input.FontData = &shown.FontData;
            input.Geometry = shown.Geometry;
            input.ReadFromFile = header;
            input.DstFileDefOnce = true;
            input.DstFileHeader = u"// generated^#include <stdint.h>"_s;
            input.DstFileFooter = u"};^"_s;
            input.DstFileArrayDecl = u"const uint8_t %s[%d] = {"_s;
            input.ShortFileName = QString::fromLatin1(font.file).section(u'.', 0, 0);
            input.LayoutName = u"classic"_s;
            QStringList lines;
            if (header && *font.headerMessage) {
                try {
                    GenerateSourceLines(input, lines);
                    ADD_FAILURE() << "generated";
                } catch (const TPixmoraError &e) {
                    EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(font.headerMessage)))
                        << e.message().toStdString();
                }
                EXPECT_TRUE(lines.isEmpty());
                continue;
            }
            GenerateSourceLines(input, lines);

            // With the geometry line the edit boxes hold nothing useful: the header decides.
            const TParseResult again =
                ParseFont(lines.join(QLatin1String("\r\n")),
                          header ? EditBoxes(1, 1, 0, true)
                                 : EditBoxes(font.xSize, font.ySize, font.startChar, false));
            ASSERT_EQ(again.Status, TParseStatus::Ok) << qPrintable(again.Message);
            EXPECT_EQ(again.FontData, shown.FontData);
            EXPECT_EQ(again.Geometry, shown.Geometry);
            EXPECT_EQ(again.BytesPerColumn, shown.BytesPerColumn);
        }
    }
}

} // namespace
