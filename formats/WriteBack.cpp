#include "WriteBack.h"

#include "CommentScanner.h"
#include "DeclarationChoice.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {

// A range of characters [Begin, End).
struct TRange
{
    qsizetype Begin;
    qsizetype End;
};

bool IsBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\f' || c == u'\v';
}

bool IsHexLetter(QChar c)
{
    return (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The comments that begin in text[0, end), by the rules of the reader that found the values:
// the classic parser's for its map, C's for the C reader's declarations.
class TComments
{
public:
    TComments(QStringView text, qsizetype end, TCommentRules rules)
    {
        TCommentScanner<QStringView> scanner(text, rules);
        for (TComment c; scanner.next(c) && c.Begin < end;)
            FRanges.push_back({c.Begin, c.End});
    }

    // The comment that holds position p, or nullptr.
    const TRange *At(qsizetype p) const
    {
        const auto after =
            std::upper_bound(FRanges.begin(), FRanges.end(), p,
                             [](qsizetype v, const TRange &r) { return v < r.Begin; });
        if (after == FRanges.begin() || p >= (after - 1)->End)
            return nullptr;
        return &*(after - 1);
    }
    const std::vector<TRange> &Ranges() const { return FRanges; }

private:
    std::vector<TRange> FRanges; // sorted, not overlapping
};

QString HexDigits(int value, int count, bool upper)
{
    const char *const digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    if (count == 1 && value < 16)
        return QString(QLatin1Char(digits[value]));
    const char pair[] = {digits[value >> 4], digits[value & 15]};
    return QString::fromLatin1(pair, 2);
}

// Whether value i's hexadecimal letters are upper case: as its own letters are, else as the
// nearest value's, else upper case as Generate writes them.
using TCharAt = std::function<QChar(qsizetype)>;

bool UpperCaseFor(const TCharAt &charAt, const TSourceMap &map, qsizetype i)
{
    for (qsizetype d = 0; d <= 64; ++d) {
        for (const qsizetype j : {i - d, i + d}) {
            if (j < 0 || j >= map.Count())
                continue;
            qsizetype digits[2];
            const int n = map.DigitPositions(j, digits);
            for (int k = 0; k < n; ++k) {
                const QChar c = charAt(digits[k]);
                if (IsHexLetter(c))
                    return c.isUpper();
            }
        }
    }
    return true;
}

// The replacements of value i's digits that make it hold value, spelled as it is: the "0x",
// the digit case and whatever follows the two digits stay.
void AddValueEdits(const TCharAt &charAt, const TSourceMap &map, qsizetype i, int value,
                   QList<TTextEdit> &edits)
{
    qsizetype digits[2];
    const int n = map.DigitPositions(i, digits);
    const bool letters = (value >> 4) > 9 || (value & 15) > 9;
    const bool upper = letters && UpperCaseFor(charAt, map, i);
    if (n == 1) {
        // The one-digit value at the end of an array: two digits where one cannot hold it.
        edits.append({digits[0], 1, HexDigits(value, 1, upper)});
        return;
    }
    const QString spelled = HexDigits(value, 2, upper);
    if (digits[1] == digits[0] + 1) {
        edits.append({digits[0], 2, spelled});
        return;
    }
    edits.append({digits[0], 1, spelled.left(1)});
    edits.append({digits[1], 1, spelled.right(1)});
}

// The edits for every byte of newBytes that differs from oldBytes; byte k is value first + k.
void AddInPlaceEdits(const TCharAt &charAt, const TSourceMap &map, qsizetype first,
                     const char *oldBytes, const char *newBytes, qsizetype count,
                     QList<TTextEdit> &edits)
{
    // Equal stretches are passed over a block at a time: after one flip, the rest of a font of
    // millions of bytes is compared at the speed of memcmp.
    constexpr qsizetype kBlock = 4096;
    for (qsizetype k = 0; k < count;) {
        const qsizetype n = qMin(kBlock, count - k);
        if (std::memcmp(oldBytes + k, newBytes + k, size_t(n)) == 0) {
            k += n;
            continue;
        }
        for (const qsizetype end = k + n; k < end; ++k) {
            if (oldBytes[k] != newBytes[k])
                AddValueEdits(charAt, map, first + k, uchar(newBytes[k]), edits);
        }
    }
}

TCharAt TextChars(QStringView text)
{
    return [text](qsizetype p) { return text[p]; };
}

qsizetype LineStart(QStringView text, qsizetype p)
{
    while (p > 0 && !IsBreak(text[p - 1]))
        --p;
    return p;
}

// The position of the break that ends the line of p (or the text's end).
qsizetype LineEnd(QStringView text, qsizetype p)
{
    while (p < text.size() && !IsBreak(text[p]))
        ++p;
    return p;
}

qsizetype AfterBreak(QStringView text, qsizetype p)
{
    if (p >= text.size())
        return p;
    return p + (text[p] == u'\r' && p + 1 < text.size() && text[p + 1] == u'\n' ? 2 : 1);
}

int LineNumber(QStringView text, qsizetype p)
{
    int line = 1;
    for (qsizetype i = 0; i < p; i = AfterBreak(text, i)) {
        i = LineEnd(text, i);
        if (i >= p)
            break;
        ++line;
    }
    return line;
}

// The values of one declaration as the text spells them: where each stands and how it is
// spelled anew, so that one engine writes back the values that the parser's map and the C
// reader find.
class TTextValues
{
public:
    virtual ~TTextValues() = default;
    virtual qsizetype Count() const = 0;
    virtual qsizetype Start(qsizetype i) const = 0;
    virtual qsizetype End(qsizetype i) const = 0;
    /// The edits that make value i hold value, spelled as it is.
    virtual void Respell(qsizetype i, qint64 value, QList<TTextEdit> &edits) const = 0;
};

// The values of the parser's map: "0x" bytes whose digits are replaced.
class TMapValues : public TTextValues
{
public:
    TMapValues(QStringView text, const TSourceMap &map) : FText(text), FMap(map) {}
    qsizetype Count() const override { return FMap.Count(); }
    qsizetype Start(qsizetype i) const override { return FMap.Start(i); }
    qsizetype End(qsizetype i) const override { return FMap.End(i); }
    void Respell(qsizetype i, qint64 value, QList<TTextEdit> &edits) const override
    {
        AddValueEdits(TextChars(FText), FMap, i, int(quint8(value)), edits);
    }

private:
    QStringView FText;
    const TSourceMap &FMap;
};

// The characters of [begin, end) outside comments and values (values from index first on):
// calls visit(position, character) for each; stops and returns false when visit does.
template <typename Visit>
bool ForOtherText(QStringView text, const TComments &comments, const TTextValues &values,
                  qsizetype first, qsizetype begin, qsizetype end, Visit visit)
{
    qsizetype v = first;
    for (qsizetype p = begin; p < end;) {
        while (v < values.Count() && values.End(v) <= p)
            ++v;
        if (v < values.Count() && values.Start(v) <= p) {
            p = values.End(v);
            continue;
        }
        if (const TRange *comment = comments.At(p)) {
            p = comment->End;
            continue;
        }
        if (!visit(p, text[p]))
            return false;
        ++p;
    }
    return true;
}

// A number in brackets as a declaration writes it, and the same number spelled alike.
bool ReadSize(QStringView spelled, qint64 &value)
{
    bool ok = false;
    value = spelled.trimmed().toLongLong(&ok, 0);
    return ok;
}

QString SpellSize(QStringView old, qint64 value)
{
    const QStringView trimmed = old.trimmed();
    const qsizetype lead = old.indexOf(trimmed.front());
    QString number;
    if (trimmed.startsWith(u"0x", Qt::CaseInsensitive)) {
        bool upper = true;
        for (const QChar c : trimmed.sliced(2)) {
            if (IsHexLetter(c))
                upper = c.isUpper();
        }
        const QString digits = QString::number(value, 16);
        number = trimmed.left(2).toString() + (upper ? digits.toUpper() : digits);
    } else {
        number = QString::number(value);
    }
    return old.left(lead).toString() + number + old.sliced(lead + trimmed.size()).toString();
}

// In the declaration before the array: a size in brackets that equals the old number of
// values becomes the new one; of two sizes [glyphs][bytes per glyph], the glyph count.
void AddSizeEdit(QStringView text, const TComments &comments, qsizetype open, qint64 oldTotal,
                 qint64 newTotal, qint64 glyphSize, QList<TTextEdit> &edits)
{
    qsizetype from = open;
    while (from > 0) {
        const QChar c = text[from - 1];
        if ((c == u';' || c == u'}' || c == u'{') && !comments.At(from - 1))
            break;
        --from;
    }
    std::vector<TRange> sizes;
    for (qsizetype p = from; p < open; ++p) {
        if (text[p] != u'[' || comments.At(p))
            continue;
        const qsizetype close = text.indexOf(u']', p);
        if (close < 0 || close >= open)
            break;
        sizes.push_back({p + 1, close});
        p = close;
    }
    const auto replace = [&](const TRange &r, qint64 value) {
        const QStringView old = text.sliced(r.Begin, r.End - r.Begin);
        edits.append({r.Begin, r.End - r.Begin, SpellSize(old, value)});
    };
    qint64 first = 0;
    qint64 second = 0;
    if (sizes.size() == 1 &&
        ReadSize(text.sliced(sizes[0].Begin, sizes[0].End - sizes[0].Begin), first) &&
        first == oldTotal) {
        replace(sizes[0], newTotal);
    } else if (sizes.size() == 2 &&
               ReadSize(text.sliced(sizes[0].Begin, sizes[0].End - sizes[0].Begin), first) &&
               ReadSize(text.sliced(sizes[1].Begin, sizes[1].End - sizes[1].Begin), second) &&
               second == glyphSize && first * second == oldTotal && newTotal % glyphSize == 0) {
        replace(sizes[0], newTotal / glyphSize);
    }
}

// The values of one glyph in one declaration: Count values from First.
struct TSpan
{
    qsizetype First = 0;
    qsizetype Count = 0;
};

// The characters of block with edits (sorted, inside it) carried out; without its comments,
// and without the lines that held only a comment, where dropComments.
QString BlockText(QStringView text, const TComments &comments, TRange block,
                  const QList<TTextEdit> &edits, bool dropComments)
{
    QString result;
    QString line;
    bool commented = false;
    const auto endLine = [&](QStringView lineBreak) {
        if (commented) {
            while (!line.isEmpty() && IsBlank(line.back()))
                line.chop(1);
        }
        if (!(commented && line.isEmpty())) {
            result += line;
            result += lineBreak;
        }
        line.clear();
        commented = false;
    };
    qsizetype e = 0;
    for (qsizetype p = block.Begin; p < block.End;) {
        if (e < edits.size() && edits[e].Position == p) {
            line += edits[e].Text;
            p += edits[e++].Length;
            continue;
        }
        if (dropComments) {
            if (const TRange *comment = comments.At(p)) {
                commented = true;
                p = comment->End;
                continue;
            }
        }
        if (IsBreak(text[p])) {
            const qsizetype next = AfterBreak(text, p);
            endLine(text.sliced(p, next - p));
            p = next;
            continue;
        }
        line += text[p];
        ++p;
    }
    if (!line.isEmpty() || commented)
        endLine(QStringView());
    return result;
}

// Each glyph's lines: from the end of the previous glyph's lines (or the start of the first
// value's line) through the break after its last value's line. Returns false when a glyph's
// values do not fill whole lines of their own, or the glyphs' values do not follow each other.
bool GlyphLines(QStringView text, const TComments &comments, const TTextValues &values,
                const std::vector<TSpan> &glyphs, std::vector<TRange> &blocks)
{
    qsizetype previousEnd = -1;
    for (size_t g = 0; g < glyphs.size(); ++g) {
        const qsizetype first = glyphs[g].First;
        const qsizetype last = first + glyphs[g].Count - 1;
        if (glyphs[g].Count <= 0 || last >= values.Count() ||
            (g > 0 && first != glyphs[g - 1].First + glyphs[g - 1].Count))
            return false;
        const qsizetype lineStart = LineStart(text, values.Start(first));
        if (lineStart < previousEnd || (first > 0 && values.End(first - 1) > lineStart))
            return false;
        const qsizetype begin = g == 0 ? lineStart : previousEnd;
        const qsizetype lineEnd = LineEnd(text, values.End(last));
        if (comments.At(lineEnd))
            return false;
        const qsizetype end = AfterBreak(text, lineEnd);
        // Before the first value only blanks and "{", after the last only blanks, "," and
        // "}"; in between nothing but separators and braces that close within the lines.
        int depth = 0;
        const bool plain =
            ForOtherText(text, comments, values, first, begin, end, [&](qsizetype p, QChar c) {
                if (c == u'{')
                    ++depth;
                else if (c == u'}')
                    --depth;
                else if (!c.isSpace() && c != u',')
                    return false;
                return !(p >= lineStart && p < values.Start(first) && c != u'{' && !c.isSpace());
            });
        if (!plain || depth != 0)
            return false;
        blocks.push_back({begin, end});
        previousEnd = end;
    }
    const qsizetype trailing = glyphs.back().First + glyphs.back().Count;
    return trailing >= values.Count() || values.Start(trailing) >= previousEnd;
}

// Whether a "," follows value last within block (outside comments); else where one goes: after
// the value, or after the "}" that closes its row.
bool CommaAfter(QStringView text, const TComments &comments, const TTextValues &values,
                qsizetype last, TRange block, qsizetype &place)
{
    place = values.End(last);
    return !ForOtherText(text, comments, values, last + 1, place, block.End,
                         [&](qsizetype p, QChar c) {
                             if (c == u'}')
                                 place = p + 1;
                             return c != u',';
                         });
}

/// What moving the glyphs' lines needs: the old and the new glyphs' values and for each new
/// glyph the old one it is (-1: a glyph the text does not hold).
struct TGlyphMove
{
    std::vector<TSpan> OldGlyphs;
    std::vector<TSpan> NewGlyphs;
    std::vector<int> NewToOld;
    /// Old value i and new value j hold the same.
    std::function<bool(qsizetype, qsizetype)> Same;
    std::function<qint64(qsizetype)> NewValue;
};

// The glyphs' lines in the new order: each kept glyph with its own lines (its comments with
// it), its changed values spelled as before; a glyph the text does not hold in lines like its
// neighbour's (the glyph after it, or before it at the end) without their comments; the
// lines of glyphs no longer there gone. Adds one edit, or none where nothing changes; returns
// false, adding nothing, where the glyphs' values do not fill lines of their own.
bool MoveGlyphLines(QStringView text, const TComments &comments, const TTextValues &values,
                    const TGlyphMove &move, QList<TTextEdit> &edits)
{
    std::vector<TRange> blocks;
    if (move.OldGlyphs.empty() || move.NewGlyphs.empty() ||
        !GlyphLines(text, comments, values, move.OldGlyphs, blocks))
        return false;
    const qsizetype oldLast = move.OldGlyphs.back().First + move.OldGlyphs.back().Count - 1;
    qsizetype place = 0;
    const bool lastComma = CommaAfter(text, comments, values, oldLast, blocks.back(), place);
    // A "," after the region belongs to no block: no block may then bring one of its own.
    if (!lastComma && oldLast + 1 < values.Count())
        return false;
    const int newCount = int(move.NewGlyphs.size());
    std::vector<int> model(size_t(newCount), -1);
    for (int j = newCount - 1, next = -1; j >= 0; --j) {
        if (move.NewToOld[size_t(j)] >= 0)
            next = move.NewToOld[size_t(j)];
        model[size_t(j)] = next;
    }
    for (int j = 0, previous = int(blocks.size()) - 1; j < newCount; ++j) {
        if (move.NewToOld[size_t(j)] >= 0)
            previous = move.NewToOld[size_t(j)];
        if (model[size_t(j)] < 0)
            model[size_t(j)] = previous;
    }
    QString region;
    for (int j = 0; j < newCount; ++j) {
        const int g = model[size_t(j)];
        const bool kept = move.NewToOld[size_t(j)] >= 0;
        const TSpan &from = move.OldGlyphs[size_t(g)];
        const TSpan &to = move.NewGlyphs[size_t(j)];
        if (from.Count != to.Count)
            return false;
        QList<TTextEdit> respelled;
        for (qsizetype k = 0; k < from.Count; ++k)
            if (!kept || !move.Same(from.First + k, to.First + k))
                values.Respell(from.First + k, move.NewValue(to.First + k), respelled);
        const qsizetype last = from.First + from.Count - 1;
        // A block without its "," that no longer ends the glyphs gets one after its last value.
        if (j + 1 < newCount && !CommaAfter(text, comments, values, last, blocks[size_t(g)], place))
            respelled.append({place, 0, QStringLiteral(",")});
        std::sort(respelled.begin(), respelled.end(),
                  [](const TTextEdit &x, const TTextEdit &y) { return x.Position < y.Position; });
        region += BlockText(text, comments, blocks[size_t(g)], respelled, !kept);
    }
    // One edit of the characters that differ.
    const TRange whole{blocks.front().Begin, blocks.back().End};
    const QStringView old = text.sliced(whole.Begin, whole.End - whole.Begin);
    qsizetype head = 0;
    while (head < old.size() && head < region.size() && old[head] == region[head])
        ++head;
    qsizetype tail = 0;
    while (tail < old.size() - head && tail < region.size() - head &&
           old[old.size() - 1 - tail] == region[region.size() - 1 - tail])
        ++tail;
    if (head + tail < old.size() || head + tail < region.size())
        edits.append({whole.Begin + head, old.size() - head - tail,
                      region.sliced(head, region.size() - head - tail)});
    return true;
}

// The values region rewritten in the layout of the original: the indentation, values per
// line, separators and digit case of its lines, its comments in their order.
TWriteBackResult Rewrite(QStringView text, const TComments &comments, const TSourceMap &map,
                         const QByteArray &newData, qsizetype oldTotal)
{
    TWriteBackResult result;
    const qsizetype header = map.HeaderCount();
    const qsizetype last = header + oldTotal - 1;
    const TRange region{map.Start(header), map.End(last)};
    const TMapValues values(text, map);
    qsizetype foreign = -1;
    ForOtherText(text, comments, values, header, region.Begin, region.End,
                 [&](qsizetype p, QChar c) {
                     if (c.isSpace() || c == u',')
                         return true;
                     foreign = p;
                     return false;
                 });
    if (foreign >= 0) {
        result.Message = ResourceStrings::WriteBackMixedText().arg(LineNumber(text, foreign));
        return result;
    }

    // The layout: values per line (the commonest count), the separator between two values
    // of a line and after a line's last one, the indentation and the line break.
    QHash<qsizetype, qsizetype> perLineCounts;
    QString separator = QStringLiteral(", ");
    QString lineEnd = QStringLiteral(",");
    QString indent;
    QString lineBreak = QStringLiteral("\r\n");
    bool separatorFound = false;
    bool lineFound = false;
    qsizetype run = 1;
    const auto outside = [&](qsizetype a, qsizetype b) {
        QString s;
        ForOtherText(text, comments, values, header, a, b, [&](qsizetype, QChar c) {
            s += c;
            return true;
        });
        return s;
    };
    for (qsizetype v = header; v < last; ++v) {
        const qsizetype gapEnd = map.Start(v + 1);
        const qsizetype breakAt = LineEnd(text, map.End(v));
        if (breakAt >= gapEnd) {
            ++run;
            if (!separatorFound) {
                separator = outside(map.End(v), gapEnd);
                separatorFound = true;
            }
            continue;
        }
        ++perLineCounts[run];
        run = 1;
        if (!lineFound) {
            lineFound = true;
            lineEnd = outside(map.End(v), breakAt).trimmed();
            lineBreak = text.sliced(breakAt, AfterBreak(text, breakAt) - breakAt).toString();
            const qsizetype next = LineStart(text, gapEnd);
            indent = text.sliced(next, gapEnd - next).toString();
            if (!std::all_of(indent.begin(), indent.end(), [](QChar c) { return IsBlank(c); }))
                indent.clear();
        }
    }
    qsizetype perLine = run;
    qsizetype most = 0;
    for (auto it = perLineCounts.cbegin(); it != perLineCounts.cend(); ++it) {
        if (it.value() > most || (it.value() == most && it.key() > perLine)) {
            most = it.value();
            perLine = it.key();
        }
    }
    if (perLine < 1)
        perLine = 1;

    // Each comment follows the same number of values as before (or the last one).
    struct TPlaced
    {
        qsizetype After;
        QString Text;
    };
    std::vector<TPlaced> placed;
    {
        qsizetype v = header;
        for (const TRange &c : comments.Ranges()) {
            if (c.Begin < region.Begin || c.Begin >= region.End)
                continue;
            while (v <= last && map.Start(v) < c.Begin)
                ++v;
            placed.push_back({v - header, text.sliced(c.Begin, c.End - c.Begin).toString()});
        }
    }

    const qsizetype total = newData.size();
    const bool upper = UpperCaseFor(TextChars(text), map, header);
    QString out;
    size_t nextComment = 0;
    for (qsizetype start = 0; start < total; start += perLine) {
        const qsizetype end = qMin(total, start + perLine);
        const bool lastLine = end == total;
        // This line's comments: those that followed one of its values.
        QString blocksText;
        QString lineText;
        while (nextComment < placed.size() &&
               (lastLine || qMin(placed[nextComment].After, total) <= end)) {
            const QString &c = placed[nextComment++].Text;
            (c.startsWith(u"//") ? lineText : blocksText) += QLatin1Char(' ') + c;
        }
        QString values;
        for (qsizetype i = start; i < end; ++i) {
            if (i > start)
                values += separator;
            values += QLatin1String("0x") + HexDigits(uchar(newData[i]), 2, upper);
        }
        if (start > 0)
            out += indent;
        if (lastLine) {
            // Comments of the last line go above it, so that no line comment hides the text
            // after the values.
            const QString comments = (blocksText + lineText).trimmed();
            if (!comments.isEmpty())
                out += comments + lineBreak + indent;
            out += values;
        } else {
            out += values + lineEnd + blocksText + lineText + lineBreak;
        }
    }
    result.Ok = true;
    result.Edits.append({region.Begin, region.End - region.Begin, out});
    return result;
}

// New glyph j -> old glyph (-1: a glyph that the text does not hold), by the glyphs' ids;
// empty ids: glyph i is glyph i.
std::vector<int> PairGlyphs(const QList<int> &oldIds, int oldCount, const QList<int> &newIds,
                            int newCount)
{
    const auto id = [](const QList<int> &ids, int i) { return ids.isEmpty() ? i : ids.at(i); };
    QHash<int, int> oldIndex;
    for (int g = 0; g < oldCount && (oldIds.isEmpty() || g < oldIds.size()); ++g)
        oldIndex.insert(id(oldIds, g), g);
    std::vector<int> newToOld(size_t(std::max(newCount, 0)), -1);
    for (int j = 0; j < newCount && (newIds.isEmpty() || j < newIds.size()); ++j) {
        // A glyph of the text is written once; a second glyph with its id is a new one.
        const auto it = oldIndex.find(id(newIds, j));
        if (it != oldIndex.end()) {
            newToOld[size_t(j)] = it.value();
            oldIndex.erase(it);
        }
    }
    return newToOld;
}

// True when the new glyphs are the old ones in their order.
bool InOrder(const std::vector<int> &newToOld, int oldCount)
{
    if (qsizetype(newToOld.size()) != oldCount)
        return false;
    for (size_t j = 0; j < newToOld.size(); ++j)
        if (newToOld[j] != int(j))
            return false;
    return true;
}

// The line break that the text uses (its first one), CR LF when it has none.
QString LineBreakOf(QStringView text)
{
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    if (lf > 0 && text.at(lf - 1) == QLatin1Char('\r'))
        return QStringLiteral("\r\n");
    if (lf >= 0)
        return QStringLiteral("\n");
    return text.contains(QLatin1Char('\r')) ? QStringLiteral("\r") : QStringLiteral("\r\n");
}

// The number of values that a declaration of a holds, its string's implicit NUL included.
qsizetype DeclaredCount(const TEncodedArray &a)
{
    const bool finalNul = a.String && !a.Values.empty() && a.Values.back() == 0;
    return qsizetype(a.Values.size()) + (a.String && !finalNul ? 1 : 0);
}

// The edit of a declared size in the brackets after the name that follows a's new count; none
// for "[]" or a size that is not a plain number.
QList<TTextEdit> SizeEdit(QStringView text, const TCDeclaration &d, const TEncodedArray &a)
{
    const qsizetype name = text.sliced(d.Start, d.InitStart - d.Start).indexOf(d.Name);
    if (name < 0 || d.Dimensions.isEmpty() || d.Dimensions.first() < 0)
        return {};
    const qsizetype from = d.Start + name + d.Name.size();
    const QStringView opening = text.sliced(from, d.InitStart - from);
    const qsizetype open = opening.indexOf(QLatin1Char('['));
    const qsizetype close = open < 0 ? -1 : opening.indexOf(QLatin1Char(']'), open);
    if (close <= open + 1)
        return {};
    bool number = false;
    (void)opening.sliced(open + 1, close - open - 1).trimmed().toLongLong(&number);
    if (!number)
        return {};
    // Of [rows][values a row], the rows.
    qint64 declared = DeclaredCount(a);
    if (d.Dimensions.size() == 2 && d.Dimensions.at(1) > 0) {
        if (declared % d.Dimensions.at(1) != 0)
            return {};
        declared /= d.Dimensions.at(1);
    }
    return {{from + open + 1, close - open - 1, QString::number(declared)}};
}

// The declaration written anew: its initializer in the layout's style and its declared size.
QList<TTextEdit> Rewritten(QStringView text, const TCDeclaration &d, const TEncodedArray &a)
{
    QList<TTextEdit> edits = SizeEdit(text, d, a);
    const QString lineBreak = LineBreakOf(text);
    // The lines that only a complete source holds (fields of other versions of a library)
    // stay out: the text keeps its own.
    TEncodedArray values = a;
    values.Lines.removeIf([](const TEncodedLine &line) { return !line.Text.isEmpty(); });
    QStringList body = EncodedArrayBody(values);
    // The ";" after the initializer stays in the text.
    if (!body.isEmpty() && body.last().endsWith(QLatin1Char(';')))
        body.last().chop(1);
    QString init = lineBreak + body.join(lineBreak);
    if (!a.String)
        init.prepend(QLatin1Char('{'));
    edits.append({d.InitStart, d.InitEnd - d.InitStart, init});
    return edits;
}

// Same-spelled values for a new count: past the values that the old and the new end share,
// the values are compared in place and the rest added after the last one in the old spelling
// (as many a line as the first line holds, indented as the line before, where they go to the
// end) or taken out; the declared size follows.
QList<TTextEdit> Resized(QStringView text, const TCDeclaration &d,
                         const QList<const TCValue *> &numbers, const TEncodedArray &a)
{
    QList<TTextEdit> edits = SizeEdit(text, d, a);
    const qsizetype oldCount = numbers.size();
    const qsizetype newCount = qsizetype(a.Values.size());
    qsizetype shared = 0;
    while (shared + 1 < std::min(oldCount, newCount) &&
           numbers.at(oldCount - 1 - shared)->Value == a.Values[std::size_t(newCount - 1 - shared)])
        ++shared;
    const qsizetype oldEnd = oldCount - shared;
    const qsizetype newEnd = newCount - shared;
    for (qsizetype i = 0; i < std::min(oldEnd, newEnd); ++i) {
        const TCValue &v = *numbers.at(i);
        if (v.Value != a.Values[std::size_t(i)])
            edits.append(
                {v.Start, v.Length,
                 RespelledValue(text.sliced(v.Start, v.Length), a.Values[std::size_t(i)], false)});
    }
    const TCValue &last = *numbers.at(oldEnd - 1);
    if (newEnd < oldEnd) {
        const TCValue &kept = *numbers.at(newEnd - 1);
        edits.append({kept.Start + kept.Length,
                      last.Start + last.Length - (kept.Start + kept.Length), QString()});
        return edits;
    }
    const QStringView lastText = text.sliced(last.Start, last.Length);
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'), numbers.first()->Start);
    const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), last.Start) + 1;
    // Values added in the middle stay on the line of the value before them.
    qsizetype perLine = std::numeric_limits<qsizetype>::max(), onLine = 0;
    if (oldEnd == oldCount) {
        perLine = 0;
        for (const TCValue *v : numbers) {
            perLine += firstBreak < 0 || v->Start < firstBreak ? 1 : 0;
            onLine += v->Start >= lineStart ? 1 : 0;
        }
    }
    qsizetype indent = lineStart;
    while (indent < last.Start &&
           (text.at(indent) == QLatin1Char(' ') || text.at(indent) == QLatin1Char('\t')))
        ++indent;
    const QString lineBreak =
        LineBreakOf(text) + text.sliced(lineStart, indent - lineStart).toString();
    QString added;
    for (qsizetype i = oldEnd; i < newEnd; ++i) {
        if (onLine >= perLine) {
            added += QLatin1Char(',') + lineBreak;
            onLine = 0;
        } else {
            added += QLatin1String(", ");
        }
        added += RespelledValue(lastText, a.Values[std::size_t(i)], false);
        ++onLine;
    }
    edits.append({last.Start + last.Length, 0, added});
    return edits;
}

