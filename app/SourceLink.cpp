#include "SourceLink.h"

#include "PixmoraError.h"
#include "ResourceStrings.h"
#include "WriteBack.h"

#include <Qsci/qsciscintilla.h>

namespace {

// Indicators of our own (the first ones for containers): the glyph's values, the byte's value.
constexpr int kGlyphIndicator = QsciScintilla::INDIC_CONTAINER;
constexpr int kByteIndicator = QsciScintilla::INDIC_CONTAINER + 1;

// Above this many replacements the values' whole span is replaced in one go: one edit of the
// editor is far cheaper than millions of small ones.
constexpr qsizetype kMaxSingleEdits = 1000;

// True when ids are those of a font just read: 0, 1, 2, ... (or none).
bool IsNumbering(const QList<int> &ids)
{
    for (qsizetype i = 0; i < ids.size(); ++i)
        if (ids.at(i) != i)
            return false;
    return true;
}

} // namespace

TSourceLink::TSourceLink(QsciScintilla *editor, QObject *parent) : QObject(parent), FEditor(editor)
{
    // Behind the characters, so that they stay readable, not a selection: the focus and the
    // selection stay where the user has them.
    const struct
    {
        int Indicator;
        QColor Color;
        int Alpha;
    } styles[] = {{kGlyphIndicator, QColor(255, 214, 102), 70},
                  {kByteIndicator, QColor(230, 60, 30), 140}};
    for (const auto &style : styles) {
        editor->SendScintilla(QsciScintilla::SCI_INDICSETSTYLE, style.Indicator,
                              QsciScintilla::INDIC_STRAIGHTBOX);
        editor->SendScintilla(QsciScintilla::SCI_INDICSETFORE, style.Indicator, style.Color);
        editor->SendScintilla(QsciScintilla::SCI_INDICSETALPHA, style.Indicator, style.Alpha);
        editor->SendScintilla(QsciScintilla::SCI_INDICSETOUTLINEALPHA, style.Indicator, 220);
        editor->SendScintilla(QsciScintilla::SCI_INDICSETUNDER, style.Indicator, 1);
    }
    // UTF-16 positions of lines, kept by the editor, so that a value's place in the text read
    // by Show is found in the editor's UTF-8 without counting from the start.
    editor->SendScintilla(QsciScintilla::SCI_ALLOCATELINECHARACTERINDEX,
                          QsciScintilla::SC_LINECHARACTERINDEX_UTF16);
    connect(editor, &QsciScintilla::textChanged, this, &TSourceLink::TextChanged);
    connect(editor, &QsciScintilla::cursorPositionChanged, this, &TSourceLink::CursorMoved);
}

void TSourceLink::Reset(TSourceMap map, const QByteArray &fontData, qint64 glyphSize, int charCount,
                        QList<int> glyphIds)
{
    FWrittenIds = std::move(glyphIds);
    FMap = std::move(map);
    FWrittenData = fontData;
    FGlyphSize = glyphSize;
    FCharCount = charCount;
    FValid = !FMap.IsEmpty() || fontData.isEmpty();
    FChosen = -2;
    MarkGlyph(-1);
    MarkByte(-1);
}

void TSourceLink::TextChanged()
{
    if (FWriting || !FValid)
        return;
    FValid = false;
    MarkGlyph(-1);
    MarkByte(-1);
}

long TSourceLink::EditorPosition(qsizetype position) const
{
    const long line = FEditor->SendScintilla(QsciScintilla::SCI_LINEFROMINDEXPOSITION, position,
                                             QsciScintilla::SC_LINECHARACTERINDEX_UTF16);
    const long lineStart = FEditor->SendScintilla(QsciScintilla::SCI_INDEXPOSITIONFROMLINE, line,
                                                  QsciScintilla::SC_LINECHARACTERINDEX_UTF16);
    const long editorLineStart = FEditor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    return FEditor->SendScintilla(QsciScintilla::SCI_POSITIONRELATIVECODEUNITS, editorLineStart,
                                  long(position - lineStart));
}

qsizetype TSourceLink::TextPosition(long editorPosition) const
{
    const long line = FEditor->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, editorPosition);
    const long editorLineStart = FEditor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    const long lineStart = FEditor->SendScintilla(QsciScintilla::SCI_INDEXPOSITIONFROMLINE, line,
                                                  QsciScintilla::SC_LINECHARACTERINDEX_UTF16);
    return lineStart + FEditor->SendScintilla(QsciScintilla::SCI_COUNTCODEUNITS, editorLineStart,
                                              editorPosition);
}

void TSourceLink::Mark(int indicator, long &start, long &length, qsizetype from, qsizetype to)
{
    FEditor->SendScintilla(QsciScintilla::SCI_SETINDICATORCURRENT, indicator);
    if (length > 0)
        FEditor->SendScintilla(QsciScintilla::SCI_INDICATORCLEARRANGE, start, length);
    length = 0;
    if (!FValid || from < 0 || to <= from)
        return;
    start = EditorPosition(from);
    length = EditorPosition(to) - start;
    FEditor->SendScintilla(QsciScintilla::SCI_INDICATORFILLRANGE, start, length);
}

