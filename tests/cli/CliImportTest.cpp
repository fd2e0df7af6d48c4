// pixmora-cli import and export with the real fonts that scripts/deps installs.

#include "CliTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char kPcf5x7[] = "/usr/share/fonts/X11/misc/5x7.pcf.gz";
const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kTerminusOtb[] = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";

// The whole source of two glyphs: the classic layout with its geometry line, a declaration
// and a footer of its own, the name from the font file.
TEST(CliImport, WritesClassicSource)
{
    const TRun run = RunCli(Args({"import", kPcf5x7, "--range", "65-66", "--eol", "lf"}));
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Err, QByteArray());
    EXPECT_EQ(run.Out, QByteArray("#ifndef _5X7_H_\n"
                                  "#define _5X7_H_\n"
                                  "const unsigned char _5x7[14] = {\n"
                                  "0x05, 0x07, 0x41, 0x02,\n"
                                  "0x3E, 0x09, 0x09, 0x3E, 0x00,\n"
                                  "0x3F, 0x25, 0x25, 0x1A, 0x00\n"
                                  "};\n"
                                  "#endif // _5X7_H_"));
}

// import, export to BDF, import the BDF: the same source, every pixel; the dump of the
// source shows FreeType's glyphs.
TEST(CliImport, ImportExportImportKeepsEveryPixel)
{
    QTemporaryDir dir;
    const struct
    {
        const char *Case;
        QStringList Import;
    } cases[] = {
        {"DejaVu Sans 12", Args({"import", kDejaVu, "--size", "12"})},
        {"DejaVu Sans 16 Windows-1251", Args({"import", kDejaVu, "--size", "16", "--range",
                                              "0xC0-0xFF", "--charset", "windows-1251"})},
        {"PCF 5x7", Args({"import", kPcf5x7})},
        {"PSF 2 Terminus 20x10",
         Args(
             {"import", "/usr/share/consolefonts/Uni2-Terminus20x10.psf.gz", "--range", "32-126"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const QString source = dir.filePath(QStringLiteral("font.h"));
        const QString bdf = dir.filePath(QStringLiteral("font.bdf"));
        const QString again = dir.filePath(QStringLiteral("again.h"));
        const QStringList charset = c.Import.mid(c.Import.indexOf(QStringLiteral("--charset")));
        const bool hasCharset = c.Import.contains(QStringLiteral("--charset"));
        const QStringList named = {QStringLiteral("--name"), QStringLiteral("font")};
        ASSERT_EQ(RunCli(c.Import + named + QStringList{QStringLiteral("-o"), source}).ExitCode, 0);
        const TRun exported = RunCli(QStringList{QStringLiteral("export"), source,
                                                 QStringLiteral("--header"), QStringLiteral("--to"),
                                                 QStringLiteral("bdf"), QStringLiteral("-o"), bdf} +
                                     (hasCharset ? charset : QStringList()));
        ASSERT_EQ(exported.ExitCode, 0) << exported.Err.toStdString();
        ASSERT_TRUE(ReadAll(bdf).startsWith("STARTFONT 2.1\n"));
        QStringList importBack = c.Import;
        importBack[1] = bdf;
        const qsizetype size = importBack.indexOf(QStringLiteral("--size"));
        if (size >= 0)
            importBack.remove(size, 2); // the BDF has its one size
        const TRun back =
            RunCli(importBack + QStringList{QStringLiteral("--name"), QStringLiteral("font"),
                                            QStringLiteral("-o"), again});
        ASSERT_EQ(back.ExitCode, 0) << back.Err.toStdString();
        EXPECT_EQ(ReadAll(again).toStdString(), ReadAll(source).toStdString());
    }
}

// Every layout: info and dump read the source back in it. The layouts with boxes keep the
// BDF's box of 'g' (its last row one below the baseline: BBX 5 7 0 -1, offset -3 as GFX counts
// it) and its advance; a cell layout keeps the cell as import places it. DejaVu keeps each
// glyph's advance and the line height of its size.
TEST(CliImport, WritesEveryLayout)
{
    QTemporaryDir dir;
    const char kBdf5x7[] = PIXMORA_TEST_DATA "/fonts/misc-fixed_5x7.bdf";
    const QByteArray boxedG = "code 103\nbox 4 5 offset 0 -3 advance 5\n"
                              ".###\n#..#\n.##.\n#...\n.###\n";
    const struct
    {
        const char *Layout;
        QStringList Import;
        const char *Code;
        QByteArray Info;
        QByteArray Dump;
        QByteArray Source; ///< in the written source
    } cases[] = {
        {"gfx", Args({"import", kBdf5x7, "--range", "65-103"}), "g", "glyphs: 39\n", boxedG,
         "0x41, 0x67, 0x07\n};"},
        {"u8g2", Args({"import", kBdf5x7, "--range", "65-103"}), "g", "glyphs: 39\n", boxedG,
         "U8G2_FONT_SECTION"},
        {"lvgl", Args({"import", kBdf5x7, "--range", "65-103"}), "g", "glyphs: 39\n", boxedG,
         ".line_height = 7,\n    .base_line = 1,"},
        {"glcd", Args({"import", kBdf5x7, "--range", "65-103"}), "g", "proportional: no\n",
         "code 103\n.....\n.....\n.###.\n#..#.\n.##..\n#....\n.###.\n", "GLCDFONTDECL(font)"},
        {"lvgl", Args({"import", kDejaVu, "--size", "16", "--range", "87,105"}), "i", "glyphs: 2\n",
         "code 105\nbox 1 12 offset 1 -11 advance 3\n", ".line_height = 19,\n    .base_line = 4,"},
        {"gfx", Args({"import", kDejaVu, "--size", "16", "--range", "87"}), "W",
         "proportional: yes\n", "code 87\nbox 15 12 offset 1 -11 advance 17\n",
         "0x57, 0x57, 0x13\n};"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Layout);
        SCOPED_TRACE(c.Import.at(1).toStdString());
        const QString source = dir.filePath(QStringLiteral("font.c"));
        const QStringList format = {QStringLiteral("--format"), QString::fromLatin1(c.Layout)};
        const TRun run = RunCli(c.Import + format + Args({"--name", "font", "--eol", "lf", "-o"}) +
                                QStringList{source});
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_TRUE(ReadAll(source).contains(c.Source)) << ReadAll(source).toStdString();
        const TRun info = RunCli(QStringList{QStringLiteral("info"), source} + format);
        EXPECT_EQ(info.ExitCode, 0) << info.Err.toStdString();
        EXPECT_TRUE(info.Out.contains("format: " + QByteArray(c.Layout) + '\n'));
        EXPECT_TRUE(info.Out.contains(c.Info)) << info.Out.toStdString();
        const TRun dump =
            RunCli(QStringList{QStringLiteral("dump"), source} + format + Args({"--code", c.Code}));
        EXPECT_EQ(dump.ExitCode, 0) << dump.Err.toStdString();
        EXPECT_TRUE(dump.Out.contains(c.Dump)) << dump.Out.toStdString();
    }
}

// What the font lacks is named on standard error; the source is still written.
TEST(CliImport, NamesMissingCodes)
{
    const TRun run = RunCli(Args({"import", kDejaVu, "--size", "12", "--range", "65,0xE000-0xE001",
                                  "--charset", "unicode"}));
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Out.contains(", 0x41, 0x03,")); // first code 65, three glyphs
    EXPECT_EQ(run.Err, Error("2 codes have no glyph in the font and stay empty: 0xE000 0xE001") +
                           Error("the codes are not consecutive: the source gives glyph i the "
                                 "code 65 + i"));
}

TEST(CliImport, Refusals)
{
    const struct
    {
        const char *Case;
        QStringList Args;
        int ExitCode;
        const char *Err;
    } cases[] = {
        {"not a font", Args({"import", PIXMORA_TEST_DATA "/fonts/tinusaur_font6x8.h"}), 1,
         "pixmora-cli: Файл не удалось прочитать как шрифт"},
        {"missing file", Args({"import", "/nonexistent/font.ttf"}), 1, "/nonexistent/font.ttf"},
        {"bad range", Args({"import", kDejaVu, "--range", "65-"}), 1,
         "Неверный список кодов: \"65-\""},
        // The geometry line of the classic source holds bytes.
        {"256 pixels high", Args({"import", kDejaVu, "--size", "256", "--range", "65"}), 1,
         "Формат classic: height = "},
        {"369 glyphs", Args({"import", kPcf5x7, "--range", "32-400"}), 1,
         "Формат classic: count = 369, а формат хранит не больше 255: в строке геометрии"},
        {"size a bitmap font lacks", Args({"import", kPcf5x7, "--size", "8"}), 1,
         "Размера 8 в шрифте нет; есть размеры: 7"},
        {"unknown charset", Args({"import", kDejaVu, "--charset", "ebcdic"}), 2,
         "invalid value for --charset: 'ebcdic' (unicode, windows-1251,"},
        {"unknown layout", Args({"import", kDejaVu, "--format", "nonesuch"}), 2,
         "invalid value for --format: 'nonesuch' (classic, lcdgfx, glcd,"},
        // The layout's own check, as convert meets it.
        {"codes with a gap in a layout without codes",
         Args({"import", kPcf5x7, "--range", "65,67", "--format", "u8x8"}), 1,
         "Формат u8x8: коды символов идут с пропусками"},
        {"size out of range", Args({"import", kDejaVu, "--size", "0"}), 2,
         "invalid value for --size: '0'"},
        {"geometry for import", Args({"import", kDejaVu, "--width", "5"}), 2,
         "--width does not apply to import"},
        {"export without --to", Args({"export", "x.h", "--header", "-o", "x.bdf"}), 2,
         "export needs --to bdf"},
        {"export to an unknown kind",
         Args({"export", "x.h", "--header", "--to", "pcf", "-o", "x.pcf"}), 2,
         "invalid value for --to: 'pcf' (bdf)"},
        {"export to standard output", Args({"export", "x.h", "--header", "--to", "bdf"}), 2,
         "export needs -o OUT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const TRun run = RunCli(c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode);
        EXPECT_TRUE(run.Err.contains(c.Err)) << run.Err.toStdString();
        EXPECT_EQ(run.Out, QByteArray());
    }
}

// The bytes of a gzip file, unpacked.
QByteArray Gunzipped(const char *path)
{
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), QString::fromLatin1(path)});
    gzip.waitForFinished();
    return gzip.readAllStandardOutput();
}

