#include "LayoutProbe.h"

#include "GlyphShape.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinSize = 3;
constexpr int kMaxSize = 64;
/// Glyphs a reading is judged by: enough for every code of a byte, bounded for huge arrays.
constexpr qint64 kJudgedGlyphs = 512;
/// Values left over that a reading of a layout without a header may have: a header that no
/// layout knows, a final odd byte.
constexpr qint64 kMaxTrailing = 8;
/// Geometries of one layout read and judged in full, the most promising first.
constexpr int kMaxGeometries = 96;

/// A geometry worth reading, before its glyphs are looked at.
struct TGeometryTry
{
    int Width = 0;
    int Height = 0;
    qint64 Stride = 0;
    double Prior = 0;
};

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
/// values after `skip` values of header: the fraction of comments that name the code their
/// glyph gets, counted for comments after their glyph and before it, the better of the two.
double CommentScore(const QList<std::pair<qint64, int>> &codes, qint64 skip, qint64 stride,
                    int first)
{
    if (codes.size() < 2 || stride <= 0)
        return 0;
    int after = 0, before = 0;
    for (const auto &[value, code] : codes) {
        if (value >= skip && (value - skip) / stride + first == code)
            ++after;
        if (value + 1 >= skip && (value + 1 - skip) / stride + first == code)
            ++before;
    }
    return 6.0 * std::max(after, before) / codes.size();
}

/// The shape of the reading plus how its first code agrees with everything that names codes.
double CodeScore(const TFontShape &shape, const TProbeInput &input, int first, qint64 count,
                 qint64 stride)
{
    return shape.CodeEvidence(first) + FirstCodeScore(input.Hints, first, count) +
           CommentScore(input.CommentCodes, 0, stride, first) +
           (BoundaryCount(count, first) ? 1.5 : 0);
}

/// The first code that fits a font of `count` glyphs read without codes of its own.
int BestFirstCode(const TFontShape &shape, const TProbeInput &input, qint64 count, qint64 stride)
{
    QList<int> firsts;
    for (int f = 0; f + count <= 256; ++f)
        firsts.append(f);
    if (firsts.isEmpty())
        firsts.append(0);
    int best = firsts.first();
    double bestScore = -1e9;
    for (int f : firsts) {
        const double score = CodeScore(shape, input, f, count, stride);
        if (score > bestScore) {
            bestScore = score;
            best = f;
        }
    }
    return best;
}

/// The smallest cell within the one read (same values per glyph) that the file's words name
/// and that still holds all ink: "5x7" in the name of a font read as 5 x 8.
void NarrowCell(const TProbeLayout &layout, const TProbeHints &hints, const TFontShape &shape,
                qint64 stride, int &width, int &height)
{
    for (const TSizeHint &size : hints.Sizes) {
        const int w = size.Width > 0 ? size.Width : width;
        const int h = size.Height > 0 ? size.Height : height;
        if (w > width || h > height || (w == width && h == height))
            continue;
        if (w <= shape.InkRight() || h <= shape.InkBottom())
            continue;
        if (layout.GlyphValues(w, h) != stride)
            continue;
        width = w;
        height = h;
        return;
    }
}

/// The candidate of a reading once its first code, cell and glyph count are known.
TProbeCandidate MakeCandidate(const TProbeLayout &layout, const TFontGeometry &geometry,
                              TFontModel font, qint64 values, qint64 trailing, double score)
{
    TProbeCandidate c;
    c.Layout = layout.Name;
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
    std::optional<TProbeRead> read = layout.Read(TFontGeometry{}, input.Values);
    if (!read || read->Font.Geometry.CharCount <= 0)
        return;
    const TFontModel &font = read->Font;
    const TFontShape shape(font, kJudgedGlyphs);
    const int first = font.Geometry.StartChar;
    const qint64 count = font.Geometry.CharCount;
    // The layout's header agrees with the data: the strongest arithmetic there is.
    double score = 10;
    score += read->Trailing == 0 ? 3 : -std::min<double>(6, 1 + read->Trailing);
    score += SizeScore(input.Hints, font.Geometry.XSize, font.Geometry.YSize);
    score += 3 * shape.Likeness() + shape.CodeEvidence(first) +
             FirstCodeScore(input.Hints, first, count) + (BoundaryCount(count, first) ? 1.5 : 0);
    const TFontGeometry geometry = read->Font.Geometry;
    out.append(MakeCandidate(layout, geometry, std::move(read->Font), input.Values, read->Trailing,
                             score));
}

/// The readings of a layout whose geometry the user gives: every cell whose values per
/// glyph fit the array, read at the largest cell of each size of glyph.
void ProbeGeometries(const TProbeLayout &layout, const TProbeInput &input,
                     QList<TProbeCandidate> &out)
{
    const qint64 n = input.Values;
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
            t.Prior = (trailing == 0 ? 3 : 0) + (BoundaryCount(count, 0) ? 1 : 0) +
                      (BoundaryCount(count, 32) ? 1 : 0) + SizeScore(input.Hints, w, h) +
                      (input.Hints.Dimensions && input.Hints.Dimensions->second == stride ? 4 : 0);
            tries.append(t);
        }
    }
    std::stable_sort(tries.begin(), tries.end(), [](const TGeometryTry &a, const TGeometryTry &b) {
        return a.Prior > b.Prior;
    });
    if (tries.size() > kMaxGeometries)
        tries.resize(kMaxGeometries);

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

QList<TProbeCandidate> ProbeReadings(const TProbeInput &input, int top)
{
    QList<TProbeCandidate> candidates;
    if (input.Values <= 0)
        return candidates;
    for (const TProbeLayout &layout : input.Layouts) {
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
            if (l.Name == c.Layout)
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
