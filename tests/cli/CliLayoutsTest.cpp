// pixmora-cli with the layouts of the field: --format, --array and convert on the corpus files.

#include "CliTestSupport.h"
#include "ResourceStrings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kFonts = QStringLiteral(PIXMORA_TEST_DATA "/fonts/");

struct TInfoCase
{
    const char *File;
    QStringList Options;
    const char *Info;
};

const TInfoCase kInfoCases[] = {
    {"ssd1306ascii_Verdana12.h", Args({"--format", "glcd"}),
     "width: 11\nheight: 12\nfirst: 32\nglyphs: 96\nbytes-per-column: 2\nbytes: 1180\n"
     "trailing: 0\nformat: glcd\nproportional: yes\n"},
    {"lexus2k_ssd1306_fonts.c", Args({"--format", "lcdgfx"}),
     "width: 6\nheight: 8\nfirst: 32\nglyphs: 96\nbytes-per-column: 1\nbytes: 581\n"
     "trailing: 1\nformat: lcdgfx\nproportional: no\n"},
    {"lexus2k_ssd1306_fonts.c", Args({"--format", "lcdgfx", "--array", "ssd1306xled_font8x16"}),
     "width: 8\nheight: 16\nfirst: 32\nglyphs: 95\nbytes-per-column: 2\nbytes: 1524\n"
     "trailing: 0\nformat: lcdgfx\nproportional: no\n"},
    {"mikroe_Liberation_Sans11x14_Numbers.h",
     Args({"--format", "mikroe", "--width", "11", "--height", "14", "--first", "46"}),
     "width: 11\nheight: 14\nfirst: 46\nglyphs: 12\nbytes-per-column: 2\nbytes: 276\n"
     "trailing: 0\nformat: mikroe\nproportional: yes\n"},
    {"u8x8_font_8x13_1x2_n.c", Args({"--format", "u8x8"}),
     "width: 8\nheight: 16\nfirst: 32\nglyphs: 27\nbytes-per-column: 2\nbytes: 436\n"
     "trailing: 0\nformat: u8x8\nproportional: no\n"},
    {"thingpulse_Dialog_plain_6.h", Args({"--format", "thingpulse"}),
     "width: 6\nheight: 8\nfirst: 32\nglyphs: 224\nbytes-per-column: 1\nbytes: 1690\n"
     "trailing: 0\nformat: thingpulse\nproportional: yes\n"},
    // Boxed fonts: the cell holds every box on the common baseline (and GFX's line of yAdvance
    // rows); bytes counts the values of the declaration read (GFX: the bitmaps, the first
    // declaration of the three).
    {"adafruitgfx_FreeSans9pt7b.h", Args({"--format", "gfx"}),
     "width: 18\nheight: 22\nfirst: 32\nglyphs: 95\nbytes-per-column: 3\nbytes: 1150\n"
     "trailing: 0\nformat: gfx\nproportional: yes\n"},
    {"u8g2_font_5x7_tr.c", Args({"--format", "u8g2"}),
     "width: 5\nheight: 7\nfirst: 32\nglyphs: 95\nbytes-per-column: 1\nbytes: 804\n"
     "trailing: 0\nformat: u8g2\nproportional: yes\n"},
    // LVGL: the cell is the font's line (10 rows), bytes those of glyph_bitmap.
    {"lvgl_circuitmess_pixelbasic22.c", Args({"--format", "lvgl"}),
     "width: 11\nheight: 10\nfirst: 32\nglyphs: 91\nbytes-per-column: 2\nbytes: 371\n"
     "trailing: 0\nformat: lvgl\nproportional: yes\n"},
};

TEST(CliLayouts, InfoNamesTheLayoutAndWhetherProportional)
{
    for (const TInfoCase &c : kInfoCases) {
        SCOPED_TRACE(c.File);
        const TRun run =
            RunCli(QStringList{QStringLiteral("info"), kFonts + QLatin1String(c.File)} + c.Options);
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out.toStdString(), std::string(c.Info));
    }
}

