#pragma once

// Small readers of the corpus files for the tests of the layout codecs: the bytes of a string
// literal, the numbers of a brace list, the glyphs of a BDF file.

#include "BoxedGlyph.h"
#include "GfxFont.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

QString CorpusPath(const char *file);

/// The bytes of the first string literal after `=` in the file (pieces joined, octal
/// escapes decoded, the terminating NUL appended as C does).
QByteArray StringLiteralBytes(const QString &path);

/// The numbers of the brace list that follows `name` in the file, nested braces flattened.
QList<int> BraceListNumbers(const QString &path, const QString &name);

/// The glyphs of a BDF file by code: the box (top-left corner relative to the cursor, y
/// downwards), the advance (DWIDTH) and the pixels.
QMap<int, TBoxedGlyph> BdfGlyphs(const QString &path);

/// The set pixels of a glyph as (x, y) places relative to the cursor on the baseline.
QList<QPair<int, int>> InkPlaces(const TBoxedGlyph &glyph);

/// The GFX font of a corpus file without preprocessor sections, from its brace lists.
TGfxFont GfxCorpusFont(const char *file, const QString &name);

/// Glyph `glyph`'s cell, '#' = set, rows top to bottom.
QStringList CellDrawing(const TFontModel &font, int glyph);

/// Sets or clears pixel (x, y) of glyph `glyph`'s cell.
void SetCellPixel(TFontModel &font, int glyph, int x, int y, bool on);
