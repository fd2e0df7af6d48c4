#include "GlyphOperations.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// A buffer whose byte k is k + 1, so that every moved byte can be traced to its origin.
QByteArray Numbered(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype k = 0; k < size; ++k)
        data[k] = char(k + 1);
    return data;
}

enum class Op
{
    Insert,
    Delete,
    MoveUp,
    MoveDown,
    Paste
};

// Runs one command as the window calls it; the clipboard for Paste comes from the caller.
bool RunCommand(Op op, QByteArray &data, qint64 glyphSize, int charCount, int index,
                const QByteArray &clipboard = {})
{
    switch (op) {
    case Op::Insert:
        return ApplyEdit(data, InsertGlyph(data, glyphSize, charCount, index));
    case Op::Delete:
        return ApplyEdit(data, DeleteGlyph(data, glyphSize, charCount, index));
    case Op::MoveUp:
        return ApplyEdit(data, MoveGlyphUp(data, glyphSize, index));
    case Op::MoveDown:
        return ApplyEdit(data, MoveGlyphDown(data, glyphSize, charCount, index));
    case Op::Paste:
        return ApplyEdit(data, PasteGlyph(data, glyphSize, index, clipboard));
    }
    return false;
}

// A piece of the expected buffer: count bytes of the original from `from`, or count zeros.
struct Piece
{
    int from; ///< -1: zeros
    int count;
};

QByteArray Assemble(const QByteArray &original, const std::vector<Piece> &pieces)
{
    QByteArray result;
    for (const Piece &p : pieces)
        result += p.from < 0 ? QByteArray(p.count, '\0') : original.mid(p.from, p.count);
    return result;
}

struct EffectCase
{
    const char *name;
    Op op;
    qsizetype size;
    qint64 glyphSize;
    int charCount, index;
    std::vector<Piece> expected;
};

const EffectCase kEffectCases[] = {
    // The worked examples: a 5 x 7 font of 10 glyphs, glyph 3 selected.
    {"insert", Op::Insert, 50, 5, 10, 3, {{0, 15}, {-1, 5}, {15, 35}}},
    {"delete", Op::Delete, 50, 5, 10, 3, {{0, 15}, {20, 30}}},
    {"move up", Op::MoveUp, 50, 5, 10, 3, {{0, 10}, {15, 5}, {10, 5}, {20, 30}}},
    {"move down", Op::MoveDown, 50, 5, 10, 3, {{0, 15}, {20, 5}, {15, 5}, {25, 25}}},
    // An 8 x 12 font has two pages: the new glyph clears both.
    {"insert two pages", Op::Insert, 64, 16, 4, 1, {{0, 16}, {-1, 16}, {16, 48}}},
    {"insert first", Op::Insert, 50, 5, 10, 0, {{-1, 5}, {0, 50}}},
    {"insert at the limit", Op::Insert, 1270, 5, 254, 253, {{0, 1265}, {-1, 5}, {1265, 5}}},
    {"delete leaves one", Op::Delete, 10, 5, 2, 0, {{5, 5}}},
    {"delete last", Op::Delete, 50, 5, 10, 9, {{0, 45}}},
    // Trailing bytes travel with the glyphs before them.
    {"insert with trailing bytes", Op::Insert, 52, 5, 10, 3, {{0, 15}, {-1, 5}, {15, 37}}},
    {"delete with trailing bytes", Op::Delete, 52, 5, 10, 9, {{0, 45}, {50, 2}}},
    {"move down to the last", Op::MoveDown, 52, 5, 10, 8, {{0, 40}, {45, 5}, {40, 5}, {50, 2}}},
    {"move up the last", Op::MoveUp, 52, 5, 10, 9, {{0, 40}, {45, 5}, {40, 5}, {50, 2}}},
    {"paste empty store", Op::Paste, 50, 5, 10, 3, {{0, 50}}},
};

TEST(GlyphOperations, Effects)
{
    for (const EffectCase &c : kEffectCases) {
        SCOPED_TRACE(c.name);
        const QByteArray original = Numbered(c.size);
        QByteArray data = original;
        EXPECT_TRUE(RunCommand(c.op, data, c.glyphSize, c.charCount, c.index));
        EXPECT_EQ(data, Assemble(original, c.expected));
    }
}