// A declaration passed over for a fault in its values is named on standard error, with the
// reason and the declaration read instead; the font read is still the output.
TEST(CliLayouts, SaysWhichDeclarationItPassedOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One value of the first font that is no byte: its glyph '!', on line 46.
    QByteArray text = ReadAll(kFonts + QStringLiteral("lexus2k_ssd1306_fonts.c"));
    const QByteArray line = "  0x00, 0x00, 0x00, 0x2f, 0x00, 0x00, // !";
    const qsizetype at = text.indexOf(line);
    ASSERT_EQ(text.left(at).count('\n'), 45);
    text.replace(at, line.size(), "  0x00, 0x00, 0x00, 0x114, 0x00, 0x00, // !");
    const QString path = dir.filePath(QStringLiteral("fonts.c"));
    WriteAll(path, text);

    const TRun run =
        RunCli(QStringList{QStringLiteral("info"), path} + Args({"--format", "lcdgfx"}));
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QString skipped =
        ResourceStrings::DeclarationSkipped().arg(
            QStringLiteral("ssd1306xled_font6x8"),
            ResourceStrings::LayoutNotAByte().arg(46).arg(21).arg(QStringLiteral("0x114"))) +
        QLatin1Char(' ') +
        ResourceStrings::DeclarationReadInstead().arg(QStringLiteral("ssd1306xled_font8x16"));
    EXPECT_EQ(run.Err.toStdString(), Error(skipped.toUtf8().constData()).toStdString());
    EXPECT_TRUE(run.Out.startsWith("width: 8\nheight: 16\nfirst: 32\nglyphs: 95\n"))
        << run.Out.toStdString();

    // Nothing is said of the file as it was.
    const TRun whole = RunCli(
        QStringList{QStringLiteral("info"), kFonts + QStringLiteral("lexus2k_ssd1306_fonts.c")} +
        Args({"--format", "lcdgfx"}));
    EXPECT_EQ(whole.Err, QByteArray());
}

TEST(CliLayouts, DumpShowsAProportionalGlyphInItsWidth)
{
    const TRun run =
        RunCli({QStringLiteral("dump"), kFonts + QStringLiteral("ssd1306ascii_Verdana12.h"),
                QStringLiteral("--format"), QStringLiteral("glcd"), QStringLiteral("--glyph"),
                QStringLiteral("33")});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, QByteArray("glyph 33 code 65\nwidth 8\n........\n...##...\n...##...\n"
                                  "..#..#..\n..#..#..\n.#....#.\n.#....#.\n.######.\n#......#\n"
                                  "#......#\n........\n........\n\n"));
}

TEST(CliLayouts, DumpShowsABoxedGlyphInItsBox)
{
    const struct
    {
        const char *File;
        const char *Format;
        const char *Code;
        const char *Dump;
    } cases[] = {
        {"adafruitgfx_FreeSans9pt7b.h", "gfx", "A",
         "glyph 33 code 65\nbox 12 13 offset 0 -12 advance 12\n.....##.....\n....####....\n"
         "....####....\n....#..#....\n...##..##...\n...##..##...\n...#....#...\n"
         "..##....##..\n..########..\n..#......#..\n.##......##.\n.##......##.\n"
         "##........##\n\n"},
        // A descender: the box reaches below the baseline.
        {"adafruitgfx_TomThumb.h", "gfx", "g",
         "glyph 71 code 103\nbox 3 5 offset 0 -4 advance 4\n.##\n#.#\n###\n..#\n.#.\n\n"},
        {"u8g2_font_5x7_tr.c", "u8g2", "g",
         "glyph 71 code 103\nbox 4 5 offset 0 -3 advance 5\n.###\n#..#\n.##.\n#...\n.###\n\n"},
        // An empty glyph as the file stores it.
        {"u8g2_font_5x7_tr.c", "u8g2", "0x20",
         "glyph 0 code 32\nbox 0 0 offset 0 -5 advance 5\n\n"},
        // LVGL: capitals of unscii stand one row below the baseline; the space of Pixel
        // Operator is a box of one blank pixel.
        {"lvgl_lvgl_unscii_8.c", "lvgl", "A",
         "glyph 33 code 65\nbox 6 7 offset 1 -5 advance 8\n..##..\n.#..#.\n#....#\n######\n"
         "#....#\n#....#\n#....#\n\n"},
        {"lvgl_circuitmess_pixelbasic22.c", "lvgl", "A",
         "glyph 32 code 65\nbox 5 8 offset 1 -7 advance 7\n..#..\n.#.#.\n#...#\n#...#\n#...#\n"
         "#####\n#...#\n#...#\n\n"},
        {"lvgl_sirzenith_pixel_operator_mono.c", "lvgl", "0x20",
         "glyph 0 code 32\nbox 1 1 offset 0 0 advance 4\n.\n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        const TRun run = RunCli({QStringLiteral("dump"), kFonts + QLatin1String(c.File),
                                 QStringLiteral("--format"), QLatin1String(c.Format),
                                 QStringLiteral("--code"), QLatin1String(c.Code)});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out.toStdString(), std::string(c.Dump));
    }
}

