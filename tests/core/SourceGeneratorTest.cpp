/*
 * Checks how font bytes and a geometry become C source text, from small helpers up to whole
 * generated files. The helper tests run tables of inputs against exact strings. The later tests
 * share one small example font: a case changes a fresh copy of its settings, runs the generator
 * and compares the lines, or the error text together with the lines already written. The same case
 * table feeds the line generator and the byte generator, so a new case there is checked in both
 * forms.
 */
#include "SourceGenerator.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Joins the lines into one text, so that a failed comparison prints the generated source in
// readable form instead of a list object.
std::string Show(const QStringList &lines)
{
    return lines.join(QLatin1String("\n")).toStdString();
}

// Encoding and decoding are not exact inverses. CR LF, a lone LF and a lone CR each become one
// mark, and a mark decodes to CR LF, so "a\nb\rc" comes back as "a\r\nb\r\nc".
TEST(LineBreakMark, EncodeAndDecode)
{
    const struct
    {
        QString editor;   // the text as the editor holds it
        QString stored;   // its stored form
        QString restored; // the stored form back in the editor
    } cases[] = {
        {"", "", ""},
        {"one", "one", "one"},
        {"a\r\nb\r\nc", "a^b^c", "a\r\nb\r\nc"},
        {"a\r\n", "a^", "a\r\n"},
        {"\r\n\r\n", "^^", "\r\n\r\n"},
        // Qt's text controls break lines with LF; no break may reach the options file.
        {"a\nb\rc", "a^b^c", "a\r\nb\r\nc"},
        {"\n\r", "^^", "\r\n\r\n"},
        // A typed mark cannot be told from a break.
        {"a^b", "a^b", "a\r\nb"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.editor.toStdString());
        EXPECT_EQ(EncodeLineBreaks(c.editor), c.stored);
        // Decoding starts from the expected stored form, not from the result above, so a fault in
        // encoding cannot hide or cause one here.
        EXPECT_EQ(DecodeLineBreaks(c.stored), c.restored);
    }
}

// A break ends a line rather than separating two. Empty text therefore has no lines, "a\r\n" has
// one, and "\r\n" has one empty line.
TEST(SourceGenerator, SplitTextLines)
{
    const struct
    {
        QString text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"\r\n", {""}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\r", {"a", ""}},   // LF then a lone CR: two breaks
        {"a\r\r\n", {"a", ""}}, // a lone CR then CR LF
        {"\r\n\r\n", {"", ""}},
        {" x \r\n", {" x "}},
    };
    for (const auto &c : cases) {
        // Spells the breaks out as visible escapes in the trace. The text is copied first because
        // replace() edits in place and the case is const.
        SCOPED_TRACE(QString(c.text).replace('\r', "\\r").replace('\n', "\\n").toStdString());
        EXPECT_EQ(SplitTextLines(c.text), c.lines);
    }
}

