#pragma once

// The layouts that fonts of the field are stored in. Each layout is one small class with the
// same interface: whether a declaration is in that layout, reading it into the common font
// model, the values that hold a model in that layout and which of them hold each pixel. Adding
// a layout is adding its class and one line in the registry (LayoutRegistry.cpp).

#include "CReader.h"
#include "FontModel.h"
#include "FontParser.h"
#include "FontPlaces.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

/// What a layout reads: the source, the declaration chosen, and the edit boxes' geometry for
/// what the file does not hold (and the header mode of "classic").
struct TLayoutInput
{
    QStringView Text;
    const TCReadResult *Source = nullptr;
    const TCDeclaration *Declaration = nullptr;
    TParseInput Given;
};

/// Layout data with the values after the last whole glyph, written back as they were read.
class TTrailingData : public TLayoutData
{
public:
    std::vector<qint64> Trailing;
    qint64 TrailingValues() const override { return qint64(Trailing.size()); }
};

/// The number of values after the last glyph that the font's layout data keeps.
qsizetype TrailingValues(const TFontModel &font);

/// A field of a structure written by its designator, `.Field = value`: the line's next value,
/// or Name where the field holds a name (an address such as `&font_dsc`, a constant, `NULL`),
/// which is no value of the declaration.
struct TEncodedField
{
    QString Field;
    QString Name;
};

/// Values that are written on one line, with the comment after them.
struct TEncodedLine
{
    qsizetype Count = 0;
    QString Comment;
    /// Empty: the values alone; otherwise the line's fields in their order, Count of them
    /// taking a value each.
    QList<TEncodedField> Fields = {};
};

/// One declaration of a font as a layout writes it.
struct TEncodedArray
{
    QString Name;
    /// The line that opens the declaration: %1 is the name, %2 the number of values.
    QString Opening;
    std::vector<qint64> Values;
    /// The values line by line (the counts add up to Values.size()).
    QList<TEncodedLine> Lines;
    /// Written as a string literal (the final value, a zero, by its implicit NUL).
    bool String = false;
    /// Every line in its own braces (a two-dimensional array, %3 = values per line).
    bool RowBraces = false;
    /// Values written in decimal (else bytes in hexadecimal).
    bool Decimal = false;
};

/// Choices for writing that the font alone does not fix.
struct TEncodeOptions
{
    /// u8x8: the tiles of a glyph (columns x rows); 0: the fewest that hold the cell.
    int TileColumns = 0;
    int TileRows = 0;
};

class TFontLayout
{
public:
    virtual ~TFontLayout() = default;

    /// The layout's name ("glcd", "u8x8", ...).
    virtual QString name() const = 0;
    /// True when the files of this layout do not hold the geometry, which the reader then
    /// takes from the edit boxes (Given).
    virtual bool needsGeometry() const { return false; }
    /// For a layout that needs the geometry: the values of one glyph of a width x height
    /// cell (what the layout probe divides the array by); 0 for the others.
    virtual qint64 glyphValues(int width, int height) const;
    /// True when the input's declaration can be read in this layout.
    virtual bool accepts(const TLayoutInput &in) const;
    /// Reads the input's declaration; throws TPixmoraError saying what does not fit.
    virtual TFontModel read(const TLayoutInput &in) const = 0;
    /// The lines of a source that stand before the declarations (the includes a layout's
    /// types need); none for most layouts.
    virtual QStringList preamble() const { return {}; }
    /// The declarations that hold the font in this layout; throws TPixmoraError when the
    /// layout cannot hold it.
    virtual QList<TEncodedArray> encode(const TFontModel &font,
                                        const TEncodeOptions &options) const = 0;
    /// Which values of the declarations that encode writes hold each glyph of the font and
    /// each of its pixels; throws TPixmoraError where encode refuses the font for the places
    /// of its glyphs.
    virtual TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const = 0;
    /// True when Show reads this layout with the edit boxes' parser, which records where each
    /// value stands (a TSourceMap) for write-back in place.
    virtual bool readsWithSourceMap() const { return false; }
    /// True when Generate writes this layout through the generator's options (the options
    /// dialog) instead of the layout's own declarations.
    virtual bool generatesWithOptions() const { return false; }
};

