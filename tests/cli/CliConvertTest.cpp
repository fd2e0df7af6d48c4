// pixmora-cli convert into and out of the classic layout, --name in every layout, and the codes
// that render writes under the glyphs of a font with gaps in its codes.

#include "CliTestSupport.h"
#include "CorpusBytes.h"
#include "FontLayout.h"
#include "ResourceStrings.h"
#include "TextFile.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList GeometryFlags(int width, int height, int first)
{
    return {QStringLiteral("--width"), QString::number(width),    QStringLiteral("--height"),
            QString::number(height),   QStringLiteral("--first"), QString::number(first)};
}

// The font of a file in a layout, read as pixmora-cli reads it with these flags: header mode
// for classic, or the geometry.
TFontModel ReadFile(const QString &path, const QString &layout, bool header,
                    const TFontGeometry &given)
{
    const QString text = ReadTextFile(path).join(QLatin1String("\r\n"));
    TFontRequest request;
    request.Text = text;
    request.Layout = layout;
    request.Given = EditBoxes(given.XSize, given.YSize, given.StartChar);
    request.Given.ReadFromFile = header;
    return ReadFont(request).Font;
}

// The glyphs of `actual` are those of the classic font `expected`: every pixel of the cell (for
// a layout of boxes: every pixel at its place from the cursor, which stands at the bottom left
// of a classic cell) and every advance the cell's width.
void ExpectClassicGlyphs(const TFontModel &expected, const TFontModel &actual)
{
    ASSERT_EQ(actual.Geometry.CharCount, expected.Geometry.CharCount);
    EXPECT_EQ(actual.Geometry.StartChar, expected.Geometry.StartChar);
    for (int i = 0; i < expected.Geometry.CharCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GlyphAdvance(actual, i), expected.Geometry.XSize);
        if (!actual.Boxes.isEmpty()) {
            EXPECT_EQ(InkPlaces(GlyphForWriting(actual, i, {})),
                      InkPlaces(GlyphForWriting(expected, i, {})));
            continue;
        }
        EXPECT_EQ(CellDrawing(actual, i), CellDrawing(expected, i));
    }
}

TEST(CliConvert, ToClassicAndBackKeepsEveryPixel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString classic = dir.filePath(QStringLiteral("classic.h"));
    const QString back = dir.filePath(QStringLiteral("back.h"));
    for (const TCorpusFont &c : CorpusFonts()) {
        SCOPED_TRACE(c.File);
        const QString layout = QString::fromLatin1(c.Layout);
        const bool given = FindFontLayout(layout)->needsGeometry();
        const QStringList flags =
            QStringList{QStringLiteral("--format"), layout} +
            (given ? GeometryFlags(c.Width, c.Height, c.First) : QStringList());
        const TFontModel font = ReadCorpusFont(c);
        const TFontGeometry &g = font.Geometry;

        // The geometry line asked for where the source has none of its own to read.
        const bool header = !given;
        const TRun to =
            RunCli(QStringList{QStringLiteral("convert"), CorpusPath(c.File)} + flags +
                   Args({"--to", "classic", "--name", "Converted", "-o"}) + QStringList{classic} +
                   (header ? Args({"--header"}) : QStringList()));
        ASSERT_EQ(to.ExitCode, 0) << to.Err.toStdString();
        // A complete declaration, not bare lines of bytes.
        const QString text = ReadTextFile(classic).join(QLatin1Char('\n'));
        const TCReadResult source = ReadCSource(text);
        ASSERT_EQ(source.Declarations.size(), 1);
        EXPECT_EQ(source.Declarations.first().Name, QStringLiteral("Converted"));
        const TFontModel written = ReadFile(classic, QStringLiteral("classic"), header, g);
        EXPECT_EQ(written.Geometry, g);
        EXPECT_EQ(written.FontData, font.FontData);

        // ... and from classic into the font's own layout again.
        const TRun from =
            RunCli(QStringList{QStringLiteral("convert"), classic, QStringLiteral("--to"), layout,
                               QStringLiteral("-o"), back} +
                   (header ? Args({"--header"}) : GeometryFlags(g.XSize, g.YSize, g.StartChar)));
        ASSERT_EQ(from.ExitCode, 0) << from.Err.toStdString();
        ExpectClassicGlyphs(written, ReadFile(back, layout, false, g));
    }
}

