// Runs the built pixmora-cli and checks what it prints, writes and returns.

#include "CliTestSupport.h"
#include "FontParser.h"
#include "SourceGenerator.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "../support/FullFileSystem.h"

#include <functional>
#include <iostream>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// A sanitizer build's runtime reports on stderr what it cannot do in a process that runs as
// another user (read its own /proc entries); those lines are not the program's.
QByteArray ProgramErrors(const QByteArray &err)
{
    // The text is split at line feeds and joined again. The empty piece after the last line feed
    // passes the filter, so the result still ends as the program wrote it and can be compared with
    // a message that includes its line feed.
    QList<QByteArray> lines = err.split('\n');
    lines.removeIf([](const QByteArray &line) {
        return line.startsWith("==") || line.startsWith("False positive error reports") ||
               line.startsWith("For details see https://github.com/google/sanitizers");
    });
    return lines.join('\n');
}

// Ends in a slash, so the file names in the tables below are simply appended.
const QString kFonts = QStringLiteral(PIXMORA_TEST_DATA "/fonts/");

// Two 5 x 7 glyphs, A and B, without and with the four-value header.
const QByteArray kSmallFont = "// 5x7 font\n"
                              "const unsigned char f[] = {\n"
                              "0x7C, 0x12, 0x11, 0x12, 0x7C, // A\n"
                              "0x7F, 0x49, 0x49, 0x49, 0x36  /* B */\n"
                              "};\n";
// The same ten glyph bytes behind the four header values: width 5, height 7, first code 0x41,
// which is 65, and 2 glyphs. Read without header mode, those four values count as font data too,
// which gives 14 bytes in place of 10.
const QByteArray kSmallFontWithHeader = "const unsigned char f[] = {\n"
                                        "0x05, 0x07, 0x41, 0x02,\n"
                                        "0x7C, 0x12, 0x11, 0x12, 0x7C,\n"
                                        "0x7F, 0x49, 0x49, 0x49, 0x36\n"
                                        "};\n";
// How the bytes become rows: each byte is one column and its bit 0 is the top row. The first byte
// of A, 0x7C, has bits 2 to 6 set, so its left column is blank in rows 0 and 1 and set in rows 2
// to 6. A blank line closes each glyph.
const QByteArray kSmallDump = "glyph 0 code 65\n"
                              "..#..\n.#.#.\n#...#\n#...#\n#####\n#...#\n#...#\n\n"
                              "glyph 1 code 66\n"
                              "####.\n#...#\n#...#\n####.\n#...#\n#...#\n####.\n\n";

// Builds the whole expected output of info for a classic font. Each arg() call fills the lowest
// place marker still open, so the calls must stay in the order of the printed lines. The format
// and proportional lines are fixed text, which makes this unfit for other layouts.
QByteArray InfoLines(int width, int height, int first, int glyphs, int bytesPerColumn, int bytes,
                     int trailing)
{
    return QStringLiteral("width: %1\nheight: %2\nfirst: %3\nglyphs: %4\nbytes-per-column: "
                          "%5\nbytes: %6\ntrailing: %7\nformat: classic\nproportional: no\n")
        .arg(width)
        .arg(height)
        .arg(first)
        .arg(glyphs)
        .arg(bytesPerColumn)
        .arg(bytes)
        .arg(trailing)
        .toUtf8();
}

// The real fonts of the corpus: what the parser makes of them with and without header mode.
struct TRealFontCase
{
    // One corpus file with the geometry it is read with and what both modes of info must answer.
    // Message is looked at only when Glyphs is -1, and may be null otherwise. HeaderMessage is
    // needed in every row, because header mode is expected to fail for each of these fonts.
    const char *File;
    int Width, Height, First;
    int Glyphs, Bytes, Trailing; ///< -1 glyphs: the message below instead
    const char *Message;
    const char *HeaderMessage;
};

// Header mode takes the first two values of the array as width and height. A font whose data
// begins with two zero bytes is therefore refused with this size.
const char kSizeZero[] = "Неверный размер символа [0, 0]";
// The parser takes four characters from "0x" on as one number. A value written with one digit,
// such as "0x0,", drags the comma along and cannot be converted.
const char kConversion[] = "'0x0,' is not a valid integer value.";

// Bytes are glyphs times width times bytes per column, plus the trailing ones. For the 8 x 16 font
// that is 95 * 8 * 2 = 1520. The 6 x 8 font with 581 bytes has 96 * 6 = 576 in whole glyphs and 5
// left over.
const TRealFontCase kRealFonts[] = {
    {"adafruit_glcdfont_5x8.c", 5, 8, 0, 256, 1280, 0, nullptr, kSizeZero},
    {"tinusaur_font6x8.h", 6, 8, 32, 92, 552, 0, nullptr, kSizeZero},
    {"nopnop_font8x8_basic_tr.h", 8, 8, 0, 128, 1024, 0, nullptr, kSizeZero},
    {"tinusaur_font8x16.h", 8, 16, 32, 95, 1520, 0, nullptr, kSizeZero},
    {"lexus2k_ssd1306_fonts.c", 6, 8, 32, 96, 581, 5, nullptr, "Неверный размер символа [0, 6]"},
    {"ssd1306ascii_font8x8.h", 8, 8, 32, -1, 0, 0, kConversion, kConversion},
    {"ssd1306ascii_fixed_bold10x15.h", 10, 15, 32, -1, 0, 0, kConversion, kConversion},
    {"ssd1306ascii_lcdnums14x24.h", 13, 24, 43, -1, 0, 0, kConversion, kConversion},
};

// Gives --first even when it is 0, so a case never leans on the tool's default for it.
QStringList GeometryArgs(const TRealFontCase &c)
{
    return {QStringLiteral("--width"), QString::number(c.Width),  QStringLiteral("--height"),
            QString::number(c.Height), QStringLiteral("--first"), QString::number(c.First)};
}

// Reads each corpus font twice, first with its geometry given by flags and then in header mode.
// These files carry no header, so the second run shows that ordinary glyph data is refused with a
// message instead of being taken for a geometry.
TEST(CliRealFonts, InfoWithAndWithoutHeader)
{
    for (const TRealFontCase &c : kRealFonts) {
        SCOPED_TRACE(c.File);
        const QString source = kFonts + QString::fromLatin1(c.File);
        const TRun plain = RunCli(QStringList{QStringLiteral("info"), source} + GeometryArgs(c));
        if (c.Glyphs >= 0) {
            EXPECT_EQ(plain.ExitCode, 0) << plain.Err.toStdString();
            // Bytes per column is the height divided by 8 and rounded up: (8 + 7) / 8 is 1 and (16
            // + 7) / 8 is 2 in integer division.
            EXPECT_EQ(plain.Out, InfoLines(c.Width, c.Height, c.First, c.Glyphs, (c.Height + 7) / 8,
                                           c.Bytes, c.Trailing));
            EXPECT_TRUE(plain.Err.isEmpty());
        } else {
            EXPECT_EQ(plain.ExitCode, 1);
            EXPECT_EQ(plain.Err, Error(c.Message));
            EXPECT_TRUE(plain.Out.isEmpty());
        }
        const TRun header = RunCli({QStringLiteral("info"), source, QStringLiteral("--header")});
        EXPECT_EQ(header.ExitCode, 1);
        EXPECT_EQ(header.Err, Error(c.HeaderMessage));
        EXPECT_TRUE(header.Out.isEmpty());
    }
}

