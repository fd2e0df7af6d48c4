#pragma once

// The link between the upper editor's text and the font shown from it: where each value that
// Show read stands in the text, the bytes that the text holds, the marks of a glyph's values
// and of one byte's value, and writing the font back into the text as one step of the
// editor's own undo. Valid from Show (or a write-back) until the text is edited otherwise.

#include "FontModel.h"
#include "SourceMap.h"
#include "WriteBack.h"

#include <QByteArray>
#include <QObject>

class QsciScintilla;

class TSourceLink : public QObject
{
    Q_OBJECT

public:
    explicit TSourceLink(QsciScintilla *editor, QObject *parent = nullptr);

    /// After a successful Show of the editor's text: map, the bytes read, the glyph size and
    /// the glyphs' ids (empty: 0, 1, 2, ..., as after reading).
    void Reset(TSourceMap map, const QByteArray &fontData, qint64 glyphSize, int charCount,
               QList<int> glyphIds = {});
    /// True while the editor's text is the one that the map describes.
    bool IsValid() const { return FValid; }
    /// True when a font of glyphs of glyphSize bytes is the kind the text holds.
    bool Fits(qint64 glyphSize) const { return glyphSize == FGlyphSize; }
    /// True when fontData differs from the bytes that the text holds.
    bool Differs(const QByteArray &fontData) const { return fontData != FWrittenData; }

    /// Writes font into the text, as one undo step of the editor. Throws TPixmoraError when
    /// the link is stale or the font cannot be written. Returns true when values moved (the
    /// number of glyphs changed, or glyphs moved with their lines), so that the caller reads
    /// the map again.
    bool WriteBack(const TFontModel &font);
    /// The ids of the glyphs as the text holds them (empty: 0, 1, 2, ...).
    const QList<int> &WrittenIds() const { return FWrittenIds; }
    /// After a font of a layout was written into the text: the ids of its glyphs.
    void SetWrittenIds(QList<int> glyphIds) { FWrittenIds = std::move(glyphIds); }
    /// Carries edits (sorted, not overlapping) out on the text as one undo step of the editor;
    /// text: the editor's text when the caller has it, else null.
    void ApplyEdits(QList<TTextEdit> edits, QString text = QString());

    /// Marks the value of byte index of the font (none when there is no such value) and
    /// scrolls it into view.
    void MarkByte(qint64 index);
    /// Marks the values of glyph (none for -1).
    void MarkGlyph(int glyph);

signals:
    /// The text cursor stands on the value of byte index of the font (-1: on no byte).
    void ByteChosen(qint64 index);

private:
    void TextChanged();
    void CursorMoved();
    // Editor positions (bytes of UTF-8) of text positions (UTF-16 units) and back.
    long EditorPosition(qsizetype position) const;
    qsizetype TextPosition(long editorPosition) const;
    void Mark(int indicator, long &start, long &length, qsizetype from, qsizetype to);

    QsciScintilla *FEditor;
    TSourceMap FMap;
    QByteArray FWrittenData;
    qint64 FGlyphSize = 0;
    int FCharCount = 0;
    QList<int> FWrittenIds;
    bool FValid = false;
    bool FWriting = false;
    long FGlyphMark[2] = {0, 0};
    long FByteMark[2] = {0, 0};
    qint64 FChosen = -2;
};
