/*
 * Reads and writes two kinds of font told apart by the first byte: fixed glyphs of one size, and
 * blocks of consecutive codes whose glyphs have their own width and height. ReadFixed and
 * ReadBlocks fill the model and keep in a TLcdgfxData what it cannot hold, such as block starts,
 * glyph heights and trailing bytes. For writing, PlanBlocks decides the blocks and stored sizes
 * once for both EncodeBlocks and places, so the places match the bytes written. The choice between
 * the two kinds is made in encode and again in places, and the two tests must agree.
 */
#include "LayoutLcdgfx.h"

#include "BoxedGlyph.h"
#include "ResourceStrings.h"

#include <algorithm>

namespace {

constexpr int kFixedType = 0;
constexpr int kBlocksType = 2;
/// A block's first code and glyph count, the size of its bitmaps, a glyph's table entry.
constexpr qsizetype kBlockRecord = 3;
constexpr qsizetype kSizeField = 2;
constexpr qsizetype kTableEntry = 4;

// High byte first, so 1, 44 is 300. The caller makes sure that at + 1 lies inside b.
int Word(const std::vector<quint8> &b, qsizetype at)
{
    return b[std::size_t(at)] << 8 | b[std::size_t(at + 1)];
}

/// One glyph of a font of Unicode blocks as the table gives it.
struct TBlockGlyph
{
    int Code = 0;
    int Width = 0;
    int Height = 0;
    // Counted from the start of the whole array: the table's offset is relative to the block's
    // bitmaps, and their start is already added.
    qsizetype Bits = 0;
};

// The header holds no glyph count, so it follows from the length. With width 6 and height 8 a
// glyph takes 6 bytes, and 581 bytes give (581 - 4) / 6 = 96 glyphs with one byte left over, which
// is kept as trailing data.
TFontModel ReadFixed(const QString &layout, const QString &name, const std::vector<quint8> &b)
{
    const qsizetype n = qsizetype(b.size());
    const int width = b[1];
    const int height = b[2];
    // A zero size would make glyphSize 0 and the division below fail.
    if (width == 0 || height == 0)
        LayoutFail(layout, ResourceStrings::LayoutBadSize().arg(width).arg(height));
    const qsizetype glyphSize = width * BytesPerColumnFor(height);
    const qsizetype count = (n - 4) / glyphSize;
    if (count == 0)
        LayoutFail(layout, ResourceStrings::LayoutTooFewValues().arg(n).arg(4 + glyphSize));
    TFontModel font = NewFont(layout, name, width, height, b[3], int(count));
    // The cell is exactly the stored glyph, so the pages can be copied in one piece without
    // rearranging them.
    std::copy(b.begin() + 4, b.begin() + 4 + count * glyphSize, font.FontData.begin());
    auto data = std::make_shared<TLcdgfxData>();
    data->Trailing.assign(b.begin() + 4 + count * glyphSize, b.end());
    font.LayoutData = std::move(data);
    return font;
}

// Works in two passes: the first walks the blocks up to the one with a count of 0 and checks every
// table entry, the second draws the glyphs. The cell's size is known only once all entries have
// been seen.
TFontModel ReadBlocks(const QString &layout, const QString &name, const std::vector<quint8> &b)
{
    const qsizetype n = qsizetype(b.size());
    auto data = std::make_shared<TLcdgfxData>();
    data->Type = kBlocksType;
    // The model takes its width and first code from the glyphs, so the header's own values are
    // kept for writing back.
    data->HeaderWidth = b[1];
    data->HeaderFirst = b[3];
    QList<TBlockGlyph> glyphs;
    qsizetype at = 4;
    int nextCode = 0;
    for (;;) {
        // The closing record needs its three bytes too, so an array that stops without one is
        // refused.
        if (at + kBlockRecord > n)
            LayoutFail(layout, ResourceStrings::LayoutTooFewValues().arg(n).arg(at + kBlockRecord));
        const int start = Word(b, at);
        const int count = b[std::size_t(at + 2)];
        at += kBlockRecord;
        if (count == 0)
            break;
        // Codes must rise from block to block. A block of 95 glyphs from 32 sets nextCode to 127:
        // the next may start at 127, but not at 126.
        if (start < nextCode)
            LayoutFail(layout, ResourceStrings::LayoutCodeTwice().arg(start));
        // The block's table and the size of its bitmaps, then the bitmaps themselves.
        const qsizetype table = at;
        // A block of 2 glyphs at index 4 has its table at 7, its size field at 15 and its bitmaps
        // from 17.
        const qsizetype bits = table + count * kTableEntry + kSizeField;
        // The size is read only if its two bytes are there. Otherwise end stays at bits, which is
        // past n, and the check below fails.
        const qsizetype end = bits <= n ? bits + Word(b, bits - kSizeField) : bits;
        if (end > n)
            LayoutFail(layout, ResourceStrings::LayoutBlockCut()
                                   .arg(start)
                                   .arg(end - table + kBlockRecord)
                                   .arg(n - table + kBlockRecord));
        data->BlockStarts.append(start);
        for (int i = 0; i < count; ++i) {
            const qsizetype entry = table + i * kTableEntry;
            TBlockGlyph g{start + i, b[std::size_t(entry + 2)], b[std::size_t(entry + 3)],
                          bits + Word(b, entry)};
            // A glyph's bitmap must end inside its own block, not merely inside the array. An
            // empty glyph takes no bytes and may point at the very end.
            if (g.Bits + g.Width * BytesPerColumnFor(g.Height) > end)
                LayoutFail(layout, ResourceStrings::LayoutJumpOutside().arg(glyphs.size()));
            glyphs.append(g);
        }
        nextCode = start + count;
        // The size field tells where the next block begins, so the bitmaps may be shared or stand
        // in another order than the table.
        at = end;
    }
    if (glyphs.isEmpty())
        LayoutFail(layout, ResourceStrings::LayoutNoGlyphs());
    // The cell holds the widest and the tallest glyph and the header's height.
    int width = 1;
    // At least 1 each way, so that a font of empty glyphs still has a cell.
    int height = std::max(1, int(b[2]));
    for (const TBlockGlyph &g : glyphs) {
        width = std::max(width, g.Width);
        height = std::max(height, g.Height);
    }
    TFontModel font = NewFont(layout, name, width, height, glyphs.first().Code, int(glyphs.size()));
    bool consecutive = true;
    for (int i = 0; i < glyphs.size(); ++i) {
        const TBlockGlyph &g = glyphs.at(i);
        // Codes are listed in the model only if there is a gap: for 32, 33, 35 the third glyph is
        // expected at 34 and the flag falls.
        consecutive = consecutive && g.Code == glyphs.first().Code + i;
        font.Widths.append(g.Width);
        data->Heights.append(g.Height);
        // Drawn pixel by pixel, as the stored run has the glyph's width and the cell may be wider.
        // In a glyph 5 wide, row 10 of column 2 is bit 2 of byte 1 * 5 + 2 = 7.
        for (int y = 0; y < g.Height; ++y)
            for (int x = 0; x < g.Width; ++x)
                if (b[std::size_t(g.Bits + (y / 8) * g.Width + x)] & (1 << (y % 8)))
                    SetGlyphPixel(font, i, x, y, true);
    }
    if (!consecutive)
        for (const TBlockGlyph &g : glyphs)
            font.Codes.append(g.Code);
    data->Trailing.assign(b.begin() + at, b.end());
    font.LayoutData = std::move(data);
    return font;
}

/// How a font of Unicode blocks is written: its blocks (the glyphs of each) and each glyph's
/// height and width.
struct TBlockPlan
{
    // Holds indices of glyphs in the model, not codes.
    QList<QList<int>> Blocks;
    QList<int> Heights;
    QList<int> Widths;
};

/// The rows a glyph's table names: as read while its ink fits in them, else down to its lowest
/// ink (the library's generator trims the empty rows below a glyph).
int StoredHeight(const TFontModel &font, const TLcdgfxData *data, int glyph, int width)
{
    // A glyph without ink stays at -1, which gives a height of 0 and no bitmap bytes unless a
    // height was read for it.
    int lowest = -1;
    for (int y = 0; y < font.Geometry.YSize; ++y)
        for (int x = 0; x < width; ++x)
            if (GlyphPixel(font, glyph, x, y))
                lowest = y;
    // lowest is a row index, so ink in row 6 still fits a height of 7. Glyphs beyond the heights
    // that were read take their height from the ink.
    if (data && glyph < data->Heights.size() && lowest < data->Heights.at(glyph))
        return data->Heights.at(glyph);
    return lowest + 1;
}

// Splits the glyphs into runs of consecutive codes and fixes each one's stored size. It fails on
// codes or sizes that the fields cannot hold.
TBlockPlan PlanBlocks(const TFontModel &font, const TLcdgfxData *data, const QString &layout)
{
    TBlockPlan plan;
    const TFontGeometry &g = font.Geometry;
    int previous = -1;
    for (int i = 0; i < g.CharCount; ++i) {
        const int width = GlyphCellWidth(font, i);
        plan.Widths.append(width);
        // A missing glyph keeps this 0, so that Heights and Widths stay indexed by the model's
        // glyph number.
        plan.Heights.append(0);
        if (i < font.Missing.size() && font.Missing.at(i))
            continue;
        const int code = GlyphCode(font, i);
        RequireFits(code, 0xFFFF, QStringLiteral("code"), layout);
        RequireFits(width, 255, QStringLiteral("width"), layout);
        plan.Heights.last() = StoredHeight(font, data, i, width);
        RequireFits(plan.Heights.last(), 255, QStringLiteral("height"), layout);
        // Codes must rise strictly, as ReadBlocks demands. Starting previous at -1 lets code 0
        // through.
        if (code <= previous)
            LayoutFail(layout, ResourceStrings::LayoutCodeTwice().arg(code));
        // A block that began here in the source begins here again, even where the codes run on
        // without a gap.
        const bool opens = data && data->BlockStarts.contains(code);
        // The count is one byte, so 300 consecutive codes become blocks of 255 and 45. The test
        // for an empty plan comes first because last() needs an element.
        if (plan.Blocks.isEmpty() || code != previous + 1 || opens ||
            plan.Blocks.last().size() == 255)
            plan.Blocks.append(QList<int>());
        plan.Blocks.last().append(i);
        previous = code;
    }
    if (plan.Blocks.isEmpty())
        LayoutFail(layout, ResourceStrings::LayoutNoGlyphs());
    return plan;
}

qint64 BitmapSize(const TBlockPlan &plan, int glyph)
{
    return qint64(plan.Widths.at(glyph)) * BytesPerColumnFor(plan.Heights.at(glyph));
}

// Writes for each block its record, the table, the size and then the bitmaps. The offsets are
// summed before any bitmap is written, so both inner loops must take the glyphs in the same order.
TEncodedArray EncodeBlocks(const TFontModel &font, const TLcdgfxData *data, const QString &layout)
{
    const TBlockPlan plan = PlanBlocks(font, data, layout);
    const TFontGeometry &g = font.Geometry;
    TEncodedArray a;
    a.Name = font.Name;
    a.Opening = QStringLiteral("const PROGMEM uint8_t %1[] = {");
    const int headerWidth = data && data->HeaderWidth > 0 ? data->HeaderWidth : g.XSize;
    RequireFits(headerWidth, 255, QStringLiteral("width"), layout);
    // The cell's height goes into the header because ReadBlocks takes it as a minimum: rows that
    // are empty in every glyph come back that way.
    a.Values = {kBlocksType, headerWidth, g.YSize, data ? data->HeaderFirst : 0};
    a.Lines.append(TEncodedLine{4, QStringLiteral("type, width, height, first code")});
    for (const QList<int> &block : plan.Blocks) {
        const int start = GlyphCode(font, block.first());
        a.Values.insert(a.Values.end(), {start >> 8, start & 0xFF, qint64(block.size())});
        a.Lines.append(TEncodedLine{kBlockRecord, QStringLiteral("first code, glyphs")});
        qint64 offset = 0;
        for (int i : block) {
            // Checked for each glyph, since the offset is two bytes: one glyph may start at 65535
            // at the latest.
            RequireFits(offset, 0xFFFF, QStringLiteral("offset"), layout);
            a.Values.insert(a.Values.end(),
                            {offset >> 8, offset & 0xFF, plan.Widths.at(i), plan.Heights.at(i)});
            a.Lines.append(TEncodedLine{kTableEntry, GlyphComment(GlyphCode(font, i))});
            offset += BitmapSize(plan, i);
        }
        RequireFits(offset, 0xFFFF, QStringLiteral("size"), layout);
        a.Values.insert(a.Values.end(), {offset >> 8, offset & 0xFF});
        a.Lines.append(TEncodedLine{kSizeField, QString()});
        for (int i : block) {
            const int width = plan.Widths.at(i);
            const int pages = BytesPerColumnFor(plan.Heights.at(i));
            // Only the pages that the stored height needs are written. StoredHeight covers the
            // lowest ink within the width, so the pages left out are blank there.
            for (int page = 0; page < pages; ++page)
                for (int x = 0; x < width; ++x)
                    a.Values.push_back(quint8(font.FontData[qsizetype(
                        PixelByteIndex(i, x, page * 8, g.XSize, font.BytesPerColumn))]));
            // An empty glyph has pushed no values and so gets no line.
            if (width * pages > 0)
                a.Lines.append(TEncodedLine{width * pages, GlyphComment(GlyphCode(font, i))});
        }
    }
    // The count of 0 in the third byte is what ends the walk in ReadBlocks.
    a.Values.insert(a.Values.end(), {0, 0, 0});
    a.Lines.append(TEncodedLine{kBlockRecord, QStringLiteral("end of the blocks")});
    return a;
}

} // namespace

