// What every layout writes reads back whole, or the writer refuses it and says why: every font
// of the corpus in every layout, and fonts made to meet each limit.

#include "CorpusBytes.h"
#include "FontLayout.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// The layouts whose glyphs show the columns left of their width only (a display draws no
// more, whatever the bytes hold).
bool ClipsAtWidth(const QString &layout)
{
    return layout == QLatin1String("glcd") || layout == QLatin1String("mikroe");
}

// The set pixels of glyph `glyph` as cell places (x, y); for a font that clips at its widths
// only those left of the glyph's width.
QList<QPair<int, int>> Ink(const TFontModel &font, int glyph, bool clip)
{
    const int columns = clip && !font.Widths.isEmpty()
                            ? std::min(font.Widths.at(glyph), font.Geometry.XSize)
                            : font.Geometry.XSize;
    QList<QPair<int, int>> ink;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < font.Geometry.YSize; ++y)
            if (FontPixel(font, glyph, x, y))
                ink.append({x, y});
    return ink;
}

// The glyphs of a font by code, their ink moved so that the font's ink starts at (0, 0): a
// layout may place the cell anew, but every glyph's ink keeps its place to the others'.
QMap<int, QList<QPair<int, int>>> InkByCode(const TFontModel &font, bool clip)
{
    QMap<int, QList<QPair<int, int>>> glyphs;
    int left = INT_MAX;
    int top = INT_MAX;
    for (int i = 0; i < font.Geometry.CharCount; ++i) {
        if (i < font.Missing.size() && font.Missing.at(i))
            continue;
        const int code = GlyphCode(font, i);
        if (glyphs.contains(code))
            continue;
        glyphs.insert(code, Ink(font, i, clip));
        for (const auto &p : glyphs.value(code)) {
            left = std::min(left, p.first);
            top = std::min(top, p.second);
        }
    }
    for (auto &ink : glyphs)
        for (auto &p : ink)
            p = {p.first - left, p.second - top};
    return glyphs;
}

QMap<int, int> WidthByCode(const TFontModel &font)
{
    QMap<int, int> widths;
    for (int i = 0; i < font.Geometry.CharCount; ++i)
        if (!widths.contains(GlyphCode(font, i)))
            widths.insert(GlyphCode(font, i), GlyphWidth(font, i));
    return widths;
}

// The font written in the layout and read back from that text, with the cell given where the
// layout does not store it.
TFontModel WrittenAndRead(const TFontLayout &layout, const TFontModel &font)
{
    const QString text = WriteFontSource(layout, font, {}).join(QLatin1Char('\n'));
    TFontRequest request;
    request.Text = text;
    request.Layout = layout.name();
    request.Given = EditBoxes(font.Geometry.XSize, font.Geometry.YSize, GlyphCode(font, 0));
    return ReadFont(request).Font;
}

// The refusal of a layout as RequireHoldable words it.
QString Refusal(const QString &layout, const QString &reason)
{
    return ResourceStrings::LayoutError().arg(layout, reason);
}

TEST(LayoutLimits, EveryCorpusFontReadsBackOrIsRefused)
{
    for (const TCorpusFont &c : CorpusFonts()) {
        const TFontModel font = ReadCorpusFont(c);
        for (const TFontLayout *layout : FontLayouts()) {
            const QString name = layout->name();
            SCOPED_TRACE(std::string(c.File) + " -> " + name.toStdString());
            TFontModel back;
            try {
                back = WrittenAndRead(*layout, font);
            } catch (const TPixmoraError &e) {
                // A font is always written in its own layout.
                EXPECT_NE(name, QLatin1String(c.Layout)) << e.message().toStdString();
                EXPECT_TRUE(e.message().startsWith(Refusal(name, QString())))
                    << e.message().toStdString();
                continue;
            }
            const bool clip = ClipsAtWidth(name);
            const auto written = InkByCode(font, false);
            const auto read = InkByCode(back, clip);
            for (auto it = written.cbegin(); it != written.cend(); ++it) {
                SCOPED_TRACE(it.key());
                ASSERT_TRUE(read.contains(it.key()));
                EXPECT_EQ(read.value(it.key()), it.value());
            }
            // A layout with a width per glyph keeps each one; a fixed layout makes every
            // glyph the cell's width, which keeps every pixel.
            if (!back.Widths.isEmpty()) {
                const QMap<int, int> widths = WidthByCode(back);
                const QMap<int, int> expected = WidthByCode(font);
                for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                    EXPECT_EQ(widths.value(it.key()), it.value()) << "code " << it.key();
            }
        }
    }
}