// The numbers of declaration d: names in an initializer (GFX's bitmaps and glyphs) stand in
// the layout's opening, not among its values.
QList<const TCValue *> Numbers(const TCReadResult &source, const TCDeclaration &d)
{
    const TCValue *values = source.values(d);
    QList<const TCValue *> numbers;
    for (qsizetype i = 0; i < d.ValueCount; ++i)
        if (!values[i].IsName)
            numbers.append(values + i);
    return numbers;
}

// True when a declaration whose fields the layout names holds other fields or names than a
// does, in another order: its values cannot be compared one by one then.
bool FieldsDiffer(const TCReadResult &source, const TCDeclaration &d, const TEncodedArray &a)
{
    QStringList wanted;
    for (const TEncodedLine &line : a.Lines)
        for (const TEncodedField &f : line.Fields) {
            // The reader keeps the name of an address `&name`.
            const QString name = f.Name.startsWith(QLatin1Char('&')) ? f.Name.mid(1) : f.Name;
            wanted.append(f.Field + QLatin1Char('=') + name);
        }
    if (wanted.isEmpty())
        return false;
    QStringList found;
    const TCValue *values = source.values(d);
    for (qsizetype i = 0; i < d.ValueCount; ++i)
        found.append(source.fieldAt(d.FirstValue + i) + QLatin1Char('=') +
                     (values[i].IsName ? source.Names.value(values[i].Value) : QString()));
    // Entries of the same fields more or fewer (a glyph inserted or deleted) are no other
    // fields: the numbers' fields must agree where both have them, the names everywhere.
    const auto names = [](const QStringList &fields) {
        QStringList named;
        for (const QString &f : fields)
            if (!f.endsWith(QLatin1Char('=')))
                named.append(f);
        return named;
    };
    const qsizetype common = std::min(found.size(), wanted.size());
    return found.mid(0, common) != wanted.mid(0, common) || names(found) != names(wanted);
}

