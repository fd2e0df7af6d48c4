#include "GlyphShape.h"

#include <QtAlgorithms>
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

/// A few glyphs' ink, kept without allocating: the checks run for every first code of
/// every reading the probe tries.
class TInkSet
{
public:
    void add(const TGlyphInk *g)
    {
        if (FSize < int(FItems.size()))
            FItems[FSize++] = g;
    }
    int size() const { return FSize; }
    const TGlyphInk *const *begin() const { return FItems.data(); }
    const TGlyphInk *const *end() const { return FItems.data() + FSize; }

private:
    std::array<const TGlyphInk *, 40> FItems{};
    int FSize = 0;
};

/// The most frequent value of field over the set (the smallest of equals), -1 for none.
template <class Field> int Mode(const TInkSet &set, Field field)
{
    std::array<int, 65> counts{};
    for (const TGlyphInk *g : set)
        ++counts[std::clamp(field(*g), 0, 64)];
    int best = -1;
    int bestCount = 0;
    for (int v = 0; v < int(counts.size()); ++v) {
        if (counts[v] > bestCount) {
            best = v;
            bestCount = counts[v];
        }
    }
    return best;
}

/// The continuity at the weakest boundary between neighbouring lines of ink: pairs of set
/// pixels across the boundary per pixel of the thinner line. Lines with little ink are left
/// out, they say nothing.
double WeakestBoundary(const std::vector<qint64> &pixels, const std::vector<qint64> &pairs,
                       qint64 total)
{
    if (pixels.size() < 2 || total == 0)
        return 1;
    const qint64 significant = std::max<qint64>(1, total / qint64(pixels.size() * 4));
    double weakest = 1;
    for (size_t i = 0; i + 1 < pixels.size(); ++i) {
        const qint64 thinner = std::min(pixels[i], pixels[i + 1]);
        if (thinner < significant)
            continue;
        weakest = std::min(weakest, double(pairs[i]) / double(thinner));
    }
    return weakest;
}

/// Strokes across the middle row of a cell at more places than this make it one glyph.
constexpr double kOneGlyphCrossing = 0.8;

/// How much the cell looks like two glyphs side by side (columns) or one above the other:
/// the ink of its two halves lies alike (1 less the share of ink counts that differ) and few
/// strokes cross from one half into the other, as they do inside one glyph. 0 where the cell
/// has no two halves of two lines each.
double TwoGlyphs(const std::vector<int> &ink, qint64 crossing, qint64 inkAtMiddle, int width,
                 int height, bool columns)
{
    const int size = columns ? width : height;
    if (size < 4 || size % 2 != 0)
        return 0;
    qint64 total = 0;
    qint64 differing = 0;
    for (int y = 0; y < (columns ? height : height / 2); ++y) {
        for (int x = 0; x < (columns ? width / 2 : width); ++x) {
            const int a = ink[std::size_t(y * width + x)];
            const int b = columns ? ink[std::size_t(y * width + x + width / 2)]
                                  : ink[std::size_t((y + height / 2) * width + x)];
            total += a + b;
            differing += std::abs(a - b);
        }
    }
    if (total == 0)
        return 0;
    const double alike = 1.0 - double(differing) / double(total);
    const double crossed = inkAtMiddle > 0 ? double(crossing) / double(inkAtMiddle) : 0;
    // Strokes that cross the middle row nearly everywhere join the halves into one glyph: of
    // two glyphs one above the other, the first one's lowest row (its descenders) and the
    // second one's top row rarely hold ink at the same places. Glyphs side by side touch as
    // often as a font leaves no free column between them, so columns are judged alike alone.
    return columns || crossed < kOneGlyphCrossing ? alike : 0;
}

} // namespace

