#pragma once

// Writing a font back into the source text it was read from, changing as little as possible:
// only the characters of values whose byte changed, each spelled as before; when the number
// of glyphs changed, the lines of deleted glyphs go, inserted glyphs get lines in the style of
// their neighbours, and everything before the first value and after the last stays as it was.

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
