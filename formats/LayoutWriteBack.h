#pragma once

// Writing a font of a layout other than "classic" back into the C text it was read from. The
// layout encodes the font; each declaration it writes is found in the text by its C name.
// While the number of values stays, only the values that changed are replaced, each spelled
// as before (base, digit case, digit count, suffix); otherwise the declaration's initializer is
// written anew in the layout's style and its declared size follows, everything else of the
// text staying as it was.

#include "FontLayout.h"
#include "WriteBack.h"

/// The edits, sorted and not overlapping, that write font (of layout) back into text. Throws
/// TPixmoraError when the text cannot be read or lacks a declaration the layout writes.
QList<TTextEdit> LayoutWriteBackEdits(QStringView text, const TFontLayout &layout,
                                      const TFontModel &font);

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
