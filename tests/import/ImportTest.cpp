/*
 * Checks the import of font files into the editor's model, from the parsing of code lists to the
 * pixels in the cell. Most tests go through Options and Import, which read a file from the
 * system's font folders or the test data, and compare the model with an independent source:
 * FreeType's own rendering, the raw bytes of a console font or a picture typed in by hand. Others
 * vary one option, such as the character set, proportional widths or the baseline, and compare
 * with an import that lacks it. Input that cannot be read must end in a TPixmoraError with a
 * telling message. The system fonts named here must be installed.
 */
#include "CodeRanges.h"
#include "FontImport.h"
#include "ImportTestSupport.h"
#include "PixmoraError.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

const char kMisc[] = "/usr/share/fonts/X11/misc/";
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString kTerminus = QStringLiteral("/usr/share/fonts/opentype/terminus/terminus-normal.otb");

// Sets only size and codes and leaves the rest at its defaults; tests change further fields on the
// returned value. A size of 0 asks a bitmap font for the size it has.
TImportOptions Options(int pixelSize, const char *codes)
{
    TImportOptions options;
    options.PixelSize = pixelSize;
    options.Codes = ParseCodeRanges(QString::fromLatin1(codes));
    return options;
}

TImportResult Import(const QString &fileName, const TImportOptions &options)
{
    return ImportFont(ReadFontFile(fileName), options);
}

// Every kind of file FreeType reads, each glyph compared with FreeType's own rendering placed
// in the cell. The cells are the fonts' own: misc-fixed 6x13 and 5x7, Terminus 8x16; DejaVu's
// cell holds its ascent and descent and its widest glyph.
TEST(ImportTest, ImportsEveryKindAsFreeTypeRendersIt)
{
    const struct
    {
        const char *Kind;
        QString File;
        int Size;
        int FontGlyphs; ///< FreeType's count: for BDF and PCF one more than the file holds
        int XSize;
        int YSize;
        // Rows of the cell above the baseline: 6x13 has 11 above it and 2 below.
        int Baseline;
    } cases[] = {
        {"PCF 6x13", QString::fromLatin1(kMisc) + "6x13.pcf.gz", 0, 4122, 6, 13, 11},
        {"PCF 5x7", QString::fromLatin1(kMisc) + "5x7.pcf.gz", 0, 1849, 5, 7, 6},
        {"OTB Terminus 16", kTerminus, 16, 1326, 8, 16, 12},
        {"BDF 5x7", TestFont("misc-fixed_5x7.bdf"), 0, 1849, 5, 7, 6},
        {"Windows FON VGA fixed", QStringLiteral("/usr/share/wine/fonts/vgafix.fon"), 0, 225, 8, 15,
         12},
        {"TrueType DejaVu Sans 12", kDejaVu, 12, 6253, 14, 15, 12},
        {"TrueType DejaVu Sans 16", kDejaVu, 16, 6253, 18, 19, 15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind);
        const TImportResult result = Import(c.File, Options(c.Size, "32-126"));
        const TFontModel &font = result.Font;
        EXPECT_EQ(InspectFont(ReadFontFile(c.File)).Glyphs, c.FontGlyphs);
        // Codes 32 to 126 are 95 glyphs in one unbroken run, so the first code and the count
        // describe them and Codes stays empty below. Widths stays empty because the import is not
        // proportional.
        EXPECT_EQ(font.Geometry, (TFontGeometry{c.XSize, c.YSize, 32, 95}));
        EXPECT_EQ(font.Baseline, c.Baseline);
        EXPECT_TRUE(result.MissingCodes.isEmpty());
        EXPECT_TRUE(font.Missing.isEmpty());
        EXPECT_TRUE(font.Codes.isEmpty());
        EXPECT_TRUE(font.Widths.isEmpty());
        EXPECT_EQ(result.ClippedGlyphs, 0);
        // A column takes whole bytes: 13 rows need 2, so 6x13 has 95 * 6 * 2 = 1140 bytes.
        EXPECT_EQ(font.FontData.size(), 95 * c.XSize * BytesPerColumnFor(c.YSize));
        // Opens the file a second time, apart from the import. ReferencePicture also gets the
        // model, so that the rendering is placed in the same cell on the same baseline.
        const TReferenceFace reference(c.File, c.Size);
        for (int code = 32; code <= 126; ++code)
            ASSERT_EQ(GlyphPicture(font, code - 32), ReferencePicture(reference, code, font))
                << "code " << code;
    }
}

