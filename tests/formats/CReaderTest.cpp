/*
 * Runs ReadCSource over C source texts and checks the declarations, values, names, brace groups
 * and error messages it hands back. Two tables feed the parameterized suites, one of sources that
 * must read without error and one of sources that must fail; the plain tests cover source ranges,
 * several declarations in one text, reading on after a failure, and cut input. A result is read
 * from the declaration down: its counts and first indexes select its entries in lists that the
 * whole result shares. An error inside a declaration shows both in the result and in that
 * declaration.
 */
#include "CReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the integers of one declaration out of the result's shared list. It drops the IsName
// mark, so it suits only declarations of plain numbers: for a name, Value is an index into Names.
std::vector<qint64> Values(const TCReadResult &r, const TCDeclaration &d)
{
    std::vector<qint64> v;
    for (qsizetype i = 0; i < d.ValueCount; ++i)
        v.push_back(r.values(d)[i].Value);
    return v;
}

// Each case: a source with one declaration "a" and the values the reader must find in it.
struct TValueCase
{
    const char *Title;
    const char *Source;
    // In order of appearance, with nested braces flattened and with the NUL or zero padding that a
    // string initializer adds.
    std::vector<qint64> Expected;
};

// Some results worth tracing: "\1234" is octal 123 (83) followed by the character '4', since an
// octal escape takes at most three digits. "ab" in an array of 4 gives 97, 98, 0, 0, but in an
// array of 2 no NUL. In the #if case USE is 0, MISSING is not defined, UNKNOWN counts as 0 and
// !defined USE is false because USE is defined, whatever its value; so only the #else branch gives
// its 4.
const TValueCase kValueCases[] = {
    {"hex, decimal, octal, binary",
     "int a[] = {0x1F, 0XaB, 10, 017, 0b101, 0};",
     {0x1F, 0xAB, 10, 15, 5, 0}},
    {"suffixes", "long a[] = {1u, 2UL, 3ll, 0x4uLL, 5LU};", {1, 2, 3, 4, 5}},
    {"negative and unary", "int a[] = {-1, +2, ~0, !0, - 0x10};", {-1, 2, -1, 1, -16}},
    {"character literals",
     R"(char a[] = {'A', '\n', '\x7f', '\101', '\'', '\\', '{', '}'};)",
     {65, 10, 127, 65, 39, 92, '{', '}'}},
    {"casts and parentheses",
     "uint8_t a[] = {(uint8_t)0x12, (unsigned char)(3), (4), (2+3)*2};",
     {0x12, 3, 4, 10}},
    {"constant expressions",
     "int a[] = {1 << 4 | 1, 0xF0 >> 4, 7 % 4, 9 / 2, 3 == 3, 1 ? 5 : 6};",
     {17, 15, 3, 4, 1, 5}},
    {"comments, braces and marks inside comments and strings",
     "/* { 0x99 } */ const char s[] = \"x\"; // }\n"
     "int a[] = { /* 0x55, */ 1, // 2, }\n 3 };",
     {1, 3}},
    {"line comment continued by a backslash", "int a[] = { 1, // no \\\n 2, \n 3 };", {1, 3}},
    {"string escapes with implicit NUL",
     R"(char a[] = "A\1\12\101\x41\n\\\"\?";)",
     {65, 1, 10, 65, 65, 10, 92, 34, 63, 0}},
    {"string with a declared size counts the NUL", R"(char a[4] = "ab";)", {97, 98, 0, 0}},
    {"string exactly as long as the declared size has no NUL", R"(char a[2] = "ab";)", {97, 98}},
    {"adjacent strings join", "char a[] = \"a\" \"b\"\n  \"c\";", {97, 98, 99, 0}},
    {"octal escape ends after three digits", R"(char a[] = "\1234";)", {0123, '4', 0}},
    {"UTF-8 bytes of a non-ASCII character", "char a[] = \"\xc3\xa4\";", {0xC3, 0xA4, 0}},
    {"nested braces of a two-dimensional array", "int a[2][2] = {{1, 2}, {3, 4},};", {1, 2, 3, 4}},
    {"defines as values and sizes",
     "#define W 5\n#define H (W + 3)\nint a[W] = {W, H, W*H};",
     {5, 8, 40}},
    {"#if with defines, defined and unknown names",
     "#define USE 0\nint a[] = {\n#if USE\n 1,\n#elif defined(MISSING) || UNKNOWN\n 2,\n"
     "#elif !defined USE\n 3,\n#else\n 4,\n#endif\n 5 };",
     {4, 5}},
    {"#ifdef, #ifndef and nested sections",
     "#define X\nint a[] = {\n#ifdef X\n#ifndef X\n 1,\n#else\n 2,\n#endif\n#else\n 3,\n"
     "#if 1\n 4,\n#endif\n#endif\n 9};",
     {2, 9}},
    {"a skipped section may hold any text",
     "int a[] = {\n#if 0\n don't ' \" 0x\n#endif\n 1};",
     {1}},
    {"#undef", "#define V 1\n#undef V\n#ifdef V\nint b = 1;\n#endif\nint a[] = {2};", {2}},
    {"spliced directive line", "#define V \\\n  7\nint a[] = {V};", {7}},
    {"macro-wrapped declaration",
     "#define GLCDFONTDECL(n) const uint8_t n[]\n"
     "GLCDFONTDECL(a) = {0x0, 0x1, 8};",
     {0, 1, 8}},
};

