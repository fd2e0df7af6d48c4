#include "LayoutProbe.h"

#include "GlyphShape.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinSize = 3;
constexpr int kMaxSize = 64;
/// Glyphs a reading is judged by: every code that a check looks at lies below 128, so 128
/// glyphs from the first code on hold them all; more would only cost time on huge arrays.
constexpr qint64 kJudgedGlyphs = 128;
/// Values left over that a reading of a layout without a header may have: a header that no
/// layout knows, a final odd byte.
constexpr qint64 kMaxTrailing = 8;
/// Geometries of one layout read and judged in full, the most promising first; fewer when
/// each reading goes through a large text, so that the probe stays bounded.
constexpr int kMaxGeometries = 40;
constexpr int kMinGeometries = 2;
constexpr qint64 kReadBudget = 32 * 1024 * 1024;

/// A geometry worth reading, before its glyphs are looked at.
struct TGeometryTry
{
    int Width = 0;
    int Height = 0;
    qint64 Stride = 0;
    double Prior = 0;
};

bool PlausibleSize(int size)
{
    return size >= kMinSize && size <= kMaxSize;
}

/// Counts that end at a code boundary (95 printable ASCII, 96 with DEL, 128, 224, 256).
bool BoundaryCount(qint64 count, int first)
{
    static const qint64 counts[] = {95, 96, 128, 224, 256};
    if (std::find(std::begin(counts), std::end(counts), count) != std::end(counts))
        return true;
    const qint64 end = first + count;
    return end == 127 || end == 128 || end == 256;
}

double SizeScore(const TProbeHints &hints, int width, int height)
{
    if (hints.NamesSize(width, height))
        return 4;
    return (hints.NamesWidth(width) ? 1.5 : 0) + (hints.NamesHeight(height) ? 1.5 : 0);
}

/// Agreement of the words of the file with first code `first` of `count` glyphs.
double FirstCodeScore(const TProbeHints &hints, int first, qint64 count)
{
    double score = 0;
    if (hints.FirstCode && *hints.FirstCode == first)
        score += 4;
    if (hints.Range && hints.Range->first == first)
        score += hints.Range->second - first + 1 == count ? 4 : 2;
    if (first == 0 || first == 32)
        score += 1;
    return score;
}

/// Agreement of the glyphs' own comments with first code `first` when a glyph has `stride`
/// values: the fraction of comments that name the code their glyph gets.
double CommentScore(const QList<std::pair<qint64, int>> &codes, qint64 stride, int first)
{
    if (codes.size() < 2 || stride <= 0)
        return 0;
    int agreeing = 0;
    for (const auto &[value, code] : codes) {
        if (value / stride + first == code)
            ++agreeing;
    }
    return 6.0 * agreeing / codes.size();
}

/// The shape of the reading plus how its first code agrees with everything that names codes.
double CodeScore(const TFontShape &shape, const TProbeInput &input, int first, qint64 count,
                 qint64 stride)
{
    return shape.CodeEvidence(first) + FirstCodeScore(input.Hints, first, count) +
           CommentScore(input.CommentCodes, stride, first) +
           (BoundaryCount(count, first) ? 1.5 : 0);
}

/// The first code that fits a font of `count` glyphs read without codes of its own: the
/// codes that the marker glyphs, the words of the file and the usual first codes point to
/// are judged in full.
int BestFirstCode(const TFontShape &shape, const TProbeInput &input, qint64 count, qint64 stride)
{
    const int last = count <= 256 ? int(256 - count) : 0;
    QList<std::pair<double, int>> quick;
    for (int f = 0; f <= last; ++f) {
        quick.append({shape.MarkerEvidence(f) + FirstCodeScore(input.Hints, f, count) +
                          CommentScore(input.CommentCodes, stride, f),
                      f});
    }
    constexpr int kJudged = 12;
    std::partial_sort(quick.begin(), quick.begin() + std::min<qsizetype>(kJudged, quick.size()),
                      quick.end(), [](const auto &a, const auto &b) {
                          return a.first > b.first || (a.first == b.first && a.second < b.second);
                      });
    int best = 0;
    double bestScore = -1e9;
    for (qsizetype i = 0; i < std::min<qsizetype>(kJudged, quick.size()); ++i) {
        const int f = quick[i].second;
        const double score = CodeScore(shape, input, f, count, stride);
        if (score > bestScore || (score == bestScore && f < best)) {
            bestScore = score;
            best = f;
        }
    }
    return best;
}