// The numbers of a declaration read by the C reader, each respelled as it is.
class TDeclarationValues : public TTextValues
{
public:
    TDeclarationValues(QStringView text, const QList<const TCValue *> &numbers, bool inString)
        : FText(text), FNumbers(numbers), FInString(inString)
    {
    }
    qsizetype Count() const override { return FNumbers.size(); }
    qsizetype Start(qsizetype i) const override { return FNumbers.at(i)->Start; }
    qsizetype End(qsizetype i) const override
    {
        return FNumbers.at(i)->Start + FNumbers.at(i)->Length;
    }
    void Respell(qsizetype i, qint64 value, QList<TTextEdit> &edits) const override
    {
        const TCValue &v = *FNumbers.at(i);
        edits.append(
            {v.Start, v.Length, RespelledValue(FText.sliced(v.Start, v.Length), value, FInString)});
    }

private:
    QStringView FText;
    const QList<const TCValue *> &FNumbers;
    bool FInString;
};

// The values of declaration `array` that hold each glyph, as one span a glyph; empty where a
// glyph has no value there or its values there do not follow each other.
std::vector<TSpan> GlyphSpans(const TFontPlaces &places, int array)
{
    std::vector<TSpan> spans;
    for (int g = 0; g < places.glyphCount(); ++g) {
        QList<TValueRange> ranges;
        for (const TValueRange &r : places.glyphValues(g))
            if (r.Array == array && !r.isEmpty())
                ranges.append(r);
        if (ranges.isEmpty())
            return {};
        std::sort(ranges.begin(), ranges.end(),
                  [](const TValueRange &x, const TValueRange &y) { return x.First < y.First; });
        TSpan span{qsizetype(ranges.first().First), 0};
        for (const TValueRange &r : ranges) {
            if (r.First != span.First + span.Count)
                return {};
            span.Count += qsizetype(r.Count);
        }
        spans.push_back(span);
    }
    return spans;
}

