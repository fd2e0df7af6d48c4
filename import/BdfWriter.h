#pragma once

// Export to the Glyph Bitmap Distribution Format 2.1, the text format that FreeType and the
// X11 font tools (bdftopcf, fontforge) read. It lives beside the importers: import/ is where
// Pixmora meets the font files of the desktop, both ways; it needs no FreeType itself.

#include "Charsets.h"
#include "FontModel.h"

#include <QByteArray>

/// The font as BDF 2.1: every present glyph with its code as ENCODING (as a Unicode character
/// through charset; a code without one is written unencoded, "ENCODING -1 code"), its width
/// as DWIDTH (the cell's width from the cursor for a fixed font) and the whole cell as its
/// BBX, so that a reader gets back every pixel in the same place. The baseline is the
/// font's, or the bottom of the cell for a font without one. Missing glyphs are left out.
/// LF line ends. Throws TPixmoraError for a font without glyphs.
QByteArray BdfText(const TFontModel &font, TCharset charset);
