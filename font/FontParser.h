#pragma once

// Reading a font from C source: comments removed, the first brace-delimited array found,
// every "0x" value inside it read as one byte.

#include "FontGeometry.h"
#include "SourceMap.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

/// What Show starts from: the header mode, the geometry held so far and the edit boxes' texts.
struct TParseInput
{
    bool ReadFromFile = false;
    TFontGeometry Current;
    QString XSizeText;
    QString YSizeText;
    QString StartCharText;
    /// Record where every value stands in the text (TParseResult::SourceMap).
    bool RecordSourceMap = false;
};

enum class TParseStatus
{
    Ok,              ///< everything read and checked; commit the result
    Message,         ///< one of the parser's own messages, shown with ShowError
    ConversionError, ///< a value that is not a valid integer; shown as an unhandled error
};

/// The outcome of ParseFont. Only SrcLines (Source) and the edit-box texts apply on failure.
struct TParseResult
{
    TParseStatus Status = TParseStatus::Ok;
    QString Message; ///< the message text without a final full stop
    QStringList SrcLines;
    /// ParseFontText: the comment-free text that was read, its lines joined by CR LF, so that
    /// SplitLines(Source, false) gives the comment-free lines without a list of them.
    QString Source;
    /// ParseFontUtf8 of an ASCII text: Source as bytes, one byte a character.
    QByteArray AsciiSource;
    QByteArray FontData;
    TFontGeometry Geometry;
    int BytesPerColumn = 0;
    /// New texts for the edit boxes edXSize, edYSize, edStartChar, edCharCount (unset: keep).
    std::optional<QString> EditTexts[4];
    /// On success with RecordSourceMap: where each value read stands in the text.
    TSourceMap SourceMap;
};

/// The comment-free lines of a source text (block comments first, then line comments).
QStringList StripComments(const QString &text);

/// Finds the first "{" and the character before its matching "}" in text. On failure returns
/// false and sets message to the parser's array message.
bool FindArrayBounds(const QString &text, qsizetype &openPos, qsizetype &lastPos, QString &message);

/// The integer in an edit box's text, or current when the text is not a usable integer
/// (-1 counts as unusable); then text is set to current in decimal.
int ReadEditInt(QString &text, int current);

/// Parses the source text of the upper editor into glyph bytes and geometry.
TParseResult ParseFont(const QString &text, const TParseInput &input);

/// ParseFont with the comment-free text in Source instead of the list of lines (SrcLines stays
/// empty): the text is taken over and made the comment-free source in place, so that a large
/// font needs no room beside its text.
TParseResult ParseFontText(QString &&text, const TParseInput &input);

/// ParseFontText of a text that stays the caller's: an ASCII text is read from a copy as
/// bytes (its comment-free text left in AsciiSource), half the room of a copy of its
/// characters; the result is otherwise the same.
TParseResult ParseFontView(QStringView text, const TParseInput &input);

/// ParseFontText of a UTF-8 text (the editor's own buffer). An ASCII text is read as bytes,
/// without a decoded copy of twice its size, and its comment-free text is left in AsciiSource
/// instead of Source; the result is otherwise the same.
TParseResult ParseFontUtf8(QByteArrayView utf8, const TParseInput &input);

/// ParseFontText of the editor's text of a file's bytes (DecodeEditorText), read from the bytes
/// themselves where their encoding keeps every ASCII character a byte of its own, so that no
/// text is decoded; a parse of the bytes that fails is made again from the decoded text, for
/// its exact message. SrcLines and Source stay empty.
TParseResult ParseFontFile(const QByteArray &bytes, const TParseInput &input);
