#pragma once

// Glyphs as the layouts with per-glyph boxes store them (each cropped to a box placed
// relative to the cursor on the baseline), and their placement in the common cell of the font
// model: the cell holds every box at its place relative to the baseline and the cursor.

#include "FontModel.h"

#include <QByteArray>
#include <QHash>
#include <QList>

/// One glyph with its own box: its code, box, advance and the pixels inside the box, row after
/// row from the top (Box.Width x Box.Height bytes, 1 = set).
struct TBoxedGlyph
{
    int Code = 0;
    TGlyphBox Box;
    int Advance = 0;
    QByteArray Pixels;

    bool operator==(const TBoxedGlyph &o) const
    {
        return Code == o.Code && Box == o.Box && Advance == o.Advance && Pixels == o.Pixels;
    }
};

/// True when pixel `index` of `pixels` is set (false past the end).
inline bool PixelSet(const QByteArray &pixels, qint64 index)
{
    return index < pixels.size() && pixels.at(index) != 0;
}

/// The glyphs of a font as read, so that a writer can tell a glyph that is not edited (its
/// stored box and pixels are still those of a glyph read) from one that is.
class TGlyphsAsRead
{
public:
    TGlyphsAsRead() = default;
    explicit TGlyphsAsRead(const QList<TBoxedGlyph> &glyphs);

    /// The index of the first glyph read with exactly this box and these pixels, or -1.
    int IndexOf(const TGlyphBox &box, const QByteArray &pixels) const;

private:
    // The glyphs themselves (their pixels shared, not copied) and their indexes by the hash
    // of box and pixels, lowest index first among equal hashes.
    QList<TBoxedGlyph> FGlyphs;
    QMultiHash<size_t, int> FIndex;
};

/// The font model of boxed glyphs: one cell that holds every box at its place (the baseline
/// below the highest box top, the cursor right of the box that reaches furthest left), the
/// advances as Widths, the boxes as read, codes where they are not consecutive; its Layout
/// `layout`. The cell also holds `frame` (a font's own bounding box, placed as a glyph box).
/// Throws TPixmoraError when the cell would be too large to hold.
TFontModel ModelFromBoxedGlyphs(const QList<TBoxedGlyph> &glyphs, const QString &layout,
                                const TGlyphBox &frame = {});

/// The cell of a font as a box placed relative to the cursor on the baseline (the bottom of a
/// cell without baseline).
TGlyphBox CellFrame(const TFontModel &font);

/// Glyph `glyph` of the font to be written with a box: its stored box while its pixels are
/// those of a glyph read (`asRead`), otherwise the tight box of its set pixels (0 x 0 when it
/// has none); the advance is its width (the cell width past the cursor for a fixed font).
TBoxedGlyph GlyphForWriting(const TFontModel &font, int glyph, const TGlyphsAsRead &asRead);

/// Glyph `glyph` in its stored box (Boxes), with the pixels of the cell inside it, as a dump
/// shows the font as read.
TBoxedGlyph StoredGlyph(const TFontModel &font, int glyph);

/// A box's y offset as GFX counts it: from the cursor's row, the lowest row of a glyph that sits
/// on the baseline (fontconvert's 1 - bitmap_top), where the model counts from the baseline.
inline int GfxYOffset(const TGlyphBox &box)
{
    return box.YOffset + 1;
}

/// The box of a GFX glyph entry's size and offsets.
inline TGlyphBox BoxFromGfx(int width, int height, int xOffset, int gfxYOffset)
{
    return {width, height, xOffset, gfxYOffset - 1};
}

/// The code of glyph `glyph`: its entry in Codes, else StartChar + glyph.
int GlyphCode(const TFontModel &font, int glyph);