// A byte of a declaration of bytes is the same byte whatever its sign.
bool SameValue(qint64 written, qint64 wanted, bool decimal)
{
    return decimal ? written == wanted
                   : written >= -128 && written <= 255 && quint8(written) == quint8(wanted);
}

// The glyphs of the text as the layout reads them, where glyphs moved or their number
// changed: what moving their lines needs.
struct TTextGlyphs
{
    TFontPlaces OldPlaces;
    TFontPlaces NewPlaces;
    QList<TEncodedArray> OldArrays;
    std::vector<int> NewToOld;
};

std::optional<TTextGlyphs> TextGlyphs(QStringView text, const TFontLayout &layout,
                                      const TFontModel &font, const QList<int> &writtenIds)
{
    TFontRequest request;
    request.Text = text;
    request.Layout = layout.name();
    request.Array = font.Name;
    request.Given = ParseInputFor(font.Geometry);
    try {
        const TFontModel old = ReadFont(request).Font;
        TTextGlyphs glyphs;
        glyphs.OldPlaces = layout.places(old, TEncodeOptions());
        glyphs.NewPlaces = layout.places(font, TEncodeOptions());
        glyphs.OldArrays = layout.encode(old, TEncodeOptions());
        glyphs.NewToOld =
            PairGlyphs(writtenIds, old.Geometry.CharCount, font.GlyphIds, font.Geometry.CharCount);
        return glyphs;
    } catch (const TPixmoraError &) {
        // A text that no longer reads in the layout: its values are compared one by one.
        return std::nullopt;
    }
}