TFontModel TLcdgfxLayout::read(const TLayoutInput &in) const
{
    const std::vector<quint8> b = DeclarationBytes(in);
    const qsizetype n = qsizetype(b.size());
    // Both kinds begin with four bytes, which the readers then use without checking again.
    if (n < 4)
        LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(n).arg(4));
    if (b[0] == kBlocksType)
        return ReadBlocks(name(), in.Declaration->Name, b);
    if (b[0] != kFixedType)
        LayoutFail(name(), ResourceStrings::LayoutBadSize().arg(b[1]).arg(b[2]));
    return ReadFixed(name(), in.Declaration->Name, b);
}

TLayoutLimits TLcdgfxLayout::limits() const
{
    // What both types hold: the blocks store each glyph's code (up to two bytes) and width, and
    // show no ink right of it; a fixed font's first code is one byte, which its writer checks.
    TLayoutLimits limits;
    limits.Codes = true;
    limits.ClipsAtWidth = true;
    limits.MaxWidth = 255;
    limits.MaxHeight = 255;
    limits.MaxFirst = 0xFFFF;
    limits.MaxLast = 0xFFFF;
    return limits;
}

QList<TEncodedArray> TLcdgfxLayout::encode(const TFontModel &font, const TEncodeOptions &) const
{
    RequireHoldable(*this, font);
    const auto *data = dynamic_cast<const TLcdgfxData *>(font.LayoutData.get());
    // A font of its own widths or codes needs the blocks; a fixed font keeps its type.
    const bool blocks = (data && data->Type == kBlocksType) || !font.Widths.isEmpty() ||
                        !font.Codes.isEmpty() || !font.Missing.isEmpty();
    TEncodedArray a;
    if (blocks) {
        a = EncodeBlocks(font, data, name());
    } else {
        const TFontGeometry &g = font.Geometry;
        RequireFits(g.StartChar, 255, QStringLiteral("first"), name());
        a.Name = font.Name;
        a.Opening = QStringLiteral("const PROGMEM uint8_t %1[] = {");
        a.Values = {kFixedType, g.XSize, g.YSize, g.StartChar};
        a.Lines.append(TEncodedLine{4, QStringLiteral("type, width, height, first code")});
        const qsizetype glyphSize = qsizetype(FontGlyphSize(font));
        for (qsizetype i = 0; i < g.CharCount; ++i) {
            for (const char byte : GlyphBytes(font, i))
                a.Values.push_back(quint8(byte));
            a.Lines.append(TEncodedLine{glyphSize, GlyphComment(int(GlyphCode(font, i)))});
        }
    }
    if (data && !data->Trailing.empty()) {
        a.Values.insert(a.Values.end(), data->Trailing.begin(), data->Trailing.end());
        a.Lines.append(TEncodedLine{qsizetype(data->Trailing.size()), QString()});
    }
    return {a};
}

