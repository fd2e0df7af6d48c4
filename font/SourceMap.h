#pragma once

// Where the values that a parse read stand in the text it read: positions in that very text
// (UTF-16 units, comments and line breaks included), so that a value can be found, marked and
// replaced there without parsing again.

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <vector>

/// The place of every value of one array in the source text: first the header values, then
/// one value per byte of the font data, in the order of the text.
///
/// A parse reads the values from a copy of the text without comments; the map keeps one bit
/// for each character of the array in that copy, set where a value begins, and the few shifts
/// that lead from the copy back to the text, so that recording it costs Show next to nothing.
/// Places in the text are worked out when asked for.
class TSourceMap
{
public:
    /// From From on (a position of a derived text), the original position is the derived one
    /// plus Shift. A list of them is sorted by From and starts with {0, 0}.
    struct TShift
    {
        qsizetype From;
        qsizetype Shift;
    };
    using TShifts = std::vector<TShift>;

    /// Number of values (header and bytes).
    qsizetype Count() const { return FCount; }
    bool IsEmpty() const { return FCount == 0; }
    /// Number of header values before the first byte of the font data.
    int HeaderCount() const { return FHeaderCount; }

    /// Position of value i's first character (the "0" of "0x").
    qsizetype Start(qsizetype i) const { return Original(CopyStart(i)); }
    /// Position just after value i's last character.
    qsizetype End(qsizetype i) const { return Original(CopyStart(i) + Width(i) - 1) + 1; }
    /// The positions of value i's hexadecimal digits (one or two; at most two are read);
    /// returns how many there are.
    int DigitPositions(qsizetype i, qsizetype positions[2]) const;
    /// The value whose characters hold position, or -1.
    qsizetype ValueAt(qsizetype position) const;

    /// Positions of the array's "{" and of its matching "}".
    qsizetype OpenBrace() const { return FOpenBrace; }
    qsizetype CloseBrace() const { return FCloseBrace; }
    /// True when the characters of two values overlap ("0x10x5"): a value cannot then be
    /// replaced without changing its neighbour.
    bool HasOverlaps() const;

    /// Building, used by the parser. The shifts lead from the comment-free copy to the text;
    /// the braces are given as positions of the copy.
    void Reset(int headerCount, TShifts shifts, qsizetype openBrace, qsizetype closeBrace);
    /// The values' places in the copy: bit p of starts (bit p % 8 of byte p / 8) is set where a
    /// value begins at copy position origin + p; count: the number of bits set; arraySize: the
    /// characters from origin to the array's end, which cut the last value short.
    void SetValues(QByteArray starts, qsizetype origin, qsizetype count, qsizetype arraySize);

private:
    static constexpr qsizetype kBlock = 64;

    qsizetype Original(qsizetype copyPosition) const;
    qsizetype CopyStart(qsizetype i) const { return FOrigin + StartBit(i); }
    /// The bit of value i in FStarts.
    qsizetype StartBit(qsizetype i) const;
    qsizetype Width(qsizetype i) const { return i + 1 < FCount ? 4 : FLastWidth; }
    /// 64 bits of FStarts from bit 64 * index on.
    quint64 Word(qsizetype index) const;
    /// FBlockStarts and FOverlaps, in one pass over the bits when first asked for.
    void Scan() const;

    QByteArray FStarts;
    qsizetype FOrigin = 0;
    mutable QList<qsizetype> FBlockStarts; // bit of every kBlock-th value, on demand
    mutable bool FOverlaps = false;
    TShifts FShifts{{0, 0}};
    qsizetype FCount = 0;
    qsizetype FLastWidth = 4;
    int FHeaderCount = 0;
    qsizetype FOpenBrace = -1;
    qsizetype FCloseBrace = -1;
};