// The edits of a's values by the glyphs' lines (see MoveGlyphLines), the values before the
// first glyph and after the last compared in place; false where the glyphs' lines cannot move.
bool MovedGlyphEdits(QStringView text, const TCDeclaration &d,
                     const QList<const TCValue *> &numbers, const TEncodedArray &a, int array,
                     const TTextGlyphs &glyphs, QList<TTextEdit> &edits)
{
    if (d.StringInitializer || numbers.size() != d.ValueCount || array >= glyphs.OldArrays.size())
        return false;
    const std::vector<qint64> &oldValues = glyphs.OldArrays.at(array).Values;
    if (qsizetype(oldValues.size()) != numbers.size())
        return false;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        if (!SameValue(numbers.at(i)->Value, oldValues[size_t(i)], a.Decimal))
            return false;
    TGlyphMove move;
    move.OldGlyphs = GlyphSpans(glyphs.OldPlaces, array);
    move.NewGlyphs = GlyphSpans(glyphs.NewPlaces, array);
    if (move.OldGlyphs.empty() || move.NewGlyphs.empty())
        return false;
    // The new glyphs' values must follow each other as the lines written for them do.
    for (size_t j = 1; j < move.NewGlyphs.size(); ++j)
        if (move.NewGlyphs[j].First != move.NewGlyphs[j - 1].First + move.NewGlyphs[j - 1].Count)
            return false;
    const qsizetype head = move.OldGlyphs.front().First;
    const qsizetype oldEnd = move.OldGlyphs.back().First + move.OldGlyphs.back().Count;
    const qsizetype newEnd = move.NewGlyphs.back().First + move.NewGlyphs.back().Count;
    const qsizetype tail = numbers.size() - oldEnd;
    if (move.NewGlyphs.front().First != head || qsizetype(a.Values.size()) - newEnd != tail)
        return false;
    move.NewToOld = glyphs.NewToOld;
    move.Same = [&](qsizetype i, qsizetype j) {
        return SameValue(numbers.at(i)->Value, a.Values[size_t(j)], a.Decimal);
    };
    move.NewValue = [&](qsizetype j) { return a.Values[size_t(j)]; };
    const TDeclarationValues values(text, numbers, false);
    QList<TTextEdit> moved;
    if (!MoveGlyphLines(text, TComments(text, d.InitEnd, TCommentRules::C), values, move, moved))
        return false;
    // The header before the glyphs and the values after them stay in their places.
    for (qsizetype k = 0; k < head + tail; ++k) {
        const qsizetype i = k < head ? k : oldEnd + k - head;
        const qsizetype j = k < head ? k : newEnd + k - head;
        if (!move.Same(i, j))
            values.Respell(i, a.Values[size_t(j)], moved);
    }
    if (numbers.size() != qsizetype(a.Values.size()))
        moved += SizeEdit(text, d, a);
    edits += moved;
    return true;
}

// ---- Glyph units: write-back where a glyph's values are records among other values ----

// Values [First, First + Count) of a declaration: one range of a glyph's values there (its
// Part-th, Glyph the glyph of the text it is, -1 for a glyph the text lacks), or one value of
// no glyph (a header, a count, a list of codes).
struct TUnit
{
    qsizetype First = 0;
    qsizetype Count = 1;
    bool OfGlyph = false;
    int Glyph = -1;
    int Part = 0;
};

// A glyph's unit by its glyph and part (the glyph may be -1, a glyph the text lacks).
std::pair<int, int> UnitKey(const TUnit &u)
{
    return {u.Glyph, u.Part};
}

// The units of the count values of declaration `array` as places has them (toOld: the glyph of
// the text that each glyph is, null for the text's own glyphs); false where glyphs' values
// overlap or pass the end.
bool Units(const TFontPlaces &places, int array, qsizetype count, const std::vector<int> *toOld,
           std::vector<TUnit> &units)
{
    QHash<qint64, TUnit> starts;
    for (int g = 0; g < places.glyphCount(); ++g) {
        QList<TValueRange> ranges;
        for (const TValueRange &r : places.glyphValues(g))
            if (r.Array == array && !r.isEmpty())
                ranges.append(r);
        std::sort(ranges.begin(), ranges.end(),
                  [](const TValueRange &x, const TValueRange &y) { return x.First < y.First; });
        for (int k = 0; k < ranges.size(); ++k) {
            const TValueRange &r = ranges.at(k);
            if (r.First + r.Count > count || starts.contains(r.First))
                return false;
            starts.insert(r.First, {r.First, r.Count, true, toOld ? toOld->at(size_t(g)) : g, k});
        }
    }
    qsizetype used = 0;
    for (qsizetype i = 0; i < count;) {
        const auto it = starts.constFind(i);
        if (it == starts.cend()) {
            units.push_back({i, 1, false, -1, 0});
            ++i;
            continue;
        }
        units.push_back(*it);
        i += it->Count;
        ++used;
    }
    return used == starts.size();
}

// The units of the text (old) and of the font (new) that stay, in both orders: a glyph's
// range stays where the longest run of glyphs in their order does; between those, the
// longest common run of units (values of no glyph by their value) where that is small
// enough to find, and values of no glyph in the gaps left paired in their order.
std::vector<std::pair<size_t, size_t>> StayingUnits(const std::vector<TUnit> &olds,
                                                    const std::vector<TUnit> &news,
                                                    const std::function<bool(size_t, size_t)> &same)
{
    // The glyphs' ranges that stay: the longest increasing run of their old places.
    QHash<std::pair<int, int>, size_t> oldOf;
    for (size_t i = 0; i < olds.size(); ++i)
        if (olds[i].OfGlyph)
            oldOf.insert(UnitKey(olds[i]), i);
    std::vector<std::pair<size_t, size_t>> matches;
    for (size_t j = 0; j < news.size(); ++j) {
        if (!news[j].OfGlyph || news[j].Glyph < 0)
            continue;
        const auto it = oldOf.constFind(UnitKey(news[j]));
        if (it != oldOf.cend())
            matches.push_back({*it, j});
    }
    std::vector<size_t> tails; // index into matches of the run's end, by run length
    std::vector<qsizetype> before(matches.size(), -1);
    for (size_t m = 0; m < matches.size(); ++m) {
        const auto at =
            std::lower_bound(tails.begin(), tails.end(), matches[m].first,
                             [&](size_t t, size_t old) { return matches[t].first < old; });
        if (at != tails.begin())
            before[m] = qsizetype(*(at - 1));
        if (at == tails.end())
            tails.push_back(m);
        else
            *at = m;
    }
    std::vector<std::pair<size_t, size_t>> anchors;
    for (qsizetype m = tails.empty() ? -1 : qsizetype(tails.back()); m >= 0; m = before[size_t(m)])
        anchors.push_back(matches[size_t(m)]);
    std::reverse(anchors.begin(), anchors.end());

    std::vector<std::pair<size_t, size_t>> staying;
    size_t oldFrom = 0;
    size_t newFrom = 0;
    const auto gap = [&](size_t oldTo, size_t newTo) {
        const size_t p = oldTo - oldFrom;
        const size_t q = newTo - newFrom;
        std::vector<std::pair<size_t, size_t>> common;
        if (p > 0 && q > 0 && p * q <= 4'000'000) {
            std::vector<int> length((p + 1) * (q + 1), 0);
            const auto at = [&](size_t i, size_t j) -> int & { return length[i * (q + 1) + j]; };
            for (size_t i = p; i-- > 0;)
                for (size_t j = q; j-- > 0;)
                    at(i, j) = same(oldFrom + i, newFrom + j)
                                   ? at(i + 1, j + 1) + 1
                                   : std::max(at(i + 1, j), at(i, j + 1));
            for (size_t i = 0, j = 0; i < p && j < q;) {
                if (same(oldFrom + i, newFrom + j)) {
                    common.push_back({oldFrom + i, newFrom + j});
                    ++i, ++j;
                } else if (at(i + 1, j) >= at(i, j + 1)) {
                    ++i;
                } else {
                    ++j;
                }
            }
        }
        common.push_back({oldTo, newTo});
        // Between the common units, values of no glyph in their order take each other's place.
        size_t i = oldFrom;
        size_t j = newFrom;
        for (const auto &[oldEnd, newEnd] : common) {
            for (;;) {
                while (i < oldEnd && olds[i].OfGlyph)
                    ++i;
                while (j < newEnd && news[j].OfGlyph)
                    ++j;
                if (i >= oldEnd || j >= newEnd)
                    break;
                staying.push_back({i++, j++});
            }
            if (oldEnd < oldTo)
                staying.push_back({oldEnd, newEnd});
            i = oldEnd + 1;
            j = newEnd + 1;
        }
    };
    for (const auto &[o, n] : anchors) {
        gap(o, n);
        staying.push_back({o, n});
        oldFrom = o + 1;
        newFrom = n + 1;
    }
    gap(olds.size(), news.size());
    return staying;
}