// Compares single glyphs with pictures written out by hand, so a mistake in bit order, column
// order or page order shows up as a wrong shape. The 8 x 16 letter covers glyphs whose columns
// take two bytes each.
TEST(CliRealFonts, DumpShowsTheDrawnGlyphs)
{
    const struct
    {
        const char *File;
        int Width, Height, First, Code;
        // One character per pixel and one line feed per row, including the blank rows at the top
        // and bottom of the cell.
        const char *Rows;
    } cases[] = {
        {"adafruit_glcdfont_5x8.c", 5, 8, 0, 65,
         "..#..\n.#.#.\n#...#\n#...#\n#####\n#...#\n#...#\n.....\n"},
        {"adafruit_glcdfont_5x8.c", 5, 8, 0, 48,
         ".###.\n#...#\n#..##\n#.#.#\n##..#\n#...#\n.###.\n.....\n"},
        {"tinusaur_font6x8.h", 6, 8, 32, 65,
         "...#..\n..#.#.\n.#...#\n.#...#\n.#####\n.#...#\n.#...#\n......\n"},
        {"nopnop_font8x8_basic_tr.h", 8, 8, 0, 48,
         ".#####..\n##...##.\n##..###.\n##.####.\n####.##.\n###..##.\n.#####..\n........\n"},
        {"tinusaur_font8x16.h", 8, 16, 32, 65,
         "........\n........\n........\n...#....\n...#....\n...##...\n..#.#...\n..#.#...\n"
         "..#..#..\n..####..\n.#...#..\n.#....#.\n.#....#.\n###..###\n........\n........\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.File << " code " << c.Code);
        // The --glyph flag counts from 0 within the font, not by character code. Code 65 in a font
        // that starts at 32 is glyph 33.
        const int index = c.Code - c.First;
        const TRun run = RunCli(Args({"dump", "--width"})
                                << QString::number(c.Width) << QStringLiteral("--height")
                                << QString::number(c.Height) << QStringLiteral("--first")
                                << QString::number(c.First) << QStringLiteral("--glyph")
                                << QString::number(index) << kFonts + QString::fromLatin1(c.File));
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        // The rows already end in a line feed, so the one after %3 makes the blank line that
        // closes the glyph.
        EXPECT_EQ(run.Out, QStringLiteral("glyph %1 code %2\n%3\n")
                               .arg(index)
                               .arg(c.Code)
                               .arg(QString::fromLatin1(c.Rows))
                               .toUtf8());
    }
}

// What the window's generator yields for the same source text and settings.
QByteArray CoreGenerated(const QByteArray &source, const TParseInput &input,
                         TGeneratorInput settings)
{
    // Takes the same steps as the tool without starting it: decode the bytes to lines, join them
    // with CR LF, parse, generate and encode again. The line ends matter, because they are part of
    // the text the parser sees and can turn up in its messages.
    const TParseResult parsed =
        ParseFont(DecodeTextLines(source).join(QStringLiteral("\r\n")), input);
    // An expectation and not an assertion, because the ASSERT macros of GoogleTest return without
    // a value and cannot be used in a function that returns one.
    EXPECT_EQ(parsed.Status, TParseStatus::Ok) << parsed.Message.toStdString();
    // The generator reads the bytes through this pointer, so parsed must stay alive until
    // GenerateSourceLines has returned. Only the local copy of the settings holds the pointer, and
    // the caller's object never gets it.
    settings.FontData = &parsed.FontData;
    settings.Geometry = parsed.Geometry;
    settings.ReadFromFile = input.ReadFromFile;
    QStringList lines;
    GenerateSourceLines(settings, lines);
    return EncodeTextLines(lines);
}

// Runs each readable corpus font through three sets of generation flags and expects the same bytes
// as CoreGenerated makes from matching settings. A difference means that the tool and the shared
// generator no longer agree on how flags map to settings or on how the text is encoded.
TEST(CliGenerate, RealFontsMatchTheWindowsGenerator)
{
    const struct
    {
        // Each row gives one setting twice, as flags for the tool and as fields for the generator.
        // Change both sides together, or the comparison is between two different requests.
        const char *Name;
        QStringList Flags;
        bool DefOnce;
        const char *Header, *Footer, *Decl;
    } settings[] = {
        {"defaults", {}, true, "", "", ""},
        {"all texts",
         Args({"--decl", "const uint8_t %s[%d] PROGMEM = {", "--header-text",
               "// generated^#include <stdint.h>^", "--footer-text", "};^", "--no-guard"}),
         false, "// generated^#include <stdint.h>^", "};^", "const uint8_t %s[%d] PROGMEM = {"},
        {"size first", Args({"--decl", "/* %d bytes */ char %s[] = {", "--guard"}), true, "", "",
         "/* %d bytes */ char %s[] = {"},
    };
    for (const TRealFontCase &c : kRealFonts) {
        // Fonts the parser refuses have no generated source to compare.
        if (c.Glyphs < 0)
            continue;
        const QString path = kFonts + QString::fromLatin1(c.File);
        const QByteArray source = ReadAll(path);
        TParseInput input = ParseInputFor({c.Width, c.Height, c.First});
        for (const auto &s : settings) {
            SCOPED_TRACE(testing::Message() << c.File << ", " << s.Name);
            TGeneratorInput generator;
            generator.DstFileDefOnce = s.DefOnce;
            generator.DstFileHeader = QString::fromUtf8(s.Header);
            generator.DstFileFooter = QString::fromUtf8(s.Footer);
            generator.DstFileArrayDecl = QString::fromUtf8(s.Decl);
            // The tool derives this name from the path when --name is absent, so the expected side
            // has to take the same base name. The corpus names are already valid C identifiers and
            // need no replacement of characters.
            generator.ShortFileName = QFileInfo(path).completeBaseName();
            const TRun run =
                RunCli(QStringList{QStringLiteral("generate"), path} + GeometryArgs(c) + s.Flags);
            EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
            EXPECT_EQ(run.Out, CoreGenerated(source, input, generator));
        }
    }
}

// Spells out the generated text byte by byte, where the test above only compares two routes to it.
// It covers the guard, header mode, line ends, the line break mark "^", a given name and bytes
// that do not fill a glyph. Each case goes to standard output and to a file.
TEST(CliGenerate, WrittenSource)
{
    const QStringList texts = Args({"--decl", "const unsigned char %s[%d] = {", "--header-text",
                                    "// 5x7 font", "--footer-text", "};"});
    // The guard comes from the file name small5x7.h, in capitals between "_" and "_H_".
    const QByteArray guarded = "#ifndef _SMALL5X7_H_\r\n#define _SMALL5X7_H_\r\n";
    const QByteArray body = "0x7C, 0x12, 0x11, 0x12, 0x7C,\r\n0x7F, 0x49, 0x49, 0x49, 0x36\r\n"
                            "};\r\n";
    // In header mode the declared size is 14, the 10 glyph bytes plus the 4 header bytes written
    // on a line of their own. "^" breaks a line, and one at the end adds no blank line after the
    // header text. With no declaration given its line stays blank, while an empty header text
    // takes no line. In the last case 7 bytes at width 3 make two full lines and a short one.
    const struct
    {
        const char *Name;
        QByteArray Source;
        QStringList Flags;
        QByteArray Expected;
    } cases[] = {
        {"plain", kSmallFont, Args({"--width", "5", "--height", "7", "--first", "65"}) + texts,
         guarded + "// 5x7 font\r\nconst unsigned char small5x7[10] = {\r\n" + body +
             "#endif // _SMALL5X7_H_"},
        {"header mode", kSmallFontWithHeader, Args({"--header"}) + texts,
         guarded +
             "// 5x7 font\r\nconst unsigned char small5x7[14] = {\r\n"
             "0x05, 0x07, 0x41, 0x02,\r\n" +
             body + "#endif // _SMALL5X7_H_"},
        {"no guard, LF", kSmallFont,
         Args({"--width", "5", "--height", "7", "--no-guard", "--eol", "lf"}) + texts,
         "// 5x7 font\nconst unsigned char small5x7[10] = {\n0x7C, 0x12, 0x11, 0x12, 0x7C,\n"
         "0x7F, 0x49, 0x49, 0x49, 0x36\n};"},
        {"line break marks and name", kSmallFont,
         Args({"--width", "5", "--height", "7", "--no-guard", "--name", "my_font_rev",
               "--header-text", "a^^b^", "--footer-text", "^", "--decl", "%d bytes for %s"}),
         "a\r\n\r\nb\r\n10 bytes for my_font_rev\r\n0x7C, 0x12, 0x11, 0x12, 0x7C,\r\n"
         "0x7F, 0x49, 0x49, 0x49, 0x36\r\n"},
        {"guard of a given name", kSmallFont,
         Args({"--width", "5", "--height", "7", "--name", "my_font_rev"}),
         "#ifndef _MY_FONT_REV_H_\r\n#define _MY_FONT_REV_H_\r\n\r\n"
         "0x7C, 0x12, 0x11, 0x12, 0x7C,\r\n0x7F, 0x49, 0x49, 0x49, 0x36\r\n"
         "#endif // _MY_FONT_REV_H_"},
        {"trailing bytes", "{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}",
         Args({"--width", "3", "--height", "8", "--no-guard"}),
         "\r\n0x01, 0x02, 0x03,\r\n0x04, 0x05, 0x06,\r\n0x07"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The base name is part of the expected output: it shows up in the guard and in the place of
    // "%s".
    const QString path = dir.filePath(QStringLiteral("small5x7.h"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteAll(path, c.Source);
        const TRun run = RunCli(QStringList{QStringLiteral("generate"), path} + c.Flags);
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out, c.Expected);

        // The same bytes land in a file given with -o.
        const QString out = dir.filePath(QStringLiteral("out.h"));
        // The same out.h is used in all cases, so from the second case on an existing file has to
        // be replaced. A leftover of a longer earlier output would break the comparison below.
        const TRun toFile = RunCli(QStringList{QStringLiteral("generate"), path} + c.Flags +
                                   QStringList{QStringLiteral("-o"), out});
        EXPECT_EQ(toFile.ExitCode, 0) << toFile.Err.toStdString();
        EXPECT_TRUE(toFile.Out.isEmpty());
        EXPECT_EQ(ReadAll(out), c.Expected);
    }
}

// The name for the guard and "%s" is the source's file name without folder and extension, with
// every character that cannot stand in a C identifier as "_".
TEST(CliGenerate, NameOfTheSource)
{
    // The guard and the declared name are built separately from the base name. For 6x8.h the name
    // gets a leading "_" because an identifier cannot start with a digit, while the guard has its
    // own "_" in front already. The keyword int becomes int_ but the guard stays _INT_H_. The five
    // Cyrillic letters and the blank in "шрифт 5x7" give six "_". Standard input has no name, so
    // nothing stands in its place.
    const struct
    {
        const char *File; ///< nullptr: standard input
        const char *Guard;
        const char *Declaration;
    } cases[] = {
        {nullptr, "__H_", "char [10] = {"},
        {"font.v2.h", "_FONT_V2_H_", "char font_v2[10] = {"},
        {"font-6x8.h", "_FONT_6X8_H_", "char font_6x8[10] = {"},
        {"6x8.h", "_6X8_H_", "char _6x8[10] = {"},
        {"шрифт 5x7.c", "_______5X7_H_", "char ______5x7[10] = {"},
        {"int.h", "_INT_H_", "char int_[10] = {"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Guard);
        QString source = QStringLiteral("-");
        if (c.File) {
            source = dir.filePath(QString::fromUtf8(c.File));
            WriteAll(source, kSmallFont);
        }
        // The font reaches the tool by one way only: through the file when the case has one,
        // otherwise through standard input.
        const TRun run =
            RunCli(QStringList{QStringLiteral("generate"), source} +
                       Args({"--width", "5", "--height", "7", "--decl", "char %s[%d] = {"}),
                   c.File ? QByteArray() : kSmallFont);
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        const QByteArray guard(c.Guard);
        EXPECT_EQ(run.Out, "#ifndef " + guard + "\r\n#define " + guard + "\r\n" + c.Declaration +
                               "\r\n0x7C, 0x12, 0x11, 0x12, 0x7C,\r\n"
                               "0x7F, 0x49, 0x49, 0x49, 0x36\r\n#endif // " +
                               guard);
    }
}

// Failures of generate: the message as the window shows it, nothing on standard output, and an
// existing output file left exactly as it was, with no temporary file beside it.
TEST(CliGenerate, FailureLeavesTheOutputWhole)
{
    // Two kinds of failure: declarations that cannot be filled in, and sources that give no bytes.
    // The cut pattern in the third message ends at its 31st character: "const unsigned char " has
    // 20, "font_data" 9, and "[%" makes 31. In the case without bytes the braces of the structure
    // are taken as the array, so the 0x01 behind them is never reached.
    const struct
    {
        const char *Name;
        QByteArray Source;
        QStringList Flags;
        QByteArray Message;
    } cases[] = {
        {"no argument", kSmallFont, Args({"--decl", "%s %s"}),
         Error("No argument for format '%s %s'")},
        {"incompatible", kSmallFont, Args({"--decl", "%-10s[%d]"}),
         Error("Format '%-10s[%d]' invalid or incompatible with argument.")},
        {"pattern cut to 31 characters", kSmallFont,
         Args({"--decl", "const unsigned char font_data[%x] = %s;"}),
         Error("Format 'const unsigned char font_data[%' invalid or incompatible with "
               "argument.")},
        {"no bytes",
         "struct s { int a; }; const unsigned char f[] = {0x01};",
         {},
         Error("the font has no bytes: nothing to generate")},
        {"parser message", "{0x01", {}, Error("Ошибка массива символов }")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("font.h"));
    const QString out = dir.filePath(QStringLiteral("out.h"));
    // Differs from anything the tool would generate here, so even a partial write to out.h is
    // noticed.
    const QByteArray old = "// the previous output\r\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Both files are written afresh for each case, so damage done in one case cannot spread to
        // the next.
        WriteAll(source, c.Source);
        WriteAll(out, old);
        const QStringList geometry = Args({"--width", "5", "--height", "7"});
        const TRun toStdout =
            RunCli(QStringList{QStringLiteral("generate"), source} + geometry + c.Flags);
        EXPECT_EQ(toStdout.ExitCode, 1);
        EXPECT_EQ(toStdout.Err, c.Message);
        EXPECT_TRUE(toStdout.Out.isEmpty());

        const TRun toFile = RunCli(QStringList{QStringLiteral("generate"), source} + geometry +
                                   c.Flags + QStringList{QStringLiteral("-o"), out});
        EXPECT_EQ(toFile.ExitCode, 1);
        EXPECT_EQ(toFile.Err, c.Message);
        EXPECT_EQ(ReadAll(out), old);
        // Hidden files are listed too, so that a temporary file with a leading dot would be found.
        // The list comes sorted by name, which fixes the order font.h, out.h.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("font.h"), QStringLiteral("out.h")}));
    }
}

// The parser's rules and messages, fed through standard input.
TEST(CliParser, SourceTexts)
{
    // The numbers behind some cases. "0x1" before a line feed is reported with "\r", since lines
    // are joined with CR LF before parsing. The header that announces 3 glyphs is followed by 10
    // bytes, which is 2 glyphs of 5, hence [2, 3]. Height 9 needs 2 bytes per column, so a glyph
    // of width 2 takes 4 of the 7 bytes and 3 are left over.
    const struct
    {
        const char *Name;
        // Held as bytes and not as text, because some cases are about the encoding. The UTF-16 one
        // copies 6 characters of 2 bytes each in the machine's own order, so it fits its
        // little-endian mark on a little-endian machine. The bytes of the Windows-1251 comment are
        // not valid UTF-8.
        QByteArray Source;
        QStringList Flags;
        int ExitCode;
        QByteArray Out;
        QByteArray Err;
    } cases[] = {
        {"empty", "", Args({"--width", "8", "--height", "8"}), 1, "",
         Error("Ошибка массива символов {")},
        {"no closing brace", "{ 0x01, 0x02", Args({"--width", "8", "--height", "8"}), 1, "",
         Error("Ошибка массива символов }")},
        {"nested braces", "{{0x01, 0x02}, {0x03}}", Args({"--width", "1", "--height", "8"}), 0,
         InfoLines(1, 8, 0, 3, 1, 3, 0), ""},
        {"only lower-case 0x with hex digits", "{0x1f, 0XAB, 171, 'A', 0x20}",
         Args({"--width", "1", "--height", "8"}), 0, InfoLines(1, 8, 0, 2, 1, 2, 0), ""},
        {"one digit inside", "{0x5, 0x10}", Args({"--width", "1", "--height", "8"}), 1, "",
         Error("'0x5,' is not a valid integer value.")},
        {"one digit before a line break", "{0x1\n0x34}", Args({"--width", "1", "--height", "8"}), 1,
         "", Error("'0x1\r' is not a valid integer value.")},
        {"one digit last", "{0x10, 0x5 }", Args({"--width", "1", "--height", "8"}), 0,
         InfoLines(1, 8, 0, 2, 1, 2, 0), ""},
        {"comments", "/* 0x01 */ {0x02 // 0x03\n}", Args({"--width", "1", "--height", "8"}), 0,
         InfoLines(1, 8, 0, 1, 1, 1, 0), ""},
        {"structure taken first", "struct s { int a; }; const unsigned char f[] = {0x01};",
         Args({"--width", "5", "--height", "7"}), 0, InfoLines(5, 7, 0, 0, 1, 0, 0), ""},
        {"count differs from header",
         "{0x05, 0x07, 0x20, 0x03, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A}",
         Args({"--header"}), 1, "", Error("Ошибка количества символов [2, 3]")},
        {"header", kSmallFontWithHeader, Args({"--header"}), 0, InfoLines(5, 7, 65, 2, 1, 10, 0),
         ""},
        {"zero width", kSmallFont, Args({"--width", "0", "--height", "7"}), 1, "",
         Error("Неверный размер символа [0, 7]")},
        {"negative height", kSmallFont, Args({"--width", "5", "--height", "-7"}), 1, "",
         Error("Неверный размер символа [5, -7]")},
        {"hexadecimal geometry", kSmallFont, Args({"--width", "$5", "--height", "0x07"}), 0,
         InfoLines(5, 7, 0, 2, 1, 10, 0), ""},
        {"two pages", "{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}",
         Args({"--width", "2", "--height", "9", "--first", "-3"}), 0,
         InfoLines(2, 9, -3, 1, 2, 7, 3), ""},
        {"UTF-16 with byte-order mark",
         "\xFF\xFE" + QByteArray(reinterpret_cast<const char *>(u"{0x01}"), 12),
         Args({"--width", "1", "--height", "8"}), 0, InfoLines(1, 8, 0, 1, 1, 1, 0), ""},
        {"Windows-1251 comment", "// \xF8\xF0\xE8\xF4\xF2 0x33\n{0x01}",
         Args({"--width", "1", "--height", "8"}), 0, InfoLines(1, 8, 0, 1, 1, 1, 0), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run =
            RunCli(QStringList{QStringLiteral("info"), QStringLiteral("-")} + c.Flags, c.Source);
        EXPECT_EQ(run.ExitCode, c.ExitCode);
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_EQ(run.Err, c.Err);
    }
}

// Checks which glyphs dump prints and how --glyph and --code choose one. Both have to name an
// existing glyph, otherwise the exit code is 1 and the message tells what the font holds.
TEST(CliDump, GlyphsAndSelection)
{
    const QStringList geometry = Args({"-", "--width", "5", "--height", "7", "--first", "65"});
    // Expected outputs are cut from kSmallDump at the head of the second glyph: mid() gives B and
    // left() gives A. With --first 65, code 66 is glyph 1. A value of one digit is read as a
    // number, so "7" asks for code 7 and not for the character 7, whose code is 55.
    const struct
    {
        const char *Name;
        QStringList Flags;
        int ExitCode;
        QByteArray Out;
        QByteArray Err;
    } cases[] = {
        {"all", {}, 0, kSmallDump, ""},
        {"second", Args({"--glyph", "1"}), 0, kSmallDump.mid(kSmallDump.indexOf("glyph 1")), ""},
        {"missing", Args({"--glyph", "2"}), 1, "",
         Error("glyph 2 does not exist: the font has 2 glyphs")},
        // --code names the glyph by its character code, counted from --first.
        {"code in decimal", Args({"--code", "66"}), 0,
         kSmallDump.mid(kSmallDump.indexOf("glyph 1")), ""},
        {"code in hexadecimal", Args({"--code", "0x41"}), 0,
         kSmallDump.left(kSmallDump.indexOf("glyph 1")), ""},
        {"code as its character", Args({"--code", "B"}), 0,
         kSmallDump.mid(kSmallDump.indexOf("glyph 1")), ""},
        {"code below the first", Args({"--code", "64"}), 1, "",
         Error("no glyph has code 64: the font has codes 65 to 66")},
        {"code past the last", Args({"--code", "C"}), 1, "",
         Error("no glyph has code 67: the font has codes 65 to 66")},
        {"a digit is a number, not a character", Args({"--code", "7"}), 1, "",
         Error("no glyph has code 7: the font has codes 65 to 66")},
        {"a character beyond Latin-1", Args({"--code", "Ж"}), 1, "",
         Error("no glyph has code 1046: the font has codes 65 to 66")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run =
            RunCli(QStringList{QStringLiteral("dump")} + geometry + c.Flags, kSmallFont);
        EXPECT_EQ(run.ExitCode, c.ExitCode);
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_EQ(run.Err, c.Err);
    }

    // Rows below the first page come from the second byte of each column; the spare bits 2 to
    // 7 of the last page are not shown.
    const TRun tall =
        RunCli(Args({"dump", "-", "--width", "2", "--height", "10"}), "{0x01, 0x80, 0xFD, 0x02}");
    EXPECT_EQ(tall.ExitCode, 0) << tall.Err.toStdString();
    // The four bytes are the upper page of both columns and then the lower page. 0x01 sets row 0
    // of column 0, and 0x80 sets row 7 of column 1. In the lower page 0xFD gives row 8 of column 0
    // but not row 9, as its bit 1 is clear, and 0x02 gives row 9 of column 1.
    EXPECT_EQ(tall.Out, "glyph 0 code 0\n#.\n..\n..\n..\n..\n..\n..\n.#\n#.\n.#\n\n");
}

// With --charset, each glyph's line names the character of its code in that set, and a
// character given to --code is read in it.
TEST(CliDump, CharacterSets)
{
    // The bytes of kSmallFont again, but numbered from 0xC0, which is 192. In that range the sets
    // differ: the same code is a Latin letter, a Cyrillic letter or a box-drawing character, so a
    // mixed-up set cannot pass unnoticed.
    const QByteArray font = "{0x7C, 0x12, 0x11, 0x12, 0x7C, 0x7F, 0x49, 0x49, 0x49, 0x36}";
    const QStringList geometry = Args({"-", "--width", "5", "--height", "7", "--first", "0xC0"});
    // With --code the set is used the other way round, from character to code. "Б" is 193 in
    // Windows-1251 and so picks glyph 1, while "ю" is 192 in KOI8-R and picks glyph 0. Set names
    // are also taken in capitals and in the short form cp1251.
    const struct
    {
        const char *Name;
        QStringList Flags;
        QByteArray Heads; ///< the "glyph" lines, or the first line of the error
    } cases[] = {
        {"without a set, no character", {}, "glyph 0 code 192\nglyph 1 code 193\n"},
        {"Unicode", Args({"--charset", "unicode"}),
         "glyph 0 code 192 char À\nglyph 1 code 193 char Á\n"},
        {"Windows-1251", Args({"--charset", "windows-1251"}),
         "glyph 0 code 192 char А\nglyph 1 code 193 char Б\n"},
        {"CP866", Args({"--charset", "CP866"}),
         "glyph 0 code 192 char └\nglyph 1 code 193 char ┴\n"},
        {"KOI8-R", Args({"--charset", "koi8-r"}),
         "glyph 0 code 192 char ю\nglyph 1 code 193 char а\n"},
        {"Cyrillic letter in Windows-1251", Args({"--charset", "cp1251", "--code", "Б"}),
         "glyph 1 code 193 char Б\n"},
        {"Cyrillic letter in KOI8-R", Args({"--charset", "koi8-r", "--code", "ю"}),
         "glyph 0 code 192 char ю\n"},
        {"letter outside the set", Args({"--charset", "cp437", "--code", "Б"}),
         "pixmora-cli: invalid value for --code: 'Б' is not in cp437\n"},
        {"unknown set", Args({"--charset", "ebcdic"}),
         "pixmora-cli: invalid value for --charset: 'ebcdic' (unicode, windows-1251, cp866, "
         "koi8-r, cp437, iso-8859-1, iso-8859-5)\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run = RunCli(QStringList{QStringLiteral("dump")} + geometry + c.Flags, font);
        // Only the heads are compared, since the rows of the glyphs do not depend on the set.
        QByteArray heads;
        for (const QByteArray &line : run.Out.split('\n'))
            if (line.startsWith("glyph "))
                heads += line + '\n';
        // A failed run has no heads, so the first line of its error text is compared instead. If a
        // good case fails by surprise, this branch shows the tool's message in the test report.
        if (run.ExitCode == 0)
            EXPECT_EQ(heads, c.Heads);
        else
            EXPECT_EQ(run.Err.left(run.Err.indexOf('\n') + 1), c.Heads);
    }
}

// The options file gives what the window would have: geometry, header mode and the generation
// settings, read by the program's rules; single flags override it.
TEST(CliOptionsFile, GeometryAndGenerationSettings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("small5x7.h"));
    WriteAll(source, kSmallFont);
    const QString sourceWithHeader = dir.filePath(QStringLiteral("header.h"));
    WriteAll(sourceWithHeader, kSmallFontWithHeader);
    const QString ini = dir.filePath(QStringLiteral("pixmora.ini"));
    const QByteArray data = "0x7C, 0x12, 0x11, 0x12, 0x7C,\r\n0x7F, 0x49, 0x49, 0x49, 0x36";

    // Keys that are absent fall back to defaults, and several cases rely on this. Where neither
    // the file nor the flags give a geometry, the font is read as 5 x 7 from code 0.
    // ReadFromFile=256 has no bit set in its low 8 bits and so means off. Turning header mode off
    // by flags makes the 4 header values count as data: 14 bytes give 14 glyphs of width 1.
    const struct
    {
        const char *Name;
        QByteArray Ini;
        // SRC and HDR stand for the two source files, whose paths are known only at run time. They
        // are replaced wherever they occur inside an argument, so no other argument may contain
        // these letters.
        QStringList Args;
        QByteArray Out;
    } cases[] = {
        {"geometry", "[Options]\nXSize=5\nYSize=7\nStartChar=65\n", Args({"info", "SRC"}),
         InfoLines(5, 7, 65, 2, 1, 10, 0)},
        {"hexadecimal and other sections", "[Other]\nXSize=1\n[Options]\nXSize=$5\nYSize=0x7\n",
         Args({"info", "SRC"}), InfoLines(5, 7, 0, 2, 1, 10, 0)},
        {"flags override", "[Options]\nXSize=8\nYSize=8\nStartChar=32\n",
         Args({"info", "SRC", "--width", "5", "--height", "7"}), InfoLines(5, 7, 32, 2, 1, 10, 0)},
        {"header mode", "[Options]\nReadFromFile=1\n", Args({"info", "HDR"}),
         InfoLines(5, 7, 65, 2, 1, 10, 0)},
        {"header mode off by geometry flags", "[Options]\nReadFromFile=1\n",
         Args({"info", "HDR", "--width", "1", "--height", "8"}), InfoLines(1, 8, 0, 14, 1, 14, 0)},
        {"a Boolean keeps its low 8 bits", "[Options]\nReadFromFile=256\nXSize=5\n",
         Args({"info", "SRC"}), InfoLines(5, 7, 0, 2, 1, 10, 0)},
        {"generation settings",
         "[Options]\nDstFileHeader=// a^// b\nDstFileFooter=};^\nDstFileArrayDecl=char %s[] = "
         "{\nDstFileDefOnce=0\n",
         Args({"generate", "SRC"}), "// a\r\n// b\r\nchar small5x7[] = {\r\n" + data + "\r\n};"},
        {"flags override generation settings",
         "[Options]\nDstFileHeader=// a\nDstFileFooter=};\nDstFileArrayDecl=char %s[] = "
         "{\nDstFileDefOnce=0\n",
         Args({"generate", "SRC", "--guard", "--header-text", "", "--decl", "x", "--name", "f"}),
         "#ifndef _F_H_\r\n#define _F_H_\r\nx\r\n" + data + "\r\n};\r\n#endif // _F_H_"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteAll(ini, c.Ini);
        QStringList args = c.Args;
        args.replaceInStrings(QStringLiteral("SRC"), source);
        args.replaceInStrings(QStringLiteral("HDR"), sourceWithHeader);
        // The options file is named after the single flags. In the override cases the flags win
        // all the same, so their effect does not come from standing last.
        const TRun run = RunCli(args + QStringList{QStringLiteral("--options"), ini});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out, c.Out);
        // The tool only reads the options file.
        EXPECT_EQ(ReadAll(ini), c.Ini);
    }
}

// Each case makes one path unusable and expects exit code 1 with that path in double quotes in the
// message. The geometry is added to every command line so that the run gets past the usage check,
// which would end with 2.
TEST(CliFiles, UnreadableAndUnwritableFilesAreNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("font.h"));
    WriteAll(source, kSmallFont);
    const QString missing = dir.filePath(QStringLiteral("missing.h"));
    const QString noFolder = dir.filePath(QStringLiteral("no/such/folder/out.h"));
    // A picture is no source: refused as the window's Open refuses it.
    const QString picture = dir.filePath(QStringLiteral("picture.png"));
    // The length is given because the data holds zero bytes, at which a plain C string would end.
    // The 16 bytes are the 8 of the PNG signature, 4 of a chunk length and the 4 letters of the
    // chunk type.
    WriteAll(picture, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    const struct
    {
        const char *Name;
        QStringList Args;
        QString Named;
    } cases[] = {
        {"missing source", {QStringLiteral("info"), missing}, missing},
        {"source that is no text", {QStringLiteral("info"), picture}, picture},
        {"folder as source", {QStringLiteral("info"), dir.path()}, dir.path()},
        {"missing options file",
         {QStringLiteral("info"), source, QStringLiteral("--options"), missing},
         missing},
        {"output folder missing",
         {QStringLiteral("generate"), source, QStringLiteral("-o"), noFolder},
         noFolder},
        {"render output folder missing",
         {QStringLiteral("render"), source, QStringLiteral("-o"), noFolder},
         noFolder},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList geometry = Args({"--width", "5", "--height", "7"});
        const TRun run = RunCli(c.Args + geometry);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_TRUE(run.Err.startsWith("pixmora-cli: ")) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains("\"" + c.Named.toUtf8() + "\"")) << run.Err.toStdString();
    }
    // Neither generate nor render may have created the missing folder in order to write there.
    EXPECT_FALSE(QFileInfo::exists(noFolder));
}

// A full disk behind standard output is an error, not a silent success.
TEST(CliFiles, FullStandardOutput)
{
    // On /dev/full each write fails for lack of space. The list mixes short and longer outputs on
    // purpose: a text as short as the version line may sit in a buffer until it is flushed, so a
    // check of the single writes alone would not be enough.
    for (const QStringList &args : {Args({"--version"}), Args({"--help"}),
                                    Args({"dump", "-", "--width", "5", "--height", "7"}),
                                    Args({"generate", "-", "--width", "5", "--height", "7"})}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const TRun run = RunCli(args, kSmallFont, QStringLiteral("/dev/full"));
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Err.startsWith("pixmora-cli: cannot write to standard output: "))
            << run.Err.toStdString();
    }
}

// Collects the command lines that are refused as wrong usage, with exit code 2 and nothing on
// standard output. The names a.h, b.h and a.ttf stand for no real files: the fault has to be found
// in the arguments, before a missing file could turn the result into exit code 1.
TEST(CliUsage, WrongUsageExitsWithTwo)
{
    const struct
    {
        QStringList Args;
        // Only the beginning of the message, without the program's name. "give --header" alone is
        // thus enough for the case whose full message also lists the other choices.
        const char *Fault;
    } cases[] = {
        {{}, "no command given"},
        {Args({"transmogrify", "f.h"}), "unknown command 'transmogrify'"},
        {Args({"info"}), "no SOURCE given"},
        {Args({"info", "a.h", "b.h", "--header"}), "unexpected argument 'b.h'"},
        {Args({"--header", "info", "a.h"}), "the command must come first"},
        {Args({"info", "a.h"}), "give --header, or --width and --height, or --options"},
        {Args({"info", "a.h", "--width", "5"}), "give --header"},
        {Args({"info", "a.h", "--header", "--first", "32"}), "--header cannot be combined"},
        {Args({"info", "a.h", "--width", "abc", "--height", "7"}),
         "invalid value for --width: 'abc'"},
        {Args({"info", "a.h", "--width", "5", "--height", "7x"}),
         "invalid value for --height: '7x'"},
        {Args({"info", "a.h", "--header", "--glyph", "1"}), "--glyph does not apply to info"},
        {Args({"dump", "a.h", "--header", "-o", "x"}), "--output does not apply to dump"},
        {Args({"dump", "a.h", "--header", "--glyph", "-1"}), "invalid value for --glyph: '-1'"},
        {Args({"dump", "a.h", "--header", "--glyph", "1", "--code", "A"}),
         "--glyph and --code exclude each other"},
        {Args({"info", "a.h", "--header", "--code", "A"}), "--code does not apply to info"},
        {Args({"dump", "a.h", "--header", "--code", "AB"}), "invalid value for --code: 'AB'"},
        {Args({"dump", "a.h", "--header", "--code", "-1"}), "invalid value for --code: '-1'"},
        {Args({"dump", "a.h", "--header", "--code", "+5"}), "invalid value for --code: '+5'"},
        {Args({"dump", "a.h", "--header", "--code", "0xZ"}), "invalid value for --code: '0xZ'"},
        {Args({"dump", "a.h", "--header", "--code", ""}), "invalid value for --code: ''"},
        {Args({"info", "a.h", "--header", "--header"}), "--header given more than once"},
        {Args({"generate", "a.h", "--header", "--guard", "--no-guard"}),
         "--guard and --no-guard exclude each other"},
        {Args({"generate", "a.h", "--header", "--eol", "cr"}), "invalid value for --eol: 'cr'"},
        {Args({"generate", "a.h", "--header", "--dot", "2"}), "--dot does not apply to generate"},
        {Args({"render", "a.h", "--header"}), "render needs -o OUT.png"},
        {Args({"render", "a.h", "--header", "-o", "x.png", "--dot", "0"}),
         "invalid value for --dot: '0'"},
        {Args({"render", "a.h", "--header", "-o", "x.png", "--dot", "65"}),
         "invalid value for --dot: '65'"},
        // --name names a declaration in C: a keyword or no identifier would not compile.
        {Args({"generate", "a.h", "--header", "--name", "int"}), "invalid value for --name: 'int'"},
        {Args({"convert", "a.h", "--header", "--to", "glcd", "--name", "my font"}),
         "invalid value for --name: 'my font'"},
        {Args({"import", "a.ttf", "--name", "8x8"}), "invalid value for --name: '8x8'"},
        {Args({"generate", "a.h", "--header", "--name", ""}), "invalid value for --name: ''"},
        {Args({"info", "a.h", "--colour"}), "Unknown option 'colour'."},
        {Args({"info", "a.h", "--width"}), "Missing value after '--width'."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Fault);
        const TRun run = RunCli(c.Args);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_TRUE(run.Out.isEmpty());
        // The fault, then one line that points to the help instead of the whole usage.
        const QList<QByteArray> lines = run.Err.split('\n');
        // Three pieces for two lines, the last one being the empty text after the final line feed.
        // It must be an assertion, because the checks below index into the list.
        ASSERT_EQ(lines.size(), 3) << run.Err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QByteArray("pixmora-cli: ") + c.Fault))
            << run.Err.toStdString();
        EXPECT_EQ(lines[1], "Try 'pixmora-cli --help' for more information.");
        EXPECT_EQ(lines[2], "");
    }
}

// Help goes to standard output with exit code 0, because it was asked for. "render --help" has to
// show the same general usage and not complain about the missing source or output.
TEST(CliUsage, HelpAndVersion)
{
    for (const QStringList &args : {Args({"--help"}), Args({"-h"}), Args({"render", "--help"})}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const TRun run = RunCli(args);
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_TRUE(run.Out.startsWith("Usage: pixmora-cli info SOURCE [GEOMETRY]\n"));
        EXPECT_TRUE(run.Err.isEmpty());
    }
    const TRun version = RunCli(Args({"--version"}));
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, "pixmora-cli " PIXMORA_VERSION "\n");
}