// A guard or name that is no C identifier would be read by the preprocessor as a shorter
// macro ("_FONT-6X8_H_" is "_FONT"), so that two such headers hide each other.
TEST(SourceGenerator, GuardAndNameAreIdentifiers)
{
    // Each character other than an ASCII letter, digit or underscore becomes one underscore: the
    // seven characters before the 8 in the Cyrillic case give seven underscores, and the guard
    // puts one more in front. The guard is also upper-cased and ends in "_H_". Its leading
    // underscore already covers a first digit, while the plain name gains an underscore there, and
    // a keyword gains one at its end.
    const struct
    {
        QString fileName, guard, name;
    } cases[] = {
        {"small5x7", "_SMALL5X7_H_", "small5x7"},
        {"", "__H_", ""},
        {"font-6x8", "_FONT_6X8_H_", "font_6x8"},
        {"my font.rev", "_MY_FONT_REV_H_", "my_font_rev"},
        {"8x8_font", "_8X8_FONT_H_", "_8x8_font"},
        {u"шрифт_ä8"_s, "________8_H_", "_______8"},
        {"ABC_def_9", "_ABC_DEF_9_H_", "ABC_def_9"},
        // A keyword names nothing in C ("int.h" would declare "const char int[1]").
        {"int", "_INT_H_", "int_"},
        {"_Bool", "__BOOL_H_", "_Bool_"},
        {"while-1", "_WHILE_1_H_", "while_1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        EXPECT_EQ(GuardName(c.fileName), c.guard);
        EXPECT_EQ(IdentifierName(c.fileName), c.name);
        // The generated text uses both.
        const QByteArray data("\x01", 1);
        TGeneratorInput input;
        input.FontData = &data;
        // The width must not be zero while there are bytes to write, or generation stops with
        // "Division by zero".
        input.Geometry.XSize = 1;
        input.DstFileArrayDecl = QStringLiteral("const char %s[%d] = {");
        input.ShortFileName = c.fileName;
        QStringList lines;
        GenerateSourceLines(input, lines);
        // Positions 0 and 2 rely on the defaults of the input: the guard is on, and the empty
        // header adds no line between "#define" and the declaration. The size [1] also needs the
        // geometry line to be off. value() gives an empty string for a missing line, so a short
        // result fails the comparison instead of asserting.
        EXPECT_EQ(lines.value(0), "#ifndef " + c.guard);
        EXPECT_EQ(lines.value(2), "const char " + c.name + "[1] = {");
        // What is made of a file name is a C name, and only a C name stays as it is.
        if (!c.name.isEmpty())
            EXPECT_TRUE(IsCName(c.name));
        // The empty name needs its own condition: it comes through the conversion unchanged and
        // yet is no C name.
        EXPECT_EQ(IsCName(c.fileName), c.fileName == c.name && !c.name.isEmpty());
    }
}

// The literal has at least two upper-case digits and grows for larger values. Negative values
// appear as 32-bit two's complement, so -256 gives 0xFFFFFF00.
TEST(SourceGenerator, ByteLiteral)
{
    const struct
    {
        qint64 value;
        const char *literal;
    } cases[] = {{0, "0x00"},    {10, "0x0A"},       {171, "0xAB"},       {255, "0xFF"},
                 {300, "0x12C"}, {-1, "0xFFFFFFFF"}, {-256, "0xFFFFFF00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ByteLiteral(c.value), QLatin1String(c.literal));
    }
}

// The arguments follow the order of the placeholders, so "%d bytes for %s" gets the size first. A
// pattern without "%s" gets the size, which is why "%x" with 300 prints 12C.
TEST(SourceGenerator, DeclarationChoosesArgumentsByPlaceholders)
{
    const struct
    {
        QString pattern, name;
        qint64 size;
        QString line;
    } cases[] = {
        {"const unsigned char %s[%d] = {", "small5x7", 10, "const unsigned char small5x7[10] = {"},
        {"%d bytes for %s", "small5x7", 10, "10 bytes for small5x7"},
        {"char %s[] = {", "f", 10, "char f[] = {"},
        {"uint8_t font[%d] = {", "f", 14, "uint8_t font[14] = {"},
        {"no placeholders", "f", 10, "no placeholders"},
        {"", "f", 10, ""},
        {"%x", "f", 300, "12C"},
        {"%5d|", "f", 10, "   10|"},
        {"const char %s[%d];", "", 10, "const char [10];"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        EXPECT_EQ(FormatDeclaration(c.pattern, c.name, c.size), c.line);
    }
}

TEST(SourceGenerator, DeclarationErrors)
{
    // The search for "%s" and "%d" is textual. "%s[%x]" passes the name alone and leaves "%x"
    // without an argument. "%-10s[%d]" passes the size alone, which then meets a string
    // placeholder. "%%s[%d]" appears to hold both, but "%%" prints a percent sign and "%d"
    // receives the name. In the last case the message quotes just the first 31 characters of the
    // pattern.
    const struct
    {
        QString pattern;
        QString message;
    } cases[] = {
        {"%s%s", "No argument for format '%s%s'"},
        {"%s[%x]", "No argument for format '%s[%x]'"},
        {"%-10s[%d]", "Format '%-10s[%d]' invalid or incompatible with argument"},
        // Only the exact sequences "%s" and "%d" steer the choice of arguments.
        {"%S[%d]", "Format '%S[%d]' invalid or incompatible with argument"},
        {"%s %D", "No argument for format '%s %D'"},
        {"%%s[%d]", "Format '%%s[%d]' invalid or incompatible with argument"},
        {"const unsigned char %s[%d] = {%s",
         "No argument for format 'const unsigned char %s[%d] = {%'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        try {
            FormatDeclaration(c.pattern, QStringLiteral("small5x7"), 10);
            // Reached when no exception is thrown; without it, a pattern wrongly accepted would
            // pass the test.
            ADD_FAILURE() << "no error";
        } catch (const TPixmoraError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

// The font of the worked example: two 5 x 7 glyphs from code 65, opened as small5x7.
struct ExampleFont
{
    QByteArray data = QByteArray::fromHex("7C1211127C7F49494936");
    TGeneratorInput input;

    ExampleFont()
    {
        // The input points at this object's own bytes. A case may assign new content to data and
        // the generator sees it, but a copied ExampleFont would still point at the bytes of the
        // original.
        input.FontData = &data;
        // Width, height, first code and count, in the order of the geometry line: 0x05, 0x07,
        // 0x41, 0x02.
        input.Geometry = {5, 7, 65, 2};
        input.ReadFromFile = false;
        input.DstFileDefOnce = true;
        input.DstFileHeader = QStringLiteral("// 5x7 font");
        input.DstFileFooter = QStringLiteral("};");
        input.DstFileArrayDecl = QStringLiteral("const unsigned char %s[%d] = {");
        input.ShortFileName = QStringLiteral("small5x7");
    }
};

struct GenerateCase
{
    const char *name;
    // Edits a freshly built example font, so a case states just its differences from the worked
    // example.
    std::function<void(ExampleFont &)> change;
    QStringList lines;
};

// A row holds as many bytes as the glyph is wide, and each row but the last ends in a comma. The
// geometry line adds its four bytes to the declared size, so 10 becomes 14.
const GenerateCase kGenerateCases[] = {
    {"worked example",
     [](ExampleFont &) {},
     {"#ifndef _SMALL5X7_H_", "#define _SMALL5X7_H_", "// 5x7 font",
      "const unsigned char small5x7[10] = {", "0x7C, 0x12, 0x11, 0x12, 0x7C,",
      "0x7F, 0x49, 0x49, 0x49, 0x36", "};", "#endif // _SMALL5X7_H_"}},
    {"with the geometry line",
     [](ExampleFont &f) { f.input.ReadFromFile = true; },
     {"#ifndef _SMALL5X7_H_", "#define _SMALL5X7_H_", "// 5x7 font",
      "const unsigned char small5x7[14] = {", "0x05, 0x07, 0x41, 0x02,",
      "0x7C, 0x12, 0x11, 0x12, 0x7C,", "0x7F, 0x49, 0x49, 0x49, 0x36", "};",
      "#endif // _SMALL5X7_H_"}},
    {"without the guard",
     [](ExampleFont &f) { f.input.DstFileDefOnce = false; },
     {"// 5x7 font", "const unsigned char small5x7[10] = {", "0x7C, 0x12, 0x11, 0x12, 0x7C,",
      "0x7F, 0x49, 0x49, 0x49, 0x36", "};"}},
    {"empty header and footer, empty pattern",
     [](ExampleFont &f) {
         f.input.DstFileDefOnce = false;
         f.input.DstFileHeader.clear();
         f.input.DstFileFooter.clear();
         // An empty header or footer adds no line, but an empty declaration still adds an empty
         // one.
         f.input.DstFileArrayDecl.clear();
     },
     {"", "0x7C, 0x12, 0x11, 0x12, 0x7C,", "0x7F, 0x49, 0x49, 0x49, 0x36"}},
    {"header of one mark, footer ending in a mark",
     [](ExampleFont &f) {
         f.input.DstFileDefOnce = false;
         // One mark alone is one empty line, while the mark that ends the footer adds none after
         // "};".
         f.input.DstFileHeader = QStringLiteral("^");
         f.input.DstFileFooter = QStringLiteral("};^");
     },
     {"", "const unsigned char small5x7[10] = {", "0x7C, 0x12, 0x11, 0x12, 0x7C,",
      "0x7F, 0x49, 0x49, 0x49, 0x36", "};"}},
    {"marks are line breaks",
     [](ExampleFont &f) {
         f.input.DstFileDefOnce = false;
         f.input.DstFileHeader = QStringLiteral("// a^^// b");
         f.input.DstFileFooter = QStringLiteral("a^b");
     },
     {"// a", "", "// b", "const unsigned char small5x7[10] = {", "0x7C, 0x12, 0x11, 0x12, 0x7C,",
      "0x7F, 0x49, 0x49, 0x49, 0x36", "a", "b"}},
    {"size first, no file opened",
     [](ExampleFont &f) {
         f.input.ShortFileName.clear();
         f.input.DstFileArrayDecl = QStringLiteral("%d bytes for %s");
         f.input.DstFileHeader.clear();
         f.input.DstFileFooter.clear();
     },
     {"#ifndef __H_", "#define __H_", "10 bytes for ", "0x7C, 0x12, 0x11, 0x12, 0x7C,",
      "0x7F, 0x49, 0x49, 0x49, 0x36", "#endif // __H_"}},
    {"a name with blanks, dots and Cyrillic",
     [](ExampleFont &f) {
         // The blank, the five Cyrillic letters and the dot make the seven underscores in the
         // expected name.
         f.input.ShortFileName = u"my шрифт.rev"_s;
         f.input.DstFileHeader.clear();
         f.input.DstFileFooter.clear();
         f.input.DstFileArrayDecl = QStringLiteral("%s");
         // Built from a count and a character because a string literal would end at its zero byte
         // and give an empty array.
         f.data = QByteArray(1, '\x00');
     },
     {"#ifndef _MY_______REV_H_", "#define _MY_______REV_H_", "my_______rev", "0x00",
      "#endif // _MY_______REV_H_"}},
    {"bytes not a multiple of the width",
     [](ExampleFont &f) {
         f.input.DstFileDefOnce = false;
         f.input.DstFileHeader.clear();
         // Twelve bytes at width 5 give rows of 5, 5 and 2; the incomplete row is kept.
         f.data = QByteArray::fromHex("000102030405060708090A0B");
     },
     {"const unsigned char small5x7[12] = {", "0x00, 0x01, 0x02, 0x03, 0x04,",
      "0x05, 0x06, 0x07, 0x08, 0x09,", "0x0A, 0x0B", "};"}},
    {"width above the byte count",
     [](ExampleFont &f) {
         f.input.DstFileDefOnce = false;
         f.input.Geometry.XSize = 40;
         f.data = QByteArray::fromHex("FFEE");
     },
     {"// 5x7 font", "const unsigned char small5x7[2] = {", "0xFF, 0xEE", "};"}},
    {"two pages per glyph",
     [](ExampleFont &f) {
         f.input.DstFileDefOnce = false;
         // Twelve pixel rows need two bytes per column, so a glyph takes 14 bytes. The text still
         // breaks after 7, the width, and the size is 2 * 14 + 4 = 32.
         f.input.Geometry = {7, 12, 32, 2};
         f.input.ReadFromFile = true;
         f.data = QByteArray::fromHex("0102030405060711121314151617"
                                      "2122232425262731323334353637");
     },
     {"// 5x7 font", "const unsigned char small5x7[32] = {", "0x07, 0x0C, 0x20, 0x02,",
      "0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,", "0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,",
      "0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,", "0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37",
      "};"}},
    {"a negative width counts its magnitude",
     [](ExampleFont &f) {
         f.input.DstFileDefOnce = false;
         f.input.DstFileHeader.clear();
         f.input.DstFileFooter.clear();
         f.input.Geometry.XSize = -4;
     },
     {"const unsigned char small5x7[10] = {", "0x7C, 0x12, 0x11, 0x12,", "0x7C, 0x7F, 0x49, 0x49,",
      "0x49, 0x36"}},
    {"no bytes at all",
     [](ExampleFont &f) {
         f.data.clear();
         // With no bytes there is nothing to divide into rows, so here a zero width raises no
         // error.
         f.input.Geometry.XSize = 0;
     },
     {"#ifndef _SMALL5X7_H_", "#define _SMALL5X7_H_", "// 5x7 font",
      "const unsigned char small5x7[0] = {", "};", "#endif // _SMALL5X7_H_"}},
};

TEST(SourceGenerator, GeneratedLines)
{
    for (const GenerateCase &c : kGenerateCases) {
        SCOPED_TRACE(c.name);
        ExampleFont font;
        c.change(font);
        QStringList lines;
        GenerateSourceLines(font.input, lines);
        EXPECT_EQ(Show(lines), Show(c.lines));
    }
}

// The bytes made without the lines are the lines encoded and joined, with either break; a
// generator that fails, fails alike.
TEST(SourceGenerator, BytesAreTheEncodedLines)
{
    std::vector<std::pair<std::string, std::function<void(ExampleFont &)>>> changes;
    for (const GenerateCase &c : kGenerateCases)
        changes.emplace_back(c.name, c.change);
    changes.emplace_back("a lone surrogate and Cyrillic around the data", [](ExampleFont &f) {
        // A lone surrogate has no valid UTF-8 form, so both ways of encoding must treat it alike.
        f.input.DstFileHeader = u"// \xD800 шрифт^"_s;
        f.input.DstFileFooter = u"}; // конец"_s;
    });
    changes.emplace_back("one glyph a line, data alone", [](ExampleFont &f) {
        f.input.DstFileDefOnce = false;
        f.input.DstFileHeader.clear();
        f.input.DstFileFooter.clear();
        f.input.DstFileArrayDecl = QStringLiteral("%s");
        f.input.ShortFileName.clear();
        f.input.Geometry.XSize = 1;
    });
    changes.emplace_back("no width for the bytes",
                         [](ExampleFont &f) { f.input.Geometry.XSize = 0; });
    changes.emplace_back("a pattern without its argument",
                         [](ExampleFont &f) { f.input.DstFileArrayDecl = QStringLiteral("%s%s"); });
    for (const auto &[name, change] : changes) {
        for (const QStringView lineBreak : {u"\r\n", u"\n"}) {
            SCOPED_TRACE(name + (lineBreak.size() == 1 ? " (LF)" : " (CR LF)"));
            ExampleFont font;
            change(font);
            QStringList lines;
            // Each generator has its own try block, so the second still runs when the first
            // throws. An empty message stands for success, which lets one comparison cover both
            // outcomes.
            QString linesError;
            try {
                GenerateSourceLines(font.input, lines);
            } catch (const TPixmoraError &e) {
                linesError = e.message();
            }
            QByteArray bytes;
            QString bytesError;
            try {
                bytes = GenerateSourceBytes(font.input, lineBreak);
            } catch (const TPixmoraError &e) {
                bytesError = e.message();
            }
            EXPECT_EQ(bytesError, linesError);
            // After an error the list may hold the lines written before it, while bytes stays
            // empty because its assignment never happened, so the two are compared on success
            // alone.
            if (linesError.isEmpty()) {
                EXPECT_EQ(bytes, EncodeTextLines(lines, lineBreak));
            }
        }
    }
}

TEST(SourceGenerator, AppendsToTheGivenLines)
{
    ExampleFont font;
    // A null pointer counts as zero bytes: the declared size is 0 and no data row follows.
    font.input.FontData = nullptr; // no font: the function still writes the frame
    QStringList lines{"kept"};
    GenerateSourceLines(font.input, lines);
    EXPECT_EQ(Show(lines),
              Show({"kept", "#ifndef _SMALL5X7_H_", "#define _SMALL5X7_H_", "// 5x7 font",
                    "const unsigned char small5x7[0] = {", "};", "#endif // _SMALL5X7_H_"}));
}

// Builds the expected refusal of a geometry value. The advice is appended after both markers are
// filled in, so its text takes no part in the substitution.
QString GeometryLineRefusal(const char *what, int value)
{
    // The name is the caller's: the generator knows no layout.
    return QStringLiteral("Формат own: %1 = %2, а формат хранит не больше 255")
               .arg(what)
               .arg(value) +
           ResourceStrings::GeometryLineAdvice();
}

// Two kinds of failure differ in what they leave behind. A geometry value that does not fit a byte
// is refused before the first line, while a bad pattern or a zero width is met midway and the
// earlier lines stay.
TEST(SourceGenerator, ErrorsKeepTheLinesBeforeThem)
{
    const struct
    {
        const char *name;
        std::function<void(ExampleFont &)> change;
        QString message;
        QStringList lines;
    } cases[] = {
        {"pattern without an argument for a placeholder",
         [](ExampleFont &f) { f.input.DstFileArrayDecl = QStringLiteral("%s%s"); },
         "No argument for format '%s%s'",
         {"#ifndef _SMALL5X7_H_", "#define _SMALL5X7_H_", "// 5x7 font"}},
        {"name placeholder that gets the size",
         [](ExampleFont &f) {
             f.input.DstFileArrayDecl = QStringLiteral("%-10s[%d]");
             f.input.DstFileHeader = QStringLiteral("a^b");
             f.input.ReadFromFile = true;
         },
         "Format '%-10s[%d]' invalid or incompatible with argument",
         {"#ifndef _SMALL5X7_H_", "#define _SMALL5X7_H_", "a", "b"}},
        // A geometry line holds bytes: a larger value is refused before anything is written.
        {"a count above a byte",
         [](ExampleFont &f) {
             f.input.ReadFromFile = true;
             f.input.Geometry.CharCount = 300;
         },
         GeometryLineRefusal("count", 300),
         {}},
        {"a negative first code",
         [](ExampleFont &f) {
             f.input.ReadFromFile = true;
             // Both the first code and the count are out of range; the message names the first
             // code.
             f.input.Geometry = {5, 7, -1, 300};
         },
         GeometryLineRefusal("first", -1),
         {}},
        {"a height of 256",
         [](ExampleFont &f) {
             f.input.ReadFromFile = true;
             f.input.Geometry.YSize = 256;
         },
         GeometryLineRefusal("height", 256),
         {}},
        {"width of zero",
         [](ExampleFont &f) {
             // Zero fits a byte, so the geometry line is written with 0x00, and the failure comes
             // when the data is divided into rows.
             f.input.Geometry.XSize = 0;
             f.input.ReadFromFile = true;
         },
         "Division by zero",
         {"#ifndef _SMALL5X7_H_", "#define _SMALL5X7_H_", "// 5x7 font",
          "const unsigned char small5x7[14] = {", "0x00, 0x07, 0x41, 0x02,"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ExampleFont font;
        font.input.LayoutName = QStringLiteral("own");
        c.change(font);
        // Declared outside the try block so that the lines written before the exception can still
        // be compared.
        QStringList lines;
        try {
            GenerateSourceLines(font.input, lines);
            ADD_FAILURE() << "no error";
        } catch (const TPixmoraError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(Show(lines), Show(c.lines));
    }
}

} // namespace
