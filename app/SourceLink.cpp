/*
 * Ties the characters of an editor to the values of the font read from them, in both directions.
 * Reset or ResetSpans first supplies the places of the values, as a parser's map or as spans for
 * each declaration. From then on marking goes from a glyph or pixel through its values to editor
 * bytes, while a cursor move goes the other way and ends in a signal. A text change from elsewhere
 * makes the link stale until the next reset; the link's own edits are told apart by FWriting. Text
 * positions count UTF-16 units, editor positions UTF-8 bytes.
 */
#include "SourceLink.h"

#include "DocumentPlaces.h"
#include "PixmoraError.h"
#include "WindowStrings.h"
#include "WriteBack.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace {

// Indicators of our own (the first ones for containers): the glyph's values, a pixel's value.
constexpr int kGlyphIndicator = QsciScintilla::INDIC_CONTAINER;
constexpr int kValueIndicator = QsciScintilla::INDIC_CONTAINER + 1;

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

TSourceLink::TSourceLink(QsciScintilla *editor, const TDocumentPlaces &places, QObject *parent)
    : QObject(parent), FEditor(editor), FPlaces(places)
{
    // Behind the characters, so that they stay readable, not a selection: the focus and the
    // selection stay where the user has them.
    const struct
    {
        int Indicator;
        QColor Color;
        int Alpha;
    } styles[] = {{kGlyphIndicator, QColor(255, 214, 102), 70},
                  {kValueIndicator, QColor(230, 60, 30), 140}};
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
    // The editor emits these signals for the link's own replacements too, which is why both slots
    // test FWriting first.
    connect(editor, &QsciScintilla::textChanged, this, &TSourceLink::TextChanged);
    connect(editor, &QsciScintilla::cursorPositionChanged, this, &TSourceLink::CursorMoved);
}

// FPlaces must already describe the new font when this is called, because FMapFirst is taken from
// its first glyph. A map without values makes a valid link only for a font without bytes.
void TSourceLink::Reset(TSourceMap map, const QByteArray &fontData, qint64 glyphSize, int charCount,
                        QList<int> glyphIds)
{
    FWrittenIds = std::move(glyphIds);
    FMap = std::move(map);
    FSpans.clear();
    // The map counts the header values it read before the bytes; the places count the ones
    // the layout writes before the first glyph.
    const TFontPlaces &places = FPlaces.Places();
    FMapFirst = places.glyphCount() > 0 ? places.glyph(0).Pixels.First : 0;
    FWrittenData = fontData;
    FGlyphSize = glyphSize;
    FCharCount = charCount;
    FValid = !FMap.IsEmpty() || fontData.isEmpty();
    // Forgets the last value chosen, so that the next cursor move is signalled even when it lands
    // on the same array and index as before.
    FChosenKnown = false;
    MarkGlyph(-1);
    MarkPixel(-1, 0, 0);
}

void TSourceLink::ResetSpans(QList<QList<TTextSpan>> spans)
{
    // An empty map is what sends ValueRange and ValueAt to the spans. FWrittenIds keeps its
    // content here; SetWrittenIds is the way to change it.
    FMap = TSourceMap();
    FSpans = std::move(spans);
    // Write-back in place of the parser's values does not hold for this font.
    FWrittenData.clear();
    FGlyphSize = 0;
    FCharCount = 0;
    FValid = true;
    FChosenKnown = false;
    MarkGlyph(-1);
    MarkPixel(-1, 0, 0);
}

// Undoing the edit does not bring the link back: FValid becomes true again only through Reset or
// ResetSpans.
void TSourceLink::TextChanged()
{
    if (FWriting || !FValid)
        return;
    FValid = false;
    MarkGlyph(-1);
    MarkPixel(-1, 0, 0);
}

// The range is half-open: End is the position just after the value's last character. With a map,
// only array 0 has places.
TSourceLink::TRange TSourceLink::ValueRange(const TValue &value) const
{
    if (!FValid || value.Array < 0)
        return {};
    if (!FMap.IsEmpty()) {
        // Turns the layout's index into the map's. With 4 header values in the map and FMapFirst
        // 6, layout value 6 is map entry 4, the first after the header; layout value 5 would be
        // entry 3, a header value, and gets no range.
        const qint64 i = FMap.HeaderCount() + value.Index - FMapFirst;
        if (value.Array != 0 || i < FMap.HeaderCount() || i >= FMap.Count())
            return {};
        return {FMap.Start(i), FMap.End(i)};
    }
    if (value.Array >= FSpans.size() || value.Index < 0 ||
        value.Index >= FSpans.at(value.Array).size())
        return {};
    const TTextSpan &span = FSpans.at(value.Array).at(value.Index);
    return {span.Start, span.Start + span.Length};
}