// The lines that values [first, last] of a declaration fill alone, with the comment lines
// right above them (and the blank lines above those) where withAbove; none where another
// value or code other than separators, braces and designators shares the lines.
std::optional<TRange> ValueLines(QStringView text, const TComments &comments,
                                 const TTextValues &values, qsizetype first, qsizetype last,
                                 bool withAbove, qsizetype floor)
{
    const qsizetype lineStart = LineStart(text, values.Start(first));
    if (first > 0 && values.End(first - 1) > lineStart)
        return std::nullopt;
    const qsizetype lineEnd = LineEnd(text, values.End(last));
    if (comments.At(lineEnd) || (last + 1 < values.Count() && values.Start(last + 1) < lineEnd))
        return std::nullopt;
    int depth = 0;
    const bool plain =
        ForOtherText(text, comments, values, first, lineStart, lineEnd, [&](qsizetype, QChar c) {
            if (c == u'{')
                ++depth;
            else if (c == u'}' && --depth < 0)
                return false;
            return c != u';' && c != u'"' && c != u'#';
        });
    if (!plain || depth != 0)
        return std::nullopt;
    qsizetype begin = lineStart;
    if (withAbove) {
        bool blanks = false;
        while (begin > 0) {
            const qsizetype above = LineStart(text, begin - 1);
            if (above <= floor)
                break;
            const qsizetype end = LineEnd(text, above);
            bool blank = true;
            bool comment = false;
            for (qsizetype p = above; p < end;) {
                if (const TRange *c = comments.At(p)) {
                    if (c->Begin < above || c->End > end)
                        return TRange{begin, AfterBreak(text, lineEnd)};
                    comment = true;
                    p = c->End;
                } else {
                    blank = blank && IsBlank(text[p]);
                    ++p;
                }
            }
            if (!blank || (comment && blanks))
                break;
            blanks = blanks || !comment;
            begin = above;
        }
    }
    return TRange{begin, AfterBreak(text, lineEnd)};
}

// Edits sorted by position, and those at one position made one; false where two overlap.
bool MergedEdits(QList<TTextEdit> &edits)
{
    std::stable_sort(edits.begin(), edits.end(), [](const TTextEdit &x, const TTextEdit &y) {
        return x.Position < y.Position ||
               (x.Position == y.Position && x.Length == 0 && y.Length > 0);
    });
    QList<TTextEdit> merged;
    for (const TTextEdit &e : edits) {
        if (!merged.isEmpty() && merged.last().Position == e.Position &&
            merged.last().Length == 0) {
            merged.last().Length = e.Length;
            merged.last().Text += e.Text;
            continue;
        }
        if (!merged.isEmpty() && merged.last().Position + merged.last().Length > e.Position)
            return false;
        merged.append(e);
    }
    edits = std::move(merged);
    return true;
}

// The total of characters that edits take out and put in.
qsizetype EditSize(const QList<TTextEdit> &edits)
{
    qsizetype size = 0;
    for (const TTextEdit &e : edits)
        size += e.Length + e.Text.size();
    return size;
}

// Whether the text of a value of a string is an escape that a digit after it would join.
bool OpenEscape(QStringView spelled)
{
    if (spelled.size() < 2 || spelled[0] != u'\\')
        return false;
    if (spelled[1] == u'x')
        return true;
    return spelled[1] >= u'0' && spelled[1] <= u'7' && spelled.size() < 4;
}

