#pragma once

// Small readers of the corpus files for the tests of the layout codecs: the bytes of a string
// literal, the numbers of a brace list, the glyphs of a BDF file.

#include "BoxedGlyph.h"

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