TFontPlaces TLcdgfxLayout::places(const TFontModel &font, const TEncodeOptions &) const
{
    const auto *data = dynamic_cast<const TLcdgfxData *>(font.LayoutData.get());
    // This is the opposite of the test for blocks in encode; if the two drift apart, the places
    // point into the wrong layout.
    if (!(data && data->Type == kBlocksType) && font.Widths.isEmpty() && font.Codes.isEmpty() &&
        font.Missing.isEmpty())
        return ConsecutivePagePlaces(font, 4, FontGlyphSize(font), font.Geometry.XSize);
    const TBlockPlan plan = PlanBlocks(font, data, name());
    // Made at full length and filled by index, so a missing glyph, which is in no block, keeps an
    // empty place.
    QList<TGlyphPlaces> glyphs(font.Geometry.CharCount);
    qint64 at = 4;
    for (const QList<int> &block : plan.Blocks) {
        const qint64 table = at + kBlockRecord;
        // Follows the bytes as EncodeBlocks writes them: a block of 2 glyphs at 4 has its bitmaps
        // from 7 + 8 + 2 = 17.
        qint64 bits = table + block.size() * kTableEntry + kSizeField;
        for (qsizetype k = 0; k < block.size(); ++k) {
            const int i = block.at(k);
            const qint64 size = BitmapSize(plan, i);
            TGlyphPlaces glyph = ColumnPagePlaces(0, bits, size, plan.Widths.at(i),
                                                  plan.Heights.at(i), 1, plan.Widths.at(i));
            glyph.Other = {0, table + k * kTableEntry, kTableEntry};
            glyphs[i] = glyph;
            bits += size;
        }
        at = bits;
    }
    return TFontPlaces(std::move(glyphs));
}