// misc-fixed's 'A' as its BDF source draws it: a picture that no FreeType call produced.
TEST(ImportTest, BdfGlyphKeepsItsPicture)
{
    // Each byte is a row with the leftmost pixel in the top bit, of which the cell keeps five: 60
    // is 01100 and gives .##.., while F0 is 11110 and gives ####.
    const TImportResult result = Import(TestFont("misc-fixed_5x7.bdf"), Options(0, "65"));
    // BITMAP 60 90 90 F0 90 90 00
    EXPECT_EQ(GlyphPicture(result.Font, 0), QStringLiteral(".##..\n"
                                                           "#..#.\n"
                                                           "#..#.\n"
                                                           "####.\n"
                                                           "#..#.\n"
                                                           "#..#.\n"
                                                           "....."));
}

// Unpacks with the gzip program, so that the expected bytes do not depend on the importer's own
// unpacking. If the program fails to start, the result is empty, which the caller checks for.
QByteArray Gunzip(const QString &fileName)
{
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), fileName});
    gzip.waitForFinished();
    return gzip.readAllStandardOutput();
}

// Console fonts: the glyphs are the file's bytes; 'A' stands at glyph 65 in these fonts, and
// their tables say so.
TEST(ImportTest, ImportsConsoleFontsByteForByte)
{
    const struct
    {
        const char *File;
        int Version;
        int Width;
        int Height;
        int Glyphs;
        // Added to each glyph's offset below; a wrong value would shift all the pixels compared.
        qsizetype GlyphsAt; ///< the header's size
    } cases[] = {
        {"Uni2-Fixed16.psf.gz", 1, 8, 16, 512, 4},
        {"Lat2-Terminus16.psf.gz", 1, 8, 16, 256, 4},
        {"Uni2-Terminus20x10.psf.gz", 2, 10, 20, 512, 32},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        const QString file = QStringLiteral("/usr/share/consolefonts/") + c.File;
        const QByteArray raw = Gunzip(file);
        ASSERT_FALSE(raw.isEmpty());
        const TFontFileInfo info = InspectFont(ReadFontFile(file));
        EXPECT_EQ(info.Kind, QStringLiteral("PSF %1").arg(c.Version));
        EXPECT_EQ(info.Glyphs, c.Glyphs);
        // A console font comes in one size, which is its glyph height.
        EXPECT_EQ(info.Sizes, QList<int>{c.Height});

        const TImportResult result = Import(file, Options(0, "65,66"));
        const TFontModel &font = result.Font;
        EXPECT_EQ(font.Geometry, (TFontGeometry{c.Width, c.Height, 65, 2}));
        // -1 stands for no baseline: the console font gives none, and the import does not make one
        // up.
        EXPECT_EQ(font.Baseline, -1);
        EXPECT_FALSE(result.FontCodes);
        // Rows are padded to whole bytes: a width of 8 takes 1 byte, a width of 10 takes 2.
        const int rowBytes = (c.Width + 7) / 8;
        for (int glyph = 0; glyph < 2; ++glyph)
            for (int y = 0; y < c.Height; ++y)
                for (int x = 0; x < c.Width; ++x) {
                    // Skips the header, the glyphs before this one and the rows above y. For the
                    // 10 x 20 font, row 0 of A is at 32 + 65 * 20 * 2 = 2632, and x = 9 is in the
                    // byte after it.
                    const qsizetype at =
                        c.GlyphsAt + ((65 + glyph) * c.Height + y) * rowBytes + x / 8;
                    // The leftmost pixel is the top bit: x = 9 is bit 6 of its byte.
                    ASSERT_EQ(GlyphPixel(font, glyph, x, y),
                              bool((quint8(raw.at(at)) >> (7 - x % 8)) & 1))
                        << "glyph " << glyph << " x " << x << " y " << y;
                }
    }
}