/// The cell within the one read (same values per glyph) that the file's words name and that
/// still holds all ink ("5x7" in the name of a font read as 5 x 8); without such words, the
/// cell up to the last row and column with ink, since the values cannot tell padding that
/// no glyph uses from rows or columns of the font.
void NarrowCell(const TProbeLayout &layout, const TProbeHints &hints, const TFontShape &shape,
                qint64 stride, int &width, int &height)
{
    for (const TSizeHint &size : hints.Sizes) {
        const int w = size.Width > 0 ? size.Width : width;
        const int h = size.Height > 0 ? size.Height : height;
        if (w > width || h > height || w <= shape.InkRight() || h <= shape.InkBottom())
            continue;
        if (layout.GlyphValues(w, h) != stride)
            continue;
        width = w;
        height = h;
        return;
    }
    while (width > std::max(kMinSize, shape.InkRight() + 1) &&
           layout.GlyphValues(width - 1, height) == stride)
        --width;
    while (height > std::max(kMinSize, shape.InkBottom() + 1) &&
           layout.GlyphValues(width, height - 1) == stride)
        --height;
}

/// The candidate of a reading once its first code, cell and glyph count are known.
TProbeCandidate MakeCandidate(const TProbeLayout &layout, const TFontGeometry &geometry,
                              TFontModel font, qint64 values, qint64 trailing, double score)
{
    TProbeCandidate c;
    c.Layout = layout.Name;
    c.HeaderMode = layout.HeaderMode;
    c.Proportional = !font.Widths.isEmpty();
    c.Geometry = geometry;
    c.Values = values;
    c.Trailing = trailing;
    c.Score = score;
    c.Font = std::move(font);
    return c;
}

/// The readings of a layout that reads its geometry from the array.
void ProbeSelfDescribing(const TProbeLayout &layout, const TProbeInput &input,
                         QList<TProbeCandidate> &out)
{
    std::optional<TProbeRead> read = layout.Read(TFontGeometry{}, layout.Values);
    if (!read || read->Font.Geometry.CharCount <= 0)
        return;
    const TFontModel &font = read->Font;
    const TFontShape shape(font, kJudgedGlyphs);
    const int first = font.Geometry.StartChar;
    const qint64 count = font.Geometry.CharCount;
    // The layout's header agrees with the data: the strongest arithmetic there is, unless
    // it leaves more than a few values unused or gives no glyph size of a real font.
    double score = read->Trailing <= kMaxTrailing ? 10 : 0;
    score += read->Trailing == 0 ? 3 : -std::min<double>(6, 1 + read->Trailing);
    if (!PlausibleSize(font.Geometry.XSize) || !PlausibleSize(font.Geometry.YSize))
        score -= 10;
    score += SizeScore(input.Hints, font.Geometry.XSize, font.Geometry.YSize);
    score += 3 * shape.Likeness() + shape.CodeEvidence(first) +
             FirstCodeScore(input.Hints, first, count) + (BoundaryCount(count, first) ? 1.5 : 0);
    const TFontGeometry geometry = read->Font.Geometry;
    out.append(MakeCandidate(layout, geometry, std::move(read->Font), layout.Values, read->Trailing,
                             score));
}