TFontShape::TFontShape(const TFontModel &font, int maxGlyphs)
{
    FIndexOfCode.fill(-1);
    FStartChar = font.Geometry.StartChar;
    const int width = font.Geometry.XSize;
    const int height = font.Geometry.YSize;
    const int pages = font.BytesPerColumn;
    FHeight = height;
    if (width <= 0 || width > 64 || height <= 0 || pages != BytesPerColumnFor(height))
        return;
    const qint64 glyphSize = GlyphSize(width, pages);
    const qint64 held = font.FontData.size() / glyphSize;
    const int count = int(std::min<qint64>({held, qint64(font.Geometry.CharCount), maxGlyphs}));
    if (count <= 0)
        return;

    for (int i = 0; i < count; ++i) {
        const qint64 code = GlyphCode(font, i);
        if (code >= 0 && code < 256 && FIndexOfCode[code] < 0)
            FIndexOfCode[code] = i;
    }

    std::vector<qint64> rowPixels(height), rowPairs(height), colPixels(width), colPairs(width);
    qint64 totalPixels = 0;
    qint64 totalPairs = 0;
    int nonEmpty = 0;
    int separated = 0;
    int symmetricGlyphs = 0;
    int mirrorLeftRight = 0;
    int mirrorTopBottom = 0;
    quint64 previousLastRow = 0;
    std::array<qint64, 2> runOnPairs{}, runOnInk{};
    std::vector<quint64> rows(height);
    std::vector<int> columnInk(width);
    // How many glyphs have ink at each pixel of the cell.
    std::vector<int> inkAt(std::size_t(width) * height);
    const auto *data = reinterpret_cast<const uchar *>(font.FontData.constData());

    FGlyphs.resize(count);
    for (int k = 0; k < count; ++k) {
        TGlyphInk &ink = FGlyphs[k];
        const bool missing = k < font.Missing.size() && font.Missing[k];
        ink.Advance = GlyphAdvance(font, k);
        if (missing)
            continue;
        std::fill(rows.begin(), rows.end(), 0);
        const uchar *glyph = data + k * glyphSize;
        for (int page = 0; page < pages; ++page) {
            for (int x = 0; x < width; ++x) {
                const uchar byte = glyph[page * width + x];
                for (int bit = 0; bit < 8 && byte >> bit; ++bit) {
                    const int y = page * 8 + bit;
                    if (y < height && (byte >> bit & 1))
                        rows[y] |= quint64(1) << x;
                }
            }
        }
        std::fill(columnInk.begin(), columnInk.end(), 0);
        ink.Left = width;
        ink.Top = height;
        for (int y = 0; y < height; ++y) {
            const quint64 row = rows[y];
            if (!row)
                continue;
            const int n = int(qPopulationCount(row));
            ink.Pixels += n;
            rowPixels[y] += n;
            ink.Top = std::min(ink.Top, y);
            ink.Bottom = y;
            ink.Left = std::min(ink.Left, int(qCountTrailingZeroBits(row)));
            ink.Right = std::max(ink.Right, 63 - int(qCountLeadingZeroBits(row)));
            for (quint64 bits = row; bits; bits &= bits - 1) {
                ++columnInk[int(qCountTrailingZeroBits(bits))];
                ++inkAt[std::size_t(y * width) + qCountTrailingZeroBits(bits)];
            }
            for (quint64 pairs = row & (row >> 1); pairs; pairs &= pairs - 1)
                ++colPairs[int(qCountTrailingZeroBits(pairs))];
            totalPairs += qPopulationCount(row & (row >> 1));
            if (y + 1 < height) {
                const int vertical = int(qPopulationCount(row & rows[y + 1]));
                rowPairs[y] += vertical;
                totalPairs += vertical;
            }
        }
        // Strokes that run on from the glyph before below its last row, counted apart for
        // every other boundary: a cell that cuts each glyph in two joins every second pair.
        if (k > 0) {
            const qint64 fuller =
                std::max<qint64>(qPopulationCount(previousLastRow), qPopulationCount(rows[0]));
            runOnPairs[k % 2] += qPopulationCount(previousLastRow & rows[0]);
            runOnInk[k % 2] += fuller;
        }
        previousLastRow = rows[std::size_t(height - 1)];
        if (ink.Empty()) {
            ink.Left = 0;
            ink.Top = 0;
            continue;
        }
        totalPixels += ink.Pixels;
        for (int x = 0; x < width; ++x) {
            colPixels[x] += columnInk[x];
            if (ink.StemColumn < 0 || columnInk[x] > columnInk[ink.StemColumn])
                ink.StemColumn = x;
        }
        // A dot or a single line is a mirror image of itself both ways: it says nothing.
        if (ink.InkWidth() >= 2 && ink.InkHeight() >= 2) {
            ++symmetricGlyphs;
            bool leftRight = true;
            for (int y = ink.Top; y <= ink.Bottom && leftRight; ++y)
                for (int x = ink.Left; x < ink.Left + ink.InkWidth() / 2 && leftRight; ++x)
                    leftRight = (rows[y] >> x & 1) == (rows[y] >> (ink.Left + ink.Right - x) & 1);
            bool topBottom = true;
            for (int i = 0; i < ink.InkHeight() / 2 && topBottom; ++i)
                topBottom = rows[ink.Top + i] == rows[ink.Bottom - i];
            mirrorLeftRight += int(leftRight);
            mirrorTopBottom += int(topBottom);
        }
        FInkBottom = std::max(FInkBottom, ink.Bottom);
        FInkRight = std::max(FInkRight, ink.Right);
        FInkLeft = FInkLeft < 0 ? ink.Left : std::min(FInkLeft, ink.Left);
        ++nonEmpty;
        const bool columnGap = ink.Left > 0 || ink.Right < ink.Advance - 1;
        const bool rowGap = ink.Top > 0 || ink.Bottom < height - 1;
        separated += int(columnGap) + int(rowGap);
    }
    if (nonEmpty == 0)
        return;
    FSeparation = double(separated) / (2.0 * nonEmpty);
    // The strokes across the middle: pairs of set pixels there per pixel of the thinner of
    // the two middle lines.
    qint64 middleColumns = 0, middleRows = 0;
    if (width >= 2)
        middleColumns = std::min(colPixels[width / 2 - 1], colPixels[width / 2]);
    if (height >= 2)
        middleRows = std::min(rowPixels[height / 2 - 1], rowPixels[height / 2]);
    FRepetition = std::max(TwoGlyphs(inkAt, width >= 2 ? colPairs[width / 2 - 1] : 0, middleColumns,
                                     width, height, true),
                           TwoGlyphs(inkAt, height >= 2 ? rowPairs[height / 2 - 1] : 0, middleRows,
                                     width, height, false));
    for (int parity : {0, 1})
        if (runOnInk[parity] > 0)
            FRunOn = std::max(FRunOn, double(runOnPairs[parity]) / double(runOnInk[parity]));
    if (symmetricGlyphs > 0)
        FSymmetry = double(mirrorLeftRight - mirrorTopBottom) / symmetricGlyphs;
    FAdjacency = double(totalPairs) / double(totalPixels);
    FSeam = std::min(WeakestBoundary(rowPixels, rowPairs, totalPixels),
                     WeakestBoundary(colPixels, colPairs, totalPixels));
}