// Codes reach the font through the character set; the same letter comes out of every set.
TEST(ImportTest, MapsCodesThroughTheCharacterSet)
{
    // А is U+0410 and я is U+044F; this import is the measure for all the sets below.
    const TImportResult unicode = Import(kDejaVu, Options(12, "0x410,0x44F"));
    const struct
    {
        TCharset Charset;
        const char *Codes; ///< А and я in the set
    } cases[] = {
        {TCharset::Windows1251, "0xC0,0xFF"},
        {TCharset::Cp866, "0x80,0xEF"},
        {TCharset::Koi8R, "0xE1,0xD1"},
        {TCharset::Iso8859_5, "0xB0,0xEF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(CharsetKey(c.Charset).toStdString());
        TImportOptions options = Options(12, c.Codes);
        options.Charset = c.Charset;
        const TImportResult result = Import(kDejaVu, options);
        EXPECT_EQ(result.Font.FontData, unicode.Font.FontData);
        // The model keeps the codes of the set, not the Unicode values they were looked up by.
        // They are listed because the two do not follow one another.
        EXPECT_EQ(result.Font.Codes, options.Codes);
    }

    // CP437's pictures: code 1 is the smiley.
    TImportOptions pictures = Options(12, "1");
    // The set gives code 1 its picture, U+263A, rather than the control character.
    pictures.Charset = TCharset::Cp437;
    EXPECT_EQ(Import(kDejaVu, pictures).Font.FontData,
              Import(kDejaVu, Options(12, "0x263A")).Font.FontData);

    // A console font with a table finds its glyphs by character too: CP437's 0xDB is the
    // full block.
    TImportOptions cp437 = Options(0, "0xDB");
    cp437.Charset = TCharset::Cp437;
    const TImportResult console =
        Import(QStringLiteral("/usr/share/consolefonts/Uni2-Fixed16.psf.gz"), cp437);
    EXPECT_TRUE(console.MissingCodes.isEmpty());
    // A full block sets every pixel of the 8 x 16 cell, so the expected count needs no reference
    // rendering.
    EXPECT_EQ(GlyphPicture(console.Font, 0).count(QLatin1Char('#')), 8 * 16);
}

// Codes the font or the set lacks give empty glyphs, marked and listed.
TEST(ImportTest, ListsMissingGlyphs)
{
    // The missing code stands between two good ones, so the test also shows that it keeps its
    // place and does not shift the glyph of 66.
    TImportOptions options = Options(12, "65,0x98,66");
    options.Charset = TCharset::Windows1251; // 0x98 has no character
    const TImportResult result = Import(kDejaVu, options);
    EXPECT_EQ(result.MissingCodes, QList<int>{0x98});
    EXPECT_EQ(result.Font.Missing, (QList<bool>{false, true, false}));
    // The missing glyph is blank; no substitute box of the font is drawn in its place.
    EXPECT_EQ(GlyphPicture(result.Font, 1).count(QLatin1Char('#')), 0);

    const TImportResult privateUse = Import(kDejaVu, Options(12, "0xE000-0xE002,65"));
    EXPECT_EQ(privateUse.MissingCodes, (QList<int>{0xE000, 0xE001, 0xE002}));
    // Codes keeps the order in which they were asked for, 65 last, and includes the missing ones,
    // so an index into it is also a glyph's index.
    EXPECT_EQ(privateUse.Font.Codes, (QList<int>{0xE000, 0xE001, 0xE002, 65}));
}

// Proportional: each glyph's advance is its width; fixed: one cell for all, same pixels.
TEST(ImportTest, ProportionalKeepsAdvances)
{
    TImportOptions options = Options(16, "32-126");
    options.Proportional = true;
    const TImportResult proportional = Import(kDejaVu, options);
    const TImportResult fixed = Import(kDejaVu, Options(16, "32-126"));
    // Proportional only adds the widths; cell and pixels must not depend on it.
    EXPECT_EQ(proportional.Font.FontData, fixed.Font.FontData);
    EXPECT_EQ(proportional.Font.Geometry, fixed.Font.Geometry);
    const TReferenceFace reference(kDejaVu, 16);
    ASSERT_EQ(proportional.Font.Widths.size(), 95);
    for (int code = 32; code <= 126; ++code)
        EXPECT_EQ(proportional.Font.Widths.at(code - 32), reference.render(code).Advance)
            << "code " << code;
    // A plain sanity check that does not rest on the reference: in a proportional font i is
    // narrower than W.
    EXPECT_LT(proportional.Font.Widths.at('i' - 32), proportional.Font.Widths.at('W' - 32));
}

// The baseline can be placed: more rows above it move the glyphs down, fewer cut their tops
// (the capitals of 6x13 start 9 rows above the baseline).
TEST(ImportTest, PlacesTheBaseline)
{
    const QString file = QString::fromLatin1(kMisc) + "6x13.pcf.gz";
    // Capitals only, since the number of cut glyphs below relies on all 26 having the same height.
    const TImportResult natural = Import(file, Options(0, "65-90"));
    ASSERT_EQ(natural.Font.Baseline, 11);
    const struct
    {
        int Baseline;
        int Clipped;
    } cases[] = {{13, 0}, {9, 0}, {8, 26}};
    // With a baseline of 9 the capitals just fit; with 8 all 26 lose their top row and count as
    // clipped.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Baseline);
        TImportOptions options = Options(0, "65-90");
        options.Baseline = c.Baseline;
        const TImportResult moved = Import(file, options);
        EXPECT_EQ(moved.Font.Baseline, c.Baseline);
        // The 2 rows below the baseline stay, so only the part above it grows or shrinks: baseline
        // 8 gives a cell of 10 rows.
        EXPECT_EQ(moved.Font.Geometry.YSize, c.Baseline + 2);
        EXPECT_EQ(moved.ClippedGlyphs, c.Clipped);
        const int shift = c.Baseline - 11;
        // Compares the rows that both cells hold. For baseline 8 the shift is -3, so y starts at 3
        // and lands on row 0 of the moved cell; starting at 0 would ask for row -3. The last row,
        // 12, lands on 9, the bottom of the 10 rows.
        for (int glyph = 0; glyph < 26; ++glyph)
            for (int y = std::max(0, -shift); y < 13; ++y)
                for (int x = 0; x < 6; ++x)
                    ASSERT_EQ(GlyphPixel(moved.Font, glyph, x, y + shift),
                              GlyphPixel(natural.Font, glyph, x, y));
    }
}

