// The font document and the steps of its history: every step carried out gives exactly the
// font its action asks for, taken back gives the font before it exactly (bytes, geometry and
// every per-glyph list), and the revision and the saved mark follow Undo and Redo.

#include "FontDocument.h"
#include "FontSteps.h"
#include "PixmoraError.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A font of count glyphs of 5 x 7 whose byte k is k + 1, two bytes after the last glyph, and
// every per-glyph list filled, so that any entry or byte that goes astray shows.
TFontModel Numbered(int count)
{
    // Geometry is width, height, first code and count. Each column is one byte, so glyph i takes
    // bytes 5 * i to 5 * i + 4; with four glyphs the data is 22 bytes with values 1 to 22. Odd
    // glyphs are four columns wide, the codes run 100, 103, 106, 109, and glyph 2 alone is marked
    // missing. The expected values in the tests below rest on these numbers.
    TFontModel model;
    model.Geometry = {5, 7, 32, count};
    model.BytesPerColumn = 1;
    for (int k = 0; k < count * 5 + 2; ++k)
        model.FontData.append(char(k + 1));
    for (int i = 0; i < count; ++i) {
        model.Widths << 5 - i % 2;
        model.Codes << 100 + 3 * i;
        model.Missing << (i == 2);
        model.Boxes << TGlyphBox{5, 7, i, -i};
    }
    return model;
}

bool SameFont(const TFontModel &a, const TFontModel &b)
{
    return a.Geometry == b.Geometry && a.BytesPerColumn == b.BytesPerColumn &&
           a.FontData == b.FontData && a.Widths == b.Widths && a.Codes == b.Codes &&
           a.Missing == b.Missing && a.Boxes == b.Boxes;
}

// One step and the edit that must give the same font. Build makes the step from the model, and
// Expect makes the change by hand on a copy. A null Expect means that Build must return no step,
// because the action is refused or would change nothing.
struct TStepCase
{
    const char *Name;
    std::function<std::unique_ptr<TFontStep>(const TFontModel &)> Build;
    std::function<void(TFontModel &)> Expect; ///< turns the font before into the one after
    const char *Text;
};

template <typename T> void Swap(QList<T> &list, int i)
{
    list.swapItemsAt(i, i + 1);
}

