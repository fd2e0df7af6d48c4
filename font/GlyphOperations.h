#pragma once

// Whole-glyph edits on a font buffer, and the pixel transforms of one glyph. Each edit returns
// the change it would make as a splice of the buffer, or nothing when it refuses; the document
// carries the splice out as an undoable step. No edit reads or writes outside the buffer,
// whatever geometry it is given.

#include <QByteArray>

#include <optional>

/// A change of a buffer: Removed bytes from Pos replaced by Inserted.
struct TByteSplice
{
    qint64 Pos = 0;
    qint64 Removed = 0;
    QByteArray Inserted;
};

/// Carries the splice out on data (which must hold Pos + Removed bytes).
void ApplySplice(QByteArray &data, const TByteSplice &splice);

/// Carries out an edit on a plain buffer: false, leaving data, when the edit refused.
bool ApplyEdit(QByteArray &data, const std::optional<TByteSplice> &splice);

/// Inserts an empty glyph before glyph index (refused when charCount > 254).
std::optional<TByteSplice> InsertGlyph(const QByteArray &fontData, qint64 glyphSize, int charCount,
                                       int index);

/// Deletes glyph index (refused when charCount < 2).
std::optional<TByteSplice> DeleteGlyph(const QByteArray &fontData, qint64 glyphSize, int charCount,
                                       int index);

/// Exchanges glyph index with the one before it (refused for index < 1).
std::optional<TByteSplice> MoveGlyphUp(const QByteArray &fontData, qint64 glyphSize, int index);

/// Exchanges glyph index with the one after it (refused for index >= charCount - 1).
std::optional<TByteSplice> MoveGlyphDown(const QByteArray &fontData, qint64 glyphSize,
                                         int charCount, int index);

/// Copies glyph index into clipboard, replacing its content.
bool CopyGlyph(const QByteArray &fontData, qint64 glyphSize, int index, QByteArray &clipboard);

/// Copies clipboard over the first bytes of glyph index (refused when it is longer than a
/// glyph). An empty clipboard changes nothing but still counts as done.
std::optional<TByteSplice> PasteGlyph(const QByteArray &fontData, qint64 glyphSize, int index,
                                      const QByteArray &clipboard);

/// The pixel transforms of one glyph.
enum class TGlyphTransform
{
    ShiftLeft,
    ShiftRight,
    ShiftUp,
    ShiftDown,
    FlipHorizontal,
    FlipVertical,
    RotateClockwise,
    RotateCounterclockwise,
    Invert,
    Clear,
};

/// True for the transforms that only square glyphs allow (the rotations).
bool NeedsSquareGlyph(TGlyphTransform transform);

/// Transforms the width x ySize pixels at the start of one glyph's bytes (xSize x
/// bytesPerColumn bytes in the page layout); bits outside them stay. Pixels shifted out are
/// dropped and the freed row or column is empty. False (nothing changed) for a rotation of a
/// glyph that is not square or for a glyph buffer of the wrong size.
bool TransformGlyph(QByteArray &glyph, int xSize, int ySize, int width, TGlyphTransform transform);

/// TransformGlyph on the glyph at glyph, which holds xSize x BytesPerColumnFor(ySize) bytes.
bool TransformGlyphAt(char *glyph, int xSize, int ySize, int width, TGlyphTransform transform);