void TSourceLink::MarkByte(qint64 index)
{
    const qsizetype value = FMap.HeaderCount() + index;
    if (index < 0 || value >= FMap.Count() || !FValid) {
        Mark(kByteIndicator, FByteMark[0], FByteMark[1], -1, -1);
        return;
    }
    Mark(kByteIndicator, FByteMark[0], FByteMark[1], FMap.Start(value), FMap.End(value));
    FEditor->SendScintilla(QsciScintilla::SCI_SCROLLRANGE, FByteMark[0] + FByteMark[1],
                           FByteMark[0]);
}

void TSourceLink::MarkGlyph(int glyph)
{
    if (glyph < 0 || glyph >= FCharCount || !FValid) {
        Mark(kGlyphIndicator, FGlyphMark[0], FGlyphMark[1], -1, -1);
        return;
    }
    const qsizetype first = FMap.HeaderCount() + glyph * FGlyphSize;
    const qsizetype last = first + FGlyphSize - 1;
    if (last >= FMap.Count())
        return;
    Mark(kGlyphIndicator, FGlyphMark[0], FGlyphMark[1], FMap.Start(first), FMap.End(last));
    FEditor->SendScintilla(QsciScintilla::SCI_SCROLLRANGE, FGlyphMark[0] + FGlyphMark[1],
                           FGlyphMark[0]);
}

void TSourceLink::CursorMoved()
{
    if (FWriting || !FValid)
        return;
    const qsizetype position =
        TextPosition(FEditor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
    qsizetype value = FMap.ValueAt(position);
    // The cursor just after a value ("0x12|,") still belongs to it.
    if (value < 0 && position > 0)
        value = FMap.ValueAt(position - 1);
    const qint64 byte = value - FMap.HeaderCount();
    const qint64 chosen = value >= 0 && byte >= 0 && byte < FCharCount * FGlyphSize ? byte : -1;
    if (chosen == FChosen)
        return;
    FChosen = chosen;
    emit ByteChosen(chosen);
}

bool TSourceLink::WriteBack(const TFontModel &font)
{
    if (!FValid)
        throw TPixmoraError(ResourceStrings::WriteBackStale());
    const QByteArray &fontData = font.FontData;
    const int charCount = font.Geometry.CharCount;
    TWriteBackInput input;
    input.OldData = FWrittenData;
    input.NewData = fontData;
    input.GlyphSize = FGlyphSize;
    input.OldCount = FCharCount;
    input.NewCount = charCount;
    input.OldIds = FWrittenIds;
    input.NewIds = font.GlyphIds;
    // The glyphs in their places need only the characters of a few digits, read from the
    // editor; glyphs that moved, or a different number of them, the whole text.
    const bool inPlace =
        fontData.size() == FWrittenData.size() &&
        (FWrittenIds.isEmpty() ? IsNumbering(font.GlyphIds) : FWrittenIds == font.GlyphIds);
    QString text;
    TWriteBackResult result;
    if (inPlace) {
        result = WriteBackInPlace(FMap, input, [this](qsizetype p) {
            return QChar(
                char16_t(FEditor->SendScintilla(QsciScintilla::SCI_GETCHARAT, EditorPosition(p))));
        });
    } else {
        const long length = FEditor->SendScintilla(QsciScintilla::SCI_GETLENGTH);
        const auto *bytes = reinterpret_cast<const char *>(
            FEditor->SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
        text = QString::fromUtf8(bytes, length);
        result = ::WriteBack(text, FMap, input);
    }
    if (!result.Ok)
        throw TPixmoraError(result.Message);
    ApplyEdits(std::move(result.Edits), std::move(text));
    FWrittenData = fontData;
    FCharCount = charCount;
    FWrittenIds = font.GlyphIds;
    return !inPlace;
}

void TSourceLink::ApplyEdits(QList<TTextEdit> edits, QString text)
{
    if (edits.isEmpty())
        return;
    if (edits.size() > kMaxSingleEdits) {
        if (text.isNull()) {
            const long length = FEditor->SendScintilla(QsciScintilla::SCI_GETLENGTH);
            text = QString::fromUtf8(reinterpret_cast<const char *>(FEditor->SendScintilla(
                                         QsciScintilla::SCI_GETCHARACTERPOINTER)),
                                     length);
        }
        const TTextEdit &first = edits.constFirst();
        const TTextEdit &last = edits.constLast();
        const qsizetype end = last.Position + last.Length;
        QString span = text.sliced(first.Position, end - first.Position);
        for (TTextEdit &edit : edits)
            edit.Position -= first.Position;
        ApplyTextEdits(span, edits);
        edits = {{first.Position, end - first.Position, span}};
    }
    // Every place is found before the first change, from the last edit backwards, so that no
    // replacement moves a place that is still to come.
    QList<long> places;
    places.reserve(2 * edits.size());
    for (const TTextEdit &edit : edits) {
        places.append(EditorPosition(edit.Position));
        places.append(EditorPosition(edit.Position + edit.Length));
    }
    {
        FWriting = true;
        FEditor->SendScintilla(QsciScintilla::SCI_BEGINUNDOACTION);
        for (qsizetype i = edits.size() - 1; i >= 0; --i) {
            const QByteArray utf8 = edits[i].Text.toUtf8();
            FEditor->SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, places[2 * i],
                                   places[2 * i + 1]);
            FEditor->SendScintilla(QsciScintilla::SCI_REPLACETARGET, long(utf8.size()),
                                   utf8.constData());
        }
        FEditor->SendScintilla(QsciScintilla::SCI_ENDUNDOACTION);
        FWriting = false;
    }
}
