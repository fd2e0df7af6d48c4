#include "DeclarationChoice.h"
#include "CorpusBytes.h"
#include "FontLayout.h"
#include "PixmoraError.h"
#include "SourceProbe.h"

#include <gtest/gtest.h>

namespace {

// The message of the TPixmoraError that `read` throws, or "" when it throws none.
template <typename TRead> QString ErrorOf(TRead read)
{
    try {
        read();
    } catch (const TPixmoraError &e) {
        return e.message();
    }
    return QString();
}

// Declarations that hold no font, each of another kind, before and after the font's text.
const QString kBefore =
    QStringLiteral("static const uint16_t kCount = 224;\n"
                   "static const char kName[] = \"Font 5x8\";\n"
                   "const float kGamma[] = {0.5f, 1.0f};\n"
                   "static const struct { float scale; int id; } kMeta = "
                   "{0.5f, 3};\n"
                   "static const struct { int id; int size; } kInfo = {3, 8};\n");
const QString kAfter = QStringLiteral("\nconst double kAfter[2] = {2.5, 1e3};\n"
                                      "static const char *const kTitle = \"title\";\n");

} // namespace

// A cursor stands in a declaration from its first word to just after its "}"; after the ";"
// or between two declarations the first one that fits is taken.
TEST(DeclarationChoice, CursorAtTheBoundariesOfADeclaration)
{
    const QString text = QStringLiteral("const uint8_t a[] = {1, 2};\n"
                                        "\n"
                                        "const uint8_t b[] = {3};");
    const TCReadResult source = ReadCSource(text);
    ASSERT_TRUE(source.ok());
    const qsizetype aClose = text.indexOf(u'}');
    const qsizetype bStart = text.lastIndexOf(QStringLiteral("const"));
    const struct
    {
        const char *Case;
        qsizetype Cursor;
        const char *Chosen;
    } cases[] = {
        {"no cursor: the first that fits", -1, "b"},
        {"on the first word", 0, "a"},
        {"among the values", text.indexOf(u'2'), "a"},
        {"just before the \"}\"", aClose, "a"},
        {"just after the \"}\"", aClose + 1, "a"},
        {"after the \";\"", aClose + 2, "b"},
        {"on the empty line between", aClose + 3, "b"},
        {"on the next declaration's first word", bStart, "b"},
        {"at the end of the text, after the last \"}\"", text.size() - 1, "b"},
        {"past the end of the text", text.size() + 5, "b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const TCDeclaration *d =
            ChooseDeclaration(source, QString(), c.Cursor,
                              [](const TCDeclaration &d) { return d.Name == QLatin1String("b"); });
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Name, QLatin1String(c.Chosen));
    }
}

// Show in a layout and the probe read the same declaration for a cursor right after a "}".
TEST(DeclarationChoice, ShowAndTheProbeTakeTheSameDeclarationAtTheCursor)
{
    const TFontLayout &glcd = *FindFontLayout(QStringLiteral("glcd"));
    const QString text =
        WriteFontSource(glcd, NewFont(QStringLiteral("glcd"), QStringLiteral("first"), 5, 8, 32, 4),
                        {})
            .join(u'\n') +
        u'\n' +
        WriteFontSource(glcd,
                        NewFont(QStringLiteral("glcd"), QStringLiteral("second"), 6, 8, 48, 3), {})
            .join(u'\n');
    const qsizetype secondEnd = text.lastIndexOf(u'}') + 1;
    for (const qsizetype cursor : {secondEnd, secondEnd - 1, text.indexOf(u'}') + 1}) {
        SCOPED_TRACE(cursor);
        TFontRequest request;
        request.Text = text;
        request.Layout = QStringLiteral("glcd");
        request.Cursor = cursor;
        const QString shown = ReadFont(request).Declaration;
        EXPECT_EQ(ProbeSource(text, QString(), cursor, 1).Declaration, shown);
        EXPECT_EQ(shown, cursor == secondEnd || cursor == secondEnd - 1 ? "second" : "first");
    }
}

// Floats, strings, scalars and structs around a font: every layout reads the font as from its
// own file, the probe probes it as there, and only a declaration chosen by name or cursor is
// reported.
TEST(DeclarationChoice, DeclarationsOfNoFontArePassedOverUnlessChosen)
{
    QStringList layouts;
    for (const TCorpusFont &font : CorpusFonts()) {
        const QString layout = QString::fromLatin1(font.Layout);
        // "classic" reads the first brace block of a text, whatever it holds.
        if (layout == QLatin1String("classic") || layouts.contains(layout))
            continue;
        layouts.append(layout);
        SCOPED_TRACE(font.File);
        const QString alone = CorpusText(font.File);
        const QString text = kBefore + alone + kAfter;
        TFontRequest request;
        request.Text = text;
        request.Layout = layout;
        request.Given = EditBoxes(font.Width, font.Height, font.First);
        const TFontModel read = ReadFont(request).Font;
        const TFontModel expected = ReadCorpusFont(font);
        EXPECT_EQ(read.Geometry, expected.Geometry);
        EXPECT_EQ(read.FontData, expected.FontData);
        EXPECT_EQ(read.Widths, expected.Widths);

        const TSourceProbe probed = ProbeSource(text, QString(), -1, 1);
        const TSourceProbe probedAlone = ProbeSource(alone, QString(), -1, 1);
        EXPECT_EQ(probed.Declaration, probedAlone.Declaration);
        ASSERT_FALSE(probed.Candidates.isEmpty());
        ASSERT_FALSE(probedAlone.Candidates.isEmpty());
        // A vertical font alone is read by classic's rules too; among other declarations only
        // the vertical layout reads it, in the same byte order.
        if (layout != QLatin1String("vertical")) {
            EXPECT_EQ(probed.Candidates.first().Layout, probedAlone.Candidates.first().Layout);
        }
        EXPECT_EQ(probed.Candidates.first().Geometry, probedAlone.Candidates.first().Geometry);
    }

    const QString text = kBefore + CorpusText("ssd1306ascii_font8x8.h") + kAfter;
    const QString floatError = QStringLiteral("Строка 3, столбец 25: «0.5f» не целое число");
    const struct
    {
        const char *Case;
        QString Array;
        qsizetype Cursor;
        QString Message;
    } chosen[] = {
        {"a float array by name", QStringLiteral("kGamma"), -1, floatError},
        {"a float array at the cursor", QString(), text.indexOf(QStringLiteral("1.0f")),
         floatError},
        {"a struct with a float member by name", QStringLiteral("kMeta"), -1,
         QStringLiteral("Строка 4, столбец 55: «0.5f» не целое число")},
        {"a double array after the font by name", QStringLiteral("kAfter"), -1,
         QStringLiteral("Строка %1, столбец 27: «2.5» не целое число")
             .arg(text.left(text.indexOf(QStringLiteral("kAfter"))).count(u'\n') + 1)},
    };
    for (const auto &c : chosen) {
        SCOPED_TRACE(c.Case);
        TFontRequest request;
        request.Text = text;
        request.Layout = QStringLiteral("glcd");
        request.Array = c.Array;
        request.Cursor = c.Cursor;
        EXPECT_EQ(ErrorOf([&] { ReadFont(request); }), c.Message);
        EXPECT_EQ(ErrorOf([&] { ProbeSource(text, c.Array, c.Cursor, 1); }), c.Message);
    }
}