// The parameter type is part of the fixture, so the table of values and the table of errors need a
// fixture class each.
class CReaderValues : public ::testing::TestWithParam<TValueCase>
{
};

TEST_P(CReaderValues, ReadsEveryForm)
{
    const TValueCase &c = GetParam();
    // The reader works on UTF-16 text, yet string values are expected as UTF-8 bytes: the one
    // character of the non-ASCII case must come out as the two values 0xC3 and 0xA4.
    const QString source = QString::fromUtf8(c.Source);
    const TCReadResult r = ReadCSource(source);
    ASSERT_TRUE(r.ok()) << r.Error.toStdString();
    const TCDeclaration *a = r.find(QStringLiteral("a"));
    // find gives a pointer; a fatal check here keeps the next line from following a null one.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Values(r, *a), c.Expected);
}

// Cases are named by their index because the titles hold spaces and punctuation, which GoogleTest
// does not accept in test names. A case inserted in the middle therefore renames those after it.
INSTANTIATE_TEST_SUITE_P(Table, CReaderValues, ::testing::ValuesIn(kValueCases),
                         [](const auto &info) { return std::to_string(info.index); });

TEST(CReader, KeepsTheSourceRangeOfEveryValue)
{
    const QString source = QStringLiteral("int a[] = { 0x1F, (uint8_t) 7 , -2 };\n"
                                          "char s[] = \"A\\101\";");
    const TCReadResult r = ReadCSource(source);
    ASSERT_TRUE(r.ok());
    // Start and Length count characters from the beginning of the whole source, not from the line
    // or the declaration.
    const auto text = [&](const TCValue &v) { return source.mid(v.Start, v.Length); };
    const TCDeclaration &a = *r.find(QStringLiteral("a"));
    ASSERT_EQ(a.ValueCount, 3);
    EXPECT_EQ(text(r.values(a)[0]), QStringLiteral("0x1F"));
    // A cast belongs to the range of its value, from the opening parenthesis to the 7; the blank
    // before the comma does not. Text put in place of this range replaces the cast too.
    EXPECT_EQ(text(r.values(a)[1]), QStringLiteral("(uint8_t) 7"));
    EXPECT_EQ(text(r.values(a)[2]), QStringLiteral("-2"));
    // InitEnd is exclusive, one past the closing brace, so the difference is the length with both
    // braces.
    EXPECT_EQ(source.mid(a.InitStart, a.InitEnd - a.InitStart),
              QStringLiteral("{ 0x1F, (uint8_t) 7 , -2 }"));
    const TCDeclaration &s = *r.find(QStringLiteral("s"));
    ASSERT_EQ(s.ValueCount, 3);
    EXPECT_EQ(text(r.values(s)[0]), QStringLiteral("A"));
    // One value can cover several characters: this escape takes four in the source and stands for
    // the single byte 65.
    EXPECT_EQ(text(r.values(s)[1]), QStringLiteral("\\101"));
    EXPECT_EQ(r.values(s)[2].Length, 0); // the implicit NUL
    EXPECT_TRUE(s.StringInitializer);
}

