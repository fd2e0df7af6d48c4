/*
 * Checks how C source text becomes font bytes and geometry: comments are stripped, the braces of
 * the array are matched, the 0x values inside are read, and width, height and first code come from
 * edit boxes or from a four-value header. Tables of cases drive ParseFont, StripComments,
 * FindArrayBounds and ReadEditInt with literal expectations. The later tests take ParseFont or
 * ParseFontText as the reference and compare the other entry points with it, so they hold no
 * expected bytes of their own. A changed parsing rule therefore shows in the tables, and a change
 * to one entry point alone shows in the comparisons.
 */
#include "FontParser.h"
#include "PixmoraError.h"
#include "TextFile.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <climits>

namespace {

// The literals are UTF-8, where a Cyrillic letter of a message takes two bytes; decoded, it is one
// QChar, as in the messages it is compared with.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The window's state before a Show: geometry 5 x 7 from 32, glyph count 255, boxes 5, 7, 32.
TParseInput Input(bool header = false, const char *x = "5", const char *y = "7",
                  const char *start = "32")
{
    TParseInput input;
    // When set, the first four array values serve as width, height, first code and glyph count,
    // and the three box texts are left unread, so a width box of "abc" has no effect.
    input.ReadFromFile = header;
    // These values back up the boxes: a text that cannot be used is replaced by the one here. The
    // glyph count of 255 also shows up in the message for a header of fewer than four values, "[0,
    // 255]", because no count was read to replace it.
    input.Current = TFontGeometry{5, 7, 32, 255};
    input.XSizeText = U(x);
    input.YSizeText = U(y);
    input.StartCharText = U(start);
    return input;
}

struct ParseCase
{
    const char *name;
    const char *text;
    TParseInput input;
    TParseStatus status;
    const char *message;       ///< the message for a failure
    const char *hexBytes = ""; ///< FontData for a success
    // The rows that succeed hold at most three bytes once a header is taken off, fewer than the
    // five of one 5 x 7 glyph. Only whole glyphs count, so 0 is right for them.
    int charCount = 0;
};

// A value is the four characters from "0x" on, and the search then goes on behind it: "0x1234"
// gives 12 and the 34 is passed over. "{0x5, 0x10}" therefore takes "0x5,", and the comma makes
// the conversion fail. In "{0x10, 0x5}" the array text ends before the brace, so just "0x5" is
// left, which converts to 5. Blanks and control characters at the end are trimmed first, which is
// why "0x5 }" works too.
const ParseCase kParseCases[] = {
    {"empty editor", "", Input(), TParseStatus::Message, "Ошибка массива символов {"},
    {"no closing brace", "{ 0x01, 0x02", Input(), TParseStatus::Message,
     "Ошибка массива символов }"},
    {"nested braces are one array", "{{0x01, 0x02}, {0x03}}", Input(), TParseStatus::Ok, "",
     "010203", 0},
    {"only lower-case 0x starts a value", "{0x1f, 0XAB, 171, 'A', 0x20}", Input(), TParseStatus::Ok,
     "", "1f20", 0},
    {"further digits are skipped", "{0x1234, 0x10}", Input(), TParseStatus::Ok, "", "1210", 0},
    {"one digit inside the array", "{0x5, 0x10}", Input(), TParseStatus::ConversionError,
     "'0x5,' is not a valid integer value"},
    {"one digit at the end", "{0x10, 0x5}", Input(), TParseStatus::Ok, "", "1005", 0},
    {"blanks before the brace are trimmed", "{0x10, 0x5 }", Input(), TParseStatus::Ok, "", "1005",
     0},
    {"control characters are trimmed", "{0x10, 0x5\t\r\n\x01}", Input(), TParseStatus::Ok, "",
     "1005", 0},
    {"value before a line break", "{0x12\r\n0x34}", Input(), TParseStatus::Ok, "", "1234", 0},
    {"one digit before CR LF", "{0x1\r\n0x34}", Input(), TParseStatus::ConversionError,
     "'0x1\r' is not a valid integer value"},
    // Every line is followed by CR LF, whatever break the editor's text had.
    {"one digit before LF", "{0x1\n0x34}", Input(), TParseStatus::ConversionError,
     "'0x1\r' is not a valid integer value"},
    {"one digit before CR", "{0x1\r0x34}", Input(), TParseStatus::ConversionError,
     "'0x1\r' is not a valid integer value"},
    {"one digit before a line comment", "{0x1// c\n0x34}", Input(), TParseStatus::ConversionError,
     "'0x1\r' is not a valid integer value"},
    {"no digit at the end", "{0x10, 0x}", Input(), TParseStatus::ConversionError,
     "'0x' is not a valid integer value"},
    {"two prefixes", "{0x0x12}", Input(), TParseStatus::ConversionError,
     "'0x0x' is not a valid integer value"},
    {"next value sought right after the zero", "{0x100x5}", Input(), TParseStatus::Ok, "", "1005",
     0},
    {"values in strings and names count", "{\"0x41\", name0x42_}", Input(), TParseStatus::Ok, "",
     "4142", 0},
    {"values outside the array are not read", "0x01 {0x02} 0x03", Input(), TParseStatus::Ok, "",
     "02", 0},
    {"empty array", "{}", Input(), TParseStatus::Ok, "", "", 0},
    {"block comment before the array", "/* 0x01 */ {0x02}", Input(), TParseStatus::Ok, "", "02", 0},
    {"line comment inside the array", "{0x02 // 0x03\r\n}", Input(), TParseStatus::Ok, "", "02", 0},
    {"slash star slash is a whole comment", "{0x02, /*/ 0x03 */ 0x04}", Input(), TParseStatus::Ok,
     "", "020304", 0},
    {"unclosed block comment stays", "{0x01 /* 0x02 */ 0x03 /* 0x04}", Input(), TParseStatus::Ok,
     "", "010304", 0},
    {"block comment joins the digits of a value", "{0x1/* a\r\n b */2}", Input(), TParseStatus::Ok,
     "", "12", 0},
    // Block comments go first, so a "/*" behind a line comment still opens one.
    {"block comment opened behind a line comment", "// /*\r\n{0x01}\r\n/* */", Input(),
     TParseStatus::Message, "Ошибка массива символов {"},
    {"brace of a line comment does not count", "{0x01 // }\r\n, 0x02\r\n}", Input(),
     TParseStatus::Ok, "", "0102", 0},
    {"line comment cuts a string", "{0x01, \"a//b\", 0x02\r\n}", Input(), TParseStatus::Ok, "",
     "01", 0},
    {"first brace wins", "struct s { int a; }; const unsigned char f[] = {0x01};", Input(),
     TParseStatus::Ok, "", "", 0},
    {"size 0 from the box", "{0x01}", Input(false, "0"), TParseStatus::Message,
     "Неверный размер символа [0, 7]"},
    {"negative width", "{0x01}", Input(false, "-3"), TParseStatus::Message,
     "Неверный размер символа [-3, 7]"},
    {"negative height", "{0x01}", Input(false, "5", "-0x10"), TParseStatus::Message,
     "Неверный размер символа [5, -16]"},
    {"size 0 from the header", "{0x00, 0x06, 0x08, 0x20}", Input(true), TParseStatus::Message,
     "Неверный размер символа [0, 6]"},
    {"header of fewer than four values", "{0x05, 0x07}", Input(true), TParseStatus::Message,
     "Ошибка количества символов [0, 255]"},
    {"header alone", "{0x05, 0x07, 0x20, 0x00}", Input(true), TParseStatus::Ok, "", "", 0},
};

TEST(ParseFont, SourceRules)
{
    for (const ParseCase &c : kParseCases) {
        SCOPED_TRACE(c.name);
        const TParseResult r = ParseFont(U(c.text), c.input);
        EXPECT_EQ(r.Status, c.status);
        // Compared before the status is looked at, because the comment-free lines are handed out
        // for a failed parse as well.
        EXPECT_EQ(r.SrcLines, StripComments(U(c.text)));
        if (c.status == TParseStatus::Ok) {
            // toHex writes lower-case digits without separators, so a row must say "1f20" and not
            // "1F20".
            EXPECT_EQ(r.FontData.toHex(), QByteArray(c.hexBytes));
            EXPECT_EQ(r.Geometry.CharCount, c.charCount);
        } else {
            EXPECT_EQ(r.Message, U(c.message));
            // A failed parse hands out no font.
            EXPECT_TRUE(r.FontData.isEmpty());
            EXPECT_EQ(r.BytesPerColumn, 0);
            // Index 3 is the glyph count box, which gets a text only when the parse succeeds. The
            // other three are not checked here, since a box that was reset keeps its new text even
            // in a failure.
            EXPECT_FALSE(r.EditTexts[3].has_value());
        }
    }
}

TEST(ParseFont, ConversionErrorBoxGetsFullStop)
{
    // The first value is read as "0x5,". The parser's own message has no full stop; ErrorBoxText
    // adds it, so the table above expects messages without one.
    const TParseResult r = ParseFont(U("{0x5, 0x10}"), Input());
    ASSERT_EQ(r.Status, TParseStatus::ConversionError);
    EXPECT_EQ(ErrorBoxText(r.Message), U("'0x5,' is not a valid integer value."));
}

// Twelve bytes: two 5 x 7 glyphs and two trailing bytes.
const char kTwelveBytes[] =
    "{0x7E, 0x11, 0x11, 0x11, 0x7E, 0x00, 0x00, 0x5F, 0x00, 0x00, 0xA1, 0xB2}";
// Behind the four header values ten bytes remain, and 10 / (5 * 1) gives the 2 glyphs that the
// fourth value states. A different count is a failure here, whereas with edit boxes the count is
// worked out from the data and trailing bytes are accepted.
const char kHeaderTwoGlyphs[] = "{0x05, 0x07, 0x20, 0x02, /* header */\r\n"
                                "0x00, 0x00, 0x00, 0x00, 0x00, // space\r\n"
                                "0x00, 0x00, 0x5F, 0x00, 0x00 // !\r\n};";
// The same ten data bytes under a header that states 3. The message names the counted glyphs first
// and the stated ones second: "[2, 3]".
const char kHeaderThreeGlyphs[] = "{0x05, 0x07, 0x20, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00,"
                                  " 0x00, 0x00, 0x5F, 0x00, 0x00}";
// 31 bytes read as 8 x 12 (two pages): one glyph and 15 trailing bytes.
const char kThirtyOneBytes[] = "{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b,"
                               " 0x0c, 0x0d, 0x0e, 0x0f, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16,"
                               " 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f}";

// A column takes one byte for every eight rows begun, and the glyph count is the data size divided
// by width times bytes per column, rounded down. For 8 x 12 that is 2 bytes per column, so 31 / (8
// * 2) gives 1 glyph.
struct GeometryCase
{
    const char *name;
    const char *text;
    TParseInput input;
    const char *message; ///< empty for a success
    // This field and the next two are compared only for a success, so rows that expect a message
    // give {} and 0.
    TFontGeometry geometry;
    int bytesPerColumn;
    // Counts the trailing bytes but not the header: 12 for two glyphs of five bytes, 10 for the
    // header text of 14 values.
    qsizetype fontDataSize;
    // The order is width, height, first code, glyph count. A usable text is kept as typed, so
    // "0x08" is not rewritten as "8"; a header that parses fills all four.
    const char *editTexts[4]; ///< nullptr: the box keeps its text
};

// Input fixes the current width at 5, which would turn every reset box into a usable size. With 0
// here, "abc" is reset to "0" and the size check then fails, which shows that the reset text
// outlives the failure.
TParseInput WithCurrentX(TParseInput input, int x)
{
    input.Current.XSize = x;
    return input;
}

// clang-format off
const GeometryCase kGeometryCases[] = {
    {"edit boxes and trailing bytes", kTwelveBytes, Input(), "",
     {5, 7, 32, 2}, 1, 12, {nullptr, nullptr, nullptr, "2"}},
    {"two pages", kThirtyOneBytes, Input(false, "8", "12", "0"), "",
     {8, 12, 0, 1}, 2, 31, {nullptr, nullptr, nullptr, "1"}},
    {"header mode", kHeaderTwoGlyphs, Input(true, "abc", "", "-1"), "",
     {5, 7, 32, 2}, 1, 10, {"5", "7", "32", "2"}},
    {"header count differs", kHeaderThreeGlyphs, Input(true), "Ошибка количества символов [2, 3]",
     {}, 0, 0, {}},
    {"unusable width", kTwelveBytes, Input(false, "abc"), "",
     {5, 7, 32, 2}, 1, 12, {"5", nullptr, nullptr, "2"}},
    {"width -1", kTwelveBytes, Input(false, "-1"), "",
     {5, 7, 32, 2}, 1, 12, {"5", nullptr, nullptr, "2"}},
    {"hexadecimal height", kTwelveBytes, Input(false, "5", "0x08"), "",
     {5, 8, 32, 2}, 1, 12, {nullptr, nullptr, nullptr, "2"}},
    {"negative first code", kTwelveBytes, Input(false, "6", "7", "-5"), "",
     {6, 7, -5, 2}, 1, 12, {nullptr, nullptr, nullptr, "2"}},
    {"all boxes reset", kTwelveBytes, Input(false, "", "x", "1.5"), "",
     {5, 7, 32, 2}, 1, 12, {"5", "7", "32", "2"}},
    // The reset text of a box stays even when the parse then fails.
    {"reset width then size message", kTwelveBytes, WithCurrentX(Input(false, "abc"), 0),
     "Неверный размер символа [0, 7]", {}, 0, 0, {"0", nullptr, nullptr, nullptr}},
    {"boxes are not read in header mode", "{0x05, 0x07, 0x20}", Input(true, "abc"),
     "Ошибка количества символов [0, 255]", {}, 0, 0, {}},
};
// clang-format on

TEST(ParseFont, Geometry)
{
    for (const GeometryCase &c : kGeometryCases) {
        SCOPED_TRACE(c.name);
        const TParseResult r = ParseFont(U(c.text), c.input);
        if (*c.message) {
            EXPECT_EQ(r.Status, TParseStatus::Message);
            EXPECT_EQ(r.Message, U(c.message));
            EXPECT_TRUE(r.FontData.isEmpty());
        } else {
            EXPECT_EQ(r.Status, TParseStatus::Ok);
            EXPECT_EQ(r.Geometry, c.geometry);
            EXPECT_EQ(r.BytesPerColumn, c.bytesPerColumn);
            EXPECT_EQ(r.FontData.size(), c.fontDataSize);
        }
        // Runs for failures as well, because the boxes are read before size and count are checked
        // and may already have been reset.
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.EditTexts[i].has_value(), c.editTexts[i] != nullptr);
            // The line above reports a box that is set on one side only; this condition keeps the
            // comparison from reading an empty optional.
            if (r.EditTexts[i] && c.editTexts[i]) {
                EXPECT_EQ(*r.EditTexts[i], U(c.editTexts[i]));
            }
        }
    }
}

