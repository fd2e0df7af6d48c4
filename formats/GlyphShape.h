#pragma once

// What a decoded font looks like: the evidence that tells a right reading of an array (layout,
// geometry, bit order, first code) from a wrong one. Smoothness alone cannot do it, since a
// font read upside down, mirrored or transposed is just as smooth; what real fonts share is
// where certain glyphs put their ink: the space is empty, '-' is a short stroke in the middle,
// '_' lies at the bottom, '|' and '!' stand upright, only g j p q y reach below the baseline,
// the stems of L, b, h stand on the left and so on.

#include "FontModel.h"

#include <array>
#include <vector>

/// One glyph's ink inside the cell.
struct TGlyphInk
{
    int Pixels = 0;
    /// The ink box, inclusive; Right < Left and Bottom < Top for an empty glyph.
    int Left = 0;
    int Right = -1;
    int Top = 0;
    int Bottom = -1;
    /// The glyph's own width (its advance, or the cell's width for a fixed font).
    int Advance = 0;
    /// The column with the most ink (the leftmost of equals), -1 for an empty glyph.
    int StemColumn = -1;

    bool Empty() const { return Pixels == 0; }
    int InkWidth() const { return Right - Left + 1; }
    int InkHeight() const { return Bottom - Top + 1; }
};

/// The statistics of a decoded font that the probe judges a reading by.
class TFontShape
{
public:
    /// Looks at the first maxGlyphs glyphs of font (the work stays bounded for huge fonts).
    explicit TFontShape(const TFontModel &font, int maxGlyphs = 1024);

    /// Glyph-likeness that needs no codes, about 0 to 10: glyphs separated by empty columns
    /// or rows, strokes of connected pixels, and no seam where a wrong arrangement of bytes
    /// joins unrelated rows or columns.
    double Likeness() const;

    /// The share of glyphs that are mirror images of themselves left to right less the share
    /// that are so top to bottom, -1 to 1. Writing of every script stands on a vertical axis
    /// far more often than on a horizontal one (A, Λ, Д, Ш against only B, E, K, З), so a
    /// right reading comes out above 0 and the same glyphs transposed below; glyphs cut apart
    /// or joined by a wrong cell are rarely symmetric either way.
    double Symmetry() const { return FSymmetry; }

    /// How much the ink of the glyphs' left halves lies as that of their right halves, or of
    /// their top halves as that of their bottom halves where few strokes cross between them,
    /// 0 to 1 (the larger of both; 0 for an odd or small cell). Near 1 the cell holds two
    /// glyphs side by side or one above the other: a cell twice too big.
    double Repetition() const { return FRepetition; }

    /// How many strokes run on from the last row of a glyph into the first row of the next
    /// one, per pixel of the fuller of both rows (a few descenders meet the next glyph's top
    /// by chance), of every other pair of glyphs the more of both, 0 to 1. Glyphs one above
    /// the other rarely touch so; near 1 the cell cuts each glyph into a top and a bottom part
    /// read as glyphs of their own.
    double RunOn() const { return FRunOn; }

    /// Evidence, positive or negative, that the font's glyph 0 has code firstCode (for fonts
    /// with their own code list: that the codes are shifted by firstCode - StartChar): the
    /// checks of the marker glyphs that the font holds under that reading.
    double CodeEvidence(int firstCode) const;

    /// A quick part of CodeEvidence for choosing which first codes to judge in full: the
    /// space empty, '!' and '|' upright, '-' and '_' lying, letters and digits not blank.
    double MarkerEvidence(int firstCode) const;

    /// The ink of the glyph with code `code` when glyph 0 has code firstCode; nullptr when the
    /// font does not hold it.
    const TGlyphInk *Ink(int code, int firstCode) const
    {
        // The code that glyph `code` has in the font's own numbering; 64-bit, since a hostile
        // first code may be any int.
        const qint64 own = qint64(code) - firstCode + FStartChar;
        if (own < 0 || own > 255 || FIndexOfCode[own] < 0)
            return nullptr;
        return &FGlyphs[FIndexOfCode[own]];
    }

    const std::vector<TGlyphInk> &Glyphs() const { return FGlyphs; }
    int CellHeight() const { return FHeight; }
    /// The lowest and the rightmost row and column with ink in any glyph (-1: no ink at all).
    int InkBottom() const { return FInkBottom; }
    int InkRight() const { return FInkRight; }
    /// The leftmost column with ink in any glyph (-1: no ink at all).
    int InkLeft() const { return FInkLeft; }

private:
    /// Whether the glyphs at the digits' codes look like ten digits.
    double DigitEvidence(int firstCode) const;
    /// Whether the glyphs at the capitals' codes look like the 26 capitals.
    double CapitalEvidence(int firstCode) const;

    std::vector<TGlyphInk> FGlyphs;
    /// Glyph index per code for a font with its own code list (-1: not held); codes 0..255.
    std::array<int, 256> FIndexOfCode;
    int FStartChar = 0;
    int FHeight = 0;
    int FInkBottom = -1;
    int FInkRight = -1;
    int FInkLeft = -1;
    double FSeparation = 0;
    double FAdjacency = 0;
    double FSeam = 1;
    double FSymmetry = 0;
    double FRepetition = 0;
    double FRunOn = 0;
};
