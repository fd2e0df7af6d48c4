// The probe on real fonts: every font of the corpus as its file holds it, and every font
// written by Pixmora in every layout that can hold it, with and without comments, under a
// generic name.

#include "FontLayout.h"
#include "PixmoraError.h"
#include "SourceProbe.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const QString kFontsDir = QStringLiteral(PIXMORA_TEST_DATA "/fonts/");

/// A corpus font and its right reading. A layout that reads its geometry from its header
/// reads the cell that the header and the glyphs give: lcdnums says 23 rows (its row 23 is
/// ink of the last page all the same), the proportional GLCD fonts have glyphs wider than
/// the width of their header.
struct TRightReading
{
    const char *File;
    const char *Layout;
    int Width, Height, First;
    bool Proportional;
};

const TRightReading kCorpus[] = {
    {"adafruit_glcdfont_5x8.c", "classic", 5, 8, 0, false},
    {"tinusaur_font6x8.h", "classic", 6, 8, 32, false},
    {"nopnop_font8x8_basic_tr.h", "classic", 8, 8, 0, false},
    {"tinusaur_font8x16.h", "classic", 8, 16, 32, false},
    {"lexus2k_ssd1306_fonts.c", "lcdgfx", 6, 8, 32, false},
    {"ssd1306ascii_font8x8.h", "glcd", 8, 8, 32, false},
    {"ssd1306ascii_fixed_bold10x15.h", "glcd", 10, 15, 32, false},
    {"ssd1306ascii_lcdnums14x24.h", "glcd", 13, 23, 43, false},
    {"ssd1306ascii_Verdana12.h", "glcd", 11, 12, 32, true},
    {"ssd1306ascii_Callibri15.h", "glcd", 12, 15, 32, true},
    {"mikroe_Liberation_Sans11x14_Numbers.h", "mikroe", 11, 14, 46, true},
    {"mikroe_Bebas_Neue18x36_Numbers.h", "mikroe", 18, 36, 46, true},
    {"thingpulse_Dialog_plain_6.h", "thingpulse", 6, 8, 32, true},
    {"dhepper_font8x8_basic.h", "rows-lsb", 8, 8, 0, false},
    {"u8x8_font_5x7_r.c", "u8x8", 8, 8, 32, false},
    {"u8x8_font_8x13_1x2_n.c", "u8x8", 8, 16, 32, false},
    // The cell of a GFX font holds its line of yAdvance rows.
    {"adafruitgfx_FreeSans9pt7b.h", "gfx", 18, 22, 32, true},
    {"adafruitgfx_TomThumb.h", "gfx", 4, 6, 32, true},
    {"u8g2_font_5x7_tr.c", "u8g2", 5, 7, 32, true},
    {"lvgl_lvgl_unscii_8.c", "lvgl", 8, 8, 32, true},
    {"lvgl_mubarizahmed_jetbrains_mono_regular_12.c", "lvgl", 9, 15, 33, true},
};

QString FileText(const char *file)
{
    return ReadTextFile(kFontsDir + QLatin1String(file)).join(u'\n');
}

std::string Describe(const TProbeCandidate &c)
{
    return QStringLiteral("%1%2 %3x%4 first %5 glyphs %6 score %7")
        .arg(c.Layout, c.HeaderMode ? QStringLiteral(" header") : QString())
        .arg(c.Geometry.XSize)
        .arg(c.Geometry.YSize)
        .arg(c.Geometry.StartChar)
        .arg(c.Geometry.CharCount)
        .arg(c.Score, 0, 'f', 1)
        .toStdString();
}

TEST(ProbeFontsTest, TopReadingOfEveryCorpusFileIsTheRightOne)
{
    for (const TRightReading &r : kCorpus) {
        SCOPED_TRACE(r.File);
        const TSourceProbe probe = ProbeSource(FileText(r.File), QString(), -1, 5);
        ASSERT_FALSE(probe.Candidates.isEmpty());
        const TProbeCandidate &top = probe.Candidates.first();
        SCOPED_TRACE(Describe(top));
        EXPECT_EQ(top.Layout, QLatin1String(r.Layout));
        EXPECT_EQ(top.Geometry.XSize, r.Width);
        EXPECT_EQ(top.Geometry.YSize, r.Height);
        EXPECT_EQ(top.Geometry.StartChar, r.First);
        EXPECT_EQ(top.Proportional, r.Proportional);
    }
}

