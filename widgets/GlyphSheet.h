#pragma once

// The sheet of all glyphs of a font: rows of 16 cells, each glyph's code above its dots. The
// command line's render, the window's PNG export and the import preview draw it alike.

#include "FontModel.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

/// The largest sheet that is drawn: a side that the raster engine draws, and at most this many
/// pixels (256 MB of image).
inline constexpr qint64 kMaxSheetSide = 32767;
inline constexpr qint64 kMaxSheetPixels = qint64(64) * 1024 * 1024;

/// How a sheet is drawn.
struct TSheetStyle
{
    int Dot = 4;         ///< the side of one pixel's square
    QColor DotColor;     ///< a set pixel
    QColor BgColor;      ///< a clear pixel
    QColor MissingColor; ///< the background of a glyph the font does not hold (invalid: BgColor)
};

/// The sheet's size in pixels for the first `glyphs` glyphs, in 64 bits (it may be too large
/// for an image). Needs a QGuiApplication (for the codes' text).
void GlyphSheetSize(const TFontModel &font, qint64 glyphs, int dot, qint64 &width, qint64 &height);

/// The sheet of the first `glyphs` glyphs of font (whole ones in FontData). The caller checks
/// GlyphSheetSize first; a null image when memory runs out. Needs a QGuiApplication.
QImage GlyphSheetImage(const TFontModel &font, qint64 glyphs, const TSheetStyle &style);

/// True when a sheet of width x height pixels stays within kMaxSheetSide and kMaxSheetPixels.
bool GlyphSheetFits(qint64 width, qint64 height);

/// The sheet of the first `glyphs` glyphs as the bytes of a PNG file; empty when memory runs
/// out. The caller checks GlyphSheetSize and GlyphSheetFits first. Needs a QGuiApplication.
QByteArray GlyphSheetPng(const TFontModel &font, qint64 glyphs, const TSheetStyle &style);