// The steps start from Numbered(4). Pixel (4, 6) of glyph 1 is bit 6 of byte 1 * 5 + 4 = 9, so the
// value 10 becomes 0x4A. Pixel (0, 0) of glyph 0 is bit 0 of byte 0, already set in the value 1,
// hence no step. Row 7 is refused although the byte has a bit for it: the cell's rows are 0 to 6.
const TStepCase kStepCases[] = {
    {"insert before glyph 1", [](const TFontModel &m) { return InsertGlyphStep(m, 1); },
     [](TFontModel &m) {
         // Glyph 1 begins at byte 5; the new bytes push along what follows them, the two extra
         // bytes at the end included.
         m.FontData.insert(5, QByteArray(5, '\0'));
         m.Widths.insert(1, 5);
         m.Codes.insert(1, 101); // the code after the previous glyph's
         m.Missing.insert(1, false);
         m.Boxes.insert(1, TGlyphBox());
         m.Geometry.CharCount += 1;
     },
     "вставка символа"},
    {"delete glyph 2", [](const TFontModel &m) { return DeleteGlyphStep(m, 2); },
     [](TFontModel &m) {
         m.FontData.remove(10, 5);
         m.Widths.removeAt(2);
         m.Codes.removeAt(2);
         m.Missing.removeAt(2);
         m.Boxes.removeAt(2);
         m.Geometry.CharCount -= 1;
     },
     "удаление символа"},
    {"move glyph 2 up", [](const TFontModel &m) { return MoveGlyphUpStep(m, 2); },
     [](TFontModel &m) {
         // Both glyphs are read before either is written, or the second write would copy back what
         // the first had just put there.
         const QByteArray a = GlyphBytes(m, 1), b = GlyphBytes(m, 2);
         SetGlyphBytes(m, 1, b);
         SetGlyphBytes(m, 2, a);
         Swap(m.Widths, 1);
         Swap(m.Codes, 1);
         Swap(m.Missing, 1);
         Swap(m.Boxes, 1);
     },
     "перестановка вверх"},
    {"move the last glyph down is refused",
     [](const TFontModel &m) { return MoveGlyphDownStep(m, 3); }, nullptr, nullptr},
    {"paste three bytes over glyph 2",
     [](const TFontModel &m) { return PasteGlyphStep(m, 2, QByteArray("\xA1\xA2\xA3", 3)); },
     [](TFontModel &m) {
         // Only the three given bytes are replaced; the glyph's other two, 13 and 14, keep their
         // values.
         m.FontData.replace(10, 3, QByteArray("\xA1\xA2\xA3", 3));
         m.Missing[2] = false; // drawn into: no longer missing
     },
     "вставка скопированного символа"},
    {"set a pixel of glyph 1", [](const TFontModel &m) { return SetPixelStep(m, 1, 4, 6, true); },
     [](TFontModel &m) { m.FontData[9] = char(m.FontData.at(9) | 0x40); }, "изменение точки"},
    {"set a pixel that is set changes nothing",
     [](const TFontModel &m) { return SetPixelStep(m, 0, 0, 0, true); }, nullptr, nullptr},
    {"pixel below the cell is refused",
     [](const TFontModel &m) { return SetPixelStep(m, 0, 0, 7, true); }, nullptr, nullptr},
    {"clear glyph 2",
     [](const TFontModel &m) { return TransformGlyphStep(m, 2, TGlyphTransform::Clear); },
     [](TFontModel &m) {
         // Seven rows of the five columns; the eighth bit of each byte is no pixel and stays.
         for (int k = 10; k < 15; ++k)
             m.FontData[k] = char(m.FontData.at(k) & 0x80);
         m.Missing[2] = false;
     },
     "очистка символа"},
    {"invert every glyph",
     [](const TFontModel &m) { return TransformAllGlyphsStep(m, TGlyphTransform::Invert); },
     [](TFontModel &m) {
         // Glyph 1 and 3 are four columns wide: their fifth column stays.
         for (int i = 0; i < 4; ++i)
             for (int x = 0; x < (i % 2 ? 4 : 5); ++x)
                 m.FontData[i * 5 + x] = char(m.FontData.at(i * 5 + x) ^ 0x7F);
         // The mask 0x7F above covers the seven rows and spares the eighth bit. The change reaches
         // glyph 2 as well, so its missing mark goes.
         m.Missing[2] = false;
     },
     "инверсия всех символов"},
    {"show replaces everything",
     [](const TFontModel &) {
         TFontModel font;
         font.Geometry = {8, 12, 0, 1};
         font.BytesPerColumn = 2;
         font.FontData = QByteArray(16, '\x11');
         return ShowFontStep(font);
     },
     [](TFontModel &m) {
         // Starting from an empty model drops the widths, codes, marks and boxes too, and Undo has
         // to bring them back.
         m = TFontModel();
         m.Geometry = {8, 12, 0, 1};
         m.BytesPerColumn = 2;
         m.FontData = QByteArray(16, '\x11');
     },
     "показ шрифта"},
    {"new font: empty glyphs of the cell asked for",
     [](const TFontModel &) {
         return NewFontStep({3, 9, 48, 2});
     },
     [](TFontModel &m) {
         m = TFontModel();
         m.Geometry = {3, 9, 48, 2};
         m.BytesPerColumn = 2;
         // Nine rows take two bytes a column: 3 columns * 2 bytes * 2 glyphs = 12 bytes.
         m.FontData = QByteArray(12, '\0');
     },
     "новый шрифт"},
};

TEST(FontDocument, StepsRedoAndUndoExactly)
{
    for (const TStepCase &c : kStepCases) {
        SCOPED_TRACE(c.Name);
        TFontDocument document;
        document.Reset(Numbered(4));
        const TFontModel before = document.Model();
        std::unique_ptr<TFontStep> step = c.Build(document.Model());
        if (!c.Expect) {
            EXPECT_FALSE(step);
            continue;
        }
        ASSERT_TRUE(step);
        EXPECT_EQ(step->Text(), QString::fromUtf8(c.Text));
        TFontModel after = before;
        c.Expect(after);
        // The second round repeats a step that has already been carried out and taken back, so a
        // step that used up its stored data the first time is found out.
        for (int round = 0; round < 2; ++round) {
            document.Redo(*step);
            EXPECT_TRUE(SameFont(document.Model(), after));
            document.Undo(*step);
            EXPECT_TRUE(SameFont(document.Model(), before));
        }
    }
}

