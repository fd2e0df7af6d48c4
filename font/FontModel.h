#pragma once

// The font in the form that every layout reads into and writes from, and that the window
// edits. All glyphs share one cell, stored in the page layout of FontGeometry.h (so the list,
// the grid and the generator draw and write every font the same way); beside the cell stands
// what a fixed cell cannot say: each glyph's code, advance and stored box, the baseline, and
// the data a layout needs to write its file back unchanged.

#include "FontGeometry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>

/// A glyph's box as a layout with per-glyph boxes stores it: its size and the place of its
/// top-left corner relative to the cursor on the baseline, x to the right and y downwards: the
/// row just above the baseline is y = -1 (BDF and u8g2 count so; GFX's y offsets are one more).
struct TGlyphBox
{
    int Width = 0;
    int Height = 0;
    int XOffset = 0;
    int YOffset = 0;

    bool operator==(const TGlyphBox &o) const
    {
        return Width == o.Width && Height == o.Height && XOffset == o.XOffset &&
               YOffset == o.YOffset;
    }
};

/// What one layout needs, beyond the common model, to write a font back unchanged (header
/// fields, the original boxes, source positions). Each layout derives its own.
class TLayoutData
{
public:
    virtual ~TLayoutData() = default;
    /// The values of the declaration that no glyph or header uses (the trailing bytes).
    virtual qint64 TrailingValues() const { return 0; }
};

/// A font in one common cell.
struct TFontModel
{
    /// XSize and YSize: the cell (the widest glyph's width, the height); StartChar: the code
    /// of glyph 0; CharCount: the number of glyphs.
    TFontGeometry Geometry;
    /// Bytes per glyph column: BytesPerColumnFor(Geometry.YSize).
    int BytesPerColumn = 0;
    /// CharCount glyphs of XSize x BytesPerColumn bytes each, in the page layout.
    QByteArray FontData;

    /// Per glyph (CharCount entries) or empty. Empty Widths: a fixed font, every glyph
    /// XSize wide; otherwise each glyph's own width (its advance), at most XSize.
    QList<int> Widths;
    /// Empty: glyph i has code StartChar + i; otherwise each glyph's code.
    QList<int> Codes;
    /// Empty: every glyph is present; otherwise true for a glyph the font does not hold.
    QList<bool> Missing;

    /// The baseline: the number of cell rows above it (-1: the font has none).
    int Baseline = -1;
    /// The cell column that the cursor stands on (for boxes that start left of the cursor).
    int OriginX = 0;
    /// The distance between lines (GFX yAdvance); 0 when the layout stores none.
    int LineAdvance = 0;
    /// Per glyph (CharCount entries) for layouts that store boxes, else empty: the box as
    /// read, written again as it was while the glyph is not edited.
    QList<TGlyphBox> Boxes;
    /// Per glyph (CharCount entries) once the font is a document's, else empty: a number that
    /// stays with the glyph through Insert, Delete and moves, so that writing the font back
    /// finds each glyph's own lines in the text. A font read has 0 to CharCount - 1.
    QList<int> GlyphIds;

    /// The layout's name ("classic", "glcd", ...; empty for a font that no text holds yet, new
    /// or imported, which the default layout writes), the C name of the declaration read.
    QString Layout;
    QString Name;
    /// The layout's own data; shared, never changed after reading.
    std::shared_ptr<const TLayoutData> LayoutData;
};

// ---- the model's rules: every reader, writer, view and command asks these ---------------

/// Bytes of one glyph of the font.
qint64 FontGlyphSize(const TFontModel &font);

/// True when glyph `glyph` lies whole inside FontData.
bool HasWholeGlyph(const TFontModel &font, qint64 glyph);

/// The code of glyph `glyph`: its entry of Codes, else StartChar + glyph.
qint64 GlyphCode(const TFontModel &font, qint64 glyph);

/// The first glyph whose code is `code`, or -1 when no glyph of the font has it.
qint64 GlyphOfCode(const TFontModel &font, qint64 code);

/// The advance of glyph `glyph`, counted from the cursor's column OriginX: its entry of Widths
/// as stored (a layout may store one past the cell), else (a fixed font) the cell's width
/// right of the cursor.
int GlyphAdvance(const TFontModel &font, qint64 glyph);

/// The advance within the cell (0 to XSize): the columns that the views show in use and that
/// the transforms of a glyph work on.
int GlyphCellWidth(const TFontModel &font, qint64 glyph);

/// The bytes of glyph `glyph`; empty when it does not lie whole inside FontData.
QByteArray GlyphBytes(const TFontModel &font, qint64 glyph);

/// Puts `bytes` (one glyph's size) in the place of glyph `glyph`; a glyph that does not lie
/// whole inside FontData, or bytes of another size, change nothing.
void SetGlyphBytes(TFontModel &font, qint64 glyph, QByteArrayView bytes);

/// True when pixel (x, y) of glyph `glyph` has a place: inside the cell of a glyph that lies
/// whole inside FontData.
bool HasGlyphPixel(const TFontModel &font, qint64 glyph, int x, int y);

/// Pixel (x, y) of glyph `glyph`; false outside the cell or for a glyph that does not lie whole
/// inside FontData.
bool GlyphPixel(const TFontModel &font, qint64 glyph, int x, int y);

/// Sets pixel (x, y) of glyph `glyph` on or off; nothing where GlyphPixel is false for want of
/// a place.
void SetGlyphPixel(TFontModel &font, qint64 glyph, int x, int y, bool on);