/// Every layout, "classic" first.
const QList<const TFontLayout *> &FontLayouts();

/// The layout of that name, or nullptr.
const TFontLayout *FindFontLayout(const QString &name);

/// The names of every layout, "classic" first.
QStringList FontLayoutNames();

/// The layout of a font that names none or an unknown one: the first of FontLayouts().
const TFontLayout &DefaultFontLayout();

/// The layout that font is in (DefaultFontLayout() where it names none).
const TFontLayout &LayoutOf(const TFontModel &font);

/// What Show or the command-line tool asks for.
struct TFontRequest
{
    QStringView Text;
    QString Layout = QStringLiteral("classic");
    /// The declaration's C name; empty: the one around Cursor, else the first one the layout
    /// accepts.
    QString Array;
    qsizetype Cursor = -1;
    TParseInput Given;
};

/// A font read from source, with the declaration it came from (none for "classic").
struct TFontReading
{
    TFontModel Font;
    QString Declaration;
    qsizetype DeclarationStart = -1;
    /// The values of the declaration (0 for "classic").
    qsizetype ValueCount = 0;
};

/// Reads the font that the request names. Throws TPixmoraError with the C reader's or the
/// layout's message.
TFontReading ReadFont(const TFontRequest &request);

/// The complete C source of a font in a layout: a comment naming it, then the layout's
/// declarations. Lines without their breaks.
QStringList WriteFontSource(const TFontLayout &layout, const TFontModel &font,
                            const TEncodeOptions &options);

/// One declaration as the layouts write it, from its opening line to its final ";".
QStringList EncodedArrayLines(const TEncodedArray &a);

// ---- helpers of the layouts ------------------------------------------------------------

/// The values of the input's declaration as bytes; throws TPixmoraError for a name or a
/// value outside -128..255 (negative values are their two's complement byte).
std::vector<quint8> DeclarationBytes(const TLayoutInput &in);

/// The geometry of the edit boxes (by the window's rule for edit-box integers).
TFontGeometry GivenGeometry(const TParseInput &given);

/// An empty font of the layout with count glyphs of a width x height cell.
TFontModel NewFont(const QString &layout, const QString &name, int width, int height, int first,
                   int count);

/// The places of a font whose glyphs follow each other in column bytes of 8-row pages: glyph i
/// in glyphValues values from first + i * glyphValues, a page's columns after the previous
/// page's (pageStep values a page).
TFontPlaces ConsecutivePagePlaces(const TFontModel &font, qint64 first, qint64 glyphValues,
                                  int pageStep);

/// Pixel (x, y) of glyph g (inside the cell).
bool FontPixel(const TFontModel &font, qint64 g, int x, int y);
void SetFontPixel(TFontModel &font, qint64 g, int x, int y, bool on);

/// The number of the value that holds pixel (x, y) of glyph g, as the layout whose places
/// these are writes it, where that value holds one column of one 8-row page; -1 for a pixel
/// that no such value holds (rows of bytes, a bit stream, a run-length record, outside the
/// stored box).
qint64 ColumnPageValue(const TFontPlaces &places, const TFontModel &font, int g, int x, int y);

/// The advance of glyph g: its width in Widths, else the cell's width.
int GlyphWidth(const TFontModel &font, qint64 g);

/// Throws TPixmoraError with "Формат LAYOUT: reason".
[[noreturn]] void LayoutFail(const QString &layout, const QString &reason);

/// Throws TPixmoraError unless every glyph's code is the first code plus its index (no
/// gaps, as layouts without a code table store fonts).
void RequireConsecutiveCodes(const TFontModel &font, const QString &layout);

/// Throws TPixmoraError unless 0 <= value <= max, naming what the value is.
void RequireFits(qint64 value, qint64 max, const QString &what, const QString &layout);

/// Throws TPixmoraError unless the cell's width and height, the first code and the number of
/// glyphs each fit in a byte, as a header of bytes holds them.
void RequireByteGeometry(const TFontModel &font, const QString &layout);

/// "'A'" for a printable ASCII code, else the decimal code: the comment of a glyph's line.
QString GlyphComment(int code);