// The dump of every glyph after the first (the space, whose empty box a conversion writes as
// 0 x 0 at the cursor).
QByteArray DumpAfterSpace(const QString &file, const char *format)
{
    const TRun run =
        RunCli({QStringLiteral("dump"), file, QStringLiteral("--format"), QLatin1String(format)});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.startsWith("glyph 0 code 32\n"));
    return run.Out.mid(run.Out.indexOf("\nglyph 1 "));
}

TEST(CliLayouts, ConvertKeepsEveryBoxBetweenGfxAndU8g2)
{
    // Converted, every glyph with ink keeps its pixels at their place from the cursor and its
    // advance; its box is the tight box of its ink, which the font's own boxes are, except
    // for a few of FreeSans (its '&' has an empty column), so that one is compared as it comes
    // back from the second layout.
    QTemporaryDir dir;
    const struct
    {
        const char *File;
        const char *From;
        const char *To;
        bool TightBoxes;
    } cases[] = {
        {"adafruitgfx_TomThumb.h", "gfx", "u8g2", true},
        {"u8g2_font_5x7_tr.c", "u8g2", "gfx", true},
        {"lvgl_lvgl_unscii_8.c", "lvgl", "gfx", true},
        {"lvgl_sirzenith_pixel_operator_mono.c", "lvgl", "u8g2", true},
        {"adafruitgfx_TomThumb.h", "gfx", "lvgl", true},
        {"u8g2_font_5x7_tr.c", "u8g2", "lvgl", true},
        // Last: its 'A' is compared below.
        {"adafruitgfx_FreeSans9pt7b.h", "gfx", "u8g2", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        const QString source = kFonts + QLatin1String(c.File);
        const QString there = dir.filePath(QStringLiteral("there.h"));
        const QString back = dir.filePath(QStringLiteral("back.h"));
        const TRun to = RunCli({QStringLiteral("convert"), source, QStringLiteral("--format"),
                                QLatin1String(c.From), QStringLiteral("--to"), QLatin1String(c.To),
                                QStringLiteral("-o"), there});
        ASSERT_EQ(to.ExitCode, 0) << to.Err.toStdString();
        const TRun from = RunCli({QStringLiteral("convert"), there, QStringLiteral("--format"),
                                  QLatin1String(c.To), QStringLiteral("--to"),
                                  QLatin1String(c.From), QStringLiteral("-o"), back});
        ASSERT_EQ(from.ExitCode, 0) << from.Err.toStdString();
        const QByteArray converted = DumpAfterSpace(there, c.To);
        EXPECT_EQ(DumpAfterSpace(back, c.From), converted);
        if (c.TightBoxes) {
            EXPECT_EQ(converted, DumpAfterSpace(source, c.From));
        }
    }
    // FreeSans's 'A' is tight: the same box, offsets, advance and pixels after the conversion.
    const auto dumpA = [](const QString &file, const char *format) {
        return RunCli({QStringLiteral("dump"), file, QStringLiteral("--format"),
                       QLatin1String(format), QStringLiteral("--code"), QStringLiteral("A")})
            .Out;
    };
    EXPECT_EQ(dumpA(dir.filePath(QStringLiteral("there.h")), "u8g2"),
              dumpA(kFonts + QStringLiteral("adafruitgfx_FreeSans9pt7b.h"), "gfx"));
}

TEST(CliLayouts, BoxedFontsConvertIntoFixedCells)
{
    // A GFX font as a glcd font: every glyph in the common cell, read back as it was.
    QTemporaryDir dir;
    const QString source = kFonts + QStringLiteral("adafruitgfx_TomThumb.h");
    const QString glcd = dir.filePath(QStringLiteral("thumb.h"));
    const TRun to = RunCli({QStringLiteral("convert"), source, QStringLiteral("--format"),
                            QStringLiteral("gfx"), QStringLiteral("--to"), QStringLiteral("glcd"),
                            QStringLiteral("-o"), glcd});
    ASSERT_EQ(to.ExitCode, 0) << to.Err.toStdString();
    const TRun info =
        RunCli({QStringLiteral("info"), glcd, QStringLiteral("--format"), QStringLiteral("glcd")});
    EXPECT_EQ(info.ExitCode, 0) << info.Err.toStdString();
    EXPECT_TRUE(info.Out.startsWith("width: 4\nheight: 6\nfirst: 32\nglyphs: 95\n"))
        << info.Out.toStdString();
    const TRun g = RunCli({QStringLiteral("dump"), glcd, QStringLiteral("--format"),
                           QStringLiteral("glcd"), QStringLiteral("--code"), QStringLiteral("g")});
    EXPECT_EQ(g.Out.toStdString(),
              "glyph 71 code 103\nwidth 4\n....\n.##.\n#.#.\n###.\n..#.\n.#..\n\n");
}

TEST(CliLayouts, ConvertKeepsEveryGlyphAcrossLayouts)
{
    // glcd to thingpulse to u8x8 and back to glcd: the dump of the cell is the same each time
    // (u8x8 widens the cell to whole tiles, so that step is compared on the glyph count).
    QTemporaryDir dir;
    const QString verdana = kFonts + QStringLiteral("ssd1306ascii_Verdana12.h");
    const QString thingpulse = dir.filePath(QStringLiteral("v.h"));
    const TRun toThingPulse = RunCli(
        {QStringLiteral("convert"), verdana, QStringLiteral("--format"), QStringLiteral("glcd"),
         QStringLiteral("--to"), QStringLiteral("thingpulse"), QStringLiteral("-o"), thingpulse});
    ASSERT_EQ(toThingPulse.ExitCode, 0) << toThingPulse.Err.toStdString();
    const TRun original = RunCli(
        {QStringLiteral("dump"), verdana, QStringLiteral("--format"), QStringLiteral("glcd")});
    const TRun converted = RunCli({QStringLiteral("dump"), thingpulse, QStringLiteral("--format"),
                                   QStringLiteral("thingpulse")});
    EXPECT_EQ(converted.ExitCode, 0) << converted.Err.toStdString();
    EXPECT_EQ(converted.Out, original.Out);

    const QString glcd = dir.filePath(QStringLiteral("back.h"));
    const TRun back =
        RunCli({QStringLiteral("convert"), thingpulse, QStringLiteral("--format"),
                QStringLiteral("thingpulse"), QStringLiteral("--to"), QStringLiteral("glcd"),
                QStringLiteral("--name"), QStringLiteral("Back"), QStringLiteral("-o"), glcd});
    ASSERT_EQ(back.ExitCode, 0) << back.Err.toStdString();
    EXPECT_TRUE(ReadAll(glcd).contains("GLCDFONTDECL(Back) = {"));
    const TRun again =
        RunCli({QStringLiteral("dump"), glcd, QStringLiteral("--format"), QStringLiteral("glcd")});
    EXPECT_EQ(again.Out, original.Out);
}

// A font without a C name of its own takes its file's name, made a C identifier: "my-font" would
// be read as a subtraction, "6x8" as a number.
TEST(CliLayouts, NamesFromFileNamesAreIdentifiers)
{
    const struct
    {
        const char *File;
        const char *To;
        const char *Name;
    } cases[] = {
        {"my-font.h", "glcd", "GLCDFONTDECL(my_font) = {"},
        {"6x8.h", "gfx", "const GFXfont _6x8 PROGMEM = {"},
        {"font.h", "thingpulse", "const uint8_t font[] PROGMEM = {"},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        const QString source = dir.filePath(QLatin1String(c.File));
        WriteAll(source, "{0x7C, 0x12, 0x11, 0x12, 0x7C, 0x7F, 0x49, 0x49, 0x49, 0x36}");
        const TRun run =
            RunCli({QStringLiteral("convert"), source, QStringLiteral("--format"),
                    QStringLiteral("classic"), QStringLiteral("--to"), QLatin1String(c.To),
                    QStringLiteral("--width"), QStringLiteral("5"), QStringLiteral("--height"),
                    QStringLiteral("8"), QStringLiteral("--first"), QStringLiteral("65")});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.contains(c.Name)) << run.Out.toStdString();
    }
}