// What bash offers for the end of each command line, through the completion script as bash
// loads it (with the bash-completion helpers it builds on) and the built pixmora-cli.
TEST(CliCompletion, OffersWhatTheHelpNames)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Empty files are enough, since completion looks at names only. The extensions show the
    // filtering: the dump case offers the .c and .h file, the render output only the .png, and
    // --options takes any file.
    for (const char *name : {"font.h", "font.c", "sheet.png", "notes.txt"})
        WriteAll(folder.filePath(QString::fromUtf8(name)), "");
    const struct
    {
        const char *Line;
        const char *Offered; ///< sorted, blank-separated
    } cases[] = {
        {"pixmora-cli ", "convert dump export generate import info probe render"},
        {"pixmora-cli g", "generate"},
        {"pixmora-cli --", "--help --version"},
        {"pixmora-cli dump --",
         "--array --charset --code --first --format --glyph --header --height --options --width"},
        {"pixmora-cli dump f --charset ", "cp437 cp866 iso-8859-1 iso-8859-5 koi8-r unicode "
                                          "windows-1251"},
        {"pixmora-cli dump f --charset=k", "koi8-r"},
        {"pixmora-cli import f.ttf --format ",
         "classic gfx glcd lcdgfx lvgl mikroe rows-lsb rows-msb thingpulse u8g2 u8x8 vertical"},
        {"pixmora-cli export f --format c", "classic"},
        {"pixmora-cli info f --format r", "rows-lsb rows-msb"},
        {"pixmora-cli convert f --format thingpulse --to g", "gfx glcd"},
        {"pixmora-cli info --", "--array --first --format --header --height --options --width"},
        {"pixmora-cli probe f --", "--array --top"},
        {"pixmora-cli generate f --n", "--name --no-guard"},
        {"pixmora-cli render f -",
         "--array --dot --first --format --header --height --options --width -o"},
        {"pixmora-cli generate f --eol ", "crlf lf"},
        {"pixmora-cli dump font", "font.c font.h"},
        {"pixmora-cli info font.c --options ", "font.c font.h notes.txt sheet.png"},
        {"pixmora-cli render font.c -o ", "sheet.png"},
        {"pixmora-cli info font.c --width ", ""},
        {"pixmora-cli info font.c --header ", "font.c font.h notes.txt sheet.png"},
    };
    // Plays the part of the shell. offer() splits a command line at blanks into COMP_WORDS, adds
    // an empty word when the line ends in a blank, and points COMP_CWORD at the last word. It then
    // calls the completion function and prints the replies sorted on one line. No reply still
    // prints an empty line, so the output keeps one line per case. "complete -p" comes first and
    // prints how the function is registered.
    QString script = QStringLiteral(
        "source /usr/share/bash-completion/bash_completion\n"
        "source '" PIXMORA_COMPLETION "'\n"
        "complete -p pixmora-cli\n"
        "offer() {\n"
        "  COMP_LINE=$1; COMP_POINT=${#1}; read -ra COMP_WORDS <<<\"$1\"\n"
        "  [[ $1 == *' ' ]] && COMP_WORDS+=('')\n"
        "  COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=()\n"
        "  _pixmora_cli\n"
        "  printf '%s\\n' \"${COMPREPLY[*]}\" | tr ' ' '\\n' | sort | paste -s -d ' '\n"
        "}\n");
    // The line is put between single quotes for bash, so no case may contain a single quote.
    for (const auto &c : cases)
        script += QStringLiteral("offer '%1'\n").arg(QString::fromUtf8(c.Line));

    QProcess bash;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The folder of the built tool goes in front of PATH, so that the completion script finds this
    // pixmora-cli before an installed one.
    environment.insert(QStringLiteral("PATH"),
                       QFileInfo(QStringLiteral(PIXMORA_CLI)).absolutePath() + ':' +
                           environment.value(QStringLiteral("PATH")));
    bash.setProcessEnvironment(environment);
    // Names of files are offered from the current folder, so bash must run where exactly the four
    // files above are.
    bash.setWorkingDirectory(folder.path());
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    ASSERT_TRUE(bash.waitForFinished(120000));
    EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    const QList<QByteArray> lines = bash.readAllStandardOutput().split('\n');
    // One line for "complete -p", one for each case and the empty piece after the last line feed.
    // If a case printed more or fewer lines, the indexes below would compare the wrong pairs.
    ASSERT_EQ(lines.size(), std::size(cases) + 2);
    EXPECT_EQ(lines[0], "complete -F _pixmora_cli pixmora-cli");
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines[i + 1], cases[i].Offered) << cases[i].Line;
}