TEST(FontDocument, NewFontRefusesWhatItCannotHold)
{
    // A glyph of 256 x 256 takes 256 * 32 = 8192 bytes, so 8192 glyphs make exactly 64 MiB, which
    // is still allowed, and one more goes over. Refusal here is an exception, unlike the null step
    // of the cases above.
    const TFontGeometry refused[] = {
        {0, 8, 32, 95},
        {8, 0, 32, 95},
        {kMaxNewFontSide + 1, 8, 32, 95},
        {8, 8, 32, 0},
        {8, 8, 32, kMaxNewFontGlyphs + 1},
        {256, 256, 0, 8193}, // 64 MiB and one glyph more
    };
    for (const TFontGeometry &geometry : refused) {
        SCOPED_TRACE(testing::Message()
                     << geometry.XSize << "x" << geometry.YSize << " " << geometry.CharCount);
        EXPECT_THROW(NewFontStep(geometry), TPixmoraError);
    }
    TFontDocument document;
    auto largest = NewFontStep({256, 256, 0, 8192});
    document.Redo(*largest);
    EXPECT_EQ(document.FontData().size(), kMaxNewFontBytes);
}

// Steps that keep the glyph count report the first and last glyph touched through GlyphsChanged;
// an insertion moves the glyphs after it and reports the whole font through FontReset. Each Redo
// and each Undo must send exactly one of the two signals.
TEST(FontDocument, SignalsSayWhatChanged)
{
    TFontDocument document;
    document.Reset(Numbered(4));
    QSignalSpy glyphs(&document, &TFontDocument::GlyphsChanged);
    QSignalSpy reset(&document, &TFontDocument::FontReset);

    struct
    {
        std::unique_ptr<TFontStep> Step;
        int First, Last; // -1: the whole font
    } cases[] = {
        {SetPixelStep(document.Model(), 3, 0, 4, false), 3, 3},
        {MoveGlyphDownStep(document.Model(), 1), 1, 2},
        {TransformAllGlyphsStep(document.Model(), TGlyphTransform::ShiftDown), 0, 3},
        {InsertGlyphStep(document.Model(), 0), -1, -1},
    };
    // The steps were all built from the same font, so each must be taken back before the next is
    // carried out; the inner loop's order, Redo then Undo, sees to that.
    for (auto &c : cases) {
        ASSERT_TRUE(c.Step);
        for (const bool undo : {false, true}) {
            // The spies gather signals until cleared; without this, the counts would include those
            // of earlier steps.
            glyphs.clear();
            reset.clear();
            undo ? document.Undo(*c.Step) : document.Redo(*c.Step);
            if (c.First < 0) {
                EXPECT_EQ(reset.size(), 1);
                EXPECT_TRUE(glyphs.isEmpty());
            } else {
                ASSERT_EQ(glyphs.size(), 1);
                EXPECT_EQ(glyphs[0], (QVariantList{c.First, c.Last}));
                EXPECT_TRUE(reset.isEmpty());
            }
        }
    }
}

TEST(FontDocument, RevisionAndSavedMarkFollowTheHistory)
{
    TFontDocument document;
    document.Reset(Numbered(4));
    const quint64 shown = document.Revision();
    EXPECT_FALSE(document.IsModified());

    auto first = SetPixelStep(document.Model(), 0, 4, 1, true);
    ASSERT_TRUE(first);
    document.Redo(*first);
    const quint64 edited = document.Revision();
    EXPECT_NE(edited, shown);
    EXPECT_TRUE(document.IsModified());

    // Undo returns to the number the state had, so text generated then is up to date again.
    document.Undo(*first);
    EXPECT_EQ(document.Revision(), shown);
    EXPECT_FALSE(document.IsModified());
    document.Redo(*first);
    EXPECT_EQ(document.Revision(), edited);

    // The mark moves to the state with first carried out; second then leaves that state and its
    // Undo returns to it.
    document.SetSaved();
    EXPECT_FALSE(document.IsModified());
    auto second = SetPixelStep(document.Model(), 1, 4, 2, true);
    document.Redo(*second);
    EXPECT_TRUE(document.IsModified());
    document.Undo(*second);
    EXPECT_FALSE(document.IsModified());
    // The state before the save was never kept.
    document.Undo(*first);
    EXPECT_FALSE(document.IsModified());
    document.Redo(*first);
    document.Undo(*first);

    // A new step after an Undo gets a number of its own, never one used before.
    auto third = SetPixelStep(document.Model(), 2, 4, 4, true);
    // third starts from the state that first started from but leads to a different font. Were it
    // given first's number, text generated for one would pass as up to date for the other.
    document.Redo(*third);
    EXPECT_NE(document.Revision(), edited);
    EXPECT_NE(document.Revision(), shown);
    EXPECT_TRUE(document.IsModified());
}

