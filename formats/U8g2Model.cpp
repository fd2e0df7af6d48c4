#include "U8g2Model.h"

#include <QHash>

#include <algorithm>

namespace {

// The u8g2 font bounding box of the glyphs with pixels: width, height, x and y (its bottom,
// upwards) offsets.
struct TBounds
{
    int Width = 0, Height = 0, X = 0, Y = 0;
};

TBounds BoundsOf(const QList<TBoxedGlyph> &glyphs)
{
    bool any = false;
    int left = 0, right = 0, bottom = 0, top = 0;
    for (const TBoxedGlyph &g : glyphs) {
        if (g.Box.Width <= 0 || g.Box.Height <= 0)
            continue;
        const int gBottom = -g.Box.YOffset - g.Box.Height;
        const int gTop = -g.Box.YOffset;
        left = any ? std::min(left, g.Box.XOffset) : g.Box.XOffset;
        right = any ? std::max(right, g.Box.XOffset + g.Box.Width) : g.Box.XOffset + g.Box.Width;
        bottom = any ? std::min(bottom, gBottom) : gBottom;
        top = any ? std::max(top, gTop) : gTop;
        any = true;
    }
    return {right - left, top - bottom, left, bottom};
}

} // namespace

TFontModel U8g2BytesToModel(const QByteArray &bytes)
{
    auto data = std::make_shared<TU8g2Data>();
    data->Font = DecodeU8g2(bytes);
    data->AsRead = TGlyphsAsRead(data->Font.Glyphs);
    // The font's bounding box is the cell: a font converted from a fixed cell keeps it.
    const TU8g2Header &h = data->Font.Header;
    // In code order, as the writer stores the records (the format's lookup needs it), so that a
    // file with records out of order reads back in the order it is written.
    const auto byCode = [](const TBoxedGlyph &a, const TBoxedGlyph &b) { return a.Code < b.Code; };
    QList<TBoxedGlyph> glyphs = data->Font.Glyphs;
    if (!std::is_sorted(glyphs.cbegin(), glyphs.cend(), byCode))
        std::stable_sort(glyphs.begin(), glyphs.end(), byCode);
    TFontModel font = ModelFromBoxedGlyphs(
        glyphs, QStringLiteral("u8g2"),
        {h.FontWidth, h.FontHeight, h.FontXOffset, -(h.FontYOffset + h.FontHeight)});
    font.Layout = QStringLiteral("u8g2");
    font.LayoutData = std::move(data);
    return font;
}

QByteArray U8g2BytesFromModel(const TFontModel &font, QList<TU8g2Record> *records)
{
    const auto *data = dynamic_cast<const TU8g2Data *>(font.LayoutData.get());
    const TGlyphsAsRead noGlyphs;
    TU8g2Font out;
    QHash<int, TBoxedGlyph> byCode;
    for (int i = 0; i < font.Geometry.CharCount; ++i) {
        if (i < font.Missing.size() && font.Missing.at(i))
            continue;
        out.Glyphs.append(GlyphForWriting(font, i, data ? data->AsRead : noGlyphs));
        byCode.insert(out.Glyphs.back().Code, out.Glyphs.back());
    }

    TU8g2Header &h = out.Header;
    // A font of another layout has its cell as its box (a fixed cell keeps its blank rows).
    QList<TBoxedGlyph> framed = out.Glyphs;
    if (!data)
        framed.append(TBoxedGlyph{0, CellFrame(font), 0, {}});
    const TBounds bounds = BoundsOf(framed);
    const bool inked = bounds.Width > 0 && bounds.Height > 0;
    if (data)
        h = data->Font.Header;
    // A stored box without area is none, as reading takes it.
    const bool stored = data && h.FontWidth > 0 && h.FontHeight > 0;
    if (stored && inked) {
        // The stored box grows to hold every glyph, never shrinks.
        const int left = std::min(h.FontXOffset, bounds.X);
        const int bottom = std::min(h.FontYOffset, bounds.Y);
        const int right = std::max(h.FontXOffset + h.FontWidth, bounds.X + bounds.Width);
        const int top = std::max(h.FontYOffset + h.FontHeight, bounds.Y + bounds.Height);
        h.FontXOffset = left;
        h.FontYOffset = bottom;
        h.FontWidth = right - left;
        h.FontHeight = top - bottom;
    } else if (!stored && (inked || !data)) {
        h.FontWidth = bounds.Width;
        h.FontHeight = bounds.Height;
        h.FontXOffset = bounds.X;
        h.FontYOffset = bounds.Y;
    }

    // A glyph's measures follow it when it was not read as it is now.
    const auto edited = [&](int code) {
        const auto it = byCode.constFind(code);
        return it != byCode.cend() && (!data || data->AsRead.IndexOf(it->Box, it->Pixels) < 0);
    };
    const auto top = [&](int code) { return -byCode.value(code).Box.YOffset; };
    const auto bottom = [&](int code) {
        return -byCode.value(code).Box.YOffset - byCode.value(code).Box.Height;
    };
    if (!data || edited('A'))
        h.AscentA = top('A');
    if (!data || edited('g'))
        h.DescentG = bottom('g');
    if (!data || edited('(')) {
        h.AscentParen = top('(');
        h.DescentParen = bottom('(');
    }
    return EncodeU8g2(out, records);
}
