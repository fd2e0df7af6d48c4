#pragma once

// The corpus files for the tests of the layouts: read through the C reader and the layouts,
// and a small reader of BDF glyphs to compare with.

#include "BoxedGlyph.h"
#include "FontParser.h"
#include "GfxFont.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

/// A corpus font and the layout it is stored in, with the edit boxes' geometry for a layout
/// whose files do not hold it.
struct TCorpusFont
{
    const char *File;
    const char *Layout;
    int Width, Height, First;
};

/// Every font of the corpus, in its own layout.
const QList<TCorpusFont> &CorpusFonts();

/// The edit boxes of a width x height font from code first, as Show reads them.
TParseInput EditBoxes(int width, int height, int first);

QString CorpusPath(const char *file);

/// The text of a corpus file, its lines joined by LF.
QString CorpusText(const char *file);

/// The values of the file's first declaration as bytes (a string literal's final NUL too).
QByteArray CorpusArrayBytes(const char *file);

/// The font of a corpus file read in `layout`.
TFontModel ReadCorpusFont(const char *file, const QString &layout);

/// The font of a corpus file read in its own layout.
TFontModel ReadCorpusFont(const TCorpusFont &font);

/// The glyphs of a BDF file by code: the box (top-left corner relative to the cursor, y
/// downwards), the advance (DWIDTH) and the pixels.
QMap<int, TBoxedGlyph> BdfGlyphs(const QString &path);

/// The set pixels of a glyph as (x, y) places relative to the cursor on the baseline.
QList<QPair<int, int>> InkPlaces(const TBoxedGlyph &glyph);

/// The GFX font of a corpus file as the gfx layout read it.
TGfxFont GfxCorpusFont(const char *file);

/// Glyph `glyph`'s cell, '#' = set, rows top to bottom.
QStringList CellDrawing(const TFontModel &font, int glyph);
