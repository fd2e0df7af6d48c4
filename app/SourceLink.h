#pragma once

// The link between the upper editor's text and the font shown from it: where each value that
// Show read stands in the text, the bytes that the text holds, the marks of a glyph's values
// and of one pixel's value, the glyph and pixels of the value under the text cursor, and
// writing the font back into the text as one step of the editor's own undo. Valid from Show
// (or a write-back) until the text is edited otherwise. Values are those of the places of the
// font's layout (FontPlaces.h), so the link holds in every layout.

#include "FontModel.h"
#include "SourceMap.h"
#include "WriteBack.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPoint>

class QsciScintilla;
class TDocumentPlaces;

class TSourceLink : public QObject
{
    Q_OBJECT

public:
    /// places: the places of the font shown, in its layout.
    TSourceLink(QsciScintilla *editor, const TDocumentPlaces &places, QObject *parent = nullptr);

    /// After a successful Show of the editor's text by the parser of the edit boxes: map, the
    /// bytes read, the glyph size and the glyphs' ids (empty: 0, 1, 2, ..., as after reading).
    void Reset(TSourceMap map, const QByteArray &fontData, qint64 glyphSize, int charCount,
               QList<int> glyphIds = {});
    /// After a Show (or a write-back) of a font whose layout writes its own declarations: the
    /// places of their values in the text (LayoutValueSpans).
    void ResetSpans(QList<QList<TTextSpan>> spans);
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

    /// Marks the values that hold pixel (x, y) of glyph (one value, or a run-length coded
    /// glyph's whole record; none off the glyph's values) and scrolls them into view.
    void MarkPixel(int glyph, int x, int y);
    /// Marks the values of glyph (none for -1).
    void MarkGlyph(int glyph);

signals:
    /// The text cursor stands on a value of glyph (-1: on no value of a glyph) that holds
    /// pixels (none for a value of the glyph that holds no pixel of its own).
    void ValueChosen(int glyph, const QList<QPoint> &pixels);

private:
    /// Text positions from Start to End.
    struct TRange
    {
        qsizetype Start = -1;
        qsizetype End = -1;
    };
    /// A value of a declaration that the font's layout writes (Array -1: none).
    struct TValue
    {
        int Array = -1;
        qint64 Index = 0;
        bool operator==(const TValue &o) const { return Array == o.Array && Index == o.Index; }
    };

    void TextChanged();
    void CursorMoved();
    /// Where the value stands in the text (an empty range when the text has no such value).
    TRange ValueRange(const TValue &value) const;
    /// The value whose characters hold position.
    TValue ValueAt(qsizetype position) const;
    /// The characters from the first to the last value of values.
    TRange Characters(const TValueRange &values) const;
    // Editor positions (bytes of UTF-8) of text positions (UTF-16 units) and back.
    long EditorPosition(qsizetype position) const;
    qsizetype TextPosition(long editorPosition) const;
    /// Sets indicator on ranges instead of where marks had it, and scrolls the first into view.
    void Mark(int indicator, QList<QPair<long, long>> &marks, const QList<TRange> &ranges);

    QsciScintilla *FEditor;
    const TDocumentPlaces &FPlaces;
    /// The places of the values: the parser's map (its value HeaderCount() is value
    /// FMapFirst of the layout's places), or each declaration's numbers.
    TSourceMap FMap;
    qint64 FMapFirst = 0;
    QList<QList<TTextSpan>> FSpans;
    QByteArray FWrittenData;
    qint64 FGlyphSize = 0;
    int FCharCount = 0;
    QList<int> FWrittenIds;
    bool FValid = false;
    bool FWriting = false;
    QList<QPair<long, long>> FGlyphMarks;
    QList<QPair<long, long>> FValueMarks;
    TValue FChosen;
    bool FChosenKnown = false;
};
