#pragma once

// Where a layout stores a font: for every glyph the values of the declarations that hold it and
// the place of each of its pixels in them, as the layout's encode writes the font. This links
// a pixel to the value that holds it and a value to the pixels it holds, in any layout (the
// mechanism behind the manual's byte-order pictures and behind the window's marks). Values are
// counted as encode writes them: by the declaration's index in encode's list and the value's
// index among its numbers (what write-back compares with the text's values).

#include <QList>
#include <QtGlobal>

#include <utility>

/// Count values from First of the declaration that encode writes as number Array.
struct TValueRange
{
    int Array = -1;
    qint64 First = 0;
    qint64 Count = 0;

    bool isEmpty() const { return Array < 0 || Count <= 0; }
    bool holds(int array, qint64 value) const
    {
        return array == Array && value >= First && value < First + Count;
    }
    bool operator==(const TValueRange &o) const
    {
        return Array == o.Array && First == o.First && Count == o.Count;
    }
};

/// The place of one pixel of a glyph.
struct TPixelPlace
{
    /// One value with the Bit (0: the least significant) for a pixel with a bit of its own;
    /// the glyph's whole record (Bit -1) where a run-length code gives no pixel a bit of its
    /// own; empty where no value holds the pixel (outside the glyph's stored box or bytes).
    TValueRange Values;
    int Bit = -1;

    bool ownBit() const { return !Values.isEmpty() && Bit >= 0; }
};

/// One pixel of a glyph's cell with the bit of a value that holds it.
struct TPixelBit
{
    int X = 0;
    int Y = 0;
    int Bit = 0;

    bool operator==(const TPixelBit &o) const { return X == o.X && Y == o.Y && Bit == o.Bit; }
};

/// What one value holds.
struct TValuePixels
{
    /// The glyph that the value belongs to; -1 for a value of no glyph (a header, a table of
    /// the whole font, the bytes after the last glyph).
    int Glyph = -1;
    /// The value is part of the glyph's run-length coded record: it holds the whole glyph and
    /// no pixel of its own.
    bool WholeGlyph = false;
    /// The pixels the value holds (none for a glyph's width or table entry).
    QList<TPixelBit> Pixels;
};

/// How one glyph lies in the values of its layout.
struct TGlyphPlaces
{
    enum class TKind
    {
        /// No value holds a pixel of the glyph (a glyph the font does not hold).
        None,
        /// Column bytes of 8-row pages: row 8p + r of column x is bit r of the value
        /// Pixels.First + x * ColumnStep + p * PageStep (on the last page bit r + LastPageShift).
        ColumnPages,
        /// Rows of RowBytes bytes from the top: pixel x of a row is in byte x / 8 of it, the
        /// leftmost pixel of a byte in its bit 7 (MsbLeft) or its bit 0.
        Rows,
        /// The rows of the box one after the other as one stream of bits, the most significant
        /// bit of a value first.
        BitStream,
        /// One run-length coded record, Pixels: no pixel has a bit of its own.
        Record,
    };

    TKind Kind = TKind::None;
    /// The values that hold the pixels (the whole record for Record).
    TValueRange Pixels;
    /// The glyph's other values: its width, its entry in a jump or glyph table.
    TValueRange Other;
    /// The part of the cell that Pixels hold: Width columns from Left, Height rows from Top.
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int ColumnStep = 1;
    int PageStep = 0;
    int LastPageShift = 0;
    int RowBytes = 0;
    bool MsbLeft = true;

    bool operator==(const TGlyphPlaces &o) const;
};

/// The places of every glyph of a font in the values its layout writes.
class TFontPlaces
{
public:
    TFontPlaces() = default;
    explicit TFontPlaces(QList<TGlyphPlaces> glyphs) : FGlyphs(std::move(glyphs)) {}

    qsizetype glyphCount() const { return FGlyphs.size(); }
    const TGlyphPlaces &glyph(int glyph) const { return FGlyphs.at(glyph); }

    /// The place of pixel (x, y) of glyph `glyph`'s cell.
    TPixelPlace pixelPlace(int glyph, int x, int y) const;
    /// The glyph and the pixels that value `value` of declaration `array` holds (the first
    /// glyph that holds it where glyphs share bytes).
    TValuePixels valuePixels(int array, qint64 value) const;
    /// The values of glyph `glyph`: those of its pixels, then its other ones (empty ranges left
    /// out).
    QList<TValueRange> glyphValues(int glyph) const;
    /// The value that holds column x of page `page` (rows 8 * page to 8 * page + 7) of the
    /// glyph, when the glyph's values are column bytes of 8-row pages and that column is
    /// stored; an empty range otherwise.
    TValueRange columnValue(int glyph, int x, int page) const;

private:
    QList<TGlyphPlaces> FGlyphs;
};

/// A glyph stored in column bytes of 8-row pages: a width x height part of the cell from its
/// top left, `count` values from `first` of declaration `array`.
TGlyphPlaces ColumnPagePlaces(int array, qint64 first, qint64 count, int width, int height,
                              int columnStep, int pageStep);