// The glyph pixels of a rendered sheet, read back by their colours.
struct TSheet
{
    // Kept so that a test can look at single pixels after the counting.
    QImage Image;
    qint64 Dots = 0;
    qint64 Background = 0;
    // Starts as a null rectangle. Uniting that with the first pixel gives just the pixel, so no
    // special start is needed.
    QRect GlyphBox; ///< bounding box of the pixels in either colour
};

// Counts the pixels of the two glyph colours and unites their positions. Pixels in other colours,
// such as those between the glyphs, are passed over and do not widen the box. When the file cannot
// be loaded the image is empty, the loops do not run and the counts stay 0, so the caller's checks
// fail as well.
TSheet ReadSheet(const QString &path, QRgb dot, QRgb background)
{
    TSheet sheet;
    EXPECT_TRUE(sheet.Image.load(path, "PNG")) << path.toStdString();
    for (int y = 0; y < sheet.Image.height(); ++y)
        for (int x = 0; x < sheet.Image.width(); ++x) {
            // The alpha byte is dropped on both sides, so only red, green and blue decide.
            const QRgb c = sheet.Image.pixel(x, y) & RGB_MASK;
            if (c == (dot & RGB_MASK))
                ++sheet.Dots;
            else if (c == (background & RGB_MASK))
                ++sheet.Background;
            else
                continue;
            sheet.GlyphBox |= QRect(x, y, 1, 1);
        }
    return sheet;
}

