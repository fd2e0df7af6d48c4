#pragma once

// The layouts that fonts of the field are stored in. Each layout is one small class with the
// same interface: whether a declaration is in that layout, reading it into the common font
// model, the values that hold a model in that layout and which of them hold each pixel. Adding
// a layout is adding its class and one line in the registry (LayoutRegistry.cpp).

#include "CReader.h"
#include "FontModel.h"
#include "FontParser.h"
#include "FontPlaces.h"
#include "SourceGenerator.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

/// What a layout reads: the source, the declaration chosen, and the edit boxes' geometry for
/// what the file does not hold (and the header mode, for a layout that has one).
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
    /// Not empty: the line stands between `#if Condition` and `#endif` (with the lines after
    /// it of the same condition), for the versions of a library that have its fields.
    QString Condition = {};
    /// Not empty: the line's text as it stands, no value and no field of the declaration
    /// (what a complete source adds for the versions of a library that the font's own
    /// fields, as a reader takes them, leave out).
    QString Text = {};
};

/// One declaration of a font as a layout writes it.
struct TEncodedArray
{
    QString Name;
    /// The line that opens the declaration: %1 is the name, %2 the number of values.
    QString Opening;
    /// Not empty: the declaration opens with Opening where OpeningCondition holds, else with
    /// OpeningElse (LVGL's `const` from its version 8 on), written `#if` / `#else` / `#endif`.
    QString OpeningCondition;
    QString OpeningElse;
    /// Lines of a complete source before and after the declaration (an include guard, a
    /// variable that only some versions of a library need); write-back leaves them out.
    QStringList Before;
    QStringList After;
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

/// What a layout can hold of a font. Every writer asks RequireHoldable first, which refuses
/// a font that would not read back whole: a glyph, a code, a width or a value lost.
struct TLayoutLimits
{
    /// Each glyph's code is stored (a table of codes, one glyph a code); else glyph i has the
    /// first code + i.
    bool Codes = false;
    /// A glyph shows only the columns left of its width: ink right of it never reaches a
    /// display, whatever the bytes hold.
    bool ClipsAtWidth = false;
    /// The font needs at least one glyph.
    bool NeedsGlyphs = false;
    /// The largest cell, first and last code and glyph count; -1: no limit.
    qint64 MaxWidth = -1;
    qint64 MaxHeight = -1;
    qint64 MaxFirst = -1;
    qint64 MaxLast = -1;
    qint64 MaxCount = -1;
};

/// Choices for writing that the font alone does not fix.
struct TEncodeOptions
{
    /// u8x8: the tiles of a glyph (columns x rows); 0: the fewest that hold the cell.
    int TileColumns = 0;
    int TileRows = 0;
};

/// What a complete source is written with: the layout's choices, and for a layout that writes
/// with the generator's options those options (the generator input's font and geometry are
/// the font's own; its ReadFromFile is the header mode).
struct TSourceOptions
{
    TEncodeOptions Encode;
    TGeneratorInput Generator;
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
    /// What the layout can hold, for RequireHoldable.
    virtual TLayoutLimits limits() const = 0;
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

