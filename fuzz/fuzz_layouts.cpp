// Every layout of the registry on any text with any edit-box geometry. Properties: a font
// read has a consistent shape; written in its layout and read back it is the same font, and
// its values written again are the same; converted to any other layout it either keeps every
// glyph's pixels under its code (in the cell, or relative to the cursor on the baseline when the
// target places boxes) or is refused with the target's message. The sanitizers catch any read
// outside the input.

#include "BoxedGlyph.h"
#include "FontLayout.h"
#include "FuzzSupport.h"
#include "PixmoraError.h"

#include <QHash>
#include <QSet>

namespace {

TFontModel ReadBack(const TFontLayout &layout, const TFontModel &font)
{
    const QString text = WriteFontSource(layout, font, {}).join(QLatin1Char('\n'));
    TFontRequest request;
    request.Text = text;
    request.Layout = layout.name();
    request.Array = font.Name;
    request.Given.XSizeText = QString::number(font.Geometry.XSize);
    request.Given.YSizeText = QString::number(font.Geometry.YSize);
    request.Given.StartCharText = QString::number(font.Geometry.StartChar);
    return ReadFont(request).Font;
}

// The set pixels of glyph i: cell places, or relative to the cursor on the baseline (the
// cell's own frame places it).
QSet<QPair<int, int>> Ink(const TFontModel &font, int i, bool relative)
{
    const TGlyphBox frame = relative ? CellFrame(font) : TGlyphBox();
    const int left = -frame.XOffset;
    const int top = -frame.YOffset;
    QSet<QPair<int, int>> ink;
    for (int y = 0; y < font.Geometry.YSize; ++y)
        for (int x = 0; x < font.Geometry.XSize; ++x)
            if (FontPixel(font, i, x, y))
                ink.insert({x - left, y - top});
    return ink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QList<const TFontLayout *> &layouts = FontLayouts();
    const TFontLayout &layout = *layouts[in.byte() % layouts.size()];
    const TFontLayout &target = *layouts[in.byte() % layouts.size()];
    TFontRequest request;
    request.Layout = layout.name();
    request.Given.XSizeText = QString::number(in.byte() % 40);
    request.Given.YSizeText = QString::number(in.byte() % 40);
    request.Given.StartCharText = QString::number(in.byte());
    request.Given.ReadFromFile = (in.byte() & 1) != 0;
    const QString text = QString::fromUtf8(in.rest());
    request.Text = text;

    TFontModel font;
    try {
        font = ReadFont(request).Font;
    } catch (const TPixmoraError &) {
        return 0;
    }
    const TFontGeometry &g = font.Geometry;
    FUZZ_CHECK(g.XSize > 0 && g.YSize > 0 && g.CharCount >= 0);
    FUZZ_CHECK(font.BytesPerColumn == BytesPerColumnFor(g.YSize));
    FUZZ_CHECK(font.FontData.size() == GlyphSize(g.XSize, font.BytesPerColumn) * g.CharCount);
    FUZZ_CHECK(font.Widths.isEmpty() || font.Widths.size() == g.CharCount);
    for (int w : font.Widths)
        FUZZ_CHECK(w >= 0 && w <= g.XSize);
    if (!layout.readsDeclarations() || g.CharCount == 0)
        return 0; // the described parser and generator have their own fuzz target

    try {
        const TFontModel again = ReadBack(layout, font);
        FUZZ_CHECK(again.Geometry == font.Geometry);
        FUZZ_CHECK(again.Widths == font.Widths);
        FUZZ_CHECK(again.FontData == font.FontData);
        FUZZ_CHECK(layout.encode(again, {})[0].Values == layout.encode(font, {})[0].Values);
    } catch (const TPixmoraError &e) {
        // Only a font its own layout cannot hold again (a sum past a 16-bit field) may fail.
        FUZZ_CHECK(e.message().startsWith(QStringLiteral("Формат ") + layout.name()));
    }

    if (!target.readsDeclarations())
        return 0;
    try {
        const TFontModel converted = ReadBack(target, font);
        // A layout that stores a code range fills the codes a font lacks with empty glyphs; a
        // code that several glyphs share keeps their order.
        QHash<int, QList<int>> convertedIndex;
        for (int j = 0; j < converted.Geometry.CharCount; ++j)
            convertedIndex[GlyphCode(converted, j)].append(j);
        QHash<int, int> seen;
        // A layout of boxes builds its cell from the boxes it reads, which need not be the
        // boxes the font had (a box with empty columns is written tight).
        const bool relative = !converted.Boxes.isEmpty();
        for (int i = 0; i < g.CharCount; ++i) {
            // A code the font lacks (a GFX entry without box and advance) may stay missing.
            if (i < font.Missing.size() && font.Missing.at(i))
                continue;
            const int code = GlyphCode(font, i);
            const int j = convertedIndex.value(code).value(seen[code]++, -1);
            FUZZ_CHECK(j >= 0);
            FUZZ_CHECK(Ink(font, i, relative) == Ink(converted, j, relative));
        }
    } catch (const TPixmoraError &e) {
        FUZZ_CHECK(e.message().startsWith(QStringLiteral("Формат ") + target.name()));
    }
    return 0;
}