TEST(CliLayouts, RefusalsAndWrongUsage)
{
    const QString verdana = kFonts + QStringLiteral("ssd1306ascii_Verdana12.h");
    const struct
    {
        const char *Title;
        QStringList Args;
        int ExitCode;
        const char *ErrStart;
    } cases[] = {
        {"a 12-pixel font into 1 x 1 tiles",
         QStringList{QStringLiteral("convert"), verdana} +
             Args({"--format", "glcd", "--to", "u8x8", "--tiles", "1x1"}),
         1, "pixmora-cli: Формат u8x8: символ 11 × 12 точек не помещается в 1 × 1 плитки 8 × 8"},
        {"ink right of a glyph's width, which mikroe does not draw",
         QStringList{QStringLiteral("convert"), kFonts + "adafruitgfx_FreeSans9pt7b.h"} +
             Args({"--format", "gfx", "--to", "mikroe"}),
         1, "pixmora-cli: Формат mikroe: у символа '%' (37) есть точки правее его ширины 16"},
        {"unknown layout", QStringList{QStringLiteral("info"), verdana} + Args({"--format", "bdf"}),
         2, "pixmora-cli: unknown layout 'bdf' for --format"},
        {"convert without --to",
         QStringList{QStringLiteral("convert"), verdana} + Args({"--format", "glcd"}), 2,
         "pixmora-cli: convert needs --to LAYOUT"},
        {"mikroe without a size",
         QStringList{QStringLiteral("info"), verdana} + Args({"--format", "mikroe"}), 2,
         "pixmora-cli: --format mikroe needs --width and --height, or --options"},
        {"an array for classic, which reads the whole text",
         QStringList{QStringLiteral("info"), verdana} + Args({"--header", "--array", "Verdana12"}),
         2, "pixmora-cli: --array applies to the layouts other than classic"},
        {"no such array",
         QStringList{QStringLiteral("info"), verdana} +
             Args({"--format", "glcd", "--array", "Arial14"}),
         1, "pixmora-cli: В тексте нет массива «Arial14»"},
        {"not in that layout",
         QStringList{QStringLiteral("info"), verdana} + Args({"--format", "u8x8"}), 1,
         "pixmora-cli: В тексте нет массива, который читается в формате u8x8"},
        {"an LVGL font of 2 bits a pixel",
         QStringList{QStringLiteral("convert"),
                     kFonts + QStringLiteral("lvgl_buglloc_font_roboto_black_20.c")} +
             Args({"--format", "lvgl", "--to", "gfx"}),
         1,
         "pixmora-cli: Формат lvgl: шрифт с 2 битами на точку, а читаются только шрифты с 1 "
         "битом на точку"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Title);
        const TRun run = RunCli(c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode);
        EXPECT_TRUE(run.Err.startsWith(c.ErrStart)) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
    }
}

} // namespace
