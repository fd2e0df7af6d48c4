#include "FontParser.h"
#include "PixmoraError.h"
#include "TextFile.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kFontsDir = QStringLiteral(PIXMORA_TEST_DATA "/fonts/");

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const char kZeroComma[] = "'0x0,' is not a valid integer value.";

// The expected outcomes of the corpus's README: the geometry given in the edit boxes, then
// the result without header mode (glyphs, bytes, trailing bytes, or the error box's text)
// and the error box's text with header mode.
struct RealFont
{
    const char *file;
    int x, y, first;
    int glyphs;
    qsizetype bytes, trailing;
    const char *plainError; ///< empty when the font parses
    const char *headerError;
};

const RealFont kRealFonts[] = {
    {"adafruit_glcdfont_5x8.c", 5, 8, 0, 256, 1280, 0, "", "Неверный размер символа [0, 0]"},
    {"tinusaur_font6x8.h", 6, 8, 32, 92, 552, 0, "", "Неверный размер символа [0, 0]"},
    {"nopnop_font8x8_basic_tr.h", 8, 8, 0, 128, 1024, 0, "", "Неверный размер символа [0, 0]"},
    {"tinusaur_font8x16.h", 8, 16, 32, 95, 1520, 0, "", "Неверный размер символа [0, 0]"},
    {"lexus2k_ssd1306_fonts.c", 6, 8, 32, 96, 581, 5, "", "Неверный размер символа [0, 6]"},
    {"ssd1306ascii_font8x8.h", 8, 8, 32, 0, 0, 0, kZeroComma, kZeroComma},
    {"ssd1306ascii_fixed_bold10x15.h", 10, 15, 32, 0, 0, 0, kZeroComma, kZeroComma},
    {"ssd1306ascii_lcdnums14x24.h", 13, 24, 43, 0, 0, 0, kZeroComma, kZeroComma},
};

// The text of the upper editor after opening the file: its lines joined by CR LF.
QString EditorText(const char *file)
{
    return ReadTextFile(kFontsDir + QLatin1String(file)).join(QLatin1String("\r\n"));
}

TParseInput Input(const RealFont &font, bool header)
{
    TParseInput input = ParseInputFor({font.x, font.y, font.first}, header);
    return input;
}

// What a parse shows: the error box's text for a conversion error, the message otherwise.
QString ShownMessage(const TParseResult &r)
{
    return r.Status == TParseStatus::ConversionError ? ErrorBoxText(r.Message) : r.Message;
}

TEST(RealFonts, Outcomes)
{
    for (const RealFont &font : kRealFonts) {
        SCOPED_TRACE(font.file);
        const QString text = EditorText(font.file);

        const TParseResult plain = ParseFont(text, Input(font, false));
        if (*font.plainError) {
            EXPECT_NE(plain.Status, TParseStatus::Ok);
            EXPECT_EQ(ShownMessage(plain), U(font.plainError));
        } else {
            ASSERT_EQ(plain.Status, TParseStatus::Ok) << qPrintable(plain.Message);
            EXPECT_EQ(plain.Geometry, (TFontGeometry{font.x, font.y, font.first, font.glyphs}));
            EXPECT_EQ(plain.FontData.size(), font.bytes);
            const qint64 glyphSize = GlyphSize(font.x, plain.BytesPerColumn);
            EXPECT_EQ(plain.FontData.size() - font.glyphs * glyphSize, font.trailing);
        }

        const TParseResult header = ParseFont(text, Input(font, true));
        EXPECT_NE(header.Status, TParseStatus::Ok);
        EXPECT_EQ(ShownMessage(header), U(font.headerError));
    }
}

// One glyph drawing of the README: the length of the file's own header, the glyph's first
// byte among the parsed bytes (that header included), its bytes and its rows of '#' and '.'.
struct Picture
{
    QString file;
    qsizetype headerLength;
    QChar character;
    int code;
    qsizetype offset;
    QByteArray bytes;
    QStringList rows;
};

std::vector<Picture> ReadmePictures()
{
    QFile readme(kFontsDir + QLatin1String("README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const QRegularExpression section(
        QStringLiteral("^### (\\S+)\\n\\d+x\\d+, \\d+ bytes/glyph, header bytes skipped: (\\d+),"),
        QRegularExpression::MultilineOption);
    const QRegularExpression glyph(
        QStringLiteral("^Glyph '(.)' \\(code (\\d+)\\) = parsed bytes \\[(\\d+)\\.\\.\\d+\\]: "
                       "([0-9A-F ]+)\\n\\n```\\n([#.\\n]+)```"),
        QRegularExpression::MultilineOption);
    std::vector<Picture> pictures;
    auto sections = section.globalMatch(text);
    while (sections.hasNext()) {
        const QRegularExpressionMatch s = sections.next();
        const qsizetype end = text.indexOf(QLatin1String("\n### "), s.capturedEnd());
        const QString body = text.mid(s.capturedEnd(), end < 0 ? -1 : end - s.capturedEnd());
        auto glyphs = glyph.globalMatch(body);
        while (glyphs.hasNext()) {
            const QRegularExpressionMatch g = glyphs.next();
            pictures.push_back({s.captured(1), s.captured(2).toLongLong(), g.captured(1).at(0),
                                g.captured(2).toInt(), g.captured(3).toLongLong(),
                                QByteArray::fromHex(g.captured(4).toLatin1()),
                                g.captured(5).split(u'\n', Qt::SkipEmptyParts)});
        }
    }
    return pictures;
}

// The rows of the glyph whose first byte is at offset, drawn by the pixel rule.
QStringList Draw(const QByteArray &data, qsizetype offset, int xSize, int ySize, int bytesPerColumn)
{
    QStringList rows;
    for (int y = 0; y < ySize; ++y) {
        QString row;
        for (int x = 0; x < xSize; ++x) {
            const qint64 index = offset + PixelByteIndex(0, x, y, xSize, bytesPerColumn);
            row += BitIsSet(uchar(data.at(index)), y % 8) ? u'#' : u'.';
        }
        rows += row;
    }
    return rows;
}

TEST(RealFonts, GlyphsMatchTheirPictures)
{
    const std::vector<Picture> pictures = ReadmePictures();
    for (const RealFont &font : kRealFonts) {
        if (*font.plainError)
            continue;
        SCOPED_TRACE(font.file);
        const TParseResult r = ParseFont(EditorText(font.file), Input(font, false));
        ASSERT_EQ(r.Status, TParseStatus::Ok);
        const qint64 glyphSize = GlyphSize(font.x, r.BytesPerColumn);
        QString drawn;
        for (const Picture &p : pictures) {
            if (p.file != QLatin1String(font.file))
                continue;
            SCOPED_TRACE(testing::Message() << "glyph " << p.code);
            ASSERT_LE(p.offset + glyphSize, r.FontData.size());
            // The glyph lies where the geometry puts its code, behind the file's own header,
            // which without header mode is read as glyph data.
            EXPECT_EQ(p.offset, p.headerLength + (p.code - font.first) * glyphSize);
            EXPECT_EQ(r.FontData.mid(p.offset, glyphSize), p.bytes);
            EXPECT_EQ(Draw(r.FontData, p.offset, font.x, font.y, r.BytesPerColumn), p.rows);
            drawn += p.character;
        }
        EXPECT_TRUE(drawn.contains(u'A') || drawn.contains(u'0')) << qPrintable(drawn);
    }
}

} // namespace