// Pixel steps with the same stroke number on the same glyph can be joined, so that a whole stroke
// is taken back at once. Each next step is carried out on the document first and merged after,
// which keeps the merged step in line with what the document shows.
TEST(FontDocument, StrokeStepsMergeIntoOne)
{
    TFontDocument document;
    document.Reset(Numbered(4));
    const TFontModel before = document.Model();
    auto stroke = SetPixelStep(document.Model(), 1, 0, 6, true, 7);
    document.Redo(*stroke);
    for (int x = 1; x < 4; ++x) {
        auto next = SetPixelStep(document.Model(), 1, x, 6, true, 7);
        document.Redo(*next);
        ASSERT_TRUE(stroke->MergeWith(*next));
    }
    EXPECT_EQ(stroke->Text(), QStringLiteral("рисование"));
    const QByteArray painted = document.FontData();
    for (int x = 0; x < 4; ++x)
        EXPECT_TRUE(document.Pixel(1, x, 6));

    // Another stroke, a step without a stroke, or another glyph does not merge.
    auto other = SetPixelStep(document.Model(), 1, 4, 6, true, 8);
    auto single = SetPixelStep(document.Model(), 1, 4, 5, true);
    auto elsewhere = SetPixelStep(document.Model(), 2, 0, 1, false, 7);
    for (TFontStep *next : {other.get(), single.get(), elsewhere.get()}) {
        document.Redo(*next);
        EXPECT_FALSE(stroke->MergeWith(*next));
        // Each step that did not merge is taken back, so that the document is again as stroke left
        // it; the Undo of stroke below relies on that.
        document.Undo(*next);
    }

    // The merged step takes the whole stroke back and brings it again.
    document.Undo(*stroke);
    EXPECT_TRUE(SameFont(document.Model(), before));
    document.Redo(*stroke);
    EXPECT_EQ(document.FontData(), painted);
}

TEST(FontDocument, StepMemoryIsWhatTheStepChanged)
{
    // 65,535 glyphs of 16 x 24: a pixel step holds one glyph, not the font.
    TFontModel model;
    model.Geometry = {16, 24, 0, 65535};
    model.BytesPerColumn = 3;
    model.FontData = QByteArray(65535 * 48, '\0');
    TFontDocument document;
    document.Reset(model);
    auto pixel = SetPixelStep(document.Model(), 30000, 3, 20, true);
    ASSERT_TRUE(pixel);
    EXPECT_LT(pixel->MemoryUse(), 512);
    auto all = TransformAllGlyphsStep(document.Model(), TGlyphTransform::Invert);
    ASSERT_TRUE(all);
    // A step on the whole font must count at least twice the font data, room for the bytes before
    // and after.
    EXPECT_GE(all->MemoryUse(), 2 * model.FontData.size());
}

// A glyph from rows of '#' (set) and '.', xSize wide; bits below the rows are set, so that
// a transform that touches them shows.
QByteArray GlyphOf(const QStringList &rows, int xSize)
{
    // Pixel (x, y) is bit y % 8 of byte (y / 8) * xSize + x. Three rows fit in one page, so bits 3
    // to 7 of each byte are filler and a blank column is 0xF8; ten rows take two pages, with
    // filler in bits 2 to 7 of the second.
    const int pages = BytesPerColumnFor(int(rows.size()));
    QByteArray bytes(qsizetype(xSize) * pages, '\0');
    for (int y = int(rows.size()); y < pages * 8; ++y)
        for (int x = 0; x < xSize; ++x)
            bytes[(y / 8) * xSize + x] = char(bytes.at((y / 8) * xSize + x) | (1 << (y % 8)));
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < xSize; ++x)
            if (rows[y].at(x) == QLatin1Char('#'))
                bytes[(y / 8) * xSize + x] = char(bytes.at((y / 8) * xSize + x) | (1 << (y % 8)));
    return bytes;
}