TEST(ImportTest, RefusesWhatItCannotRead)
{
    // The length is given because the header contains a zero byte, which would otherwise end the
    // string. In its case only 100 bytes follow, fewer than the glyphs it announces.
    const QByteArray psf1Header("\x36\x04\x00\x10", 4);
    QByteArray psf2Header("\x72\xB5\x4A\x86", 4);
    // A count this large times the size of a glyph leaves the range of a 32-bit integer, so the
    // check of the file's length must not be done in one.
    psf2Header += QByteArray("\0\0\0\0\x20\0\0\0\0\0\0\0\xFF\xFF\xFF\x7F", 16); // 2^31-1 glyphs
    psf2Header += QByteArray("\x10\0\0\0\x10\0\0\0\x08\0\0\0", 12);
    // The first half still begins as gzip data, so the file is recognised as such and the error
    // arises while unpacking.
    QByteArray damagedGzip = ReadFontFile(QString::fromLatin1(kMisc) + "5x7.pcf.gz");
    damagedGzip.truncate(damagedGzip.size() / 2);
    const struct
    {
        const char *Case;
        QByteArray Bytes;
        int Size;
        int Face;
        // A part of the message that must occur in it, not the whole text; the longer ones also
        // pin the numbers it reports.
        const char *Message;
    } cases[] = {
        {"not a font", QByteArray("hello, world\n"), 0, 0, "прочитать как шрифт"},
        {"empty file", QByteArray(), 0, 0, "прочитать как шрифт"},
        {"PSF 1 cut short", psf1Header + QByteArray(100, '\0'), 0, 0, "PSF"},
        {"PSF 2 with too many glyphs", psf2Header, 0, 0, "PSF"},
        {"damaged gzip", damagedGzip, 0, 0, "gzip"},
        {"size the font lacks", ReadFontFile(QString::fromLatin1(kMisc) + "5x7.pcf.gz"), 9, 0,
         "Размера 9 в шрифте нет; есть размеры: 7"},
        {"size beyond the limit", ReadFontFile(kDejaVu), 257, 0, "от 1 до 256"},
        {"no such face", ReadFontFile(kDejaVu), 0, 3, "нет начертания 3: их 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        TImportOptions options = Options(c.Size, "65");
        options.FaceIndex = c.Face;
        try {
            ImportFont(c.Bytes, options);
            // Reached only if nothing was thrown. It marks the test as failed but does not leave
            // it, so the remaining cases still run.
            ADD_FAILURE() << "imported";
        } catch (const TPixmoraError &e) {
            // The literals hold Russian text in UTF-8; read as Latin-1 they would match no
            // message.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.Message)))
                << e.message().toStdString();
        }
    }
}

TEST(CodeRangesTest, ReadsListsAndRanges)
{
    const struct
    {
        // Hexadecimal is written with 0x, x or $, spaces around numbers and signs are allowed, and
        // the codes come out in the order written, as 10 does after 0x43.
        const char *Text;
        QList<int> Codes;
    } cases[] = {
        {"65", {65}},
        {"32-35", {32, 33, 34, 35}},
        {" 0x41 - 0x43 , 10 ", {0x41, 0x42, 0x43, 10}},
        {"$FF,x100", {255, 256}},
        {"0x10FFFF", {0x10FFFF}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseCodeRanges(QString::fromLatin1(c.Text)), c.Codes);
    }
    // 0 to 65535 is 65536 codes, exactly the limit; the refused list 0-65536 below has one more.
    EXPECT_EQ(ParseCodeRanges(QStringLiteral("0-65535")).size(), kMaxCodeListSize);
    // The limit of a range is included at both ends: 126 - 32 + 1 = 95 and 0x44F - 0x410 + 1 = 64.
    EXPECT_EQ(ParseCodeRanges(QStringLiteral("32-126,0x410-0x44F")).size(), 95 + 64);
}

TEST(CodeRangesTest, RefusesBadLists)
{
    // 0x110000 is one past the last Unicode code. 60-70,65 shows that duplicates are also found
    // inside a range. In 0-40000,50000-80000 neither range passes the limit, but together they
    // have 40001 + 30001 = 70002 codes, so the total is what counts.
    const struct
    {
        const char *Text;
        const char *Message;
    } cases[] = {
        {"", "Неверный список кодов"},
        {"65,", "Неверный список кодов"},
        {"a-z", "Неверный список кодов: \"a-z\""},
        {"90-65", "Неверный список кодов: \"90-65\""},
        {"-5", "Неверный список кодов"},
        {"0x110000", "Неверный список кодов"},
        {"1-2-3", "Неверный список кодов"},
        {"60-70,65", "Код 65 указан дважды"},
        {"0-65536", "Слишком много кодов: не больше 65536"},
        {"0-40000,50000-80000", "Слишком много кодов"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            // The returned list is dropped, since only the exception matters here.
            ParseCodeRanges(QString::fromLatin1(c.Text));
            ADD_FAILURE() << "accepted";
        } catch (const TPixmoraError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.Message)))
                << e.message().toStdString();
        }
    }
}

} // namespace
