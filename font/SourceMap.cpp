#include "SourceMap.h"

#include <algorithm>

void TSourceMap::Reset(int headerCount, qsizetype openBrace, qsizetype closeBrace)
{
    FStarts.clear();
    FOdd.clear();
    FHeaderCount = headerCount;
    FOpenBrace = openBrace;
    FCloseBrace = closeBrace;
    FOverlaps = false;
}

void TSourceMap::SetStarts(QByteArray starts, bool overlaps)
{
    FStarts = std::move(starts);
    FOverlaps = overlaps;
}

void TSourceMap::AddOddValue(qsizetype index, qsizetype end, int digitCount,
                             const qsizetype digits[2])
{
    FOdd.push_back({index, quint32(end), {quint32(digits[0]), quint32(digits[1])}, digitCount});
}

void TSourceMap::Finish(int headerCount)
{
    FHeaderCount = int(qMin<qsizetype>(headerCount, Count()));
}

const TSourceMap::TOddValue *TSourceMap::FindOdd(qsizetype i) const
{
    const auto it =
        std::lower_bound(FOdd.begin(), FOdd.end(), i,
                         [](const TOddValue &odd, qsizetype index) { return odd.Index < index; });
    return it != FOdd.end() && it->Index == i ? &*it : nullptr;
}

qsizetype TSourceMap::End(qsizetype i) const
{
    const TOddValue *odd = FindOdd(i);
    return odd ? qsizetype(odd->End) : Start(i) + 4;
}

int TSourceMap::DigitPositions(qsizetype i, qsizetype positions[2]) const
{
    if (const TOddValue *odd = FindOdd(i)) {
        positions[0] = odd->Digits[0];
        positions[1] = odd->Digits[1];
        return odd->DigitCount;
    }
    positions[0] = Start(i) + 2;
    positions[1] = positions[0] + 1;
    return 2;
}

qsizetype TSourceMap::ValueAt(qsizetype position) const
{
    if (position < 0)
        return -1;
    const quint32 *const starts = Starts();
    const auto after = std::upper_bound(starts, starts + Count(), quint64(position),
                                        [](quint64 p, quint32 start) { return p < start; });
    if (after == starts)
        return -1;
    const qsizetype i = (after - starts) - 1;
    return position < End(i) ? i : -1;
}