/// The text without its comments; string and character literals are left as they are.
QString WithoutComments(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            qsizetype end = i + 1;
            while (end < text.size() && text[end] != c)
                end += text[end] == u'\\' ? 2 : 1;
            out += QStringView(text).sliced(i, std::min(end + 1, text.size()) - i);
            i = end + 1;
        } else if (text.mid(i, 2) == QLatin1String("//")) {
            while (i < text.size() && text[i] != u'\n')
                ++i;
        } else if (text.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? text.size() : close + 2;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

TParseInput GivenGeometry(int width, int height, int first)
{
    TParseInput given;
    given.XSizeText = QString::number(width);
    given.YSizeText = QString::number(height);
    given.StartCharText = QString::number(first);
    return given;
}

TEST(ProbeFontsTest, FontsWrittenInEveryLayout)
{
    int total = 0, right = 0, sameBytes = 0;
    QStringList failures;
    for (const TRightReading &r : kCorpus) {
        TFontRequest request;
        const QString original = FileText(r.File);
        request.Text = original;
        request.Layout = QLatin1String(r.Layout);
        request.Given = GivenGeometry(r.Width, r.Height, r.First);
        TFontModel font = ReadFont(request).Font;
        font.Name = QStringLiteral("font");
        for (const TFontLayout *layout : FontLayouts()) {
            QStringList lines;
            try {
                lines = WriteFontSource(*layout, font, TEncodeOptions{});
            } catch (const TPixmoraError &) {
                continue; // the layout cannot hold this font
            }
            for (bool comments : {true, false}) {
                const QString text =
                    comments ? lines.join(u'\n') : WithoutComments(lines.join(u'\n'));
                // The right reading: the font as its own layout reads the file back.
                TFontRequest back;
                back.Text = text;
                back.Layout = layout->name();
                back.Given = GivenGeometry(font.Geometry.XSize, font.Geometry.YSize,
                                           font.Geometry.StartChar);
                const TFontGeometry truth = ReadFont(back).Font.Geometry;
                const TSourceProbe probe = ProbeSource(text, QString(), -1, 1);
                ++total;
                const bool ok = !probe.Candidates.isEmpty() &&
                                probe.Candidates[0].Layout == layout->name() &&
                                probe.Candidates[0].Geometry.XSize == truth.XSize &&
                                probe.Candidates[0].Geometry.YSize == truth.YSize &&
                                probe.Candidates[0].Geometry.StartChar == truth.StartChar;
                // Right but for the cell's padding, which no value records without words.
                const bool padding = !ok && !probe.Candidates.isEmpty() &&
                                     probe.Candidates[0].Layout == layout->name() &&
                                     probe.Candidates[0].Geometry.StartChar == truth.StartChar &&
                                     layout->glyphValues(probe.Candidates[0].Geometry.XSize,
                                                         probe.Candidates[0].Geometry.YSize) ==
                                         layout->glyphValues(truth.XSize, truth.YSize);
                sameBytes += padding;
                if (ok) {
                    ++right;
                } else {
                    failures << QStringLiteral("%1 as %2 %3 (%4x%5 first %6): %7")
                                    .arg(QLatin1String(r.File), layout->name(),
                                         comments ? QStringLiteral("with comments")
                                                  : QStringLiteral("without comments"))
                                    .arg(truth.XSize)
                                    .arg(truth.YSize)
                                    .arg(truth.StartChar)
                                    .arg(probe.Candidates.isEmpty()
                                             ? QStringLiteral("no reading")
                                             : QString::fromStdString(
                                                   Describe(probe.Candidates[0])));
                }
            }
        }
    }
    std::printf("generated corpus: %d of %d right (%.1f %%), %d more right but for the "
                "padding of the cell\n",
                right, total, 100.0 * right / std::max(1, total), sameBytes);
    for (const QString &f : failures)
        std::printf("  wrong: %s\n", qPrintable(f));
    EXPECT_GE(right * 100, total * 95);
}

} // namespace

