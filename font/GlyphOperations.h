#pragma once

// Whole-glyph edits on a font buffer. Each returns true when it changed or touched the buffer
// (so the views repaint) and false when it refused; a refusal leaves every byte as it was.
// No operation reads or writes outside the buffer, whatever geometry it is given.

#include <QByteArray>

/// Inserts an empty glyph before glyph index (refused when charCount > 254).
bool InsertGlyph(QByteArray &fontData, qint64 glyphSize, int charCount, int index);

/// Deletes glyph index (refused when charCount < 2).
bool DeleteGlyph(QByteArray &fontData, qint64 glyphSize, int charCount, int index);

/// Exchanges glyph index with the one before it (refused for index < 1).
bool MoveGlyphUp(QByteArray &fontData, qint64 glyphSize, int index);

/// Exchanges glyph index with the one after it (refused for index >= charCount - 1).
bool MoveGlyphDown(QByteArray &fontData, qint64 glyphSize, int charCount, int index);

/// Copies glyph index into clipboard, replacing its content.
bool CopyGlyph(const QByteArray &fontData, qint64 glyphSize, int index, QByteArray &clipboard);

/// Copies clipboard over the first bytes of glyph index (refused when it is longer than a
/// glyph). An empty clipboard changes nothing but still counts as done.
bool PasteGlyph(QByteArray &fontData, qint64 glyphSize, int index, const QByteArray &clipboard);