TEST(CReader, ReadsSeveralDeclarationsWithTheirNamesAndSizes)
{
    // Mixes declarations to be found with code to be passed over: the local x in the body of f and
    // the members of struct S must not be listed, while those inside extern "C" and the namespace
    // must be.
    const QString source = QStringLiteral(
        "#include <stdint.h>\n#define PROGMEM\n"
        "static void f(void) { int x[] = {1}; (void)x; }\n"
        "struct S { int a, b; };\n"
        "extern \"C\" {\n"
        "const PROGMEM uint8_t first []=\n{ 1, 2 };\n"
        "}\n"
        "const uint8_t second[3][2] U8X8_FONT_SECTION(\"second\") = \"ab\";\n"
        "const GFXglyph glyphs[] PROGMEM = {{0, 1}, {2, 3}};\n"
        "const GFXfont font PROGMEM = {(uint8_t *)bitmaps, (GFXglyph *)glyphs, 0x20, 22};\n"
        "namespace n { const struct S third = {5, 6}; }\n");
    const TCReadResult r = ReadCSource(source);
    ASSERT_TRUE(r.ok()) << r.Error.toStdString();
    QStringList names;
    for (const TCDeclaration &d : r.Declarations)
        names.append(d.Name);
    EXPECT_EQ(names, (QStringList{"first", "second", "glyphs", "font", "third"}));

    const TCDeclaration &first = *r.find(QStringLiteral("first"));
    // PROGMEM is defined as empty in this source, yet it stays among the type words as it was
    // written.
    EXPECT_EQ(first.TypeWords, (QStringList{"const", "PROGMEM", "uint8_t"}));
    // Empty brackets are recorded as -1, which tells an open size from a declared one; the number
    // of elements is then in ValueCount.
    EXPECT_EQ(first.Dimensions, QList<qint64>{-1});
    const TCDeclaration &second = *r.find(QStringLiteral("second"));
    EXPECT_EQ(second.Dimensions, (QList<qint64>{3, 2}));
    EXPECT_EQ(second.ValueCount, 2); // "ab" fills 2 of the last size: no room for the NUL

    const TCDeclaration &glyphs = *r.find(QStringLiteral("glyphs"));
    // The outer braces count as a group of their own, before the two inner ones.
    ASSERT_EQ(glyphs.GroupCount, 3);
    EXPECT_EQ(r.Groups[glyphs.FirstGroup + 1].Depth, 1);
    // FirstValue is an index into the values of the whole result, so the declaration's own first
    // value is taken off: the second inner group starts after 0 and 1, at 2.
    EXPECT_EQ(r.Groups[glyphs.FirstGroup + 2].FirstValue - glyphs.FirstValue, 2);

    const TCDeclaration &font = *r.find(QStringLiteral("font"));
    ASSERT_EQ(font.ValueCount, 4);
    const TCValue *v = r.values(font);
    // An address is kept as a name, with its cast dropped and Value as the index into Names. The
    // name needs no declaration: bitmaps has none in this source, while glyphs has one and is
    // still not replaced by its contents.
    ASSERT_TRUE(v[0].IsName);
    EXPECT_EQ(r.Names[v[0].Value], QStringLiteral("bitmaps"));
    EXPECT_EQ(r.Names[v[1].Value], QStringLiteral("glyphs"));
    EXPECT_FALSE(v[2].IsName);
    EXPECT_EQ(v[3].Value, 22);
}

struct TErrorCase
{
    const char *Title;
    const char *Source;
    // Line and Column count from 1 and point at what the message is about.
    int Line;
    int Column;
    const char *Message; ///< the part after "Строка L, столбец C: "
};

