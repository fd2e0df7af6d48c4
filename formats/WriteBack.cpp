#include "WriteBack.h"

#include "ResourceStrings.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <limits>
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

// The comments of text[0, end) as the parser sees them: block comments first ("/*/" is a whole
// one, an unclosed "/*" is none), then line comments from "//" to the end of the line.
class TComments
{
public:
    TComments(QStringView text, qsizetype end)
    {
        std::vector<TRange> blocks;
        for (qsizetype open = text.indexOf(u"/*"); open >= 0 && open < end;) {
            const qsizetype close = text.indexOf(u"*/", open + 1);
            if (close < 0)
                break;
            blocks.push_back({open, close + 2});
            open = text.indexOf(u"/*", close + 2);
        }
        size_t b = 0;
        for (qsizetype p = 0; p + 1 < end;) {
            if (b < blocks.size() && p >= blocks[b].Begin) {
                FRanges.push_back(blocks[b]);
                p = blocks[b++].End;
                continue;
            }
            if (text[p] != u'/' || text[p + 1] != u'/') {
                ++p;
                continue;
            }
            // To the line's end; a block comment on the way belongs to the line comment.
            qsizetype q = p;
            while (q < text.size() && !IsBreak(text[q])) {
                if (b < blocks.size() && q == blocks[b].Begin)
                    q = blocks[b++].End;
                else
                    ++q;
            }
            FRanges.push_back({p, q});
            p = q;
        }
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

// The characters of [begin, end) outside comments and values (values from index first on):
// calls visit(position, character) for each; stops and returns false when visit does.
template <typename Visit>
bool ForOtherText(QStringView text, const TComments &comments, const TSourceMap &map,
                  qsizetype first, qsizetype begin, qsizetype end, Visit visit)
{
    qsizetype v = first;
    for (qsizetype p = begin; p < end;) {
        while (v < map.Count() && map.End(v) <= p)
            ++v;
        if (v < map.Count() && map.Start(v) <= p) {
            p = map.End(v);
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

// New glyph j -> old glyph, -1 for an inserted glyph. Every glyph of the shorter font is
// paired with one of the longer, in order, so that the pairs are as alike as possible: equal
// glyphs at both ends first, then the pairing with the most equal bytes.
std::vector<int> AlignGlyphs(const QByteArray &oldData, int oldCount, const QByteArray &newData,
                             int newCount, qint64 glyphSize)
{
    const bool inserted = newCount > oldCount;
    const char *const shorter = inserted ? oldData.constData() : newData.constData();
    const char *const longer = inserted ? newData.constData() : oldData.constData();
    const qsizetype p = qMin(oldCount, newCount);
    const qsizetype q = qMax(oldCount, newCount);
    const qsizetype k = q - p;
    const auto glyphS = [&](qsizetype i) { return shorter + i * glyphSize; };
    const auto glyphL = [&](qsizetype j) { return longer + j * glyphSize; };
    const auto equal = [&](qsizetype i, qsizetype j) {
        return std::memcmp(glyphS(i), glyphL(j), size_t(glyphSize)) == 0;
    };

    // match[i]: the glyph of the longer font paired with glyph i of the shorter.
    std::vector<qsizetype> match(static_cast<size_t>(p));
    qsizetype prefix = 0;
    while (prefix < p && equal(prefix, prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < p - prefix && equal(p - 1 - suffix, q - 1 - suffix))
        ++suffix;
    for (qsizetype i = 0; i < prefix; ++i)
        match[size_t(i)] = i;
    for (qsizetype i = 0; i < suffix; ++i)
        match[size_t(p - 1 - i)] = q - 1 - i;

    const qsizetype middle = p - prefix - suffix;
    const double work = double(middle + 1) * double(k + 1) * double(glyphSize);
    if (middle > 0 && work <= 2e8) {
        // best[i][d]: the most equal bytes pairing the first i glyphs of the middle, with d
        // glyphs of the longer one left unpaired; take[i][d]: glyph i - 1 paired there.
        const qsizetype width = k + 1;
        std::vector<qint64> best(size_t((middle + 1) * width), 0);
        std::vector<bool> take(size_t((middle + 1) * width), false);
        for (qsizetype i = 1; i <= middle; ++i) {
            for (qsizetype d = 0; d <= k; ++d) {
                const char *a = glyphS(prefix + i - 1);
                const char *b = glyphL(prefix + i - 1 + d);
                qint64 same = 0;
                for (qint64 x = 0; x < glyphSize; ++x)
                    same += a[x] == b[x];
                const qint64 paired = best[size_t((i - 1) * width + d)] + same + 1;
                const qint64 skipped =
                    d > 0 ? best[size_t(i * width + d - 1)] : std::numeric_limits<qint64>::min();
                take[size_t(i * width + d)] = paired >= skipped;
                best[size_t(i * width + d)] = qMax(paired, skipped);
            }
        }
        qsizetype d = k;
        for (qsizetype i = middle; i > 0;) {
            if (take[size_t(i * width + d)]) {
                match[size_t(prefix + i - 1)] = prefix + i - 1 + d;
                --i;
            } else {
                --d;
            }
        }
    } else {
        for (qsizetype i = 0; i < middle; ++i)
            match[size_t(prefix + i)] = prefix + i;
    }

    std::vector<int> newToOld(size_t(newCount), -1);
    for (qsizetype i = 0; i < p; ++i) {
        if (inserted)
            newToOld[size_t(match[size_t(i)])] = int(i);
        else
            newToOld[size_t(i)] = int(match[size_t(i)]);
    }
    return newToOld;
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

// The text of glyph g's lines with newGlyph's bytes written into its values and its comments
// left out: the lines of an inserted glyph, in the style of its neighbour. Lines that held
// only a comment go.
QString LinesLike(QStringView text, const TComments &comments, const TSourceMap &map,
                  qsizetype firstValue, qint64 glyphSize, TRange block, const char *newGlyph)
{
    QHash<qsizetype, QString> digits;
    for (qint64 k = 0; k < glyphSize; ++k) {
        const qsizetype v = firstValue + k;
        qsizetype at[2];
        const int n = map.DigitPositions(v, at);
        const int value = uchar(newGlyph[k]);
        const bool upper = UpperCaseFor(TextChars(text), map, v);
        const QString spelled = HexDigits(value, n, upper);
        if (n == 2 && at[1] != at[0] + 1) {
            digits.insert(at[0], spelled.left(1));
            digits.insert(at[1], spelled.right(1));
        } else {
            digits.insert(at[0], spelled);
            if (n == 2)
                digits.insert(at[1], QString());
        }
    }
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
    for (qsizetype p = block.Begin; p < block.End;) {
        if (const TRange *comment = comments.At(p)) {
            commented = true;
            p = comment->End;
            continue;
        }
        if (IsBreak(text[p])) {
            const qsizetype next = AfterBreak(text, p);
            endLine(text.sliced(p, next - p));
            p = next;
            continue;
        }
        const auto digit = digits.constFind(p);
        line += digit != digits.cend() ? *digit : QString(text[p]);
        ++p;
    }
    if (!line.isEmpty() || commented)
        endLine(QStringView());
    return result;
}

// Glyph g's lines: from the end of the previous glyph's lines (or the start of the first
// value's line) through the break after its last value's line. Returns false when a glyph's
// values do not fill whole lines of their own.
bool GlyphLines(QStringView text, const TComments &comments, const TSourceMap &map, int count,
                qint64 glyphSize, std::vector<TRange> &blocks)
{
    const qsizetype header = map.HeaderCount();
    qsizetype previousEnd = -1;
    for (int g = 0; g < count; ++g) {
        const qsizetype first = header + g * glyphSize;
        const qsizetype last = first + glyphSize - 1;
        const qsizetype lineStart = LineStart(text, map.Start(first));
        if (lineStart < previousEnd)
            return false;
        const qsizetype begin = g == 0 ? lineStart : previousEnd;
        const qsizetype lineEnd = LineEnd(text, map.End(last));
        if (comments.At(lineEnd))
            return false;
        const qsizetype end = AfterBreak(text, lineEnd);
        // Before the first value only blanks and "{", after the last only blanks, "," and
        // "}"; in between nothing but separators and braces that close within the lines.
        int depth = 0;
        const bool plain =
            ForOtherText(text, comments, map, first, begin, end, [&](qsizetype p, QChar c) {
                if (c == u'{')
                    ++depth;
                else if (c == u'}')
                    --depth;
                else if (!c.isSpace() && c != u',')
                    return false;
                return !(p >= lineStart && p < map.Start(first) && c != u'{' && !c.isSpace());
            });
        if (!plain || depth != 0)
            return false;
        blocks.push_back({begin, end});
        previousEnd = end;
    }
    const qsizetype trailing = header + count * glyphSize;
    return trailing >= map.Count() || map.Start(trailing) >= previousEnd;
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
    qsizetype foreign = -1;
    ForOtherText(text, comments, map, header, region.Begin, region.End, [&](qsizetype p, QChar c) {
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
        ForOtherText(text, comments, map, header, a, b, [&](qsizetype, QChar c) {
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
    if (newTotal == oldTotal)
        return WriteBackInPlace(map, input, TextChars(text));

    const TComments comments(text, map.CloseBrace());
    QList<TTextEdit> edits;
    AddSizeEdit(text, comments, map.OpenBrace(), header + oldTotal, header + newTotal, glyphSize,
                edits);
    if (header == 4)
        AddValueEdits(TextChars(text), map, 3, input.NewCount, edits);

    std::vector<TRange> blocks;
    if (input.OldCount > 0 && input.NewCount > 0 &&
        GlyphLines(text, comments, map, input.OldCount, glyphSize, blocks)) {
        const std::vector<int> newToOld =
            AlignGlyphs(input.OldData, input.OldCount, input.NewData, input.NewCount, glyphSize);
        const char *const newData = input.NewData.constData();
        const char *const oldData = input.OldData.constData();
        std::vector<int> pending;
        // Inserted glyphs take the lines of the glyph they stand before (or after, at the end).
        const auto insert = [&](qsizetype position, int model) {
            for (const int j : pending) {
                edits.append({position, 0,
                              LinesLike(text, comments, map, header + model * glyphSize, glyphSize,
                                        blocks[size_t(model)], newData + j * glyphSize)});
            }
            pending.clear();
        };
        int nextOld = 0;
        for (int j = 0; j < input.NewCount; ++j) {
            const int g = newToOld[size_t(j)];
            if (g < 0) {
                pending.push_back(j);
                continue;
            }
            for (; nextOld < g; ++nextOld) {
                const TRange &b = blocks[size_t(nextOld)];
                edits.append({b.Begin, b.End - b.Begin, QString()});
            }
            insert(blocks[size_t(g)].Begin, g);
            AddInPlaceEdits(TextChars(text), map, header + g * glyphSize, oldData + g * glyphSize,
                            newData + j * glyphSize, glyphSize, edits);
            nextOld = g + 1;
        }
        for (; nextOld < input.OldCount; ++nextOld) {
            const TRange &b = blocks[size_t(nextOld)];
            edits.append({b.Begin, b.End - b.Begin, QString()});
        }
        insert(blocks.back().End, input.OldCount - 1);
        AddInPlaceEdits(TextChars(text), map, header + input.OldCount * glyphSize,
                        oldData + input.OldCount * glyphSize, newData + input.NewCount * glyphSize,
                        oldTrailing, edits);
    } else {
        const TWriteBackResult rewritten = Rewrite(text, comments, map, input.NewData, oldTotal);
        if (!rewritten.Ok)
            return rewritten;
        edits += rewritten.Edits;
    }
    result.Ok = true;
    result.Edits = std::move(edits);
    return result;
}