namespace {

// Parts of a real font under a generic name, without comments: the codes that the glyphs'
// shapes alone give (the capitals alone, the digits alone, the printable ASCII).
TEST(ProbeFontsTest, PartsOfAFontFindTheirFirstCode)
{
    TFontRequest request;
    const QString original = FileText("adafruit_glcdfont_5x8.c");
    request.Text = original;
    request.Given = GivenGeometry(5, 8, 0);
    const TFontModel font = ReadFont(request).Font;
    const struct
    {
        int First, Count;
    } cases[] = {{'A', 26}, {'0', 10}, {' ', 96}, {' ', 224}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.First);
        QStringList values;
        for (qsizetype i = qsizetype(c.First) * 5; i < qsizetype(c.First + c.Count) * 5; ++i)
            values << QStringLiteral("0x%1").arg(quint8(font.FontData.at(i)), 2, 16, QChar(u'0'));
        const QString text = QStringLiteral("const unsigned char font[] = {\n%1\n};\n")
                                 .arg(values.join(QStringLiteral(", ")));
        const TSourceProbe probe = ProbeSource(text, QString(), -1, 1);
        ASSERT_FALSE(probe.Candidates.isEmpty());
        const TProbeCandidate &top = probe.Candidates.first();
        SCOPED_TRACE(Describe(top));
        EXPECT_EQ(top.Layout, QLatin1String("classic"));
        EXPECT_EQ(top.Geometry.XSize, 5);
        // Row 7 holds only the descenders, which these parts may lack.
        EXPECT_GE(top.Geometry.YSize, 7);
        EXPECT_LE(top.Geometry.YSize, 8);
        EXPECT_EQ(top.Geometry.StartChar, c.First);
        EXPECT_EQ(top.Geometry.CharCount, c.Count);
    }
}

// Texts that hold no font, or only the beginnings of one: the probe answers without reading
// outside them, and finds no reading where none can be.
TEST(ProbeFontsTest, TextsWithoutAFont)
{
    const struct
    {
        const char *Name;
        QString Text;
        bool AnyReading;
    } cases[] = {
        {"empty", QString(), false},
        {"no array", QStringLiteral("int x = 5;\nint main(void) { return x; }\n"), false},
        {"one value", QStringLiteral("const unsigned char f[] = { 0x7F };"), false},
        {"values beyond a byte", QStringLiteral("const int f[] = { 300, -7000, 65535, 1 << 20 };"),
         false},
        {"unterminated", QStringLiteral("const unsigned char f[] = { 0x01, 0x02, "), false},
        {"declared size only", QStringLiteral("const unsigned char f[4096] = { 0 };"), false},
        {"zeros",
         QStringLiteral("const unsigned char f[] = {") + QStringLiteral("0x00, ").repeated(5000) +
             QStringLiteral("};"),
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TSourceProbe probe = ProbeSource(c.Text, QString(), -1, 5);
        EXPECT_EQ(!probe.Candidates.isEmpty(), c.AnyReading);
        for (const TProbeCandidate &candidate : probe.Candidates) {
            EXPECT_GE(candidate.Geometry.CharCount, 1);
            EXPECT_GE(candidate.Trailing, 0);
            EXPECT_LE(candidate.Trailing, candidate.Values);
        }
    }
    EXPECT_THROW(ProbeSource(u"const char a[] = {1, 2};", QStringLiteral("b"), -1, 5),
                 TPixmoraError);
}

// The declaration probed: the one named, else the one the cursor stands in, else the first.
TEST(ProbeFontsTest, DeclarationUnderTheCursor)
{
    const QString text = FileText("lexus2k_ssd1306_fonts.c");
    EXPECT_EQ(ProbeSource(text, QString(), -1, 1).Declaration,
              QLatin1String("ssd1306xled_font6x8"));
    const qsizetype inSecond = text.indexOf(QLatin1String("ssd1306xled_font8x16[]")) + 40;
    const TSourceProbe second = ProbeSource(text, QString(), inSecond, 1);
    EXPECT_EQ(second.Declaration, QLatin1String("ssd1306xled_font8x16"));
    ASSERT_FALSE(second.Candidates.isEmpty());
    EXPECT_EQ(second.Candidates[0].Geometry.YSize, 16);
}

} // namespace
