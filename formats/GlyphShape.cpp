#include "GlyphShape.h"

#include <QtAlgorithms>
#include <algorithm>
#include <map>

namespace {

/// The most frequent value of values (the smallest of equals); fallback when there is none.
int Mode(const std::vector<int> &values, int fallback)
{
    std::map<int, int> counts;
    for (int v : values)
        ++counts[v];
    int best = fallback;
    int bestCount = 0;
    for (const auto &[value, count] : counts) {
        if (count > bestCount) {
            best = value;
            bestCount = count;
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

    FOwnCodes = !font.Codes.isEmpty();
    if (FOwnCodes) {
        for (int i = 0; i < count && i < font.Codes.size(); ++i) {
            const int code = font.Codes[i];
            if (code >= 0 && code < 256 && FIndexOfCode[code] < 0)
                FIndexOfCode[code] = i;
        }
    }

    std::vector<qint64> rowPixels(height), rowPairs(height), colPixels(width), colPairs(width);
    qint64 totalPixels = 0;
    qint64 totalPairs = 0;
    int nonEmpty = 0;
    int separated = 0;
    std::vector<quint64> rows(height);
    std::vector<int> columnInk(width);
    const auto *data = reinterpret_cast<const uchar *>(font.FontData.constData());

    FGlyphs.resize(count);
    for (int k = 0; k < count; ++k) {
        TGlyphInk &ink = FGlyphs[k];
        const bool missing = k < font.Missing.size() && font.Missing[k];
        ink.Advance = k < font.Widths.size() ? font.Widths[k] : width;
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
            for (quint64 bits = row; bits; bits &= bits - 1)
                ++columnInk[int(qCountTrailingZeroBits(bits))];
            for (quint64 pairs = row & (row >> 1); pairs; pairs &= pairs - 1)
                ++colPairs[int(qCountTrailingZeroBits(pairs))];
            totalPairs += qPopulationCount(row & (row >> 1));
            if (y + 1 < height) {
                const int vertical = int(qPopulationCount(row & rows[y + 1]));
                rowPairs[y] += vertical;
                totalPairs += vertical;
            }
        }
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
        FInkBottom = std::max(FInkBottom, ink.Bottom);
        FInkRight = std::max(FInkRight, ink.Right);
        ++nonEmpty;
        const bool columnGap = ink.Left > 0 || ink.Right < ink.Advance - 1;
        const bool rowGap = ink.Top > 0 || ink.Bottom < height - 1;
        separated += int(columnGap) + int(rowGap);
    }
    if (!FOwnCodes) {
        for (int i = 0; i < count && FStartChar + i < 256; ++i) {
            if (FStartChar + i >= 0)
                FIndexOfCode[FStartChar + i] = i;
        }
    }
    if (nonEmpty == 0)
        return;
    FSeparation = double(separated) / (2.0 * nonEmpty);
    FAdjacency = double(totalPairs) / double(totalPixels);
    FSeam = std::min(WeakestBoundary(rowPixels, rowPairs, totalPixels),
                     WeakestBoundary(colPixels, colPairs, totalPixels));
}

double TFontShape::Likeness() const
{
    return 4.0 * FSeparation + 3.0 * std::min(FAdjacency, 1.5) / 1.5 + 3.0 * FSeam;
}

const TGlyphInk *TFontShape::Ink(int code, int firstCode) const
{
    // The code that glyph `code` has in the font's own numbering.
    const int own = code - firstCode + FStartChar;
    if (own < 0 || own > 255)
        return nullptr;
    const int index = FIndexOfCode[own];
    if (index < 0 || index >= int(FGlyphs.size()))
        return nullptr;
    return &FGlyphs[index];
}

double TFontShape::CodeEvidence(int firstCode) const
{
    auto ink = [&](char c) { return Ink(uchar(c), firstCode); };
    auto inked = [&](const char *codes) {
        std::vector<const TGlyphInk *> found;
        for (const char *c = codes; *c; ++c) {
            const TGlyphInk *g = ink(*c);
            if (g && !g->Empty())
                found.push_back(g);
        }
        return found;
    };
    double evidence = 0;
    // Each check adds its weight when the glyph is as it should be and takes it away when not.
    auto check = [&evidence](bool holds, double weight) { evidence += holds ? weight : -weight; };

    // Letters and digits have ink; a reading that puts blank glyphs there is wrong.
    for (const char *group :
         {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"}) {
        for (const char *c = group; *c; ++c) {
            if (const TGlyphInk *g = ink(*c))
                check(!g->Empty(), 0.25);
        }
    }
    if (const TGlyphInk *space = ink(' '))
        check(space->Empty(), 2);

    // The lines the letters stand on and reach up to: the most common bottom and top of the
    // capitals and digits that sit on the baseline without descenders.
    std::vector<int> bottoms, tops;
    for (const TGlyphInk *g : inked("0123456789ABCDEFGHIKLMNOPRSTUVWXYZ")) {
        bottoms.push_back(g->Bottom);
        tops.push_back(g->Top);
    }
    const bool lines = bottoms.size() >= 3;
    const int baseline = Mode(bottoms, -1);
    const int capTop = Mode(tops, -1);
    const int capHeight = baseline - capTop + 1;

    auto upright = [](const TGlyphInk &g) {
        return g.InkHeight() >= 3 && g.InkHeight() >= 2 * g.InkWidth();
    };
    auto lying = [](const TGlyphInk &g) {
        return g.InkWidth() >= 2 && g.InkWidth() >= 2 * g.InkHeight();
    };
    for (char c : {'!', '|'}) {
        if (const TGlyphInk *g = ink(c))
            check(!g->Empty() && upright(*g), 2);
    }
    if (const TGlyphInk *minus = ink('-')) {
        const bool middle = !lines || (minus->Top > capTop && minus->Bottom < baseline);
        check(!minus->Empty() && lying(*minus) && middle, 2);
    }
    if (const TGlyphInk *underscore = ink('_')) {
        const bool low = !lines || underscore->Bottom >= baseline;
        check(!underscore->Empty() && lying(*underscore) && low, 2);
    }
    if (const TGlyphInk *dot = ink('.')) {
        const bool small = dot->InkHeight() * 3 <= std::max(3, capHeight + 1) &&
                           dot->InkWidth() * 3 <= std::max(3, capHeight + 1);
        const bool low = !lines || (dot->Bottom >= baseline && dot->Bottom <= baseline + 1);
        check(!dot->Empty() && small && low, 1.5);
    }

    if (lines) {
        // Only g j p q y reach below the baseline; the other small letters stand on it and
        // reach up to one x-height, below the capitals' top.
        for (const TGlyphInk *g : inked("gjpqy"))
            check(g->Bottom > baseline, 1);
        std::vector<int> smallTops;
        for (const TGlyphInk *g : inked("acemnorsuvwxz")) {
            check(g->Bottom == baseline, 0.5);
            smallTops.push_back(g->Top);
        }
        if (smallTops.size() >= 3)
            check(Mode(smallTops, -1) > capTop, 2);
    }

    // Digits share one width: in a proportional font their advances are equal, in a fixed
    // one their ink (the narrow '1' aside).
    const std::vector<const TGlyphInk *> digits = inked("0123456789");
    if (digits.size() == 10) {
        int low = digits[0]->Advance, high = low;
        for (const TGlyphInk *g : digits) {
            low = std::min(low, g->Advance);
            high = std::max(high, g->Advance);
        }
        bool same = low == high;
        if (same) {
            const std::vector<const TGlyphInk *> wide = inked("023456789");
            int inkLow = wide[0]->InkWidth(), inkHigh = inkLow;
            for (const TGlyphInk *g : wide) {
                inkLow = std::min(inkLow, g->InkWidth());
                inkHigh = std::max(inkHigh, g->InkWidth());
            }
            same = inkHigh - inkLow <= 1;
        }
        check(same, 2);
    }

    // The stems of these letters stand on the left, of those on the right: this tells a
    // mirrored reading.
    for (const TGlyphInk *g : inked("BDEFKLPRbhkp"))
        check(2 * g->StemColumn < g->Left + g->Right, 0.5);
    for (const TGlyphInk *g : inked("Jdq"))
        check(2 * g->StemColumn > g->Left + g->Right, 0.5);
    return evidence;
}