double TFontShape::Likeness() const
{
    return 4.0 * FSeparation + 3.0 * std::min(FAdjacency, 1.5) / 1.5 + 3.0 * FSeam;
}

namespace {

bool Upright(const TGlyphInk &g)
{
    return !g.Empty() && g.InkHeight() >= 3 && g.InkHeight() >= 2 * g.InkWidth();
}

bool Lying(const TGlyphInk &g)
{
    return !g.Empty() && g.InkWidth() >= 2 && g.InkWidth() >= 2 * g.InkHeight();
}

} // namespace

double TFontShape::DigitEvidence(int firstCode) const
{
    // The ten digits stand on one line, reach one height and, the narrow '1' aside, share
    // one width (in a proportional font most often one advance too).
    std::array<const TGlyphInk *, 10> digits{};
    for (int d = 0; d < 10; ++d) {
        digits[d] = Ink('0' + d, firstCode);
        if (!digits[d] || digits[d]->Empty())
            return 0;
    }
    int top = digits[0]->Top, bottom = digits[0]->Bottom;
    const int slack = std::max(0, (bottom - top + 1) / 10);
    int narrowest = digits[0]->InkWidth(), widest = narrowest;
    for (int d = 0; d < 10; ++d) {
        if (std::abs(digits[d]->Top - top) > slack + 1 ||
            std::abs(digits[d]->Bottom - bottom) > slack + 1)
            return -1;
        if (d != 1) {
            narrowest = std::min(narrowest, digits[d]->InkWidth());
            widest = std::max(widest, digits[d]->InkWidth());
        }
    }
    return widest - narrowest <= 1 + slack ? 3 : 0;
}

double TFontShape::CapitalEvidence(int firstCode) const
{
    // The capitals stand on one line and reach one height (Q and J may go below), 'I' is
    // the narrowest of them and 'M' or 'W' the widest: this places a font of capitals alone.
    std::array<const TGlyphInk *, 26> capitals{};
    for (int c = 0; c < 26; ++c) {
        capitals[c] = Ink('A' + c, firstCode);
        if (!capitals[c] || capitals[c]->Empty())
            return 0;
    }
    const TGlyphInk &o = *capitals['O' - 'A'];
    const int slack = std::max(0, o.InkHeight() / 10);
    int widest = 0, narrowest = o.InkWidth();
    for (int c = 0; c < 26; ++c) {
        const TGlyphInk &g = *capitals[c];
        const bool mayDescend = c == 'Q' - 'A' || c == 'J' - 'A';
        if (std::abs(g.Top - o.Top) > slack + 1 ||
            (!mayDescend && std::abs(g.Bottom - o.Bottom) > slack + 1))
            return -1;
        widest = std::max(widest, g.InkWidth());
        if (c != 'I' - 'A' && c != 'J' - 'A')
            narrowest = std::min(narrowest, g.InkWidth());
    }
    const bool narrowI = capitals['I' - 'A']->InkWidth() <= narrowest;
    const bool wideMW =
        std::max(capitals['M' - 'A']->InkWidth(), capitals['W' - 'A']->InkWidth()) >= widest;
    return narrowI && wideMW ? 3 : 0;
}

