/*
 * Computes edits of a font's glyph bytes and carries them out. The functions for inserting,
 * deleting, moving and pasting change nothing themselves: they check the action and return a
 * splice, or nothing when it is refused, and ApplySplice later puts the splice into the data. The
 * transforms work differently, rewriting the pixels of one glyph in the buffer they are given.
 * Glyphs lie one after another, so glyph index starts at byte glyphSize * index.
 */
#include "GlyphOperations.h"

#include "FontGeometry.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Every command needs a font, a selection and a selected glyph wholly inside the buffer; the
// views may disagree with the buffer after a failed parse, so this is checked, not assumed.
bool GlyphPresent(const QByteArray &fontData, qint64 glyphSize, qint64 index)
{
    return !fontData.isEmpty() && GlyphInBuffer(fontData.size(), glyphSize, index);
}

// Glyphs first and first + 1 exchanged.
TByteSplice SwapGlyphs(const QByteArray &fontData, qint64 glyphSize, qint64 first)
{
    // One splice covers both glyphs and keeps the length. With 16-byte glyphs and first 2, bytes
    // 32 to 63 are replaced by bytes 48 to 63 followed by 32 to 47.
    const qint64 pos = first * glyphSize;
    return {pos, 2 * glyphSize,
            fontData.mid(pos + glyphSize, glyphSize) + fontData.mid(pos, glyphSize)};
}

} // namespace

// The splice must have been made for data in its present state: the in-place copy does not check
// that Pos and Removed lie inside it.
void ApplySplice(QByteArray &data, const TByteSplice &splice)
{
    if (splice.Removed == splice.Inserted.size()) {
        // In place: no reallocation, and the bytes after the splice do not move.
        if (!splice.Inserted.isEmpty())
            std::memcpy(data.data() + splice.Pos, splice.Inserted.constData(),
                        size_t(splice.Inserted.size()));
        return;
    }
    data.replace(splice.Pos, splice.Removed, splice.Inserted);
}

bool ApplyEdit(QByteArray &data, const std::optional<TByteSplice> &splice)
{
    if (!splice)
        return false;
    ApplySplice(data, *splice);
    return true;
}

std::optional<TByteSplice> InsertGlyph(const QByteArray &fontData, qint64 glyphSize, int charCount,
                                       int index)
{
    // A font grows to 255 glyphs at most. The index must name a glyph already in the buffer, so a
    // new glyph goes before an existing one and not after the last.
    if (charCount > 254 || !GlyphPresent(fontData, glyphSize, index))
        return std::nullopt;
    return TByteSplice{glyphSize * index, 0, QByteArray(glyphSize, '\0')};
}

std::optional<TByteSplice> DeleteGlyph(const QByteArray &fontData, qint64 glyphSize, int charCount,
                                       int index)
{
    // The last remaining glyph cannot be deleted, so the font does not become empty this way.
    if (charCount < 2 || !GlyphPresent(fontData, glyphSize, index))
        return std::nullopt;
    return TByteSplice{glyphSize * index, glyphSize, QByteArray()};
}

std::optional<TByteSplice> MoveGlyphUp(const QByteArray &fontData, qint64 glyphSize, int index)
{
    if (index < 1 || !GlyphPresent(fontData, glyphSize, index))
        return std::nullopt;
    return SwapGlyphs(fontData, glyphSize, index - 1);
}

std::optional<TByteSplice> MoveGlyphDown(const QByteArray &fontData, qint64 glyphSize,
                                         int charCount, int index)
{
    // index + 1 is formed only after index is known to be below charCount - 1, so it cannot
    // overflow; the subtraction is done in 64 bits for the same reason.
    if (index < 0 || index >= qint64(charCount) - 1 ||
        !GlyphPresent(fontData, glyphSize, index + 1))
        return std::nullopt;
    return SwapGlyphs(fontData, glyphSize, index);
}

bool CopyGlyph(const QByteArray &fontData, qint64 glyphSize, int index, QByteArray &clipboard)
{
    // On refusal the clipboard keeps what it held.
    if (!GlyphPresent(fontData, glyphSize, index))
        return false;
    clipboard = fontData.mid(glyphSize * index, glyphSize);
    return true;
}