// A u8g2 font whose codes have gaps: 'A', 'C' and 'F', each glyph a different shape.
QByteArray FontWithGaps()
{
    TFontModel font = NewFont(QString(), QStringLiteral("Gaps"), 6, 8, 'A', 3);
    font.Codes = {'A', 'C', 'F'};
    for (int i = 0; i < 3; ++i)
        for (int y = 1; y < 7; ++y)
            SetGlyphPixel(font, i, 1 + (y + i) % 4, y, true);
    return WriteFontSource(*FindFontLayout(QStringLiteral("u8g2")), font, {})
        .join(QLatin1Char('\n'))
        .toUtf8();
}

TEST(CliConvert, RefusesWhatClassicCannotHold)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString gaps = dir.filePath(QStringLiteral("gaps.c"));
    WriteAll(gaps, FontWithGaps());
    // 256 glyphs, one more than the count byte of a geometry line holds.
    const QString many = dir.filePath(QStringLiteral("many.c"));
    const TRun lcdgfx =
        RunCli(QStringList{QStringLiteral("convert"), CorpusPath("adafruit_glcdfont_5x8.c")} +
               GeometryFlags(5, 8, 0) + Args({"--to", "lcdgfx", "-o"}) + QStringList{many});
    ASSERT_EQ(lcdgfx.ExitCode, 0) << lcdgfx.Err.toStdString();
    // 256 columns and 369 glyphs: past the bytes of a geometry line.
    const QString wide = dir.filePath(QStringLiteral("wide.c"));
    WriteAll(wide, WriteFontSource(*FindFontLayout(QStringLiteral("rows-msb")),
                                   NewFont(QString(), QStringLiteral("Wide"), 256, 8, 32, 2), {})
                       .join(QLatin1Char('\n'))
                       .toUtf8());
    const QString longer = dir.filePath(QStringLiteral("longer.c"));
    WriteAll(longer, WriteFontSource(*FindFontLayout(QStringLiteral("lcdgfx")),
                                     NewFont(QString(), QStringLiteral("Longer"), 5, 8, 0, 369), {})
                         .join(QLatin1Char('\n'))
                         .toUtf8());
    const auto refusal = [](const QString &reason) {
        return "pixmora-cli: " +
               ResourceStrings::LayoutError().arg(QStringLiteral("classic"), reason).toStdString();
    };
    const auto pastTheLine = [&refusal](const char *what, int value) {
        return refusal(ResourceStrings::LayoutValueTooLarge()
                           .arg(QLatin1String(what))
                           .arg(value)
                           .arg(255)) +
               ResourceStrings::GeometryLineAdvice().toStdString();
    };
    const struct
    {
        const char *Title;
        QStringList Args;
        std::string Err;
    } cases[] = {
        {"codes with gaps",
         QStringList{QStringLiteral("convert"), gaps} +
             Args({"--format", "u8g2", "--to", "classic"}),
         refusal(ResourceStrings::LayoutCodeGaps())},
        {"a count past the geometry line",
         QStringList{QStringLiteral("convert"), many} +
             Args({"--format", "lcdgfx", "--to", "classic", "--header"}),
         refusal(ResourceStrings::LayoutValueTooLarge()
                     .arg(QStringLiteral("count"))
                     .arg(256)
                     .arg(255))},
        {"256 columns into a geometry line",
         QStringList{QStringLiteral("convert"), wide} + GeometryFlags(256, 8, 32) +
             Args({"--format", "rows-msb", "--to", "classic", "--header"}),
         pastTheLine("width", 256)},
        {"369 glyphs into a geometry line",
         QStringList{QStringLiteral("convert"), longer} +
             Args({"--format", "lcdgfx", "--to", "classic", "--header"}),
         pastTheLine("count", 369)},
        {"--header for a font written in another layout",
         QStringList{QStringLiteral("convert"), many} +
             Args({"--format", "lcdgfx", "--to", "glcd", "--header"}),
         "pixmora-cli: --header applies to --format classic and convert --to classic only"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Title);
        const TRun run = RunCli(c.Args);
        EXPECT_NE(run.ExitCode, 0);
        EXPECT_EQ(run.Err.toStdString().substr(0, c.Err.size()), c.Err);
        EXPECT_TRUE(run.Out.isEmpty());
    }
}