// Does not test FValid itself; CursorMoved returns on a stale link before it gets here.
TSourceLink::TValue TSourceLink::ValueAt(qsizetype position) const
{
    if (!FMap.IsEmpty()) {
        const qsizetype i = FMap.ValueAt(position);
        if (i < FMap.HeaderCount())
            return {};
        // The reverse of the step in ValueRange: with 4 header values and FMapFirst 6, map entry 5
        // is layout value 7.
        return {0, i - FMap.HeaderCount() + FMapFirst};
    }
    for (int array = 0; array < FSpans.size(); ++array) {
        const QList<TTextSpan> &spans = FSpans.at(array);
        // The spans stand in the order of the text.
        const auto after =
            std::upper_bound(spans.cbegin(), spans.cend(), position,
                             [](qsizetype p, const TTextSpan &span) { return p < span.Start; });
        if (after == spans.cbegin())
            continue;
        // The span before the first one that starts after position is the only one in this
        // declaration that can hold it. With spans from 10 to 12 and from 15 to 18, position 11 is
        // in the first, while 12 is already past its end and the search moves on to the next
        // declaration.
        const TTextSpan &span = *(after - 1);
        if (position < span.Start + span.Length)
            return {array, qint64(after - 1 - spans.cbegin())};
    }
    return {};
}

// Looks up just the two ends, so the separators and comments between the values fall into the
// range as well. If either end has no place in the text, the whole range is empty.
TSourceLink::TRange TSourceLink::Characters(const TValueRange &values) const
{
    if (values.isEmpty())
        return {};
    const TRange first = ValueRange({values.Array, values.First});
    const TRange last = ValueRange({values.Array, values.First + values.Count - 1});
    if (first.Start < 0 || last.Start < 0)
        return {};
    return {first.Start, last.End};
}

// Finds the line through the UTF-16 line index, then walks only within that line. If the line
// starts at unit 100 and byte 110, position 105 is five units on from byte 110: byte 115 in plain
// ASCII, 116 if one of the five is a two-byte letter.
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

// The inverse of EditorPosition, again by way of the line's start, so that the units counted are
// those of one line only.
qsizetype TSourceLink::TextPosition(long editorPosition) const
{
    const long line = FEditor->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, editorPosition);
    const long editorLineStart = FEditor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    const long lineStart = FEditor->SendScintilla(QsciScintilla::SCI_INDEXPOSITIONFROMLINE, line,
                                                  QsciScintilla::SC_LINECHARACTERINDEX_UTF16);
    return lineStart + FEditor->SendScintilla(QsciScintilla::SCI_COUNTCODEUNITS, editorLineStart,
                                              editorPosition);
}

// Works from marks, the byte ranges filled last time, so that clearing touches those and not the
// whole text. An empty list of ranges therefore just removes the old marks.
void TSourceLink::Mark(int indicator, QList<QPair<long, long>> &marks, const QList<TRange> &ranges)
{
    // The clear and fill messages carry no indicator of their own; they act on the current one, so
    // it is set first.
    FEditor->SendScintilla(QsciScintilla::SCI_SETINDICATORCURRENT, indicator);
    for (const auto &[start, length] : std::as_const(marks))
        FEditor->SendScintilla(QsciScintilla::SCI_INDICATORCLEARRANGE, start, length);
    marks.clear();
    if (!FValid)
        return;
    for (const TRange &range : ranges) {
        // Values without a place arrive as empty ranges and are passed over.
        if (range.Start < 0 || range.End <= range.Start)
            continue;
        const long start = EditorPosition(range.Start);
        const long length = EditorPosition(range.End) - start;
        FEditor->SendScintilla(QsciScintilla::SCI_INDICATORFILLRANGE, start, length);
        marks.append({start, length});
    }
    // The start is passed as the primary position, which the editor favours when the range is too
    // long to fit the view.
    if (!marks.isEmpty())
        FEditor->SendScintilla(QsciScintilla::SCI_SCROLLRANGE,
                               marks.constFirst().first + marks.constFirst().second,
                               marks.constFirst().first);
}

