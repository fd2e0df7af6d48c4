#include "SourceMap.h"

#include <algorithm>

namespace {

const TSourceMap::TShift &ShiftAt(const TSourceMap::TShifts &shifts, qsizetype p)
{
    const auto after =
        std::upper_bound(shifts.begin(), shifts.end(), p,
                         [](qsizetype v, const TSourceMap::TShift &t) { return v < t.From; });
    return *(after - 1);
}

} // namespace

void TSourceMap::Reset(int headerCount, TShifts lineShifts, TShifts blockShifts,
                       qsizetype openBrace, qsizetype closeBrace)
{
    *this = TSourceMap();
    FHeaderCount = headerCount;
    FLineShifts = std::move(lineShifts);
    FBlockShifts = std::move(blockShifts);
    FOpenBrace = Original(openBrace);
    FCloseBrace = Original(closeBrace);
}

void TSourceMap::SetValues(QByteArray steps, std::vector<std::pair<qsizetype, qsizetype>> far,
                           qsizetype lastWidth, bool overlaps)
{
    FSteps = std::move(steps);
    FCount = FSteps.size();
    FFar = std::move(far);
    FLastWidth = qMin<qsizetype>(4, lastWidth);
    FOverlaps = overlaps;
    FHeaderCount = int(qMin<qsizetype>(FHeaderCount, FCount));
    FBlockStarts.clear();
}

qsizetype TSourceMap::Original(qsizetype copyPosition) const
{
    const qsizetype blockFree = copyPosition + ShiftAt(FLineShifts, copyPosition).Shift;
    return blockFree + ShiftAt(FBlockShifts, blockFree).Shift;
}

void TSourceMap::BuildBlocks() const
{
    const auto *steps = reinterpret_cast<const uchar *>(FSteps.constData());
    FBlockStarts.resize((FCount + kBlock - 1) / kBlock);
    auto far = FFar.begin();
    qsizetype position = 0;
    for (qsizetype i = 0; i < FCount; ++i) {
        if (steps[i] != 0)
            position += steps[i];
        else
            position = (far++)->second;
        if (i % kBlock == 0)
            FBlockStarts[i / kBlock] = position;
    }
}

qsizetype TSourceMap::CopyStart(qsizetype i) const
{
    if (FBlockStarts.isEmpty())
        BuildBlocks();
    const auto *steps = reinterpret_cast<const uchar *>(FSteps.constData());
    qsizetype position = FBlockStarts[i / kBlock];
    for (qsizetype j = i / kBlock * kBlock + 1; j <= i; ++j) {
        if (steps[j] != 0) {
            position += steps[j];
            continue;
        }
        position = std::lower_bound(FFar.begin(), FFar.end(), j,
                                    [](const std::pair<qsizetype, qsizetype> &f, qsizetype v) {
                                        return f.first < v;
                                    })
                       ->second;
    }
    return position;
}

int TSourceMap::DigitPositions(qsizetype i, qsizetype positions[2]) const
{
    const qsizetype start = CopyStart(i);
    const int count = int(Width(i)) - 2;
    positions[0] = Original(start + 2);
    positions[1] = count > 1 ? Original(start + 3) : positions[0];
    return count;
}

qsizetype TSourceMap::ValueAt(qsizetype position) const
{
    if (position < 0 || FCount == 0)
        return -1;
    // The last value that starts at or before position: by blocks, then within the block.
    if (FBlockStarts.isEmpty())
        BuildBlocks();
    qsizetype low = 0;
    qsizetype high = FBlockStarts.size();
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (Original(FBlockStarts[middle]) <= position)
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
    return position < End(i) ? i : -1;
}