TEST(CliRender, PixelsAsSquaresOfTheirColours)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("sheet.png"));
    // In these numbers the lowest byte is red. DotColor 16711680 is 0xFF0000, so only the blue
    // byte is full. BgColor 65535 is 0x00FFFF, which fills green and red and gives yellow. Reading
    // them as RGB would swap red and blue and fail the case.
    const QString ini = dir.filePath(QStringLiteral("colours.ini"));
    // Blue dots on yellow, stored as 0x00BBGGRR.
    WriteAll(ini, "[Options]\nDotColor=16711680\nBgColor=65535\nXSize=5\nYSize=7\n");

    const struct
    {
        const char *Name;
        QByteArray Source;
        QStringList Flags;
        QRgb Dot, Background;
        // Two glyphs of 35 pixels make 70, of which 16 + 20 = 36 are set and 34 are clear.
        int SetPixels, ClearPixels; ///< -1: a font too large to count by hand
        int DotSize;
    } cases[] = {
        // A has 16 set pixels, B 20, of 35 each.
        {"default colours", kSmallFont, Args({"--width", "5", "--height", "7"}), qRgb(255, 0, 0),
         qRgb(0, 255, 0), 36, 34, 4},
        {"options colours", kSmallFont, QStringList{QStringLiteral("--options"), ini},
         qRgb(0, 0, 255), qRgb(255, 255, 0), 36, 34, 4},
        {"dot size 1", kSmallFont, Args({"--width", "5", "--height", "7"}), qRgb(255, 0, 0),
         qRgb(0, 255, 0), 36, 34, 1},
        {"real font", ReadAll(kFonts + QStringLiteral("adafruit_glcdfont_5x8.c")),
         Args({"--width", "5", "--height", "8"}), qRgb(255, 0, 0), qRgb(0, 255, 0), -1, -1, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The same path serves each case, so the earlier picture is removed. Otherwise a run that
        // wrote nothing could pass on the old file.
        QFile::remove(png);
        const TRun run =
            RunCli(QStringList{QStringLiteral("render"), QStringLiteral("-"), QStringLiteral("-o"),
                               png, QStringLiteral("--dot"), QString::number(c.DotSize)} +
                       c.Flags,
                   c.Source);
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        const TSheet sheet = ReadSheet(png, c.Dot, c.Background);
        // Each font pixel is a full square of DotSize by DotSize. With size 4 the area is 16, and
        // 36 set pixels give 576 in the dot colour.
        const qint64 area = qint64(c.DotSize) * c.DotSize;
        if (c.SetPixels >= 0) {
            EXPECT_EQ(sheet.Dots, c.SetPixels * area);
            EXPECT_EQ(sheet.Background, c.ClearPixels * area);
        } else {
            // Every pixel of every glyph is drawn in one of the two colours.
            EXPECT_EQ(sheet.Dots + sheet.Background, 256 * 5 * 8 * area);
            // The sum above would also hold for a sheet with nothing but background, so at least
            // some dots are required.
            EXPECT_GT(sheet.Dots, 0);
        }
    }
}