TEST(ParseFont, KeepsBytesInSourceOrder)
{
    const TParseResult r = ParseFont(U(kTwelveBytes), Input());
    ASSERT_EQ(r.Status, TParseStatus::Ok);
    // The geometry covers two glyphs of five bytes, yet A1 and B2 behind them must stay in the
    // data, neither dropped nor padded to a glyph.
    EXPECT_EQ(r.FontData, QByteArray::fromHex("7E1111117E00005F0000A1B2"));
    EXPECT_EQ(r.SrcLines, QStringList{U(kTwelveBytes)});
}

struct StripCase
{
    const char *name;
    const char *text;
    QStringList lines;
};

const StripCase kStripCases[] = {
    {"empty text is one empty line", "", {""}},
    {"every kind of break", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    {"break at the end", "a\r\n", {"a", ""}},
    {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
    {"U+2028 is no break here", "a\u2028b", {"a\u2028b"}},
    {"line comment", "a // b\r\n// c\r\nd", {"a ", "", "d"}},
    {"line comment cut at the first", "a // b // c", {"a "}},
    {"block comment joins lines", "a /* x\r\n y */ b\r\nc", {"a  b", "c"}},
    {"slash star slash", "a /*/ b */ c", {"a  b */ c"}},
    {"slash star slash star slash", "/*/*/x", {"*/x"}},
    {"unclosed block comment stays", "x /* a */ y /* b\r\nz", {"x  y /* b", "z"}},
    {"adjacent block comments", "a/* 1 *//* 2 */b", {"ab"}},
    {"no new opener across a removed comment", "a//* b */ c", {"a/ c"}},
    {"block comments before line comments", "//* x *// y\r\nz", {"", "z"}},
    {"star slash without opener stays", "a */ b", {"a */ b"}},
    {"CR and LF parted by a block comment are one break", "a\r/* x */\nb", {"a", "b"}},
    {"CR and LF parted by a line comment are two", "a\r// x\nb", {"a", "", "b"}},
    {"line comment with block comments in it", "a // b /* c\r\n */ d\r\ne", {"a ", "e"}},
};

TEST(StripComments, Rules)
{
    for (const StripCase &c : kStripCases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared, so empty lines count: "a\r\n" must give two entries, the
        // second one empty.
        EXPECT_EQ(StripComments(U(c.text)), c.lines);
    }
}

struct BoundsCase
{
    const char *text;
    // The last position is the one just before the matching brace: in "ab{c{d}e}f" the array opens
    // at 2 and closes at 8, so it is 7. For "{}" it falls on the opening brace itself, 0 and 0,
    // which means that nothing lies between the braces.
    qsizetype openPos, lastPos; ///< -1: fails
    const char *message;
};

const BoundsCase kBoundsCases[] = {
    {"ab{c{d}e}f", 2, 7, ""},
    {"{}", 0, 0, ""},
    {"}{}", 1, 1, ""},
    {"x{{{}}{}}}y", 1, 7, ""},
    {"", -1, -1, "Ошибка массива символов {"},
    {"no array }", -1, -1, "Ошибка массива символов {"},
    {"{{}", -1, -1, "Ошибка массива символов }"},
    {"{ 0x01, 0x02", -1, -1, "Ошибка массива символов }"},
};

TEST(FindArrayBounds, MatchingBrace)
{
    for (const BoundsCase &c : kBoundsCases) {
        SCOPED_TRACE(c.text);
        // No row expects -7, so a successful call that leaves a position unset is noticed.
        qsizetype openPos = -7;
        qsizetype lastPos = -7;
        QString message;
        const bool found = FindArrayBounds(U(c.text), openPos, lastPos, message);
        // The empty message, not the -1 positions, marks a row that should succeed. After a
        // failure the positions are not compared, so callers get no promise about them from this
        // test.
        EXPECT_EQ(found, *c.message == 0);
        if (found) {
            EXPECT_EQ(openPos, c.openPos);
            EXPECT_EQ(lastPos, c.lastPos);
        } else {
            EXPECT_EQ(message, U(c.message));
        }
    }
}

TEST(FindArrayBounds, DeepNesting)
{
    // A search that called itself for each brace would need 100000 nested calls here, which can
    // exhaust the stack; counting the depth does not.
    const qsizetype depth = 100000;
    const QString text = QString(depth, u'{') + QString(depth, u'}');
    qsizetype openPos = 0;
    qsizetype lastPos = 0;
    QString message;
    ASSERT_TRUE(FindArrayBounds(text, openPos, lastPos, message));
    EXPECT_EQ(openPos, 0);
    // The matching brace is the last character, at 2 * depth - 1 = 199999, so the last position is
    // 199998.
    EXPECT_EQ(lastPos, 2 * depth - 2);
}

struct EditIntCase
{
    const char *text;
    int value; ///< kReset: the current value is used and written back
};

// INT_MIN itself cannot be the marker, because the row for "-2147483648" expects it as a real
// result. No row expects the number above it.
constexpr int kReset = INT_MIN + 1;

// Hexadecimal may start with "$", "x" or "0x", behind an optional sign. The range is that of int
// after the sign is applied: "-$80000000" is INT_MIN, while "$80000000" lies above INT_MAX and is
// reset instead of wrapping round to a negative number. -1 is readable but counts as unusable,
// also when written "-0x1". Blanks are accepted before the number and not after it.
const EditIntCase kEditIntCases[] = {
    {"5", 5},
    {"0", 0},
    {"007", 7},
    {"  12", 12},
    {"+7", 7},
    {"-3", -3},
    {"  -3", -3},
    {"$1F", 31},
    {"$1f", 31},
    {"0x08", 8},
    {"0X1F", 31},
    {"x10", 16},
    {"X10", 16},
    {"-$10", -16},
    {"-0x10", -16},
    {"2147483647", INT_MAX},
    {"-2147483648", INT_MIN},
    {"0x7FFFFFFF", INT_MAX},
    {"-$80000000", INT_MIN},
    {"2147483648", kReset},
    {"-2147483649", kReset},
    {"$80000000", kReset},
    {"99999999999999999999", kReset},
    {"-1", kReset},
    {"-0x1", kReset},
    {"", kReset},
    {"abc", kReset},
    {"5 ", kReset},
    {"- 5", kReset},
    {"--5", kReset},
    {"$", kReset},
    {"0x", kReset},
    {"-", kReset},
    {"1.5", kReset},
    {"12a", kReset},
    {"$G", kReset},
    {"0x0x1", kReset},
    {"1e3", kReset},
};

TEST(ReadEditInt, Texts)
{
    for (const EditIntCase &c : kEditIntCases) {
        SCOPED_TRACE(c.text);
        QString text = U(c.text);
        // No row expects 9 as a value, so a fallback cannot pass for a successful read. The text
        // is handed over as a variable because a reset writes into it.
        const int value = ReadEditInt(text, 9);
        if (c.value == kReset) {
            EXPECT_EQ(value, 9);
            EXPECT_EQ(text, U("9"));
        } else {
            EXPECT_EQ(value, c.value);
            // A text that was read stays as typed: "$1F" gives 31 and is not rewritten as "31".
            EXPECT_EQ(text, U(c.text));
        }
    }
}

TEST(ReadEditInt, ResetWritesNegativeCurrent)
{
    QString text = U("abc");
    // The current value is taken over unchecked, so a negative one is returned and written with
    // its sign.
    EXPECT_EQ(ReadEditInt(text, -12), -12);
    EXPECT_EQ(text, U("-12"));
}

} // namespace

// The parse that takes its text over and strips it in place reads every source as ParseFont
// does: the same bytes, geometry, status, message and comment-free lines, whatever comments and
// breaks it holds; so do the parses of UTF-8 text and of a text view that read ASCII text as
// bytes.
TEST(ParseFontText, ReadsAsParseFont)
{
    // The expectation is computed for each source, so texts that fail to parse are as useful as
    // those that succeed. The last source has Cyrillic letters in its comment and is the one that
    // ParseFontUtf8 cannot read as ASCII bytes.
    const char *const sources[] = {
        "{0x01, 0x02, 0x03, 0x04, 0x05}",
        "// head\r\n{0x01, // one\r\n0x02 /* two */, 0x03}\r\n",
        "{0x01,\n0x02,\r0x03,\r\n0x04}",
        "/* 0x09 */{0x01 /* open\r\n0x02 */, 0x03}",
        "{0x01, /*/ 0x02 */ 0x03}",
        "{0x01 /* never closed, 0x02}",
        "{0x01 // a line comment /* hides nothing\r\n, 0x02}",
        "/* a // inside */ {0x05, 0x07, 0x20, 0x01, 0x7F, 0x41, 0x41, 0x41, 0x7F}",
        "{0x1\r\n0x34}",
        "{0x1\n0x34}",
        "{0x\r\n12}",
        "{0x01 //\n//\n}",
        "no array at all // {",
        "{0x01, 0x02",
        "",
        "//\n/**/\n",
        "// \xD0\xA8\xD1\x80\xD0\xB8\xD1\x84\xD1\x82\n{0x01, 0xZ1}",
    };
    for (const char *source : sources) {
        // With a header, just the source that begins its array with 0x05, 0x07, 0x20, 0x01 fits
        // its own data. The first source then means 1 x 2 with 4 glyphs, but one byte is left for
        // them, so the count message is what gets compared.
        for (const bool header : {false, true}) {
            SCOPED_TRACE(std::string(source) + (header ? " (header)" : ""));
            const QString text = U(source);
            const TParseResult expected = ParseFont(text, Input(header));
            QString copy(text.constData(), text.size()); // not shared: changed in place
            const TParseResult result = ParseFontText(std::move(copy), Input(header));
            // The window reads its editor's UTF-8 buffer: ASCII text as bytes, other text decoded.
            const TParseResult utf8 = ParseFontUtf8(text.toUtf8(), Input(header));
            // ParseFontText hands its stripped text back whole in Source; splitting it must give
            // the lines that ParseFont had already split.
            EXPECT_EQ(SplitLines(result.Source, false), expected.SrcLines);
            // A null AsciiSource tells that the text was decoded, and the stripped text is then in
            // Source. Otherwise it is in the bytes, which fromLatin1 maps one to one because they
            // are ASCII.
            EXPECT_EQ(SplitLines(utf8.AsciiSource.isNull() ? utf8.Source
                                                           : QString::fromLatin1(utf8.AsciiSource),
                                 false),
                      expected.SrcLines);
            EXPECT_EQ(utf8.Status, expected.Status);
            EXPECT_EQ(utf8.Message, expected.Message);
            EXPECT_EQ(utf8.FontData, expected.FontData);
            EXPECT_EQ(utf8.Geometry.CharCount, expected.Geometry.CharCount);
            EXPECT_EQ(result.Status, expected.Status);
            EXPECT_EQ(result.Message, expected.Message);
            EXPECT_EQ(result.FontData, expected.FontData);
            EXPECT_EQ(result.Geometry.XSize, expected.Geometry.XSize);
            EXPECT_EQ(result.Geometry.YSize, expected.Geometry.YSize);
            EXPECT_EQ(result.Geometry.StartChar, expected.Geometry.StartChar);
            EXPECT_EQ(result.Geometry.CharCount, expected.Geometry.CharCount);
            EXPECT_EQ(result.BytesPerColumn, expected.BytesPerColumn);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(result.EditTexts[i], expected.EditTexts[i]);
            // The lines are left unfilled here: a caller that wants them splits Source.
            EXPECT_TRUE(result.SrcLines.isEmpty());
            // The layouts read a text that stays the caller's: ASCII text from its bytes.
            const TParseResult view = ParseFontView(text, Input(header));
            EXPECT_EQ(view.Status, expected.Status);
            EXPECT_EQ(view.Message, expected.Message);
            EXPECT_EQ(view.FontData, expected.FontData);
            EXPECT_EQ(view.Geometry, expected.Geometry);
            EXPECT_EQ(view.BytesPerColumn, expected.BytesPerColumn);
        }
    }
}

namespace {

// Builds the UTF-16 input of the file test, with or without a byte order mark, so that both ways
// of recognising the encoding are covered.
QByteArray Utf16(const char *utf8, QStringConverter::Encoding encoding, bool mark)
{
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom
                                          : QStringConverter::Flag::Default);
    // encode() returns an object that refers to the encoder and does its work when converted to
    // QByteArray. The return type forces that conversion while the local encoder still exists;
    // returning auto would not.
    return encoder.encode(U(utf8));
}

} // namespace