std::optional<TByteSplice> PasteGlyph(const QByteArray &fontData, qint64 glyphSize, int index,
                                      const QByteArray &clipboard)
{
    // A longer clipboard would run into the next glyph. A shorter one is accepted and replaces
    // only as many bytes as it has.
    if (clipboard.size() > glyphSize || !GlyphPresent(fontData, glyphSize, index))
        return std::nullopt;
    return TByteSplice{glyphSize * index, clipboard.size(), clipboard};
}

// Square refers to the glyph's own width against its height, not to the cell: a glyph 8 wide in a
// cell of 16 by 8 can be rotated.
bool NeedsSquareGlyph(TGlyphTransform transform)
{
    return transform == TGlyphTransform::RotateClockwise ||
           transform == TGlyphTransform::RotateCounterclockwise;
}

bool TransformGlyph(QByteArray &glyph, int xSize, int ySize, int width, TGlyphTransform transform)
{
    // TransformGlyphAt gets a bare pointer and cannot check the length, so it is checked here.
    if (xSize <= 0 || ySize <= 0 || glyph.size() != GlyphSize(xSize, BytesPerColumnFor(ySize)))
        return false;
    return TransformGlyphAt(glyph.data(), xSize, ySize, width, transform);
}

// Bytes lie in rows of xSize, one row for each eight pixel lines: in a cell 16 wide, pixel (5, 10)
// is bit 2 of byte 16 + 5 = 21. Only the first w columns are read and written; pixels right of
// them stay.
bool TransformGlyphAt(char *glyph, int xSize, int ySize, int width, TGlyphTransform transform)
{
    const int w = std::clamp(width, 0, xSize);
    const int h = ySize;
    if (xSize <= 0 || ySize <= 0 || (NeedsSquareGlyph(transform) && w != h))
        return false;

    // The pixels as a matrix, read, transformed into the glyph again.
    const auto byteAt = [&](int x, int y) -> char & { return glyph[(y / 8) * xSize + x]; };
    // Each target pixel may need one already overwritten, hence the copy. The buffer is kept
    // between calls to save an allocation per glyph, and each thread has its own.
    static thread_local std::vector<char> source;
    source.assign(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            source[size_t(y) * w + x] = (quint8(byteAt(x, y)) >> (y % 8)) & 1;
    // Anything outside the glyph reads as unset, so a shift brings in an empty row or column and
    // pixels pushed over the edge are lost.
    const auto pixel = [&](int x, int y) {
        return x >= 0 && x < w && y >= 0 && y < h && source[size_t(y) * w + x];
    };

    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool set = false;
            switch (transform) {
            case TGlyphTransform::ShiftLeft:
                set = pixel(x + 1, y);
                break;
            case TGlyphTransform::ShiftRight:
                set = pixel(x - 1, y);
                break;
            case TGlyphTransform::ShiftUp:
                set = pixel(x, y + 1);
                break;
            case TGlyphTransform::ShiftDown:
                set = pixel(x, y - 1);
                break;
            case TGlyphTransform::FlipHorizontal:
                set = pixel(w - 1 - x, y);
                break;
            case TGlyphTransform::FlipVertical:
                set = pixel(x, h - 1 - y);
                break;
            case TGlyphTransform::RotateClockwise:
                // The top row becomes the right column.
                set = pixel(y, h - 1 - x);
                break;
            // The top row becomes the left column, read from its right end: with w = 8, target (0,
            // 3) takes source pixel (4, 0).
            case TGlyphTransform::RotateCounterclockwise:
                set = pixel(w - 1 - y, x);
                break;
            case TGlyphTransform::Invert:
                set = !pixel(x, y);
                break;
            // set is still false, so the write below unsets the pixel.
            case TGlyphTransform::Clear:
                break;
            }
            // Only one bit changes. With ySize 12, the upper four bits of the last byte row belong
            // to no pixel and keep their value.
            char &byte = byteAt(x, y);
            const int mask = 1 << (y % 8);
            byte = char(set ? (quint8(byte) | mask) : (quint8(byte) & ~mask));
        }
    }
    return true;
}