// Renders one 8 x 16 glyph, reads the picture back square by square and writes it in the form of
// dump. Both commands must then show the same glyph, which catches a turned, mirrored or shifted
// drawing that counting pixels would miss.
TEST(CliRender, OneGlyphReadsBackAsItsDump)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("a.png"));
    // Sixteen bytes for one glyph: the first eight are the upper halves of the columns, the last
    // eight the lower halves.
    const QByteArray source = "{0x00, 0x00, 0xC0, 0x38, 0xE0, 0x00, 0x00, 0x00,"
                              " 0x20, 0x3C, 0x23, 0x02, 0x02, 0x27, 0x38, 0x20}";
    const QStringList geometry = Args({"--width", "8", "--height", "16", "--first", "65"});
    const TRun dump =
        RunCli(QStringList{QStringLiteral("dump"), QStringLiteral("-")} + geometry, source);
    ASSERT_EQ(dump.ExitCode, 0);
    const int dot = 5;
    const TRun run =
        RunCli(QStringList{QStringLiteral("render"), QStringLiteral("-"), QStringLiteral("-o"), png,
                           QStringLiteral("--dot"), QString::number(dot)} +
                   geometry,
               source);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const TSheet sheet = ReadSheet(png, qRgb(255, 0, 0), qRgb(0, 255, 0));
    // 40 by 80 pixels. The box fits exactly only if the squares touch each other without gaps and
    // the clear pixels are painted too. The reading below measures from its top left corner, hence
    // the assertion.
    ASSERT_EQ(sheet.GlyphBox.size(), QSize(8 * dot, 16 * dot));

    QByteArray rows = "glyph 0 code 65\n";
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Every pixel of a dot square has the dot's colour.
            const QRgb corner =
                sheet.Image.pixel(sheet.GlyphBox.left() + x * dot, sheet.GlyphBox.top() + y * dot);
            const QRgb opposite = sheet.Image.pixel(sheet.GlyphBox.left() + x * dot + dot - 1,
                                                    sheet.GlyphBox.top() + y * dot + dot - 1);
            EXPECT_EQ(corner, opposite);
            // Unlike in ReadSheet the whole value is compared, alpha included. qRgb() gives an
            // opaque colour, so the dots have to be opaque as well.
            rows += corner == qRgb(255, 0, 0) ? '#' : '.';
        }
        rows += '\n';
    }
    // The extra line feed is the blank line that dump puts after a glyph.
    EXPECT_EQ(rows + '\n', dump.Out);
}