// What is left open is reported where it opens, not at the end of the text: the comment, the
// string, the "{" or the #if. A macro cycle is reported where the macro is used, not at its
// #define. In the last case the first "{" stands in column 11 and the error in column 267, 256
// places on, so 256 levels are accepted and the next is refused.
const TErrorCase kErrorCases[] = {
    {"unterminated block comment", "int a[] = {1};\n  /* open", 2, 3,
     "комментарий не закрыт, ожидалось «*/»"},
    {"unterminated string", "char a[] = \"abc\n\";", 1, 12, "строка не закрыта, ожидалась «\"»"},
    {"unterminated character", "int a[] = {'a};", 1, 12,
     "символьная константа не закрыта, ожидалась «'»"},
    {"empty character", "int a[] = {''};", 1, 12, "пустая символьная константа"},
    {"one-digit hex is fine, a bare 0x is not", "int a[] = {0x0, 0x};", 1, 17,
     "«0x» не целое число"},
    {"floating point value", "int a[] = {\n  1.5};", 2, 3, "«1.5» не целое число"},
    {"bad octal digit", "int a[] = {09};", 1, 12, "«09» не целое число"},
    {"number beyond 64 bits", "int a[] = {0x10000000000000000};", 1, 12,
     "число «0x10000000000000000» не помещается в 64 бита"},
    {"escape beyond a byte", "char a[] = \"\\x100\";", 1, 13,
     "код в escape-последовательности больше байта"},
    {"missing comma", "int a[] = {1 2};", 1, 14, "ожидалась «,» или «}»"},
    {"missing closing brace", "int a[] = {1,\n{2,", 2, 1, "нет «}» для этой «{»"},
    {"missing value", "int a[] = {1, , 2};", 1, 15, "ожидалось значение"},
    {"stray closing brace", "int b;\n}", 2, 1, "лишняя «}»"},
    {"address in arithmetic", "int a[] = {name + 1};", 1, 12,
     "ожидалось целое значение, а не адрес"},
    {"division by zero", "int a[] = {1 / 0};", 1, 14, "деление на ноль"},
    {"string longer than its array", "char a[2] = \"abc\";", 1, 13,
     "строка длиннее объявленного размера 2"},
    {"#if without #endif", "int x;\n #if 1\nint a[] = {1};", 2, 2, "нет #endif для #if"},
    {"#endif without #if", "#endif\n", 1, 1, "#endif без #if"},
    {"#else after #else", "#if 0\n#else\n#else\n#endif", 3, 1, "#else после #else"},
    {"#ifdef without a name", "#ifdef 3\n#endif", 1, 8, "ожидалось имя макроса"},
    {"junk after #if", "#if 1 2\n#endif", 1, 7, "лишний текст в конце директивы"},
    {"macro that expands to itself", "#define A A\nint a[] = {1,\n A};", 3, 2,
     "макрос A раскрывается сам в себя"},
    {"macros that expand to each other", "#define A B\n#define B (A + 1)\nint a[] = {B};", 3, 12,
     "макрос B раскрывается сам в себя"},
    {"the first of a longer cycle", "#define A B\n#define B C\n#define C A\nint a[] = {A};", 4, 12,
     "макрос A раскрывается сам в себя"},
    {"a cycle in #if", "#define A A\n#if A\n#endif", 2, 5, "макрос A раскрывается сам в себя"},
    {"nesting too deep",
     "int a[] = {{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"
     "{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"
     "{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"
     "{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{",
     1, 267, "слишком глубокая вложенность"},
};

class CReaderErrors : public ::testing::TestWithParam<TErrorCase>
{
};

TEST_P(CReaderErrors, NameLineColumnAndWhat)
{
    const TErrorCase &c = GetParam();
    const TCReadResult r = ReadCSource(QString::fromUtf8(c.Source));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.ErrorLine, c.Line);
    EXPECT_EQ(r.ErrorColumn, c.Column);
    // Compares the whole message with its prefix, so the position in the text must agree with
    // ErrorLine and ErrorColumn. Both sides are turned into std::string, which GoogleTest prints
    // legibly when they differ.
    EXPECT_EQ(r.Error.toStdString(), QStringLiteral("Строка %1, столбец %2: %3")
                                         .arg(c.Line)
                                         .arg(c.Column)
                                         .arg(QString::fromUtf8(c.Message))
                                         .toStdString());
}

INSTANTIATE_TEST_SUITE_P(Table, CReaderErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto &info) { return std::to_string(info.index); });

TEST(CReader, KeepsTheDeclarationsBeforeAnError)
{
    const TCReadResult r = ReadCSource(u"int a[] = {1};\nint b[] = {2 3};");
    // ok() speaks for the whole text: it is false although a was read in full. Whether one
    // declaration can be used is told by its own Error.
    EXPECT_FALSE(r.ok());
    ASSERT_GE(r.Declarations.size(), 1);
    EXPECT_EQ(r.Declarations[0].Name, QStringLiteral("a"));
    EXPECT_TRUE(r.Declarations[0].Error.isEmpty());
}