    /// True when the layout reads one declaration that the C reader finds (chosen by its C
    /// name or the text cursor); false for a layout that reads the text by rules of its own.
    virtual bool readsDeclarations() const { return true; }
    /// True when the layout's sources may hold the geometry (width, height, first code, count)
    /// in four values before the glyphs: the layout's header mode.
    virtual bool hasHeaderMode() const { return false; }
    /// True when the layout's complete source is written with the generator's options
    /// (declaration, header and footer texts, include guard) rather than declarations of the
    /// layout's own.
    virtual bool usesGeneratorOptions() const { return false; }
    /// True when the layout stores each glyph in a box of its own placed on the font's
    /// baseline, with the glyph's advance (rather than a cell that glyphs share).
    virtual bool storesGlyphBoxes() const { return false; }
    /// The complete C source of font in this layout, lines without their breaks: by default
    /// WriteFontSource. Throws TPixmoraError where the layout cannot hold the font.
    virtual QStringList writeSource(const TFontModel &font, const TSourceOptions &options) const;
};

/// Every layout, the default one first.
const QList<const TFontLayout *> &FontLayouts();

/// The layout of that name, or nullptr.
const TFontLayout *FindFontLayout(const QString &name);

/// The layout that Show reads unless another is chosen, and that a font of no layout (new,
/// imported) is written in.
const TFontLayout &DefaultFontLayout();

/// The layout of font: the one it was read in, else the default one.
const TFontLayout &FontLayoutOf(const TFontModel &font);

/// The names of every layout, the default one first.
QStringList FontLayoutNames();

/// What Show or the command-line tool asks for.
struct TFontRequest
{
    QStringView Text;
    /// The layout's name; empty: the default layout.
    QString Layout;
    /// The declaration's C name; empty: the one around Cursor, else the first one the layout
    /// accepts.
    QString Array;
    qsizetype Cursor = -1;
    TParseInput Given;
};

/// A font read from source, with the declaration it came from (none for a layout that does not
/// read declarations).
struct TFontReading
{
    TFontModel Font;
    QString Declaration;
    qsizetype DeclarationStart = -1;
    /// The values of the declaration (0 without one).
    qsizetype ValueCount = 0;
    /// The declarations passed over before the one read, each with the reason the layout
    /// refused it, and what was read instead; empty when none was.
    QString Skipped;
};

/// Reads the font that the request names. Throws TPixmoraError with the C reader's or the
/// layout's message.
TFontReading ReadFont(const TFontRequest &request);

/// The complete C source of a font in a layout: a comment naming it, then the layout's
/// declarations. Lines without their breaks.
QStringList WriteFontSource(const TFontLayout &layout, const TFontModel &font,
                            const TEncodeOptions &options);

/// The values of one line of a (not a string) as the layouts write them, from value `at` on,
/// each spelled by value(index): "v, v", with the row's braces and the fields' designators
/// where a has them; no indentation, "," or comment.
QString EncodedLineBody(const TEncodedArray &a, const TEncodedLine &line, qsizetype at,
                        const std::function<QString(qsizetype)> &value);

/// One declaration as the layouts write it, from its opening line(s) to its final ";".
QStringList EncodedArrayLines(const TEncodedArray &a);

/// The lines of a declaration after its opening line(s): its initializer and its final ";".
QStringList EncodedArrayBody(const TEncodedArray &a);

// ---- helpers of the layouts ------------------------------------------------------------

/// The values of the input's declaration as bytes; throws TPixmoraError for a name or a
/// value outside -128..255 (negative values are their two's complement byte).
std::vector<quint8> DeclarationBytes(const TLayoutInput &in);

/// The geometry of the edit boxes (by the window's rule for edit-box integers).
TFontGeometry GivenGeometry(const TParseInput &given);

/// A font whose cell the edit boxes give (at most 4096 x 4096), glyph after glyph of
/// layout.glyphValues values: the declaration's bytes and an empty font of as many whole glyphs
/// as they hold. Throws TPixmoraError for a cell out of range and for bytes of no whole glyph.
struct TGivenCells
{
    std::vector<quint8> Values;
    qsizetype GlyphValues = 0;
    TFontModel Font;
};
TGivenCells ReadGivenCells(const TFontLayout &layout, const TLayoutInput &in);

/// An empty font of the layout with count glyphs of a width x height cell.
TFontModel NewFont(const QString &layout, const QString &name, int width, int height, int first,
                   int count);

/// An imported font (one cell with its baseline, cursor column and line advance) as a font of
/// `layout`: a layout that stores glyph boxes takes `advances`, each glyph's own advance from
/// the cursor, as the glyphs' widths.
TFontModel FontInLayout(const TFontLayout &layout, TFontModel font, const QList<int> &advances);

/// The places of a font whose glyphs follow each other in column bytes of 8-row pages: glyph i
/// in glyphValues values from first + i * glyphValues, a page's columns after the previous
/// page's (pageStep values a page).
TFontPlaces ConsecutivePagePlaces(const TFontModel &font, qint64 first, qint64 glyphValues,
                                  int pageStep);

/// The number of the value that holds pixel (x, y) of glyph g, as the layout whose places
/// these are writes it, where that value holds one column of one 8-row page; -1 for a pixel
/// that no such value holds (rows of bytes, a bit stream, a run-length record, outside the
/// stored box).
qint64 ColumnPageValue(const TFontPlaces &places, const TFontModel &font, int g, int x, int y);

/// Throws TPixmoraError with "Формат LAYOUT: reason".
[[noreturn]] void LayoutFail(const QString &layout, const QString &reason);

/// Throws TPixmoraError unless every glyph's code is the first code plus its index (no
/// gaps, as layouts without a code table store fonts); the message names the first glyph off.
void RequireConsecutiveCodes(const TFontModel &font, const QString &layout);

/// The limits of a layout whose header holds the width, the height, the first code and the
/// number of glyphs in a byte each, for at least one glyph.
TLayoutLimits ByteHeaderLimits();

/// Throws TPixmoraError, naming the glyph or the value and the reason, unless the layout's
/// limits hold the font: its codes, its cell and count, the ink inside each glyph's width.
void RequireHoldable(const TFontLayout &layout, const TFontModel &font);

/// Throws TPixmoraError unless 0 <= value <= max, naming what the value is.
void RequireFits(qint64 value, qint64 max, const QString &what, const QString &layout);

/// "'A'" for a printable ASCII code, else the decimal code: the comment of a glyph's line.
QString GlyphComment(int code);