// A font file cut short anywhere, in its tables or in its glyphs, is refused with the reason in
// words; none reads as a font of blank glyphs.
TEST(CliImport, RefusesFontsCutShort)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char *Case;
        QByteArray Bytes;
        QStringList Flags;
    } fonts[] = {
        {"TrueType", ReadAll(QString::fromLatin1(kDejaVu)), Args({"--size", "12"})},
        {"OTB", ReadAll(QString::fromLatin1(kTerminusOtb)), Args({"--size", "16"})},
        {"PCF", Gunzipped(kPcf5x7), {}},
        {"PSF 1", Gunzipped("/usr/share/consolefonts/Lat2-Terminus16.psf.gz"), {}},
        {"PSF 2", Gunzipped("/usr/share/consolefonts/Uni2-Terminus20x10.psf.gz"), {}},
    };
    // Parts of the whole file kept, in thousandths: the header, the tables, the last byte.
    const int kept[] = {2, 100, 250, 500, 750, 999};
    const QString path = dir.filePath(QStringLiteral("cut.font"));
    for (const auto &font : fonts) {
        SCOPED_TRACE(font.Case);
        ASSERT_GT(font.Bytes.size(), 1000);
        const QStringList import =
            QStringList{QStringLiteral("import"), path} + font.Flags + Args({"--range", "32-126"});
        // Whole, the file imports.
        WriteAll(path, font.Bytes);
        const TRun whole = RunCli(import);
        ASSERT_EQ(whole.ExitCode, 0) << whole.Err.toStdString();
        for (int part : kept) {
            SCOPED_TRACE(part);
            WriteAll(path, font.Bytes.left(font.Bytes.size() * part / 1000));
            const TRun run = RunCli(import);
            EXPECT_NE(run.ExitCode, 0);
            EXPECT_EQ(run.Out, QByteArray());
            // "Файл не удалось прочитать как шрифт: файл обрезан ..." or "Файл шрифта PSF
            // повреждён": the program's words, never a library's code.
            const QString err = QString::fromUtf8(run.Err);
            EXPECT_TRUE(err.startsWith(QStringLiteral("pixmora-cli: Файл")))
                << run.Err.toStdString();
            EXPECT_FALSE(err.contains(QStringLiteral("FreeType"))) << run.Err.toStdString();
            EXPECT_FALSE(err.contains(QStringLiteral("error"), Qt::CaseInsensitive))
                << run.Err.toStdString();
        }
    }
}

} // namespace
