#pragma once

// Where the values that a parse read stand in the text it read: positions in that very text
// (UTF-16 units, comments and line breaks included), so that a value can be found, marked and
// replaced there without parsing again.

#include <QByteArray>
#include <QtGlobal>

#include <vector>

/// The place of every value of one array in the source text: first the header values, then
/// one value per byte of the font data, in the order of the text.
class TSourceMap
{
public:
    /// The largest text a map can describe; a longer text gets no map.
    static constexpr qsizetype kMaxTextSize = 0xFFFFFFFF;

    /// Number of values (header and bytes).
    qsizetype Count() const { return FStarts.size() / qsizetype(sizeof(quint32)); }
    bool IsEmpty() const { return FStarts.isEmpty(); }
    /// Number of header values before the first byte of the font data.
    int HeaderCount() const { return FHeaderCount; }

    /// Position of value i's first character (the "0" of "0x").
    qsizetype Start(qsizetype i) const { return Starts()[i]; }
    /// Position just after value i's last character.
    qsizetype End(qsizetype i) const;
    /// The positions of value i's hexadecimal digits (one or two; at most two are read);
    /// returns how many there are.
    int DigitPositions(qsizetype i, qsizetype positions[2]) const;
    /// The value whose characters hold position, or -1.
    qsizetype ValueAt(qsizetype position) const;

    /// Positions of the array's "{" and of its matching "}".
    qsizetype OpenBrace() const { return FOpenBrace; }
    qsizetype CloseBrace() const { return FCloseBrace; }
    /// True when the characters of two values overlap ("0x10x1"): a value cannot then be
    /// replaced without changing its neighbour.
    bool HasOverlaps() const { return FOverlaps; }

    /// Building, used by the parser: the values in text order.
    void Reset(int headerCount, qsizetype openBrace, qsizetype closeBrace);
    /// The positions of the values' first characters, and whether any two values share a
    /// character: quint32 each, in the machine's order.
    void SetStarts(QByteArray starts, bool overlaps);
    /// Value index is not "0x" and two digits in a row: one digit only, or a comment between
    /// its characters. Added in the order of index.
    void AddOddValue(qsizetype index, qsizetype end, int digitCount, const qsizetype digits[2]);
    /// Ends the building; headerCount: the header values read (at most the values read).
    void Finish(int headerCount);

private:
    struct TOddValue
    {
        qsizetype Index;
        quint32 End;
        quint32 Digits[2];
        int DigitCount;
    };
    const TOddValue *FindOdd(qsizetype i) const;
    const quint32 *Starts() const { return reinterpret_cast<const quint32 *>(FStarts.constData()); }

    // quint32 each; a byte array, which can grow without zeroing what is written anyway.
    QByteArray FStarts;
    std::vector<TOddValue> FOdd; // sorted by Index; few or none
    int FHeaderCount = 0;
    qsizetype FOpenBrace = -1;
    qsizetype FCloseBrace = -1;
    bool FOverlaps = false;
};
