// The words of font files that name a geometry or codes, as real files write them.

#include "ProbeHints.h"

#include <gtest/gtest.h>

namespace {

// One text and all that must be found in it. An empty field is a demand too: a hint of that kind
// found there fails the case.
struct THintCase
{
    const char *Text;
    // In the order expected from the search, with 0 for the side that the text does not name:
    // "Font width : 10" gives {10, 0}.
    QList<TSizeHint> Sizes;
    std::optional<int> First;
    // First and last code, both included: "0x20..0x7E" gives 32 and 126.
    std::optional<std::pair<int, int>> Range;
    // The two array bounds as declared, so [128][8] gives 128 and 8.
    std::optional<std::pair<int, int>> Dimensions;
};

const THintCase kHintCases[] = {
    {"Standard ASCII 5x7 font", {{5, 7}}, {}, {}, {}},
    {"ssd1306xled_font8x16data", {{8, 16}}, {}, {}, {}},
    {"GLCD FontSize : 11 x 14", {{11, 14}}, {}, {}, {}},
    {"GLCD FontName : Liberation_Sans11x14 46 to 57", {{11, 14}}, {}, {{46, 57}}, {}},
    // A hexadecimal literal is no size: 0x15 would be width 0.
    {"0x0a, 0x0f, 0x15, FIXED_BOLD10x15_WIDTH 10", {{10, 15}, {10, 0}}, {}, {}, {}},
    {"Font width : 10\n Font height : 12\n Font first char : 32\n Font last char : 128",
     {{10, 0}, {0, 12}},
     32,
     {},
     {}},
    {"0x20, // First Char: 32", {}, 32, {}, {}},
    {"first char 0x20", {}, 32, {}, {}},
    {"start character ' '", {}, 32, {}, {}},
    {"characters 0x20..0x7E", {}, {}, {{32, 126}}, {}},
    {"ASCII ' ' - '~'", {}, {}, {{32, 126}}, {}},
    {"char font8x8_basic[128][8] = {", {{8, 8}}, {}, {}, {{128, 8}}},
    // Words that look like sizes or ranges but are none.
    {"u8x8_font_8x13_1x2_n", {{8, 13}}, {}, {}, {}},
    {"Created: 30/03/2012 1:31:10 AM, version 1.2.0.0, 2012-2023", {}, {}, {}, {}},
    {"0x00, 0x7F, 0x41, 0x00", {}, {}, {}, {}},
    {"200x300 image, 1x2 tiles", {}, {}, {}, {}},
};

TEST(ProbeHintsTest, WordsOfRealFiles)
{
    for (const THintCase &c : kHintCases) {
        SCOPED_TRACE(c.Text);
        // CollectHints fills the object it is given, so each text gets a new one and cannot pass
        // on what an earlier text named.
        TProbeHints hints;
        CollectHints(QString::fromUtf8(c.Text), hints);
        EXPECT_EQ(hints.Sizes, c.Sizes);
        EXPECT_EQ(hints.FirstCode, c.First);
        EXPECT_EQ(hints.Range, c.Range);
        EXPECT_EQ(hints.Dimensions, c.Dimensions);
    }
}

TEST(ProbeHintsTest, NamedSizesMatchWholeOrInPart)
{
    // The text names one full size and one lone width. The pair must answer for its height alone
    // as well, but not with its sides swapped, and the 6 must not count as a height.
    TProbeHints hints;
    CollectHints(u"FontSize : 11 x 14, width 6", hints);
    EXPECT_TRUE(hints.NamesSize(11, 14));
    EXPECT_FALSE(hints.NamesSize(14, 11));
    EXPECT_TRUE(hints.NamesWidth(6));
    EXPECT_TRUE(hints.NamesHeight(14));
    EXPECT_FALSE(hints.NamesHeight(6));
}

TEST(ProbeHintsTest, CodesThatGlyphCommentsName)
{
    // A quoted character must win over the numbers around it, as in "@0 'A' (5 pixels wide)", and
    // "! 1" gives the mark, not the 1. Plain words must give no code: "a-umlaut" is not 'a'.
    const std::pair<const char *, std::optional<int>> cases[] = {
        {" sp", 32},
        {" *space*", 32},
        {" !", '!'},
        {" \"", '"'},
        {" ! 1", '!'},
        {"   U+0041 (A)", 0x41},
        {" U+007B ({)", 0x7B},
        {" Code for char .", '.'},
        {" @0 'A' (5 pixels wide)", 'A'},
        {" char '{' (0x7B/123)", '{'},
        {" a-umlaut", std::nullopt},
        {" horiz lines", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[comment, code] : cases) {
        SCOPED_TRACE(comment);
        EXPECT_EQ(GlyphCommentCode(QString::fromUtf8(comment)), code);
    }
}

} // namespace
