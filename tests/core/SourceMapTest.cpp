#include "FontParser.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A fixture text with markers: "@" stands before each value that the map must find, "^" before
// the array's "{" and "$" before its "}". The markers are removed before the parse.
struct TMarkedText
{
    QString Text;
    std::vector<qsizetype> Values;
    qsizetype Open = -1;
    qsizetype Close = -1;
};

TMarkedText Marked(const char *utf8)
{
    TMarkedText marked;
    for (const QChar c : QString::fromUtf8(utf8)) {
        if (c == u'@')
            marked.Values.push_back(marked.Text.size());
        else if (c == u'^')
            marked.Open = marked.Text.size();
        else if (c == u'$')
            marked.Close = marked.Text.size();
        else
            marked.Text += c;
    }
    return marked;
}

TParseInput MapInput(bool header, int xSize)
{
    TParseInput input = ParseInputFor({xSize, 8, 32, 1}, header);
    input.RecordSourceMap = true;
    return input;
}

TParseResult Parse(const QString &text, bool header, int xSize = 1)
{
    return ParseFont(text, MapInput(header, xSize));
}

// The window's Show reads the editor's UTF-8 buffer, an ASCII one without decoding it.
TParseResult ParseUtf8(const QString &text, bool header, int xSize = 1)
{
    return ParseFontUtf8(text.toUtf8(), MapInput(header, xSize));
}

struct MapCase
{
    const char *name;
    const char *text;
    bool header = false;
    int xSize = 1;
};

const MapCase kMapCases[] = {
    {"values behind a block comment holding a value", "/* 0x01 { */ ^{@0x01, @0x02$}"},
    {"line comments inside the array", "^{@0x01, // 0x02\r\n  @0x03 // }\r\n$}"},
    {"slash star slash is a whole comment", "^{@0x02, /*/ @0x03 */ @0x04$}"},
    {"comment marks inside comments", "^{@0x01, // a */ b\r\n @0x02 /* c // 0x09 */ @0x03$}"},
    {"unclosed block comment stays text", "^{@0x01 /* @0x02$}"},
    {"LF and CR breaks with line comments", "^{\n@0x01, // x\n@0x02,\r@0x03 // y\r$}"},
    {"text in another script before the array", "// Шрифт ÄÖ\r\n/* ж */ ^{@0x0A, @0x0b$}"},
    {"nested braces", "int a; ^{ {@0x01, @0x02}, // {\r\n {@0x03, @0x04} $}", false, 2},
    {"header mode", "^{@0x02, @0x08, @0x20, @0x01, /* 0x05 */ @0xAa, @0xbB$}", true},
    {"trailing bytes after the last glyph", "^{@0x01, @0x02, @0x03, @0x04, @0x05$}", false, 2},
    {"further digits belong to no value", "^{@0x1234, @0x56$}"},
};

