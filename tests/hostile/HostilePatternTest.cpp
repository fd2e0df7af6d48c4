// Declaration patterns with widths and precisions far beyond any C declaration, as a hand-edited
// options file may hold them: the formatter refuses them with its own error instead of building
// a line of gigabytes, and Generate stops with that error.

#include "PixmoraError.h"
#include "SourceGenerator.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

struct TPatternCase
{
    const char *Pattern;
    QList<TFormatArg> Args;
    qsizetype Length; ///< of the output, or -1 for the invalid-pattern error
};

} // namespace

TEST(HostilePattern, WidthsAndPrecisionsStayBounded)
{
    const TPatternCase cases[] = {
        {"%2147483647d", {qint64(10)}, -1},
        {"%99999999999999999999d", {qint64(10)}, -1},
        {"%.2147483647d", {qint64(10)}, -1},
        {"%.2147483647x", {qint64(-1)}, -1},
        {"%*d", {qint64(INT_MAX), qint64(10)}, -1},
        {"%*d", {qint64(INT_MIN), qint64(10)}, -1},
        {"%-*.*u", {qint64(3), qint64(INT_MAX), qint64(10)}, -1},
        {"%2147483647s", {QStringLiteral("font")}, -1},
        // Each field is modest, all of them together are not.
        {"%600000d%600000d", {qint64(1), qint64(2)}, -1},
        // Up to a million characters of padding and zeros stay allowed.
        {"%1048576d", {qint64(1)}, 1048576},
        {"%524288d%.524288d", {qint64(1), qint64(2)}, 1048576},
        {"%.2147483647s", {QStringLiteral("font")}, 4}, // a precision only cuts a text
    };
    // The whole line is bounded, not only the padding: a name repeated many times, and plain
    // text, up to 2^20 characters in all.
    const QString name(1000, QLatin1Char('n'));
    const TPatternCase lines[] = {
        {"", {name}, 1048000},
        {"", {name}, -1},
        {"", {}, 1048576},
        {"", {}, -1},
    };
    const QString patterns[] = {
        QStringLiteral("%0:s").repeated(1048), QStringLiteral("%0:s").repeated(100000),
        QString(1048576, QLatin1Char('x')), QString(1048577, QLatin1Char('x'))};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        try {
            EXPECT_EQ(FormatPattern(patterns[i], lines[i].Args).size(), lines[i].Length);
        } catch (const TPixmoraError &error) {
            EXPECT_EQ(lines[i].Length, -1);
            EXPECT_EQ(error.message(),
                      QStringLiteral("Format '%1' invalid or incompatible with argument")
                          .arg(patterns[i].left(31)));
        }
    }
    for (const TPatternCase &c : cases) {
        SCOPED_TRACE(c.Pattern);
        const QString pattern = QString::fromLatin1(c.Pattern);
        try {
            const QString output = FormatPattern(pattern, c.Args);
            EXPECT_EQ(output.size(), c.Length);
        } catch (const TPixmoraError &error) {
            EXPECT_EQ(c.Length, -1);
            EXPECT_EQ(error.message(),
                      QStringLiteral("Format '%1' invalid or incompatible with argument")
                          .arg(pattern.left(31)));
        }
    }
}

// Generate with such a pattern stops at the declaration line, after the guard and the header.
TEST(HostilePattern, GenerateStopsAtTheDeclaration)
{
    const QByteArray data("\x01\x02\x03\x04\x05", 5);
    TGeneratorInput input;
    input.FontData = &data;
    input.DstFileDefOnce = true;
    input.DstFileHeader = QStringLiteral("// font");
    input.DstFileArrayDecl = QStringLiteral("const unsigned char font[%2147483647d] = {");
    input.ShortFileName = QStringLiteral("font");
    QStringList lines;
    EXPECT_THROW(GenerateSourceLines(input, lines), TPixmoraError);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("#ifndef _FONT_H_"),
                                  QStringLiteral("#define _FONT_H_"), QStringLiteral("// font")}));
}