double TFontShape::MarkerEvidence(int firstCode) const
{
    double evidence = DigitEvidence(firstCode) + CapitalEvidence(firstCode);
    for (int c = '0'; c <= 'z'; ++c) {
        const TGlyphInk *g = Ink(c, firstCode);
        if (g && g->Empty() && std::isalnum(c))
            evidence -= 0.25;
    }
    if (const TGlyphInk *space = Ink(' ', firstCode))
        evidence += space->Empty() ? 2 : -2;
    for (int c : {'!', '|'}) {
        if (const TGlyphInk *g = Ink(c, firstCode))
            evidence += Upright(*g) ? 2 : -2;
    }
    for (int c : {'-', '_'}) {
        if (const TGlyphInk *g = Ink(c, firstCode))
            evidence += Lying(*g) ? 2 : -2;
    }
    return evidence;
}

double TFontShape::CodeEvidence(int firstCode) const
{
    auto ink = [&](char c) { return Ink(uchar(c), firstCode); };
    auto inked = [&](const char *codes) {
        TInkSet found;
        for (const char *c = codes; *c; ++c) {
            const TGlyphInk *g = ink(*c);
            if (g && !g->Empty())
                found.add(g);
        }
        return found;
    };
    double evidence = 0;
    // Each check adds its weight when the glyph is as it should be and takes it away when not.
    auto check = [&evidence](bool holds, double weight) { evidence += holds ? weight : -weight; };

    // Letters and digits have ink; a reading that puts blank glyphs there is wrong. (Ink
    // alone proves nothing: any glyph has some.)
    for (const char *group :
         {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"}) {
        for (const char *c = group; *c; ++c) {
            const TGlyphInk *g = ink(*c);
            if (g && g->Empty())
                evidence -= 0.25;
        }
    }
    if (const TGlyphInk *space = ink(' '))
        check(space->Empty(), 2);

    // The lines the letters stand on and reach up to: the most common bottom and top of the
    // capitals and digits that sit on the baseline without descenders.
    const TInkSet standing = inked("0123456789ABCDEFGHIKLMNOPRSTUVWXYZ");
    const bool lines = standing.size() >= 3;
    const int baseline = Mode(standing, [](const TGlyphInk &g) { return g.Bottom; });
    const int capTop = Mode(standing, [](const TGlyphInk &g) { return g.Top; });
    const int capHeight = baseline - capTop + 1;
    // Round letters overshoot the lines a little in larger fonts.
    const int slack = std::max(0, capHeight / 10);

    for (char c : {'!', '|'}) {
        if (const TGlyphInk *g = ink(c))
            check(Upright(*g), 2);
    }
    if (const TGlyphInk *minus = ink('-')) {
        const bool middle = !lines || (minus->Top > capTop && minus->Bottom < baseline);
        check(Lying(*minus) && middle, 2);
    }
    if (const TGlyphInk *underscore = ink('_')) {
        const bool low = !lines || underscore->Bottom >= baseline - slack;
        check(Lying(*underscore) && low, 2);
    }
    if (const TGlyphInk *dot = ink('.')) {
        const bool small = dot->InkHeight() * 3 <= std::max(3, capHeight + 1) &&
                           dot->InkWidth() * 3 <= std::max(3, capHeight + 1);
        const bool low = !lines || std::abs(dot->Bottom - baseline) <= slack + 1;
        check(!dot->Empty() && small && low, 1.5);
    }

    if (lines) {
        // Only g j p q y reach below the baseline; the other small letters stand on it and
        // reach up to one x-height, below the capitals' top.
        for (const TGlyphInk *g : inked("gjpqy"))
            check(g->Bottom > baseline + slack, 1);
        const TInkSet small = inked("acemnorsuvwxz");
        for (const TGlyphInk *g : small)
            check(std::abs(g->Bottom - baseline) <= slack, 0.5);
        if (small.size() >= 3)
            check(Mode(small, [](const TGlyphInk &g) { return g.Top; }) > capTop, 2);
    }

    evidence += DigitEvidence(firstCode) + CapitalEvidence(firstCode);

    // The stems of these letters stand on the left, of those on the right: this tells a
    // mirrored reading.
    for (const TGlyphInk *g : inked("BDEFKLPRbhkp(["))
        check(2 * g->StemColumn < g->Left + g->Right, 0.5);
    for (const TGlyphInk *g : inked("Jdq)]34"))
        check(2 * g->StemColumn > g->Left + g->Right, 0.5);
    return evidence;
}