TEST(CliConvert, NameNamesEveryDeclarationInEveryLayout)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first.h"));
    const QStringList geometry = GeometryFlags(6, 8, 32);
    // Every declaration of a source, by its C name.
    const auto names = [](const QString &path) {
        const QString text = ReadTextFile(path).join(QLatin1Char('\n'));
        QStringList result;
        for (const TCDeclaration &d : ReadCSource(text).Declarations)
            result.append(d.Name);
        return result;
    };
    for (const QString &layout : FontLayoutNames()) {
        SCOPED_TRACE(layout.toStdString());
        // Named when converted from another layout ...
        const TRun to = RunCli(
            QStringList{QStringLiteral("convert"), CorpusPath("tinusaur_font6x8.h")} + geometry +
            QStringList{QStringLiteral("--to"), layout, QStringLiteral("--name"),
                        QStringLiteral("First"), QStringLiteral("-o"), first});
        ASSERT_EQ(to.ExitCode, 0) << to.Err.toStdString();
        const QStringList firstNames = names(first);
        ASSERT_FALSE(firstNames.isEmpty());
        for (const QString &name : firstNames)
            EXPECT_TRUE(name.startsWith(QLatin1String("First"))) << name.toStdString();
        // ... and when read in that layout and written in it again.
        const TRun again = RunCli(
            QStringList{QStringLiteral("convert"), first, QStringLiteral("--format"), layout} +
            (FindFontLayout(layout)->needsGeometry() ? geometry : QStringList()) +
            QStringList{QStringLiteral("--to"), layout} + Args({"--name", "Second"}));
        ASSERT_EQ(again.ExitCode, 0) << again.Err.toStdString();
        const QString second = dir.filePath(QStringLiteral("second.h"));
        WriteAll(second, again.Out);
        const QStringList secondNames = names(second);
        EXPECT_EQ(secondNames.size(), firstNames.size());
        for (const QString &name : secondNames)
            EXPECT_TRUE(name.startsWith(QLatin1String("Second"))) << name.toStdString();
    }
}

TEST(CliRender, LabelsEachGlyphWithItsCode)
{
    // Each cell of the sheet of a font with gaps in its codes is the cell that a font of that
    // one glyph with its code draws: the same dots under the same label.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString gaps = dir.filePath(QStringLiteral("gaps.c"));
    const QString sheetFile = dir.filePath(QStringLiteral("sheet.png"));
    const QString oneFile = dir.filePath(QStringLiteral("one.png"));
    WriteAll(gaps, FontWithGaps());
    const TFontModel font = ReadFile(gaps, QStringLiteral("u8g2"), false, {});
    ASSERT_EQ(font.Codes, (QList<int>{'A', 'C', 'F'}));
    const TRun run =
        RunCli(QStringList{QStringLiteral("render"), gaps} +
               Args({"--format", "u8g2", "--dot", "4", "-o"}) + QStringList{sheetFile});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    QImage sheet;
    ASSERT_TRUE(sheet.load(sheetFile, "PNG"));
    const int cellWidth = (sheet.width() - 1) / 3;

    const TFontGeometry &g = font.Geometry;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QByteArray glyph = GlyphBytes(font, i);
        QByteArray bytes = "{";
        for (qsizetype k = 0; k < glyph.size(); ++k)
            bytes += QByteArray(k > 0 ? ", " : "") + "0x" +
                     QByteArray::number(quint8(glyph.at(k)), 16).rightJustified(2, '0');
        bytes += "}";
        const TRun one = RunCli(QStringList{QStringLiteral("render"), QStringLiteral("-")} +
                                    GeometryFlags(g.XSize, g.YSize, int(GlyphCode(font, i))) +
                                    Args({"--dot", "4", "-o"}) + QStringList{oneFile},
                                bytes);
        ASSERT_EQ(one.ExitCode, 0) << one.Err.toStdString();
        QImage expected;
        ASSERT_TRUE(expected.load(oneFile, "PNG"));
        ASSERT_EQ(expected.size(), QSize(cellWidth + 1, sheet.height()));
        EXPECT_TRUE(sheet.copy(i * cellWidth, 0, cellWidth + 1, sheet.height()) == expected);
    }
}

} // namespace