// A small proportional font: 'A' and 'B', 6 x 10, 'B' with ink in its last column.
TFontModel SmallFont()
{
    TFontModel font = NewFont(QString(), QStringLiteral("Small"), 6, 10, 'A', 2);
    font.Widths = {6, 6};
    for (int y = 0; y < 10; ++y) {
        SetFontPixel(font, 0, y % 6, y, true);
        SetFontPixel(font, 1, 5, y, true);
    }
    return font;
}

TEST(LayoutLimits, RefusalsNameWhatIsLost)
{
    const auto narrowB = [] {
        TFontModel font = SmallFont();
        font.Widths = {6, 4};
        return font;
    };
    const auto withGap = [] {
        TFontModel font = SmallFont();
        font.Codes = {'A', 'C'};
        return font;
    };
    const auto tall = [](int height) {
        TFontModel font = NewFont(QString(), QStringLiteral("Tall"), 4, height, 'A', 1);
        SetFontPixel(font, 0, 1, height - 1, true);
        return font;
    };
    const auto many = [](int first, int count) {
        return NewFont(QString(), QStringLiteral("Many"), 4, 8, first, count);
    };
    const auto tooLarge = [](const char *what, qint64 value, qint64 max) {
        return ResourceStrings::LayoutValueTooLarge().arg(QLatin1String(what)).arg(value).arg(max);
    };
    const auto twice = [] {
        TFontModel font = SmallFont();
        font.Codes = {'A', 'A'};
        return font;
    };
    const QString inkOfB =
        ResourceStrings::LayoutInkBeyondWidth().arg(QStringLiteral("'B' (66)")).arg(4);
    const QString gapAtC =
        ResourceStrings::LayoutCodeGaps() + ResourceStrings::LayoutAtGlyph().arg("'C' (67)");
    const struct
    {
        const char *Layout;
        TFontModel Font;
        QString Reason;
    } cases[] = {
        // Ink right of a width that the display draws no further than.
        {"mikroe", narrowB(), inkOfB},
        {"glcd", narrowB(), inkOfB},
        // A code after a gap, where glyph i has the first code + i.
        {"lcdgfx", withGap(), gapAtC},
        {"mikroe", withGap(), gapAtC},
        {"u8x8", withGap(), gapAtC},
        {"rows-msb", withGap(), gapAtC},
        {"classic", withGap(), gapAtC},
        // A second glyph of a code, which a table of codes never finds.
        {"u8g2", twice(), ResourceStrings::LayoutCodeTwice().arg(int('A'))},
        {"gfx", twice(), ResourceStrings::LayoutCodeTwice().arg(int('A'))},
        // A cell or a code past the field that holds it, or past what reading takes.
        {"mikroe", tall(256), tooLarge("height", 256, 255)},
        {"lcdgfx", tall(256), tooLarge("height", 256, 255)},
        {"rows-lsb", tall(4097), tooLarge("height", 4097, 4096)},
        {"glcd", many(32, 256), tooLarge("count", 256, 255)},
        {"thingpulse", many(32, 256), tooLarge("count", 256, 255)},
        {"u8x8", many(200, 100), tooLarge("last", 299, 255)},
        {"lcdgfx", many(256, 1), tooLarge("first", 256, 255)},
        {"gfx", many(0xFFFF, 2), tooLarge("last", 0x10000, 0xFFFF)},
        {"u8g2", many(0xFFFF, 2), tooLarge("last", 0x10000, 0xFFFF)},
    };
    for (const auto &c : cases) {
        const QString layout = QLatin1String(c.Layout);
        SCOPED_TRACE(layout.toStdString() + ": " + c.Reason.toStdString());
        try {
            WriteFontSource(*FindFontLayout(layout), c.Font, {});
            ADD_FAILURE() << "written";
        } catch (const TPixmoraError &e) {
            EXPECT_EQ(e.message(), Refusal(layout, c.Reason));
        }
    }
    // Ink right of a width where a layout shows the whole cell, or stores boxes, is kept.
    for (const char *layout : {"gfx", "u8g2", "lcdgfx"}) {
        SCOPED_TRACE(layout);
        const TFontModel back = WrittenAndRead(*FindFontLayout(QLatin1String(layout)), narrowB());
        EXPECT_EQ(InkByCode(back, false), InkByCode(narrowB(), false));
    }
}

} // namespace
