// lcdgfx fonts of Unicode blocks (type 2): blocks with gaps between their codes, glyphs of
// their own width and height, written back value for value, and refused where a block is cut.

#include "CorpusBytes.h"
#include "FontLayout.h"
#include "LayoutLcdgfx.h"
#include "PixmoraError.h"
#include "WriteBack.h"

#include <gtest/gtest.h>

namespace {

// Three blocks: '!' (1 x 7) and '"' (3 x 2); Greek capital alpha's code with a 2 x 10 glyph
// of two pages; Cyrillic capital A's code with a 3 x 8 glyph.
const std::vector<qint64> kFont = {
    0x02, 0x05, 0x0A, 0x00,                         // type, width, height, first code
    0x00, 0x21, 0x02,                               // block from '!', 2 glyphs
    0x00, 0x00, 0x01, 0x07, 0x00, 0x01, 0x03, 0x02, // table: offset, width, height
    0x00, 0x04,                                     // size of the bitmaps
    0x5F, 0x03, 0x00, 0x03,                         // '!', '"'
    0x03, 0x91, 0x01,                               // block from U+0391, 1 glyph
    0x00, 0x00, 0x02, 0x0A,                         //
    0x00, 0x04,                                     //
    0xFF, 0x01, 0x03, 0x02,                         // page 0, then page 1
    0x04, 0x10, 0x01,                               // block from U+0410, 1 glyph
    0x00, 0x00, 0x03, 0x08,                         //
    0x00, 0x03,                                     //
    0x7E, 0x09, 0x7E,                               //
    0x00, 0x00, 0x00,                               // end of the blocks
};

QString Source(const std::vector<qint64> &values)
{
    QStringList items;
    for (qint64 v : values)
        items << QString::number(v);
    return QStringLiteral("const PROGMEM uint8_t f[] = {%1};").arg(items.join(u", "));
}

TFontModel Read(const QString &text)
{
    TFontRequest request;
    request.Text = text;
    request.Layout = QStringLiteral("lcdgfx");
    request.Array = QStringLiteral("f");
    return ReadFont(request).Font;
}

QStringList Drawing(const TFontModel &font, int glyph)
{
    QStringList rows;
    for (int y = 0; y < font.Geometry.YSize; ++y) {
        QString row;
        for (int x = 0; x < GlyphCellWidth(font, glyph); ++x)
            row += GlyphPixel(font, glyph, x, y) ? u'#' : u'.';
        rows.append(row);
    }
    return rows;
}

TEST(LcdgfxBlocks, ReadsBlocksWithGapsBetweenTheirCodes)
{
    const TFontModel font = Read(Source(kFont));
    EXPECT_EQ(font.Codes, (QList<int>{0x21, 0x22, 0x391, 0x410}));
    EXPECT_EQ(font.Widths, (QList<int>{1, 3, 2, 3}));
    EXPECT_EQ(font.Geometry, (TFontGeometry{3, 10, 0x21, 4}));
    EXPECT_EQ(Drawing(font, 0), (QStringList{"#", "#", "#", "#", "#", ".", "#", ".", ".", "."}));
    EXPECT_EQ(Drawing(font, 2),
              (QStringList{"##", "#.", "#.", "#.", "#.", "#.", "#.", "#.", "#.", "##"}));
    EXPECT_EQ(Drawing(font, 3).mid(0, 4), (QStringList{".#.", "#.#", "#.#", "###"}));
}

TEST(LcdgfxBlocks, WritesTheValuesItReadAndMakesRoomForNewRows)
{
    const QString text = Source(kFont);
    TFontModel font = Read(text);
    const TFontLayout &layout = *FindFontLayout(QStringLiteral("lcdgfx"));
    EXPECT_EQ(layout.encode(font, {})[0].Values, kFont);
    EXPECT_TRUE(LayoutWriteBackEdits(text, layout, font).isEmpty());

    // Ink in the last row of '!' (7 rows so far): its bitmap grows to two pages, and the
    // glyphs after it in its block move on.
    SetGlyphPixel(font, 0, 0, 9, true);
    const std::vector<qint64> values = layout.encode(font, {})[0].Values;
    const std::vector<qint64> head = {0x02, 0x05, 0x0A, 0x00, 0x00, 0x21, 0x02, 0x00,
                                      0x00, 0x01, 0x0A, 0x00, 0x02, 0x03, 0x02, 0x00,
                                      0x05, 0x5F, 0x02, 0x03, 0x00, 0x03};
    ASSERT_GE(values.size(), head.size());
    EXPECT_EQ(std::vector<qint64>(values.begin(), values.begin() + head.size()), head);
    const TFontModel again = Read(WriteFontSource(layout, font, {}).join(u'\n'));
    EXPECT_EQ(again.Codes, font.Codes);
    EXPECT_EQ(again.Widths, font.Widths);
    EXPECT_EQ(again.FontData, font.FontData);
}

TEST(LcdgfxBlocks, RefusesACutOrOverlappingBlock)
{
    auto cut = [](qsizetype size) {
        return std::vector<qint64>(kFont.begin(), kFont.begin() + size);
    };
    auto changed = [](std::initializer_list<std::pair<qsizetype, qint64>> values) {
        std::vector<qint64> v = kFont;
        for (const auto &[at, value] : values)
            v[std::size_t(at)] = value;
        return v;
    };
    const struct
    {
        const char *Name;
        std::vector<qint64> Values;
        const char *Message;
    } cases[] = {
        {"cut in the table", cut(11),
         "блок Unicode с кода 33 обрезан: ему нужно не меньше 13 значений, а в массиве осталось 7"},
        {"cut in the bitmaps", cut(20),
         "блок Unicode с кода 33 обрезан: ему нужно не меньше 17 значений, а в массиве осталось "
         "16"},
        {"no end of the blocks", cut(kFont.size() - 3),
         "в массиве 46 значений, а нужно не меньше 49"},
        {"a glyph beyond its block", changed({{16, 0x03}}),
         "смещение символа 1 указывает за конец данных"},
        {"codes of an earlier block", changed({{21, 0x00}, {22, 0x22}}),
         "код 34 есть у нескольких символов, а формат хранит по одному символу на код"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            Read(Source(c.Values));
            ADD_FAILURE() << "read";
        } catch (const TPixmoraError &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Формат lcdgfx: ") + QString::fromUtf8(c.Message));
        }
    }
}

} // namespace