// A failure inside one initializer marks that declaration and reads on; one that no "}" ends
// stops the reading there.
TEST(CReader, ReadsOnAfterADeclarationOfNoIntegers)
{
    const TCReadResult r = ReadCSource(
        u"const float f[] = {0.5f, 1.0f};\nint b[] = {2 3};\nint n = 1.5;\nint c[] = {4};");
    EXPECT_FALSE(r.Stopped);
    // Three declarations fail here; the result keeps the error of the first, and each declaration
    // keeps its own.
    EXPECT_EQ(r.Error, QStringLiteral("Строка 1, столбец 20: «0.5f» не целое число"));
    ASSERT_EQ(r.Declarations.size(), 4);
    // A declaration that fails reports no values, even those read before the error: b has its 2 by
    // the time the comma is missing, and its count is still 0.
    const struct
    {
        const char *Name;
        const char *Error;
        qsizetype Values;
    } expected[] = {
        {"f", "Строка 1, столбец 20: «0.5f» не целое число", 0},
        {"b", "Строка 2, столбец 14: ожидалась «,» или «}»", 0},
        {"n", "Строка 3, столбец 9: «1.5» не целое число", 0},
        {"c", "", 1},
    };
    for (qsizetype i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].Name);
        const TCDeclaration &d = r.Declarations[i];
        EXPECT_EQ(d.Name, QLatin1String(expected[i].Name));
        EXPECT_EQ(d.Error, QString::fromUtf8(expected[i].Error));
        EXPECT_EQ(d.ValueCount, expected[i].Values);
    }
    // Values dropped with the failed declarations must not shift where c finds its own.
    EXPECT_EQ(r.values(r.Declarations[3])[0].Value, 4);

    // The first line of the declaration between #if and #else, its "{" closing them, as LVGL's
    // font converter writes its descriptors: passed over, the conditions stand as before it.
    const TCReadResult versions = ReadCSource(u"#if V >= 8\nconst float g[] = {\n#else\n"
                                              u"float g[] = {\n#endif\n    0.5f};\n"
                                              u"#if 1\nint d[] = {5};\n#endif\n");
    // V is not defined and counts as 0, so g comes from the #else branch, and the #endif stands
    // inside its braces. If that #endif were lost with g, the #if would be left without its end,
    // an error of its own.
    EXPECT_FALSE(versions.Stopped) << versions.Error.toStdString();
    ASSERT_EQ(versions.Declarations.size(), 2);
    EXPECT_FALSE(versions.Declarations[0].Error.isEmpty());
    EXPECT_EQ(versions.values(versions.Declarations[1])[0].Value, 5);

    const TCReadResult open = ReadCSource(u"const float f[] = {0.5f,\nint c[] = {4};");
    // The "}" after 4 closes only the inner "{", so f's own brace is still open at the end of the
    // text and there is no place to read on from. The message stays that of the first failure, not
    // one about the brace.
    EXPECT_TRUE(open.Stopped);
    EXPECT_EQ(open.Error, QStringLiteral("Строка 1, столбец 20: «0.5f» не целое число"));
}

TEST(CReader, ReadsNothingOutsideAnInputCutAnywhere)
{
    // Every prefix of a source that uses every construct: the reader must stop at the end
    // of its view (the sanitizer build checks the accesses) and never report a value there.
    const QString full = QStringLiteral(
        "#define W 0x08 // w\n#if W > 4 && defined(W)\nconst char a[] = \"\\1\\x2\\n\" 'c';\n"
        "#else\n#endif\nint b[2][2] = {{(uint8_t)1, -2}, {'\\'', 0b11u}}; /* c */");
    // Runs from the empty text up to and including the whole source.
    for (qsizetype n = 0; n <= full.size(); ++n) {
        const QStringView cut = QStringView(full).left(n);
        // Whether the read succeeds is not checked, as many cuts fall inside a literal, a
        // directive or an open brace. What counts is that the reader returns and that its values
        // stay within the cut.
        const TCReadResult r = ReadCSource(cut);
        // The view shares the buffer of full, so the text goes on behind the cut; a value taken
        // from there would end beyond n.
        for (const TCValue &v : r.Values)
            EXPECT_LE(v.Start + v.Length, n);
    }
}

} // namespace