// A glyph outside the font, such as -1, leaves the list empty, and Mark then only clears.
void TSourceLink::MarkPixel(int glyph, int x, int y)
{
    const TFontPlaces &places = FPlaces.Places();
    QList<TRange> ranges;
    if (FValid && glyph >= 0 && glyph < places.glyphCount())
        ranges.append(Characters(places.pixelPlace(glyph, x, y).Values));
    Mark(kValueIndicator, FValueMarks, ranges);
}

// The values of a glyph may lie in several ranges; each is marked on its own, and the view scrolls
// to the first that has a place.
void TSourceLink::MarkGlyph(int glyph)
{
    const TFontPlaces &places = FPlaces.Places();
    QList<TRange> ranges;
    if (FValid && glyph >= 0 && glyph < places.glyphCount())
        for (const TValueRange &values : places.glyphValues(glyph))
            ranges.append(Characters(values));
    Mark(kGlyphIndicator, FGlyphMarks, ranges);
}

void TSourceLink::CursorMoved()
{
    if (FWriting || !FValid)
        return;
    const qsizetype position =
        TextPosition(FEditor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
    TValue value = ValueAt(position);
    // The cursor just after a value ("0x12|,") still belongs to it.
    if (value.Array < 0 && position > 0)
        value = ValueAt(position - 1);
    // Moves within one value, say from its first digit to its second, are not signalled again.
    // FChosenKnown is needed beside FChosen because "no value" is itself a choice that can be
    // compared.
    if (FChosenKnown && value == FChosen)
        return;
    FChosenKnown = true;
    FChosen = value;
    TValuePixels held;
    if (value.Array >= 0)
        held = FPlaces.Places().valuePixels(value.Array, value.Index);
    QList<QPoint> pixels;
    for (const TPixelBit &pixel : std::as_const(held.Pixels))
        pixels.append(QPoint(pixel.X, pixel.Y));
    // Also emitted when the cursor leaves the values, then with an empty list of pixels, so that a
    // receiver can drop its earlier choice.
    emit ValueChosen(held.Glyph, pixels);
}

// Glyphs count as in place when the bytes have the same total size and the ids the same order,
// where an empty FWrittenIds stands for 0, 1, 2. With FWrittenIds empty, ids 0, 1, 2 are in place,
// while 1, 0, 2 take the way through the whole text. Both exceptions are thrown before the editor
// or the written state is touched.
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
        // Fetches one character at a time by its text position. The editor returns a single byte
        // there, which is the whole character for ASCII such as digits.
        result = WriteBackInPlace(FMap, input, [this](qsizetype p) {
            return QChar(
                char16_t(FEditor->SendScintilla(QsciScintilla::SCI_GETCHARAT, EditorPosition(p))));
        });
    } else {
        const long length = FEditor->SendScintilla(QsciScintilla::SCI_GETLENGTH);
        const auto *bytes = reinterpret_cast<const char *>(
            FEditor->SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
        // Copied at once, since the editor's pointer holds only until the text is modified.
        text = QString::fromUtf8(bytes, length);
        // The leading colons are needed: without them the name would mean this member function.
        result = ::WriteBack(text, FMap, input);
    }
    if (!result.Ok)
        throw TPixmoraError(result.Message);
    ApplyEdits(std::move(result.Edits), std::move(text));
    // Recorded only after the edits are in the text, so that Differs compares against what the
    // text now holds.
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
        // The in-place way passes no text, so it is fetched here, and only when there are many
        // edits.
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
    // Two entries for each edit: edit 3 has its start in places[6] and its end in places[7].
    places.reserve(2 * edits.size());
    for (const TTextEdit &edit : edits) {
        places.append(EditorPosition(edit.Position));
        places.append(EditorPosition(edit.Position + edit.Length));
    }
    {
        // Keeps TextChanged from declaring the link stale, and CursorMoved from signalling, while
        // the text is only partly replaced.
        FWriting = true;
        FEditor->SendScintilla(QsciScintilla::SCI_BEGINUNDOACTION);
        for (qsizetype i = edits.size() - 1; i >= 0; --i) {
            const QByteArray utf8 = edits[i].Text.toUtf8();
            // The target is separate from the selection, so the replacement does not need to
            // select anything.
            FEditor->SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, places[2 * i],
                                   places[2 * i + 1]);
            FEditor->SendScintilla(QsciScintilla::SCI_REPLACETARGET, long(utf8.size()),
                                   utf8.constData());
        }
        FEditor->SendScintilla(QsciScintilla::SCI_ENDUNDOACTION);
        // Cleared after the undo step is closed, so that changes made from here on count as the
        // user's again.
        FWriting = false;
    }
}