/// The readings of a layout whose geometry the user gives: every cell whose values per
/// glyph fit the array, read at the largest cell of each size of glyph.
void ProbeGeometries(const TProbeLayout &layout, const TProbeInput &input,
                     QList<TProbeCandidate> &out)
{
    const qint64 n = layout.Values;
    QList<TGeometryTry> tries;
    for (int w = kMinSize; w <= kMaxSize; ++w) {
        for (int h = kMinSize; h <= kMaxSize; ++h) {
            const qint64 stride = layout.GlyphValues(w, h);
            if (stride <= 0 || stride > n)
                continue;
            // Only the largest cell of its stride: the same values read in a smaller cell
            // are the same glyphs with rows or columns left out, which NarrowCell decides.
            if ((w < kMaxSize && layout.GlyphValues(w + 1, h) == stride) ||
                (h < kMaxSize && layout.GlyphValues(w, h + 1) == stride))
                continue;
            const qint64 count = n / stride;
            const qint64 trailing = n % stride;
            if (trailing > kMaxTrailing || count < 2)
                continue;
            TGeometryTry t{w, h, stride, 0};
            // Real fonts: a few to a few hundred glyphs, rather tall than wide.
            t.Prior = (trailing == 0 ? 3 : 0) + (BoundaryCount(count, 0) ? 1 : 0) +
                      (BoundaryCount(count, 32) ? 1 : 0) + SizeScore(input.Hints, w, h) +
                      (input.Hints.Dimensions && input.Hints.Dimensions->second == stride ? 4 : 0) +
                      (count >= 10 && count <= 256 ? 1 : 0) + (h >= w && h <= 3 * w ? 1 : 0);
            tries.append(t);
        }
    }
    std::stable_sort(tries.begin(), tries.end(), [](const TGeometryTry &a, const TGeometryTry &b) {
        return a.Prior > b.Prior;
    });
    const qint64 affordable = kReadBudget / std::max<qint64>(1, layout.ReadCost);
    const int maxTries = int(std::clamp<qint64>(affordable, kMinGeometries, kMaxGeometries));
    if (tries.size() > maxTries)
        tries.resize(maxTries);

    for (const TGeometryTry &t : tries) {
        const qint64 count = n / t.Stride;
        const qint64 judged = std::min(count, kJudgedGlyphs);
        std::optional<TProbeRead> read =
            layout.Read(TFontGeometry{t.Width, t.Height, 0, int(judged)}, judged * t.Stride);
        if (!read || read->Font.Geometry.CharCount <= 0)
            continue;
        TFontShape shape(read->Font, kJudgedGlyphs);
        const int first = BestFirstCode(shape, input, count, t.Stride);
        int width = t.Width;
        int height = t.Height;
        NarrowCell(layout, input.Hints, shape, t.Stride, width, height);
        const qint64 trailing = n % t.Stride;
        double score = trailing == 0 ? 3 : -std::min<double>(6, 1 + trailing);
        score += SizeScore(input.Hints, width, height);
        if (input.Hints.Dimensions && input.Hints.Dimensions->second == t.Stride)
            score += input.Hints.Dimensions->first == count ? 4 : 2;
        if (height >= width)
            score += 1;
        score += 3 * shape.Likeness() + CodeScore(shape, input, first, count, t.Stride);

        TFontModel font = std::move(read->Font);
        font.Geometry.StartChar = first;
        out.append(MakeCandidate(layout, TFontGeometry{width, height, first, int(count)},
                                 std::move(font), n, trailing, score));
    }
}

} // namespace

bool ReadingLooksRight(const TFontModel &font)
{
    // Right readings of real fonts gather far more (about 40 with the printable ASCII);
    // wrong widths, heights, bit orders and first codes gather little or less than nothing.
    constexpr double kRightEvidence = 5;
    if (font.Geometry.CharCount <= 0 || font.FontData.isEmpty())
        return false;
    const TFontShape shape(font, kJudgedGlyphs);
    return shape.CodeEvidence(font.Geometry.StartChar) >= kRightEvidence;
}

QList<TProbeCandidate> ProbeReadings(const TProbeInput &input, int top)
{
    QList<TProbeCandidate> candidates;
    for (const TProbeLayout &layout : input.Layouts) {
        if (layout.Values <= 0)
            continue;
        if (layout.GlyphValues)
            ProbeGeometries(layout, input, candidates);
        else
            ProbeSelfDescribing(layout, input, candidates);
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const TProbeCandidate &a, const TProbeCandidate &b) { return a.Score > b.Score; });
    if (top >= 0 && candidates.size() > top)
        candidates.resize(top);
    // The previews show the glyphs as the chosen cell reads them.
    for (TProbeCandidate &c : candidates) {
        const TProbeLayout *layout = nullptr;
        for (const TProbeLayout &l : input.Layouts) {
            if (l.Name == c.Layout && l.HeaderMode == c.HeaderMode)
                layout = &l;
        }
        if (!layout || !layout->GlyphValues)
            continue;
        const TFontGeometry &g = c.Geometry;
        const qint64 judged = std::min<qint64>(g.CharCount, kJudgedGlyphs);
        if (std::optional<TProbeRead> read =
                layout->Read(TFontGeometry{g.XSize, g.YSize, g.StartChar, int(judged)},
                             judged * layout->GlyphValues(g.XSize, g.YSize))) {
            c.Font = std::move(read->Font);
            c.Font.Geometry.StartChar = g.StartChar;
        }
    }
    return candidates;
}