// Fonts that cannot become a picture are refused with exit code 1 and no file is left. The first
// has 2 bytes where a glyph needs 5. The second is a single glyph 600 wide, which at --dot 64
// would be 38400 pixels across. The third has 65536 glyphs.
TEST(CliRender, Refusals)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("sheet.png"));
    const struct
    {
        const char *Name;
        QByteArray Source;
        QStringList Flags;
        // A part of the message, not all of it. The advice to try a smaller --dot may be given
        // only when one exists: at --dot 1 the message must end after "in all)".
        QByteArray Err;
    } cases[] = {
        {"no whole glyph", "{0x01, 0x02}", Args({"--width", "5", "--height", "7"}),
         "pixmora-cli: the font has no whole glyph: nothing to render\n"},
        {"too large", "{" + QByteArray("0x01, ").repeated(600) + "0x01}",
         Args({"--width", "600", "--height", "8", "--dot", "64"}),
         "pixels in all); try a smaller --dot\n"},
        {"too many glyphs for the smallest dot",
         "{" + QByteArray("0x01, ").repeated(65535) + "0x01}",
         Args({"--width", "1", "--height", "8", "--dot", "1"}), "pixels in all)\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run = RunCli(
            QStringList{QStringLiteral("render"), QStringLiteral("-"), QStringLiteral("-o"), png} +
                c.Flags,
            c.Source);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Err.contains(c.Err)) << run.Err.toStdString();
        // No case writes a picture, so one path can serve for all without being cleared.
        EXPECT_FALSE(QFileInfo::exists(png));
    }
}

} // namespace

// Tests register themselves through static objects before main runs, so those defined below it
// take part as well. The application object is made before the tests because they use QProcess.
// InitGoogleTest takes its own flags out of argc and argv.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Every file the tool writes (generated source, PNG) goes through the program's one atomic
// writer: when the system says no, the message names the file and gives the system's reason,
// the old file stays whole and nothing is left beside it.
TEST(CliFiles, FailedWritesKeepTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("font.h"));
    // 200 glyphs: their source and their sheet are both above the size limit below.
    QByteArray values;
    // 1000 values make 200 glyphs of 5 bytes. Each value is padded to two digits, since the parser
    // takes four characters per number and would refuse "0x5,".
    for (int i = 0; i < 1000; ++i)
        values += "0x" + QByteArray::number((i * 37) % 256, 16).rightJustified(2, '0') + ", ";
    WriteAll(source, "{" + values + "}");
    // QTemporaryDir makes a folder that only its owner may enter. The tool runs as another user
    // when the tests run as root, so it must be let into the folder and allowed to read the
    // source.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(source).constData(), 0644), 0);
    // Larger than the limit below and than what the full file system holds, whatever is written.
    const QByteArray old = QByteArray("// the previous output\r\n").repeated(2000);

    // Root is not bound by permission bits, so the read-only cases would succeed under it. The
    // child therefore drops to user 65534. Groups come first and the user last, because after
    // setuid the right to change the groups is gone. If a step fails the child ends with 99, which
    // the test sees as a wrong exit code.
    const TChildSetup unprivileged = [] {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
    };
    // Limits the size of a file the child may write to 4096 bytes. Beyond that the system sends
    // SIGXFSZ, which by default ends the process. The expected message can appear only when the
    // signal does not kill the tool and the write returns an error instead.
    const TChildSetup sizeLimit = [unprivileged] {
        unprivileged();
        const rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(99);
    };
    enum class TPlace
    {
        ReadOnlyFile,
        ReadOnlyFolder,
        SizeLimit,
        FullFileSystem
    };
    const struct
    {
        const char *Name;
        TPlace Place;
        // The system's own wording for the error, which has to stand after the quoted file name.
        const char *Reason;
    } faults[] = {
        {"read-only file", TPlace::ReadOnlyFile, "Permission denied"},
        {"read-only folder", TPlace::ReadOnlyFolder, "Permission denied"},
        {"file-size limit", TPlace::SizeLimit, "File too large"},
        {"full file system", TPlace::FullFileSystem, "No space left on device"},
    };
    // The command name is first in each list. It is taken apart below so that the source can be
    // put between the name and the flags.
    const QStringList commands[] = {
        Args({"generate", "--width", "5", "--height", "7"}),
        Args({"render", "--width", "5", "--height", "7", "--dot", "4"}),
    };
    for (const auto &fault : faults) {
        for (const QStringList &command : commands) {
            SCOPED_TRACE(fault.Name + (" with " + command.first()).toStdString());
            QTemporaryDir outDir;
            TFullFileSystem fullFileSystem;
            QString folder = outDir.path();
            if (fault.Place == TPlace::FullFileSystem) {
                // Skips only this fault and goes on with the loop, so that the faults that need no
                // root are still tested.
                if (!fullFileSystem.mounted()) {
                    std::cout << "[ SKIPPED  ] a full file system: mounting a tmpfs needs root\n";
                    continue;
                }
                folder = fullFileSystem.filePath(QString());
            }
            const QString out = QDir(folder).filePath(QStringLiteral("out"));
            // The old file is written before the rights are taken away and before the file system
            // is filled, because afterwards the test itself might be unable to create it.
            WriteAll(out, old);
            const QString folderPath = QDir(folder).absolutePath();
            // Open to everyone apart from the read-only case, because the child may run as another
            // user and must be able to create files here. Otherwise the size limit and the full
            // disk would be hidden behind "Permission denied".
            ASSERT_EQ(chmod(QFile::encodeName(folderPath).constData(),
                            fault.Place == TPlace::ReadOnlyFolder ? 0555 : 0777),
                      0);
            // Replacing a file by renaming needs rights on the folder only. A read-only file in a
            // writable folder would thus be replaced without an error, so the writer has to
            // respect the rights of the file itself to pass this case.
            ASSERT_EQ(chmod(QFile::encodeName(out).constData(),
                            fault.Place == TPlace::ReadOnlyFile ? 0444 : 0666),
                      0);
            if (fault.Place == TPlace::FullFileSystem) {
                ASSERT_TRUE(fullFileSystem.fill());
            }
            const TRun run = RunCli(QStringList{command.first(), source} + command.mid(1) +
                                        QStringList{QStringLiteral("-o"), out},
                                    QByteArray(), QString(),
                                    fault.Place == TPlace::SizeLimit ? sizeLimit : unprivileged);
            // Gives the rights back before any check, so that the temporary folder can be emptied
            // and removed at the end of the round.
            chmod(QFile::encodeName(folderPath).constData(), 0777);
            EXPECT_EQ(run.ExitCode, 1) << run.Err.toStdString();
            // Qt's own warnings may follow the message when the command failed.
            EXPECT_TRUE(ProgramErrors(run.Err).startsWith("pixmora-cli: Cannot create file \"" +
                                                          out.toUtf8() + "\". " + fault.Reason +
                                                          ".\n"))
                << run.Err.toStdString();
            EXPECT_EQ(ReadAll(out), old);
            QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            // This file takes up the space on the full file system and does not come from the
            // tool.
            left.removeAll(QStringLiteral(".filler"));
            EXPECT_EQ(left, QStringList{QStringLiteral("out")});
        }
    }
}