struct RefusalCase
{
    const char *name;
    Op op;
    qsizetype size;
    qint64 glyphSize;
    int charCount, index;
    qsizetype clipboardSize = 0;
};

const RefusalCase kRefusalCases[] = {
    {"insert above the limit", Op::Insert, 1275, 5, 255, 3},
    {"insert far above the limit", Op::Insert, 5000, 5, 1000, 3},
    {"delete the only glyph", Op::Delete, 5, 5, 1, 0},
    {"move up the first", Op::MoveUp, 50, 5, 10, 0},
    {"move down the last", Op::MoveDown, 50, 5, 10, 9},
    {"move down with a count of INT_MIN", Op::MoveDown, 50, 5, INT_MIN, 3},
    {"paste a longer store", Op::Paste, 50, 5, 10, 3, 6},
    // A glyph beyond the whole glyphs of the buffer, as after a parse that the views missed.
    {"insert past the buffer", Op::Insert, 50, 5, 20, 10},
    {"delete a partial glyph", Op::Delete, 52, 5, 11, 10},
    {"move up a partial glyph", Op::MoveUp, 52, 5, 11, 10},
    {"move down into a partial glyph", Op::MoveDown, 52, 5, 11, 9},
    {"paste on a partial glyph", Op::Paste, 52, 5, 11, 10, 2},
    {"glyph larger than the buffer", Op::Insert, 50, qint64(1) << 40, 1, 0},
    {"product beyond 64 bits", Op::Delete, 50, qint64(1) << 40, 10, INT_MAX},
    {"glyph size 0", Op::Delete, 50, 0, 10, 3},
    {"negative glyph size", Op::MoveUp, 50, -5, 10, 3},
};

TEST(GlyphOperations, RefusalsChangeNothing)
{
    for (const RefusalCase &c : kRefusalCases) {
        SCOPED_TRACE(c.name);
        const QByteArray original = Numbered(c.size);
        QByteArray data = original;
        EXPECT_FALSE(
            RunCommand(c.op, data, c.glyphSize, c.charCount, c.index, Numbered(c.clipboardSize)));
        EXPECT_EQ(data, original);
    }
}

TEST(GlyphOperations, NoFontOrNoSelectionRefusesEveryCommand)
{
    for (const Op op : {Op::Insert, Op::Delete, Op::MoveUp, Op::MoveDown, Op::Paste}) {
        SCOPED_TRACE(int(op));
        QByteArray empty;
        EXPECT_FALSE(RunCommand(op, empty, 5, 10, 3));
        EXPECT_TRUE(empty.isEmpty());
        QByteArray data = Numbered(50);
        EXPECT_FALSE(RunCommand(op, data, 5, 10, -1));
        EXPECT_EQ(data, Numbered(50));
    }
    QByteArray clipboard("kept");
    EXPECT_FALSE(CopyGlyph(QByteArray(), 5, 0, clipboard));
    EXPECT_FALSE(CopyGlyph(Numbered(50), 5, -1, clipboard));
    EXPECT_FALSE(CopyGlyph(Numbered(52), 5, 10, clipboard));
    EXPECT_EQ(clipboard, QByteArray("kept"));
}

TEST(GlyphOperations, CopyAndPaste)
{
    const QByteArray font5x7 = Numbered(50);
    QByteArray clipboard("old content");
    ASSERT_TRUE(CopyGlyph(font5x7, 5, 3, clipboard));
    EXPECT_EQ(clipboard, font5x7.mid(15, 5));

    QByteArray data = font5x7;
    ASSERT_TRUE(ApplyEdit(data, PasteGlyph(data, 5, 7, clipboard)));
    EXPECT_EQ(data, font5x7.left(35) + font5x7.mid(15, 5) + font5x7.mid(40));

    // A 5 x 7 glyph pasted into an 8 x 12 font lands on the first five bytes (the top page of
    // the first five columns); the other eleven bytes of the glyph stay.
    const QByteArray font8x12(64, '\x55');
    data = font8x12;
    ASSERT_TRUE(ApplyEdit(data, PasteGlyph(data, 16, 1, clipboard)));
    EXPECT_EQ(data, font8x12.left(16) + clipboard + font8x12.mid(21));

    // An 8 x 12 glyph does not fit a 5 x 7 one.
    ASSERT_TRUE(CopyGlyph(font8x12, 16, 2, clipboard));
    data = font5x7;
    EXPECT_FALSE(ApplyEdit(data, PasteGlyph(data, 5, 3, clipboard)));
    EXPECT_EQ(data, font5x7);
}