// The edits of a's values by glyph units: the values of each glyph that the text holds stay
// in their place, changed values spelled as they are; a deleted glyph's values go, with their
// own lines and the comments above them where they fill lines alone; an inserted glyph's
// values come after the values before them, on lines of their own in the layout's form (with
// the writer's comment) where the values beside them fill lines, else among them; values of
// no glyph (a count, an offset, a code list) change in place, go or come by the least change.
// False where the values cannot be followed so.
bool GlyphUnitEdits(QStringView text, const TCDeclaration &d, const QList<const TCValue *> &numbers,
                    const TEncodedArray &a, int array, const TTextGlyphs &glyphs,
                    QList<TTextEdit> &edits)
{
    if (numbers.size() != d.ValueCount || array >= glyphs.OldArrays.size() ||
        qsizetype(glyphs.NewToOld.size()) != glyphs.NewPlaces.glyphCount())
        return false;
    const std::vector<qint64> &oldValues = glyphs.OldArrays.at(array).Values;
    if (qsizetype(oldValues.size()) != numbers.size() || numbers.isEmpty() || a.Values.empty())
        return false;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        if (!SameValue(numbers.at(i)->Value, oldValues[size_t(i)], a.Decimal))
            return false;
    // Values that the text holds already stay as they are, whatever glyphs they belong to.
    if (oldValues == a.Values)
        return true;
    std::vector<TUnit> olds;
    std::vector<TUnit> news;
    if (!Units(glyphs.OldPlaces, array, numbers.size(), nullptr, olds) ||
        !Units(glyphs.NewPlaces, array, qsizetype(a.Values.size()), &glyphs.NewToOld, news))
        return false;
    const std::vector<std::pair<size_t, size_t>> staying =
        StayingUnits(olds, news, [&](size_t i, size_t j) {
            const TUnit &o = olds[i];
            const TUnit &n = news[j];
            if (o.OfGlyph != n.OfGlyph)
                return false;
            if (o.OfGlyph)
                return n.Glyph >= 0 && n.Glyph == o.Glyph && n.Part == o.Part;
            return oldValues[size_t(o.First)] == a.Values[size_t(n.First)];
        });

    const bool inString = d.StringInitializer;
    const TComments comments(text, d.InitEnd, TCommentRules::C);
    const TDeclarationValues values(text, numbers, inString);
    const QString lineBreak = LineBreakOf(text);
    const auto valueText = [&](qsizetype i) {
        return text.sliced(numbers.at(i)->Start, numbers.at(i)->Length);
    };
    const auto last = [](const TUnit &u) { return u.First + u.Count - 1; };
    const auto lines = [&](size_t from, size_t to) -> std::optional<TRange> {
        if (inString)
            return std::nullopt;
        const qsizetype first = olds[from].First;
        return ValueLines(text, comments, values, first, last(olds[to]), olds[from].OfGlyph,
                          first > 0 ? values.End(first - 1) : d.InitStart);
    };
    // The new values [first, first + count) spelled like old value `like`, joined.
    const auto spelled = [&](qsizetype like, qsizetype first, qsizetype count) {
        QString s;
        for (qsizetype k = first; k < first + count; ++k) {
            if (k > first && !inString)
                s += QLatin1String(", ");
            s += RespelledValue(valueText(like), a.Values[size_t(k)], inString);
        }
        return s;
    };
    // The lines of the layout's form for new values [first, first + count), or none where the
    // layout's lines do not start and end with them.
    // afterRow: each line after a row that ends the lines before the declaration's end: a ","
    // and a line break before it, no comment that would hide that end.
    const auto formLines = [&](qsizetype first, qsizetype count, qsizetype like,
                               const QString &indent,
                               bool afterRow = false) -> std::optional<QString> {
        QString out;
        qsizetype at = 0;
        for (const TEncodedLine &line : a.Lines) {
            if (line.Count <= 0 && line.Fields.isEmpty())
                continue;
            if (at >= first && at + line.Count <= first + count) {
                const QString body = EncodedLineBody(a, line, at, [&](qsizetype i) {
                    return a.Decimal ? QString::number(a.Values[size_t(i)])
                                     : RespelledValue(valueText(like), a.Values[size_t(i)], false);
                });
                if (afterRow) {
                    out += QLatin1Char(',') + lineBreak + indent + body;
                } else {
                    out += indent + body + QLatin1Char(',');
                    if (!line.Comment.isEmpty())
                        out += QLatin1String(" // ") + line.Comment;
                    out += lineBreak;
                }
            } else if (at < first + count && at + line.Count > first) {
                return std::nullopt;
            }
            at += line.Count;
        }
        if (out.isEmpty() && (a.RowBraces || count > 0)) {
            bool fields = false;
            for (const TEncodedLine &line : a.Lines)
                fields = fields || !line.Fields.isEmpty();
            if (a.RowBraces || fields)
                return std::nullopt;
            out = afterRow ? QLatin1Char(',') + lineBreak + indent + spelled(like, first, count)
                           : indent + spelled(like, first, count) + QLatin1Char(',') + lineBreak;
        }
        return out;
    };

    QList<TTextEdit> changed;
    const auto deleteRun = [&](size_t from, size_t to) {
        if (const std::optional<TRange> block = lines(from, to)) {
            changed.append({block->Begin, block->End - block->Begin, QString()});
            return true;
        }
        const qsizetype first = olds[from].First;
        const qsizetype end = last(olds[to]);
        if (numbers.at(end)->Length == 0)
            return false;
        const qsizetype next = end + 1;
        const bool nextOnLine =
            next < numbers.size() && LineEnd(text, values.End(end)) >= values.Start(next);
        if (nextOnLine && !(inString && numbers.at(next)->Length == 0)) {
            changed.append({values.Start(first), values.Start(next) - values.Start(first), {}});
            // An escape before the values taken out must not take in the digit after them.
            if (inString && first > 0 && values.End(first - 1) == values.Start(first) &&
                OpenEscape(valueText(first - 1)) && numbers.at(next)->Length > 0 &&
                valueText(next)[0].isDigit())
                values.Respell(first - 1, numbers.at(first - 1)->Value, changed);
        } else if (first > 0) {
            changed.append({values.End(first - 1), values.End(end) - values.End(first - 1), {}});
        } else {
            return false;
        }
        return true;
    };
    QHash<std::pair<int, int>, size_t> oldUnitOf;
    for (size_t u = 0; u < olds.size(); ++u)
        if (olds[u].OfGlyph)
            oldUnitOf.insert(UnitKey(olds[u]), u);
    // A glyph of the text that moved brings its own text: its lines (with their comments),
    // or its values, each changed value respelled; none for a glyph of other values now.
    const auto movedText = [&](size_t j, bool asLines) -> std::optional<QString> {
        const TUnit &n = news[j];
        const auto it = oldUnitOf.constFind(UnitKey(n));
        if (!n.OfGlyph || n.Glyph < 0 || it == oldUnitOf.cend() || olds[*it].Count != n.Count)
            return std::nullopt;
        const TUnit &o = olds[*it];
        QList<TTextEdit> respelled;
        for (qsizetype k = 0; k < o.Count; ++k) {
            const qint64 wanted = a.Values[size_t(n.First + k)];
            const bool edge =
                inString &&
                ((k == 0 && numbers.at(o.First)->Length == 1 && valueText(o.First)[0].isDigit()) ||
                 (k == o.Count - 1 && OpenEscape(valueText(last(o)))));
            if (numbers.at(o.First + k)->Length == 0)
                return std::nullopt;
            // Where the text stops, no digit may join an escape beside it.
            if (edge || !SameValue(numbers.at(o.First + k)->Value, wanted, a.Decimal))
                values.Respell(o.First + k, wanted, respelled);
        }
        if (asLines) {
            const std::optional<TRange> block = lines(*it, *it);
            if (!block)
                return std::nullopt;
            qsizetype place = 0;
            if (!CommaAfter(text, comments, values, last(o), *block, place))
                respelled.append({place, 0, QStringLiteral(",")});
            std::sort(
                respelled.begin(), respelled.end(),
                [](const TTextEdit &x, const TTextEdit &y) { return x.Position < y.Position; });
            return BlockText(text, comments, *block, respelled, false);
        }
        return BlockText(text, comments, {values.Start(o.First), values.End(last(o))}, respelled,
                         false);
    };
    // Inserted units go after the old unit `after` (-1: before the first one).
    const auto insert = [&](qsizetype after, const std::vector<size_t> &added) {
        if (added.empty())
            return true;
        const size_t anchor = after < 0 ? 0 : size_t(after);
        const std::optional<TRange> block = lines(anchor, anchor);
        const qsizetype like = olds[anchor].First;
        const qsizetype firstLine = LineStart(text, values.Start(like));
        qsizetype indentEnd = firstLine;
        while (indentEnd < text.size() && IsBlank(text[indentEnd]))
            ++indentEnd;
        const QString indent = text.sliced(firstLine, indentEnd - firstLine).toString();
        // The added units' lines: a moved glyph's own ones, else in the layout's form.
        const auto addedLines = [&](bool afterRow) -> std::optional<QString> {
            QString out;
            for (const size_t j : added) {
                std::optional<QString> form = afterRow ? std::nullopt : movedText(j, true);
                if (!form)
                    form = formLines(news[j].First, news[j].Count, like, indent, afterRow);
                if (!form)
                    return std::nullopt;
                out += *form;
            }
            return out;
        };
        if (block) {
            const std::optional<QString> out = addedLines(false);
            if (!out)
                return false;
            if (after < 0) {
                changed.append({block->Begin, 0, *out});
                return true;
            }
            qsizetype place = 0;
            if (!CommaAfter(text, comments, values, last(olds[anchor]), *block, place))
                changed.append({place, 0, QStringLiteral(",")});
            changed.append({block->End, 0, *out});
            return true;
        }
        if (a.RowBraces) {
            // After a row whose line the declaration's end shares: new rows on lines of their
            // own after it.
            qsizetype place = -1;
            ForOtherText(text, comments, values, last(olds[anchor]) + 1,
                         values.End(last(olds[anchor])), d.InitEnd, [&](qsizetype p, QChar c) {
                             if (c == u'}')
                                 place = p + 1;
                             return c != u'}' && c != u',';
                         });
            const std::optional<QString> out =
                after < 0 || place < 0 ? std::nullopt : addedLines(true);
            if (!out)
                return false;
            changed.append({place, 0, *out});
            return true;
        }
        for (const TEncodedLine &line : a.Lines)
            if (!line.Fields.isEmpty())
                return false;
        QString out;
        for (const size_t j : added) {
            if (!out.isEmpty() && !inString)
                out += QLatin1String(", ");
            const std::optional<QString> moved = movedText(j, false);
            out += moved ? *moved : spelled(like, news[j].First, news[j].Count);
        }
        if (after < 0)
            changed.append(
                {values.Start(like), 0, out + (inString ? QString() : QStringLiteral(", "))});
        else if (numbers.at(last(olds[anchor]))->Length == 0)
            return false;
        else
            changed.append({values.End(last(olds[anchor])), 0,
                            (inString ? QString() : QStringLiteral(", ")) + out});
        return true;
    };
    // A unit that stays: its changed values respelled, or all of them where their number changed.
    const auto keep = [&](size_t i, size_t j) {
        const TUnit &o = olds[i];
        const TUnit &n = news[j];
        if (o.Count == n.Count) {
            for (qsizetype k = 0; k < o.Count; ++k) {
                const qint64 wanted = a.Values[size_t(n.First + k)];
                if (SameValue(numbers.at(o.First + k)->Value, wanted, a.Decimal))
                    continue;
                if (numbers.at(o.First + k)->Length == 0)
                    return false;
                values.Respell(o.First + k, wanted, changed);
            }
            return true;
        }
        if (a.RowBraces || numbers.at(last(o))->Length == 0)
            return false;
        changed.append({values.Start(o.First), values.End(last(o)) - values.Start(o.First),
                        spelled(o.First, n.First, n.Count)});
        return true;
    };

    size_t i = 0;
    size_t j = 0;
    qsizetype lastKept = -1;
    const auto upTo = [&](size_t oldEnd, size_t newEnd) {
        if (i < oldEnd && !deleteRun(i, oldEnd - 1))
            return false;
        std::vector<size_t> added;
        for (; j < newEnd; ++j)
            added.push_back(j);
        i = oldEnd;
        return insert(lastKept, added);
    };
    for (const auto &[o, n] : staying) {
        if (!upTo(o, n) || !keep(o, n))
            return false;
        lastKept = qsizetype(o);
        i = o + 1;
        j = n + 1;
    }
    if (!upTo(olds.size(), news.size()) || !MergedEdits(changed))
        return false;
    if (numbers.size() != qsizetype(a.Values.size()))
        changed += SizeEdit(text, d, a);
    edits += changed;
    return true;
}

} // namespace

void ApplyTextEdits(QString &text, const QList<TTextEdit> &edits)
{
    for (auto it = edits.crbegin(); it != edits.crend(); ++it)
        text.replace(it->Position, it->Length, it->Text);
}

TWriteBackResult WriteBackInPlace(const TSourceMap &map, const TWriteBackInput &input,
                                  const std::function<QChar(qsizetype)> &charAt)
{
    TWriteBackResult result;
    if (map.Count() - map.HeaderCount() != input.OldData.size() ||
        input.NewData.size() != input.OldData.size()) {
        result.Message = ResourceStrings::WriteBackMismatch();
        return result;
    }
    if (map.HasOverlaps()) {
        result.Message = ResourceStrings::WriteBackOverlap();
        return result;
    }
    AddInPlaceEdits(charAt, map, map.HeaderCount(), input.OldData.constData(),
                    input.NewData.constData(), input.OldData.size(), result.Edits);
    result.Ok = true;
    return result;
}

