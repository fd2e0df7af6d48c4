// The glyph operations on any buffer, glyph size, count and index: a refused operation leaves
// the buffer and the clipboard as they were; a done one gives exactly the buffer its definition
// asks for, so no byte outside the glyphs it works on changes; an operation on a consistent font
// (the selected glyph among CharCount whole glyphs) is never refused short of its own limits.

#include "FontGeometry.h"
#include "FuzzSupport.h"
#include "GlyphOperations.h"

namespace {

enum Operation
{
    Insert,
    Delete,
    MoveUp,
    MoveDown,
    Copy,
    Paste,
    OperationCount
};

qint64 PickGlyphSize(FuzzInput &in)
{
    switch (in.byte() % 4) {
    case 0: // the size that a hostile geometry of the options file gives
        return GlyphSize(in.int32(), BytesPerColumnFor(in.int32()));
    case 1:
        return in.int64();
    default:
        return in.byte() % 40;
    }
}

QByteArray Swapped(const QByteArray &data, qint64 first, qint64 glyphSize)
{
    QByteArray result = data;
    for (qint64 k = 0; k < glyphSize; ++k)
        std::swap(result[first + k], result[first + glyphSize + k]);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const int operation = in.byte() % OperationCount;
    const qint64 g = PickGlyphSize(in);
    const int count = in.smallOrAnyInt();
    const int index = in.smallOrAnyInt();
    const QByteArray clipboardBefore = in.bytes(in.byte() % 48);
    const QByteArray before = in.rest();
    const qint64 n = before.size();

    QByteArray font = before;
    QByteArray clipboard = clipboardBefore;
    // The state that the window keeps after a successful Show or glyph command.
    const bool consistent = n > 0 && g > 0 && index >= 0 && index < count && qint64(count) <= n / g;
    const bool inBuffer = GlyphInBuffer(n, g, index);
    const qint64 p = inBuffer ? g * index : 0;

    bool done = false;
    QByteArray expected;
    switch (operation) {
    case Insert:
        done = ApplyEdit(font, InsertGlyph(font, g, count, index));
        FUZZ_CHECK(!done || (inBuffer && count <= 254));
        FUZZ_CHECK(done || !consistent || count > 254);
        if (done)
            expected = before.left(p) + QByteArray(g, '\0') + before.mid(p);
        break;
    case Delete:
        done = ApplyEdit(font, DeleteGlyph(font, g, count, index));
        FUZZ_CHECK(!done || (inBuffer && count >= 2));
        FUZZ_CHECK(done || !consistent || count < 2);
        if (done)
            expected = before.left(p) + before.mid(p + g);
        break;
    case MoveUp:
        done = ApplyEdit(font, MoveGlyphUp(font, g, index));
        FUZZ_CHECK(!done || (inBuffer && index >= 1));
        FUZZ_CHECK(done || !consistent || index < 1);
        if (done)
            expected = Swapped(before, p - g, g);
        break;
    case MoveDown:
        done = ApplyEdit(font, MoveGlyphDown(font, g, count, index));
        FUZZ_CHECK(!done || (GlyphInBuffer(n, g, qint64(index) + 1) && index < qint64(count) - 1));
        FUZZ_CHECK(done || !consistent || index >= qint64(count) - 1);
        if (done)
            expected = Swapped(before, p, g);
        break;
    case Copy:
        done = CopyGlyph(font, g, index, clipboard);
        FUZZ_CHECK(!done || inBuffer);
        FUZZ_CHECK(done || !consistent);
        FUZZ_CHECK(clipboard == (done ? before.mid(p, g) : clipboardBefore));
        expected = before;
        break;
    case Paste:
        done = ApplyEdit(font, PasteGlyph(font, g, index, clipboard));
        FUZZ_CHECK(!done || clipboard.isEmpty() || (inBuffer && clipboard.size() <= g));
        FUZZ_CHECK(done || !consistent || clipboard.size() > g);
        FUZZ_CHECK(clipboard == clipboardBefore);
        expected = before;
        if (done && !clipboard.isEmpty())
            expected.replace(p, clipboard.size(), clipboard);
        break;
    }
    FUZZ_CHECK(font == (done ? expected : before));
    if (operation != Copy)
        FUZZ_CHECK(clipboard == clipboardBefore);
    return 0;
}