TEST(GlyphOperations, SequencesFollowTheSelection)
{
    // Two Move down commands with the selection following the glyph move it two places.
    const QByteArray original = Numbered(50);
    QByteArray data = original;
    ASSERT_TRUE(ApplyEdit(data, MoveGlyphDown(data, 5, 10, 3)));
    ASSERT_TRUE(ApplyEdit(data, MoveGlyphDown(data, 5, 10, 4)));
    EXPECT_EQ(data,
              original.left(15) + original.mid(20, 10) + original.mid(15, 5) + original.mid(30));
    // Move up undoes Move down.
    ASSERT_TRUE(ApplyEdit(data, MoveGlyphUp(data, 5, 5)));
    ASSERT_TRUE(ApplyEdit(data, MoveGlyphUp(data, 5, 4)));
    EXPECT_EQ(data, original);
    // Insert then Delete of the new glyph gives the font back.
    ASSERT_TRUE(ApplyEdit(data, InsertGlyph(data, 5, 10, 6)));
    ASSERT_TRUE(ApplyEdit(data, DeleteGlyph(data, 5, 11, 6)));
    EXPECT_EQ(data, original);
}

// Whatever the geometry, the bytes that a command does not address keep their values and
// order: everything before the selected glyph, and everything after the glyphs it works on.
TEST(GlyphOperations, BytesOutsideTheTouchedGlyphsStay)
{
    for (const qint64 g : {1, 3, 5, 16, 24}) {
        for (const qsizetype trailing : {0, 1}) {
            const int count = 7;
            const qsizetype size = g * count + (trailing ? g - 1 : 0);
            const QByteArray original = Numbered(size);
            for (int i = 0; i < count; ++i) {
                SCOPED_TRACE(testing::Message()
                             << "G " << g << " glyph " << i << " trailing " << trailing);
                const qint64 p = g * i;
                QByteArray data = original;
                ASSERT_TRUE(ApplyEdit(data, InsertGlyph(data, g, count, i)));
                EXPECT_EQ(data.left(p), original.left(p));
                EXPECT_EQ(data.mid(p + g), original.mid(p));

                data = original;
                ASSERT_TRUE(ApplyEdit(data, DeleteGlyph(data, g, count, i)));
                EXPECT_EQ(data.left(p), original.left(p));
                EXPECT_EQ(data.mid(p), original.mid(p + g));

                data = original;
                if (ApplyEdit(data, MoveGlyphUp(data, g, i))) {
                    EXPECT_EQ(data.left(p - g), original.left(p - g));
                    EXPECT_EQ(data.mid(p + g), original.mid(p + g));
                } else {
                    EXPECT_EQ(i, 0);
                }

                data = original;
                if (ApplyEdit(data, MoveGlyphDown(data, g, count, i))) {
                    EXPECT_EQ(data.left(p), original.left(p));
                    EXPECT_EQ(data.mid(p + 2 * g), original.mid(p + 2 * g));
                } else {
                    EXPECT_EQ(i, count - 1);
                }

                data = original;
                const QByteArray clipboard(qsizetype(g > 1 ? g - 1 : g), '\0');
                ASSERT_TRUE(ApplyEdit(data, PasteGlyph(data, g, i, clipboard)));
                EXPECT_EQ(data.left(p), original.left(p));
                EXPECT_EQ(data.mid(p + clipboard.size()), original.mid(p + clipboard.size()));
            }
        }
    }
}

} // namespace
