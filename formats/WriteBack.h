#pragma once

// Writing a font back into the source text it was read from, changing as little as possible:
// only the characters of values that changed, each spelled as before (base, digit case, digit
// count, suffix). Where glyphs were inserted, deleted or moved, each glyph that the text holds
// keeps its own lines, comments included, and goes where the glyph went (the glyphs' ids,
// which the font's steps carry, tell which glyph is which); deleted glyphs' lines go, inserted
// glyphs get lines in the style of their neighbours, and the declared size follows. Everything
// before the first value and after the last stays as it was. Where a glyph's values are records
// among other values (a jump table entry and its bytes, a width among widths, a descriptor, a
// run-length record in a string, a bitmap beside its codes' lists), each of its records is
// followed the same way, the values derived from them (counts, offsets, indices, ranges) change
// in place, and a declaration the font needs that the text lacks is written before the one that
// names it. A font read by the program's own parser is found in the text through the parser's
// map of values, a font of another layout through the C reader and the layout's places of its
// glyphs; the same engine writes both.

#include "FontLayout.h"
#include "SourceMap.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

/// One replacement in a text: Length characters from Position become Text.
struct TTextEdit
{
    qsizetype Position = 0;
    qsizetype Length = 0;
    QString Text;
};

/// Applies edits, sorted by position and not overlapping, to text.
void ApplyTextEdits(QString &text, const QList<TTextEdit> &edits);

/// The font as the text holds it (at Show or at the last write-back) and as it is now.
struct TWriteBackInput
{
    QByteArray OldData; ///< the bytes that the map's values hold, header values excluded
    QByteArray NewData; ///< the bytes to write
    qint64 GlyphSize = 0;
    int OldCount = 0; ///< whole glyphs in OldData
    int NewCount = 0; ///< whole glyphs in NewData
    /// The ids (TFontModel::GlyphIds) of the glyphs as the text holds them and of NewData's:
    /// a glyph keeps its lines where its id goes. Empty: 0, 1, 2, ...
    QList<int> OldIds;
    QList<int> NewIds;
};

/// The edits that write a font back, or the reason why it cannot be written back.
struct TWriteBackResult
{
    bool Ok = false;
    QString Message;
    QList<TTextEdit> Edits;
};

/// The edits that write input.NewData into text, whose values map describes.
TWriteBackResult WriteBack(QStringView text, const TSourceMap &map, const TWriteBackInput &input);

/// The same for a font of as many bytes as the text holds, reading only the characters of the
/// text that it needs through charAt (a value's digits, for their case).
TWriteBackResult WriteBackInPlace(const TSourceMap &map, const TWriteBackInput &input,
                                  const std::function<QChar(qsizetype)> &charAt);

/// The edits, sorted and not overlapping, that write font (of layout) back into text, whose
/// glyphs have the ids writtenIds (empty: 0, 1, 2, ..., as after reading). Throws
/// TPixmoraError when the text cannot be read or lacks a declaration the layout writes.
QList<TTextEdit> LayoutWriteBackEdits(QStringView text, const TFontLayout &layout,
                                      const TFontModel &font, const QList<int> &writtenIds = {});

/// The characters of one value in a text: Length UTF-16 units from Start.
struct TTextSpan
{
    qsizetype Start = 0;
    qsizetype Length = 0;
};

/// Where the values that layout writes for font stand in text: for each declaration of
/// encode's list, the places of the numbers of the text's declaration of that name (none for a
/// declaration the text lacks). Throws TPixmoraError when the text cannot be read.
QList<QList<TTextSpan>> LayoutValueSpans(QStringView text, const TFontLayout &layout,
                                         const TFontModel &font);

/// The text of value spelled as old is (the text of a value of a C initializer), or a literal
/// of its own where that spelling cannot hold it; inString: a byte of a string literal.
QString RespelledValue(QStringView old, qint64 value, bool inString);