// Rows are drawn as wide as the cell, while Width says how many columns belong to the glyph; the
// columns past it must come out unchanged.
struct TTransformCase
{
    const char *Name;
    TGlyphTransform Transform;
    int Width; ///< the glyph's own width
    QStringList Before;
    QStringList After; ///< empty: refused
};

// With Width 3 in a cell of four columns, a flip turns "#..#" into "..##": columns 0 to 2 are
// mirrored and column 3 stays. Rotation needs Width equal to the height, whatever the cell's
// width. Shifts bring in empty pixels and drop those pushed over the edge: in the ten-row case row
// 7 moves to row 8, from bit 7 of one byte to bit 0 of another, and row 9 is lost.
const TTransformCase kTransformCases[] = {
    {"shift left",
     TGlyphTransform::ShiftLeft,
     4,
     {"#..#", ".#..", "##.."},
     {"..#.", "#...", "#..."}},
    {"shift right",
     TGlyphTransform::ShiftRight,
     4,
     {"#..#", ".#..", "##.."},
     {".#..", "..#.", ".##."}},
    {"shift up", TGlyphTransform::ShiftUp, 4, {"#..#", ".#..", "##.."}, {".#..", "##..", "...."}},
    {"shift down",
     TGlyphTransform::ShiftDown,
     4,
     {"#..#", ".#..", "##.."},
     {"....", "#..#", ".#.."}},
    {"flip horizontal",
     TGlyphTransform::FlipHorizontal,
     4,
     {"#..#", ".#..", "##.."},
     {"#..#", "..#.", "..##"}},
    {"flip vertical",
     TGlyphTransform::FlipVertical,
     4,
     {"#..#", ".#..", "##.."},
     {"##..", ".#..", "#..#"}},
    {"invert", TGlyphTransform::Invert, 4, {"#..#", ".#..", "##.."}, {".##.", "#.##", "..##"}},
    {"clear", TGlyphTransform::Clear, 4, {"#..#", ".#..", "##.."}, {"....", "....", "...."}},
    {"rotate clockwise",
     TGlyphTransform::RotateClockwise,
     3,
     {"##.", "..#", "..."},
     {"..#", "..#", ".#."}},
    {"rotate counterclockwise",
     TGlyphTransform::RotateCounterclockwise,
     3,
     {"##.", "..#", "..."},
     {".#.", "#..", "#.."}},
    {"rotation of a glyph that is not square",
     TGlyphTransform::RotateClockwise,
     4,
     {"#..#", ".#..", "##.."},
     {}},
    // A proportional glyph: the transform stays within its own three columns.
    {"flip within the glyph's width",
     TGlyphTransform::FlipHorizontal,
     3,
     {"#..#", ".#.#", "##.."},
     {"..##", ".#.#", ".##."}},
    {"narrow glyph rotates when its width is its height",
     TGlyphTransform::RotateClockwise,
     3,
     {"##.#", "..##", "...#"},
     {"..##", "..##", ".#.#"}},
    // Two pages: pixels cross from the first byte of a column to the second and back.
    {"shift down across pages",
     TGlyphTransform::ShiftDown,
     2,
     {"..", "..", "..", "..", "..", "..", "..", "#.", "..", ".#"},
     {"..", "..", "..", "..", "..", "..", "..", "..", "#.", ".."}},
    {"flip vertical across pages",
     TGlyphTransform::FlipVertical,
     2,
     {"..", "..", "..", "..", "..", "..", "..", "#.", "..", ".#"},
     {".#", "..", "#.", "..", "..", "..", "..", "..", "..", ".."}},
};

TEST(GlyphTransforms, PixelsMoveAsNamed)
{
    for (const TTransformCase &c : kTransformCases) {
        SCOPED_TRACE(c.Name);
        const int xSize = int(c.Before[0].size());
        const int ySize = int(c.Before.size());
        QByteArray glyph = GlyphOf(c.Before, xSize);
        const QByteArray before = glyph;
        const bool done = TransformGlyph(glyph, xSize, ySize, c.Width, c.Transform);
        EXPECT_EQ(done, !c.After.isEmpty());
        // Comparing whole bytes covers the filler bits too, and after a refusal the glyph must be
        // exactly as it was.
        EXPECT_EQ(glyph, done ? GlyphOf(c.After, xSize) : before);
    }
}

} // namespace
