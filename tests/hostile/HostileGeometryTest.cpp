// Geometry that a hand-edited options file or a failed Show can leave behind: sizes of 0,
// negative or near the integer limits, counts that disagree with the buffer, selections far
// outside it. The glyph commands refuse and leave every byte; the generator stays defined.

#include "FontGeometry.h"
#include "GlyphOperations.h"
#include "PixmoraError.h"
#include "SourceGenerator.h"

#include <QByteArray>

#include <climits>

#include <gtest/gtest.h>

namespace {

// Ten glyphs of 5 x 7 with every byte distinct, so that any stray move shows.
QByteArray TenGlyphs()
{
    QByteArray data(50, '\0');
    for (int i = 0; i < 50; ++i)
        data[i] = char(i + 1);
    return data;
}

struct TGeometryCase
{
    const char *Name;
    int XSize;
    int YSize;
    int CharCount;
    int Index;
};

} // namespace

TEST(HostileGeometry, GlyphCommandsRefuseAndKeepEveryByte)
{
    const TGeometryCase cases[] = {
        {"width 0", 0, 7, 10, 3},
        {"height 0", 5, 0, 10, 3},
        {"negative width", -5, 7, 10, 3},
        {"negative height", 5, -7, 10, 3},
        {"width and height at the integer limit", INT_MAX, INT_MAX, 10, 3},
        {"smallest width", INT_MIN, 7, 10, 3},
        {"no selection", 5, 7, 10, -1},
        {"selection at the integer limit", 5, 7, INT_MAX, INT_MAX},
        {"selection at the lower limit", 5, 7, 10, INT_MIN},
        {"count from the options file beyond the buffer", 5, 7, 1000, 500},
        {"selection just past the last whole glyph", 5, 7, 11, 10},
        {"glyph larger than the buffer", 60, 8, 10, 0},
    };
    for (const TGeometryCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const qint64 g = GlyphSize(c.XSize, BytesPerColumnFor(c.YSize));
        const QByteArray original = TenGlyphs();
        QByteArray data = original;
        QByteArray clipboard("\x7F\x7E");
        EXPECT_FALSE(ApplyEdit(data, InsertGlyph(data, g, c.CharCount, c.Index)));
        EXPECT_FALSE(ApplyEdit(data, DeleteGlyph(data, g, c.CharCount, c.Index)));
        EXPECT_FALSE(ApplyEdit(data, MoveGlyphUp(data, g, c.Index)));
        EXPECT_FALSE(ApplyEdit(data, MoveGlyphDown(data, g, c.CharCount, c.Index)));
        EXPECT_FALSE(ApplyEdit(data, PasteGlyph(data, g, c.Index, clipboard)));
        EXPECT_FALSE(CopyGlyph(data, g, c.Index, clipboard));
        EXPECT_EQ(data, original);
        EXPECT_EQ(clipboard, QByteArray("\x7F\x7E"));
    }
}

// The same commands on the last whole glyph, with trailing bytes after it, work and reach no
// byte beyond the buffer.
TEST(HostileGeometry, CommandsAtTheEndOfTheBuffer)
{
    const QByteArray original = TenGlyphs() + "\xAA\xBB";
    QByteArray data = original;
    ASSERT_TRUE(ApplyEdit(data, MoveGlyphUp(data, 5, 9)));
    EXPECT_EQ(data, original.left(40) + original.mid(45, 5) + original.mid(40, 5) + "\xAA\xBB");
    EXPECT_FALSE(ApplyEdit(data, MoveGlyphDown(data, 5, 11, 9))); // the trailing bytes are no glyph
    ASSERT_TRUE(ApplyEdit(data, DeleteGlyph(data, 5, 10, 9)));
    EXPECT_EQ(data.size(), 47);
    EXPECT_TRUE(data.endsWith("\xAA\xBB"));
}

TEST(HostileGeometry, GeneratorWithHostileWidth)
{
    const QByteArray data = TenGlyphs();
    struct
    {
        const char *Name;
        int XSize;
        int Lines; // data lines, or -1 for the division error
    } cases[] = {
        {"width 0", 0, -1},
        {"negative width", -5, 10},
        {"smallest width", INT_MIN, 1},
        {"largest width", INT_MAX, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TGeneratorInput input;
        input.FontData = &data;
        input.Geometry = {c.XSize, 7, -1, INT_MIN};
        input.DstFileDefOnce = false;
        input.LayoutName = QStringLiteral("classic");
        QStringList lines;
        if (c.Lines < 0) {
            try {
                GenerateSourceLines(input, lines);
                ADD_FAILURE() << "no error";
            } catch (const TPixmoraError &error) {
                EXPECT_EQ(error.message(), QStringLiteral("Division by zero"));
            }
        } else {
            GenerateSourceLines(input, lines);
            // The declaration, then the data.
            ASSERT_EQ(lines.size(), 1 + c.Lines);
            EXPECT_TRUE(lines.last().endsWith(QLatin1String("0x32")));
        }
        // A geometry line holds bytes: none of these values goes into one, nothing is written.
        input.ReadFromFile = true;
        lines.clear();
        try {
            GenerateSourceLines(input, lines);
            ADD_FAILURE() << "geometry line written";
        } catch (const TPixmoraError &error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Формат classic: ")))
                << error.message().toStdString();
        }
        EXPECT_TRUE(lines.isEmpty());
    }
}
