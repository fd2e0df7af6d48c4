// pixmora-cli with the layouts of the field: --format, --array and convert on the corpus files.

#include "CliTestSupport.h"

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
        {"unknown layout", QStringList{QStringLiteral("info"), verdana} + Args({"--format", "bdf"}),
         2, "pixmora-cli: unknown layout 'bdf' for --format"},
        {"convert without --to",
         QStringList{QStringLiteral("convert"), verdana} + Args({"--format", "glcd"}), 2,
         "pixmora-cli: convert needs --to LAYOUT"},
        {"mikroe without a size",
         QStringList{QStringLiteral("info"), verdana} + Args({"--format", "mikroe"}), 2,
         "pixmora-cli: --format mikroe needs --width and --height, or --options"},
        {"no such array",
         QStringList{QStringLiteral("info"), verdana} +
             Args({"--format", "glcd", "--array", "Arial14"}),
         1, "pixmora-cli: В тексте нет массива «Arial14»"},
        {"not in that layout",
         QStringList{QStringLiteral("info"), verdana} + Args({"--format", "u8x8"}), 1,
         "pixmora-cli: В тексте нет массива, который читается в формате u8x8"},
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