// Writing over the source itself (by its name, another path, a hard or symbolic link) would
// replace the font with a text that holds no array: refused without --force.
TEST(CliFiles, TheSourceIsNoOutput)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("font.h"));
    const QString hardLink = dir.filePath(QStringLiteral("hard.h"));
    const QString symLink = dir.filePath(QStringLiteral("sym.h"));
    const QString other = dir.filePath(QStringLiteral("other.h"));
    const QStringList geometry = Args({"--width", "5", "--height", "7"});
    // The second path goes through "sub" and back. The system resolves it only if that folder
    // exists, which is why it is created below.
    const QString outputs[] = {source, dir.path() + QStringLiteral("/./sub/../font.h"), hardLink,
                               symLink};
    for (const QString &output : outputs) {
        for (const char *command : {"generate", "render"}) {
            SCOPED_TRACE(output.toStdString() + " " + command);
            // The forced run of the round before has replaced the font, and link() and symlink()
            // fail when the name is taken. All three names are therefore removed and made anew,
            // the source first because the hard link needs it.
            QFile::remove(source);
            QFile::remove(hardLink);
            QFile::remove(symLink);
            WriteAll(source, kSmallFont);
            ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
            ASSERT_EQ(link(QFile::encodeName(source).constData(),
                           QFile::encodeName(hardLink).constData()),
                      0);
            // The target is relative and is looked up from the folder of the link, so it means the
            // font.h beside it.
            ASSERT_EQ(symlink("font.h", QFile::encodeName(symLink).constData()), 0);
            const QStringList args = QStringList{QString::fromLatin1(command), source} + geometry +
                                     QStringList{QStringLiteral("-o"), output};
            const TRun refused = RunCli(args);
            EXPECT_EQ(refused.ExitCode, 1);
            // The message repeats the output as it was typed, not the path of the source it turned
            // out to be.
            EXPECT_EQ(refused.Err, "pixmora-cli: the output '" + output.toUtf8() +
                                       "' is the source file itself: writing it would replace "
                                       "the font; give --force to do so all the same\n");
            EXPECT_EQ(ReadAll(source), kSmallFont);

            const TRun forced = RunCli(args + QStringList{QStringLiteral("--force")});
            EXPECT_EQ(forced.ExitCode, 0) << forced.Err.toStdString();
            // Read through the name of the source, also when a link was given as output. The
            // forced write has to reach the file behind the link: replacing just the link would
            // leave font.h as it was and fail here.
            EXPECT_NE(ReadAll(source), kSmallFont);
        }
    }
    // Another file is written without ado.
    WriteAll(source, kSmallFont);
    EXPECT_EQ(RunCli(QStringList{QStringLiteral("generate"), source} + geometry +
                     QStringList{QStringLiteral("-o"), other})
                  .ExitCode,
              0);
}

// A source or options file without end, or above the limit, is refused by name and limit,
// without reading it all.
TEST(CliFiles, HugeAndEndlessInput)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Sparse: no disk space, and its size alone refuses it.
    const QString huge = dir.filePath(QStringLiteral("huge.h"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 512 << 20 is 536870912 bytes, which is 512 MiB, and one byte more is the smallest size
        // that is refused. The inner block closes the file before the tool opens it.
        ASSERT_TRUE(file.resize((qint64(512) << 20) + 1));
    }
    const QString small = dir.filePath(QStringLiteral("small.h"));
    WriteAll(small, kSmallFont);
    const struct
    {
        QStringList Args;
        QString Named;
        // In MiB, as printed in the message: 512 for a source and 16 for an options file.
        int Limit;
    } cases[] = {
        {QStringList{QStringLiteral("info"), huge} + Args({"--width", "5", "--height", "7"}), huge,
         512},
        {Args({"info", "/dev/zero", "--width", "5", "--height", "7"}), "/dev/zero", 512},
        {QStringList{QStringLiteral("info"), small} + Args({"--options", "/dev/zero"}), "/dev/zero",
         16},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const TRun run = RunCli(c.Args);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(
            QString::fromUtf8(run.Err),
            QStringLiteral("pixmora-cli: Файл \"%1\" больше %2 МиБ: такой файл не читается.\n")
                .arg(c.Named)
                .arg(c.Limit));
    }
}

// One value, one treatment, whichever flag carries it.
TEST(CliUsage, NumbersReadAlikeInEveryFlag)
{
    // A text that is no number is wrong usage and gives 2. A number that makes no sense for the
    // font gives 1 with the message about the size or the glyph. A width of -1 belongs to the
    // second kind and must not be taken for "not given". "$1", "0x1" and "1" name the same glyph,
    // and 0x10 is 16.
    const struct
    {
        QStringList Flags;
        int ExitCode;
        QByteArray Err;
    } cases[] = {
        {Args({"--width", "-1", "--height", "7"}), 1, Error("Неверный размер символа [-1, 7]")},
        {Args({"--width", "-2", "--height", "7"}), 1, Error("Неверный размер символа [-2, 7]")},
        {Args({"--width", "5", "--height", "-1"}), 1, Error("Неверный размер символа [5, -1]")},
        {Args({"--width", "0x5", "--height", "7", "--glyph", "0x1"}), 0, ""},
        {Args({"--width", "5", "--height", "7", "--glyph", "$1"}), 0, ""},
        {Args({"--width", "5", "--height", "7", "--glyph", "0x10"}), 1,
         Error("glyph 16 does not exist: the font has 2 glyphs")},
        {Args({"--width", "5", "--height", "7", "--first", "-1", "--glyph", "1"}), 0, ""},
        {Args({"--width", "5", "--height", "7", "--first", "-2", "--glyph", "1"}), 0, ""},
        {Args({"--width", "5x", "--height", "7"}), 2,
         "pixmora-cli: invalid value for --width: '5x'\n"},
        {Args({"--width", "5", "--height", "7", "--glyph", "1x"}), 2,
         "pixmora-cli: invalid value for --glyph: '1x'\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Flags.join(' ').toStdString());
        const TRun run = RunCli(Args({"dump", "-"}) + c.Flags, kSmallFont);
        EXPECT_EQ(run.ExitCode, c.ExitCode);
        // Wrong usage prints a second line that points to the help, so only the beginning is
        // compared. In the other cases the error text has to match as a whole.
        if (c.ExitCode == 2)
            EXPECT_TRUE(run.Err.startsWith(c.Err)) << run.Err.toStdString();
        else
            EXPECT_EQ(run.Err, c.Err);
    }
    // --first -1 is a code like -2, not "keep the current one".
    const TRun first =
        RunCli(Args({"info", "-", "--width", "5", "--height", "7", "--first", "-1"}), kSmallFont);
    EXPECT_TRUE(first.Out.contains("first: -1\n")) << first.Out.toStdString();
}

// A render that works prints nothing on standard error, also outside a desktop session.
TEST(CliRender, SilentOnSuccess)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("sheet.png"));
    // Started by hand and not through RunCli, because this run needs a changed environment.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this variable, as in a service or a plain remote login, Qt may print a warning about
    // the runtime folder. Removing it makes the test independent of the session it is started
    // from.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PIXMORA_CLI),
                  Args({"render", "-", "--width", "5", "--height", "7", "-o"}) << png);
    ASSERT_TRUE(process.waitForStarted());
    process.write(kSmallFont);
    // Tells the tool that standard input has ended. With the channel open it would go on waiting
    // for more of the source until the time limit.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardError(), QByteArray());
    // An image that cannot be loaded has width 0, so this also checks that a readable picture was
    // written.
    EXPECT_TRUE(QImage(png).width() > 0);
}