// A file's bytes read as the bytes themselves give what the editor's decoded text gives: the
// same bytes, geometry, status and message, whatever the encoding, the breaks and the comments.
TEST(ParseFontFile, ReadsAsTheDecodedText)
{
    // The rows carry no outcome, since decoding and then parsing supplies it. They vary the
    // encoding, the breaks and the place where non-ASCII bytes stand.
    const struct
    {
        const char *name;
        // The UTF-16 rows come from Utf16 because their ASCII characters contain zero bytes, at
        // which a QByteArray made from a plain literal would end. One literal is split after \xA8,
        // since a hex escape takes in the hex digits that follow it and the next character is 0.
        QByteArray bytes;
    } cases[] = {
        {"plain", "{0x01, 0x02, 0x03, 0x04, 0x05}"},
        {"comments and CR LF", "// head\r\n{0x01, // one\r\n0x02 /* two */, 0x03}\r\n"},
        {"a lone LF and a lone CR end line comments", "{0x01, // a\n0x02, // b\r0x03}"},
        {"U+2028 ends a line comment", "{0x01, // c\xE2\x80\xA8"
                                       "0x02\n}"},
        {"U+2028 after the last value", "{0x1\xE2\x80\xA8}"},
        {"a value cut by a block comment", "{0x/* */12, 0x34}"},
        {"UTF-8 mark", "\xEF\xBB\xBF{0x05, 0x06}"},
        {"UTF-8 mark and a comment", "\xEF\xBB\xBF// c\n{0x07, /* x */ 0x08}"},
        {"Windows-1251 comment", "// \xCF\xF0\xE8\xE2\xE5\xF2\r\n{0x01, 0x02}"},
        {"Windows-1251 with the bytes of U+2028", "{0x01 /* \xE2\x80\xA8 */, 0x02}"},
        {"a letter after a digit", "{0x1\xC3\xA9, 0x02}"},
        {"a lone LF after a digit", "{0x1\n0x34}"},
        {"no number", "{0xZZ}"},
        {"no array", "no array at all // {"},
        {"no end", "{0x01, 0x02"},
        {"empty", ""},
        {"UTF-16 LE with mark",
         Utf16("{0x01, // \xD0\x96\r\n0x02}", QStringConverter::Utf16LE, true)},
        {"UTF-16 BE without mark", Utf16("{0x01, 0x02, 0x03}", QStringConverter::Utf16BE, false)},
    };
    for (const auto &c : cases) {
        for (const bool header : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (header ? " (header)" : ""));
            // The reference path decodes first and parses the text; ParseFontFile gets the raw
            // bytes and has to arrive at the same encoding by itself.
            const TParseResult expected = ParseFontText(DecodeEditorText(c.bytes), Input(header));
            const TParseResult result = ParseFontFile(c.bytes, Input(header));
            EXPECT_EQ(result.Status, expected.Status);
            // A message may quote characters of the source, such as the letter that follows "0x1"
            // in one row, so a parse that works on bytes must still show them decoded.
            EXPECT_EQ(result.Message, expected.Message);
            EXPECT_EQ(result.FontData, expected.FontData);
            EXPECT_EQ(result.Geometry.XSize, expected.Geometry.XSize);
            EXPECT_EQ(result.Geometry.YSize, expected.Geometry.YSize);
            EXPECT_EQ(result.Geometry.StartChar, expected.Geometry.StartChar);
            EXPECT_EQ(result.Geometry.CharCount, expected.Geometry.CharCount);
            EXPECT_EQ(result.BytesPerColumn, expected.BytesPerColumn);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(result.EditTexts[i], expected.EditTexts[i]);
        }
    }
}