TWriteBackResult WriteBack(QStringView text, const TSourceMap &map, const TWriteBackInput &input)
{
    TWriteBackResult result;
    const qsizetype header = map.HeaderCount();
    const qsizetype oldTotal = input.OldData.size();
    const qsizetype newTotal = input.NewData.size();
    const qint64 glyphSize = input.GlyphSize;
    const qsizetype oldTrailing = oldTotal - input.OldCount * glyphSize;
    if (map.Count() - header != oldTotal || glyphSize <= 0 || oldTrailing < 0 ||
        newTotal - input.NewCount * glyphSize != oldTrailing ||
        (map.Count() > 0 && map.End(map.Count() - 1) > text.size())) {
        result.Message = ResourceStrings::WriteBackMismatch();
        return result;
    }
    if (map.HasOverlaps()) {
        result.Message = ResourceStrings::WriteBackOverlap();
        return result;
    }
    const std::vector<int> newToOld =
        PairGlyphs(input.OldIds, input.OldCount, input.NewIds, input.NewCount);
    if (newTotal == oldTotal && InOrder(newToOld, input.OldCount))
        return WriteBackInPlace(map, input, TextChars(text));

    const TComments comments(text, map.CloseBrace(), TCommentRules::Classic);
    const TMapValues values(text, map);
    QList<TTextEdit> edits;
    if (newTotal != oldTotal)
        AddSizeEdit(text, comments, map.OpenBrace(), header + oldTotal, header + newTotal,
                    glyphSize, edits);
    if (header == 4 && input.NewCount != input.OldCount)
        AddValueEdits(TextChars(text), map, 3, input.NewCount, edits);

    // The font's values follow the header: glyph after glyph, then the trailing bytes.
    TGlyphMove move;
    for (int g = 0; g < input.OldCount; ++g)
        move.OldGlyphs.push_back({header + g * glyphSize, glyphSize});
    for (int j = 0; j < input.NewCount; ++j)
        move.NewGlyphs.push_back({header + j * glyphSize, glyphSize});
    move.NewToOld = newToOld;
    const char *const oldData = input.OldData.constData() - header;
    const char *const newData = input.NewData.constData() - header;
    move.Same = [&](qsizetype i, qsizetype j) { return oldData[i] == newData[j]; };
    move.NewValue = [&](qsizetype j) { return qint64(quint8(newData[j])); };
    if (MoveGlyphLines(text, comments, values, move, edits)) {
        AddInPlaceEdits(TextChars(text), map, header + input.OldCount * glyphSize,
                        input.OldData.constData() + input.OldCount * glyphSize,
                        input.NewData.constData() + input.NewCount * glyphSize, oldTrailing, edits);
    } else if (newTotal == oldTotal) {
        return WriteBackInPlace(map, input, TextChars(text));
    } else {
        const TWriteBackResult rewritten = Rewrite(text, comments, map, input.NewData, oldTotal);
        if (!rewritten.Ok)
            return rewritten;
        edits += rewritten.Edits;
    }
    std::sort(edits.begin(), edits.end(),
              [](const TTextEdit &x, const TTextEdit &y) { return x.Position < y.Position; });
    result.Ok = true;
    result.Edits = std::move(edits);
    return result;
}

QString RespelledValue(QStringView old, qint64 value, bool inString)
{
    // An octal escape of three digits: no digit after it can join it, and it joins nothing.
    if (inString)
        return QStringLiteral("\\%1").arg(quint8(value), 3, 8, QLatin1Char('0'));
    static const QRegularExpression number(
        QStringLiteral("^(.*?)(0[xX]([0-9A-Fa-f]+)|0[bB]([01]+)|0([0-7]+)|([0-9]+))([uUlL]*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = number.match(old);
    if (!m.hasMatch())
        return value >= 0 && value <= 0xFF
                   ? QStringLiteral("0x") +
                         QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper()
                   : QString::number(value);
    QString prefix = m.captured(1);
    // A minus before the number belongs to the old value's sign, which the new value brings.
    const qsizetype minus =
        prefix.trimmed().endsWith(QLatin1Char('-')) ? prefix.lastIndexOf(QLatin1Char('-')) : -1;
    if (minus >= 0)
        prefix.truncate(minus);
    const quint64 magnitude = quint64(value < 0 ? -value : value);
    QString digits;
    if (m.capturedLength(3) > 0) {
        const QString oldDigits = m.captured(3);
        const bool lower = oldDigits.contains(QRegularExpression(QStringLiteral("[a-f]"))) &&
                           !oldDigits.contains(QRegularExpression(QStringLiteral("[A-F]")));
        digits = QStringLiteral("%1").arg(magnitude, int(oldDigits.size()), 16, QLatin1Char('0'));
        digits = m.captured(2).left(2) + (lower ? digits.toLower() : digits.toUpper());
    } else if (m.capturedLength(4) > 0) {
        digits = m.captured(2).left(2) +
                 QStringLiteral("%1").arg(magnitude, int(m.capturedLength(4)), 2, QLatin1Char('0'));
    } else if (m.capturedLength(5) > 0) {
        digits = QLatin1Char('0') + QString::number(magnitude, 8);
    } else {
        digits = QString::number(magnitude);
    }
    return prefix + (value < 0 ? QStringLiteral("-") : QString()) + digits + m.captured(7);
}

QList<TTextEdit> LayoutWriteBackEdits(QStringView text, const TFontLayout &layout,
                                      const TFontModel &font, const QList<int> &writtenIds)
{
    const TCReadResult source = ReadCSource(text);
    RequireWholeSource(source);
    const QList<TEncodedArray> arrays = layout.encode(font, TEncodeOptions());
    // The glyphs of the text are read only where glyphs moved or their number changed.
    std::optional<TTextGlyphs> glyphs;
    bool glyphsRead = false;
    const auto textGlyphs = [&]() -> const TTextGlyphs * {
        if (!glyphsRead) {
            glyphs = TextGlyphs(text, layout, font, writtenIds);
            glyphsRead = true;
        }
        return glyphs ? &*glyphs : nullptr;
    };
    const bool idsInOrder = writtenIds.isEmpty()
                                ? InOrder(PairGlyphs({}, font.Geometry.CharCount, font.GlyphIds,
                                                     font.Geometry.CharCount),
                                          font.Geometry.CharCount)
                                : writtenIds == font.GlyphIds;
    QList<TTextEdit> edits;
    // Declarations the font needs and the text lacks (a list of codes for a new character
    // map) are written whole before the next declaration of encode's list that the text
    // holds, which refers to them.
    QString lacking;
    const QString lineBreak = LineBreakOf(text);
    for (int array = 0; array < arrays.size(); ++array) {
        const TEncodedArray &a = arrays.at(array);
        if (!source.find(a.Name) && array + 1 < arrays.size()) {
            lacking += EncodedArrayLines(a).join(lineBreak) + lineBreak + lineBreak;
            continue;
        }
        const TCDeclaration *d = ChooseDeclaration(source, a.Name, -1, {});
        if (!lacking.isEmpty()) {
            edits.append({LineStart(text, d->Start), 0, lacking});
            lacking.clear();
        }
        if (FieldsDiffer(source, *d, a)) {
            edits.append(Rewritten(text, *d, a));
            continue;
        }
        const QList<const TCValue *> numbers = Numbers(source, *d);
        const qsizetype common = std::min(numbers.size(), qsizetype(a.Values.size()));
        const bool sameCount = common == numbers.size() && common == qsizetype(a.Values.size());
        // Where glyphs' values are records among other values, by the glyphs' units: always
        // after Insert, Delete and moves, which it follows glyph by glyph; after edits in place
        // where it changes less than the values compared in place.
        std::optional<QList<TTextEdit>> byUnits;
        if (!(sameCount && idsInOrder)) {
            const TTextGlyphs *g = textGlyphs();
            if (g && MovedGlyphEdits(text, *d, numbers, a, array, *g, edits))
                continue;
            QList<TTextEdit> units;
            if (g && GlyphUnitEdits(text, *d, numbers, a, array, *g, units)) {
                if (!idsInOrder) {
                    edits += units;
                    continue;
                }
                byUnits = std::move(units);
            }
        }
        const qsizetype before = edits.size();
        bool spelled = true;
        QList<TTextEdit> changed;
        for (qsizetype i = 0; spelled && i < common; ++i) {
            const TCValue &v = *numbers.at(i);
            const qint64 wanted = a.Values[std::size_t(i)];
            if (SameValue(v.Value, wanted, a.Decimal))
                continue;
            // The implicit NUL of a string has no characters to replace.
            if (v.Length == 0) {
                spelled = false;
                break;
            }
            changed.append(
                {v.Start, v.Length,
                 RespelledValue(text.sliced(v.Start, v.Length), wanted, d->StringInitializer)});
        }
        if (spelled && sameCount) {
            edits.append(changed);
        } else if (common > 0 && !d->StringInitializer && !a.RowBraces &&
                   numbers.size() == d->ValueCount) {
            edits.append(Resized(text, *d, numbers, a));
        } else {
            edits.append(Rewritten(text, *d, a));
        }
        if (byUnits && EditSize(*byUnits) < EditSize(edits.mid(before))) {
            edits.resize(before);
            edits += *byUnits;
        }
    }
    std::sort(edits.begin(), edits.end(),
              [](const TTextEdit &x, const TTextEdit &y) { return x.Position < y.Position; });
    return edits;
}

QList<QList<TTextSpan>> LayoutValueSpans(QStringView text, const TFontLayout &layout,
                                         const TFontModel &font)
{
    const TCReadResult source = ReadCSource(text);
    if (!source.ok())
        throw TPixmoraError(source.Error);
    QList<QList<TTextSpan>> spans;
    for (const TEncodedArray &a : layout.encode(font, TEncodeOptions())) {
        QList<TTextSpan> &array = spans.emplace_back();
        if (const TCDeclaration *d = source.find(a.Name))
            for (const TCValue *v : Numbers(source, *d))
                array.append({v->Start, v->Length});
    }
    return spans;
}
