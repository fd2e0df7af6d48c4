// The probe on fonts of several scripts: glyphs of misc-fixed 5 x 7 (Latin, Greek, Cyrillic,
// symbols, digits alone) in cells of several sizes, written by every layout that can hold
// them, without comments and under a generic name, must come out in their own layout and
// cell. Where no value records a cell's padding, a cell of the same values per glyph is the
// same reading; the first code counts where the glyphs' shapes can tell it (Latin, digits).

#include "CorpusBytes.h"
#include "FontLayout.h"
#include "PixmoraError.h"
#include "SourceProbe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace {

struct TScript
{
    const char *Name;
    /// The code ranges of the BDF font, glyph after glyph.
    QList<std::pair<int, int>> Ranges;
    /// The code of the first glyph in the generated font (a code page's place for the others).
    int First;
    bool FirstKnowable;
};

const TScript kScripts[] = {
    {"latin", {{0x20, 0x7E}}, 0x20, true},
    {"greek", {{0x391, 0x3C9}}, 0xC1, false},
    {"cyrillic", {{0x410, 0x44F}}, 0xC0, false},
    {"symbols", {{0x2190, 0x2199}, {0x2200, 0x222B}, {0x2500, 0x2527}}, 0x80, false},
    {"digits", {{0x2E, 0x39}}, 0x2E, true},
};

/// The cell: its size, where the 5 x 7 glyph lies in it and how much it is enlarged.
struct TCell
{
    int Width, Height, Left, Top, Scale;
};

const TCell kCells[] = {
    {5, 7, 0, 0, 1}, {6, 8, 0, 0, 1}, {8, 8, 1, 0, 1}, {10, 14, 0, 0, 2}, {12, 16, 1, 1, 2},
};

TFontModel ScriptFont(const QMap<int, TBoxedGlyph> &bdf, const TScript &script, const TCell &cell)
{
    QList<int> codes;
    for (const auto &[from, to] : script.Ranges)
        for (int code = from; code <= to; ++code)
            codes.append(code);
    TFontModel font = NewFont(QString(), QStringLiteral("font"), cell.Width, cell.Height,
                              script.First, int(codes.size()));
    for (int i = 0; i < codes.size(); ++i) {
        const auto it = bdf.find(codes[i]);
        if (it == bdf.end())
            continue; // a code the font lacks stays a blank glyph
        // misc-fixed 5 x 7: ascent 6, so a box's top at y offset -6 is row 0.
        for (const auto &[x, y] : InkPlaces(*it))
            for (int dy = 0; dy < cell.Scale; ++dy)
                for (int dx = 0; dx < cell.Scale; ++dx)
                    SetGlyphPixel(font, i, cell.Left + x * cell.Scale + dx,
                                 cell.Top + (y + 6) * cell.Scale + dy, true);
    }
    return font;
}

/// The declaration that the layout writes for the font, without its comments.
QString Uncommented(const TFontLayout &layout, const TFontModel &font)
{
    QStringList lines;
    for (TEncodedArray a : layout.encode(font, {})) {
        for (TEncodedLine &line : a.Lines)
            line.Comment.clear();
        lines += EncodedArrayLines(a);
    }
    return lines.join(u'\n');
}

struct TTally
{
    int Right = 0;
    int Total = 0;
};

TEST(ProbeScriptsTest, FontsOfEveryScriptInEveryLayoutAndCell)
{
    const QMap<int, TBoxedGlyph> bdf = BdfGlyphs(CorpusPath("misc-fixed_5x7.bdf"));
    ASSERT_FALSE(bdf.isEmpty());
    std::map<std::string, TTally> byScript;
    std::map<std::string, TTally> byLayout;
    QStringList failures;
    for (const TScript &script : kScripts) {
        for (const TCell &cell : kCells) {
            const TFontModel font = ScriptFont(bdf, script, cell);
            for (const TFontLayout *layout : FontLayouts()) {
                QString text;
                try {
                    text = Uncommented(*layout, font);
                } catch (const TPixmoraError &) {
                    continue; // the layout cannot hold this font
                }
                TFontRequest back;
                back.Text = text;
                back.Layout = layout->name();
                back.Given = EditBoxes(cell.Width, cell.Height, script.First);
                const TFontGeometry truth = ReadFont(back).Font.Geometry;
                const TSourceProbe probe = ProbeSource(text, QString(), -1, 1);
                bool right = !probe.Candidates.isEmpty();
                QString got = QStringLiteral("no reading");
                if (right) {
                    const TProbeCandidate &top = probe.Candidates.first();
                    const TFontGeometry &g = top.Geometry;
                    const bool sameCell = (g.XSize == truth.XSize && g.YSize == truth.YSize) ||
                                          (layout->needsGeometry() &&
                                           layout->glyphValues(g.XSize, g.YSize) ==
                                               layout->glyphValues(truth.XSize, truth.YSize));
                    right = top.Layout == layout->name() && !top.HeaderMode && sameCell &&
                            (!script.FirstKnowable || g.StartChar == truth.StartChar);
                    got = QStringLiteral("%1 %2x%3 first %4")
                              .arg(top.Layout)
                              .arg(g.XSize)
                              .arg(g.YSize)
                              .arg(g.StartChar);
                }
                for (TTally *t :
                     {&byScript[script.Name], &byLayout[layout->name().toStdString()]}) {
                    ++t->Total;
                    t->Right += right;
                }
                if (!right)
                    failures << QStringLiteral("%1 %2x%3 as %4: %5")
                                    .arg(QLatin1String(script.Name))
                                    .arg(cell.Width)
                                    .arg(cell.Height)
                                    .arg(layout->name(), got);
            }
        }
    }
    TTally all;
    std::printf("top reading right, by script:\n");
    for (const auto &[name, t] : byScript) {
        std::printf("  %-10s %3d of %3d (%5.1f %%)\n", name.c_str(), t.Right, t.Total,
                    100.0 * t.Right / t.Total);
        all.Right += t.Right;
        all.Total += t.Total;
    }
    std::printf("by layout:\n");
    for (const auto &[name, t] : byLayout)
        std::printf("  %-10s %3d of %3d (%5.1f %%)\n", name.c_str(), t.Right, t.Total,
                    100.0 * t.Right / t.Total);
    std::printf("all: %d of %d (%.1f %%)\n", all.Right, all.Total, 100.0 * all.Right / all.Total);
    for (const QString &f : failures)
        std::printf("  wrong: %s\n", qPrintable(f));
    EXPECT_GE(all.Right * 100, all.Total * 95);
}

} // namespace
