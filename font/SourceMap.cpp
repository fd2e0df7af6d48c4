/*
 * Maps array values found in a copy of a source text back to character positions in the original.
 * A bitmap holds one bit per character of the copy from FOrigin on, set where a value starts, and
 * a sorted shift table converts copy positions to original ones. Reset clears everything and
 * installs the shifts, so it must come before SetValues, which installs the bitmap and drops the
 * block index. The first lookup that needs the index has Scan rebuild it, recording where every
 * kBlock-th value starts.
 */
#include "SourceMap.h"

#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Finds the last shift whose From is at or below p. The table must be sorted by From and its first
// entry must not lie above p, or the step back would leave the table.
const TSourceMap::TShift &ShiftAt(const TSourceMap::TShifts &shifts, qsizetype p)
{
    const auto after =
        std::upper_bound(shifts.begin(), shifts.end(), p,
                         [](qsizetype v, const TSourceMap::TShift &t) { return v < t.From; });
    return *(after - 1);
}

} // namespace

void TSourceMap::Reset(int headerCount, TShifts shifts, qsizetype openBrace, qsizetype closeBrace)
{
    *this = TSourceMap();
    FHeaderCount = headerCount;
    FShifts = std::move(shifts);
    FOpenBrace = Original(openBrace);
    FCloseBrace = Original(closeBrace);
}

void TSourceMap::SetValues(QByteArray starts, qsizetype origin, qsizetype count,
                           qsizetype arraySize)
{
    FStarts = std::move(starts);
    FOrigin = origin;
    FCount = count;
    FHeaderCount = int(qMin<qsizetype>(FHeaderCount, FCount));
    FBlockStarts.clear();
    FLastWidth = 4;
    if (FCount > 0) {
        qsizetype word = (FStarts.size() + 7) / 8 - 1;
        // A positive count promises at least one set bit, which is what stops this loop.
        while (Word(word) == 0)
            --word;
        const qsizetype last = word * 64 + 63 - qCountLeadingZeroBits(Word(word));
        // A last value at offset 10 of an array 13 characters long gets width 3, not 4.
        FLastWidth = qMin<qsizetype>(4, arraySize - last);
    }
}

qsizetype TSourceMap::Original(qsizetype copyPosition) const
{
    return copyPosition + ShiftAt(FShifts, copyPosition).Shift;
}

// Bytes past the end of the bitmap read as zero, so a short last word needs no special case.
quint64 TSourceMap::Word(qsizetype index) const
{
    uchar bytes[8] = {};
    const qsizetype first = index * 8;
    std::memcpy(bytes, FStarts.constData() + first,
                size_t(qMin<qsizetype>(8, FStarts.size() - first)));
    return qFromLittleEndian<quint64>(bytes);
}

void TSourceMap::Scan() const
{
    FBlockStarts.resize((FCount + kBlock - 1) / kBlock);
    FOverlaps = false;
    qsizetype seen = 0; // values in the words before this one
    quint64 previous = 0;
    const qsizetype words = (FStarts.size() + 7) / 8;
    for (qsizetype index = 0; index < words; ++index) {
        const quint64 word = Word(index);
        // A value that begins fewer than four characters after the one before it.
        const quint64 near = (word << 1 | previous >> 63) | (word << 2 | previous >> 62) |
                             (word << 3 | previous >> 61);
        // Starts at 10 and 13 count as an overlap, 10 and 14 do not.
        FOverlaps |= (word & near) != 0;
        previous = word;
        const qsizetype count = qPopulationCount(word);
        // The values of this word that begin a block.
        for (qsizetype block = (seen + kBlock - 1) / kBlock; block * kBlock < seen + count;
             ++block) {
            quint64 rest = word;
            // Each step clears the lowest set bit, until the block's first value is the lowest.
            for (qsizetype skip = block * kBlock - seen; skip > 0; --skip)
                rest &= rest - 1;
            FBlockStarts[block] = index * 64 + qCountTrailingZeroBits(rest);
        }
        seen += count;
    }
}

bool TSourceMap::HasOverlaps() const
{
    if (FBlockStarts.isEmpty())
        Scan();
    return FOverlaps;
}

qsizetype TSourceMap::StartBit(qsizetype i) const
{
    if (FBlockStarts.isEmpty())
        Scan();
    const qsizetype bit = FBlockStarts[i / kBlock];
    // The value i % kBlock places after the block's first one: whole words are skipped by
    // their count of values.
    qsizetype skip = i % kBlock;
    qsizetype index = bit / 64;
    quint64 word = Word(index) & (~quint64(0) << (bit % 64));
    for (;;) {
        const qsizetype count = qPopulationCount(word);
        if (skip < count)
            break;
        skip -= count;
        word = Word(++index);
    }
    for (; skip > 0; --skip)
        word &= word - 1;
    return index * 64 + qCountTrailingZeroBits(word);
}

int TSourceMap::DigitPositions(qsizetype i, qsizetype positions[2]) const
{
    const qsizetype start = CopyStart(i);
    const int count = int(Width(i)) - 2;
    positions[0] = Original(start + 2);
    // A single digit fills both positions; two are mapped separately, since a shift may fall
    // between them.
    positions[1] = count > 1 ? Original(start + 3) : positions[0];
    return count;
}

qsizetype TSourceMap::ValueAt(qsizetype position) const
{
    if (position < 0 || FCount == 0)
        return -1;
    // The last value that starts at or before position: by blocks, then within the block.
    if (FBlockStarts.isEmpty())
        Scan();
    qsizetype low = 0;
    qsizetype high = FBlockStarts.size();
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (Original(FOrigin + FBlockStarts[middle]) <= position)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == 0)
        return -1;
    qsizetype i = (low - 1) * kBlock;
    const qsizetype end = qMin(FCount, i + kBlock);
    while (i + 1 < end && Start(i + 1) <= position)
        ++i;
    // A position in a gap between two values gives -1.
    return position < End(i) ? i : -1;
}