TEST(SourceMap, FindsEveryValueInTheOriginalText)
{
    for (const MapCase &c : kMapCases)
        for (const auto parse : {&Parse, &ParseUtf8}) {
            SCOPED_TRACE(std::string(c.name) + (parse == &Parse ? " (text)" : " (UTF-8)"));
            const TMarkedText marked = Marked(c.text);
            const TParseResult result = parse(marked.Text, c.header, c.xSize);
            ASSERT_EQ(result.Status, TParseStatus::Ok) << result.Message.toStdString();
            const TSourceMap &map = result.SourceMap;
            ASSERT_EQ(map.Count(), qsizetype(marked.Values.size()));
            EXPECT_EQ(map.HeaderCount(), c.header ? 4 : 0);
            EXPECT_EQ(map.OpenBrace(), marked.Open);
            EXPECT_EQ(map.CloseBrace(), marked.Close);
            EXPECT_FALSE(map.HasOverlaps());
            for (qsizetype i = 0; i < map.Count(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(map.Start(i), marked.Values[i]);
                EXPECT_EQ(map.End(i), map.Start(i) + 4);
                qsizetype digits[2];
                ASSERT_EQ(map.DigitPositions(i, digits), 2);
                EXPECT_EQ(digits[0], map.Start(i) + 2);
                EXPECT_EQ(digits[1], map.Start(i) + 3);
                EXPECT_EQ(map.ValueAt(map.Start(i)), i);
                EXPECT_EQ(map.ValueAt(map.End(i) - 1), i);
                // The character after a value (a separator, a blank, the brace) is no value.
                EXPECT_EQ(map.ValueAt(map.End(i)), -1);
            }
            // Every byte of FontData has its value, after the header.
            EXPECT_EQ(map.Count() - map.HeaderCount(), result.FontData.size());
        }
}

// Values whose characters are not "0x" and two digits in a row: the digits are where a new
// byte is written.
TEST(SourceMap, OddValues)
{
    {
        SCOPED_TRACE("one digit at the end of the array");
        const TParseResult result = Parse(QStringLiteral("{0x10, 0x5 }"), false);
        ASSERT_EQ(result.Status, TParseStatus::Ok);
        qsizetype digits[2];
        ASSERT_EQ(result.SourceMap.DigitPositions(1, digits), 1);
        EXPECT_EQ(digits[0], 9);
        EXPECT_EQ(result.SourceMap.End(1), 10);
    }
    {
        SCOPED_TRACE("a comment between the digits");
        const QString text = QStringLiteral("{0x01, 0x1/* a\r\n */2, 0x03}");
        const TParseResult result = Parse(text, false);
        ASSERT_EQ(result.Status, TParseStatus::Ok);
        const TSourceMap &map = result.SourceMap;
        ASSERT_EQ(map.Count(), 3);
        qsizetype digits[2];
        ASSERT_EQ(map.DigitPositions(1, digits), 2);
        EXPECT_EQ(text[digits[0]], u'1');
        EXPECT_EQ(text[digits[1]], u'2');
        EXPECT_EQ(map.End(1), digits[1] + 1);
        EXPECT_EQ(map.Start(2), text.indexOf(QStringLiteral("0x03")));
        EXPECT_EQ(map.ValueAt(text.indexOf(u'a')), 1);
    }
    {
        SCOPED_TRACE("values sharing a character");
        const TParseResult result = Parse(QStringLiteral("{0x10x5}"), false);
        ASSERT_EQ(result.Status, TParseStatus::Ok);
        EXPECT_TRUE(result.SourceMap.HasOverlaps());
    }
}

// Many values at irregular distances (a few characters, and more than a few hundred behind a
// comment) with line comments and CR LF, LF and CR breaks: places beyond the first blocks of
// the map and far from their neighbours are still found.
TEST(SourceMap, FindsValuesFarApartInALongArray)
{
    QString text = QStringLiteral("const char f[] = {");
    std::vector<qsizetype> starts;
    const QLatin1String breaks[] = {QLatin1String("\r\n"), QLatin1String("\n"),
                                    QLatin1String("\r")};
    for (int i = 0; i < 1000; ++i) {
        starts.push_back(text.size());
        text += QStringLiteral("0x%1,").arg(i % 256, 2, 16, QLatin1Char('0'));
        text += QString(i % 7, u' ');
        if (i % 97 == 0)
            text += QStringLiteral("/* %1 */").arg(QString(300 + i % 13, u'y'));
        if (i % 16 == 15)
            text += QStringLiteral(" // 0x99 \r\n") + breaks[i % 3];
    }
    text += u'}';
    const TParseResult result = Parse(text, false);
    ASSERT_EQ(result.Status, TParseStatus::Ok) << result.Message.toStdString();
    const TSourceMap &map = result.SourceMap;
    ASSERT_EQ(map.Count(), qsizetype(starts.size()));
    EXPECT_FALSE(map.HasOverlaps());
    for (qsizetype i = 0; i < map.Count(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(map.Start(i), starts[i]);
        EXPECT_EQ(map.End(i), starts[i] + 4);
        EXPECT_EQ(map.ValueAt(starts[i] + 3), i);
        EXPECT_EQ(map.ValueAt(starts[i] + 4), -1);
    }
    EXPECT_EQ(map.ValueAt(text.indexOf(u'y')), -1);
}

TEST(SourceMap, RecordedOnlyWhenAskedFor)
{
    TParseInput input;
    input.Current = TFontGeometry{1, 8, 32, 1};
    const TParseResult result = ParseFont(QStringLiteral("{0x01}"), input);
    ASSERT_EQ(result.Status, TParseStatus::Ok);
    EXPECT_TRUE(result.SourceMap.IsEmpty());
}

} // namespace
