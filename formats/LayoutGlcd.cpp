/*
 * Reads and writes a font held as one run of bytes: a header, one width per glyph if the font is
 * proportional, then the glyphs' pages. The read method checks the sizes that the header implies
 * against the bytes present before it fills the model, and keeps what the model has no field for
 * in a TGlcdData. The encode method takes that data back to write the header and the tail as they
 * were read. The places method walks the glyphs in the order and widths that encode uses, so the
 * two must change together. All three get the shift of the last page from StoredShift.
 */
#include "LayoutGlcd.h"

#include "ResourceStrings.h"

namespace {

// Two size bytes, then width, height, first code and count at one byte each.
constexpr qsizetype kHeader = 6;

// The bit of a stored byte that holds row y of a glyph (-1: the byte holds no such row) and
// back: only the last page of a proportional font is shifted.
int StoredShift(int height, bool proportional, int page, int pages)
{
    // Height 13 has two pages and the second holds 5 rows: the shift is 8 - 5 = 3, so they sit in
    // bits 3 to 7. Height 16 fills its last page and gives 0.
    return proportional && page == pages - 1 && height % 8 != 0 ? 8 - height % 8 : 0;
}

} // namespace

TFontModel TGlcdLayout::read(const TLayoutInput &in) const
{
    const std::vector<quint8> b = DeclarationBytes(in);
    const qsizetype n = qsizetype(b.size());
    if (n < kHeader)
        LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(n).arg(kHeader));
    const int sizeField = b[0] << 8 | b[1];
    const int width = b[2];
    const int height = b[3];
    const int first = b[4];
    const int count = b[5];
    const bool proportional = sizeField > 1;
    // A proportional font may have a header width of 0, since its cell then comes from the width
    // table.
    if (height == 0 || (!proportional && width == 0))
        LayoutFail(name(), ResourceStrings::LayoutBadSize().arg(width).arg(height));
    if (count == 0)
        LayoutFail(name(), ResourceStrings::LayoutBadCount().arg(count));
    const int pages = BytesPerColumnFor(height);

    QList<int> widths;
    qsizetype at = kHeader;
    // The header's width is a lower bound for the cell: 5 in the header with widths 3 and 8 gives
    // a cell of 8.
    int cell = width;
    if (proportional) {
        if (n < kHeader + count)
            LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(n).arg(kHeader + count));
        for (int i = 0; i < count; ++i) {
            widths.append(b[kHeader + i]);
            cell = qMax(cell, int(b[kHeader + i]));
        }
        at += count;
    }
    // The whole need is summed before the model is made, so the copy below can index b without
    // further checks. A proportional font of widths 3 and 5 and height 13 needs 6 + 2 + (3 + 5) *
    // 2 = 24 bytes.
    qsizetype needed = at;
    for (int i = 0; i < count; ++i)
        needed += qsizetype(proportional ? widths[i] : width) * pages;
    if (n < needed || cell == 0)
        LayoutFail(name(), ResourceStrings::LayoutTooFewValues().arg(n).arg(needed));

    TFontModel font = NewFont(name(), in.Declaration->Name, cell, height, first, count);
    font.Widths = widths;
    // A glyph's page is stored as it is held: one run of w bytes from its first column.
    char *const glyphs = font.FontData.data();
    for (int i = 0; i < count; ++i) {
        const int w = proportional ? widths[i] : width;
        for (int page = 0; page < pages; ++page) {
            // Shifting down brings the first row of the last page back to bit 0, where the model
            // keeps it.
            const int shift = StoredShift(height, proportional, page, pages);
            char *const run = glyphs + PixelByteIndex(i, 0, page * 8, cell, pages);
            for (int x = 0; x < w; ++x)
                run[x] = char(b[std::size_t(at + x)] >> shift);
            at += w;
        }
    }
    auto data = std::make_shared<TGlcdData>();
    data->SizeField = sizeField;
    // The comparison leaves the trailing bytes out, as encode does when it computes the size.
    data->SizeWasTotal = sizeField == needed;
    data->Width = width;
    data->Trailing.assign(b.begin() + needed, b.end());
    font.LayoutData = std::move(data);
    return font;
}

TLayoutLimits TGlcdLayout::limits() const
{
    // A proportional glyph stores its own columns only.
    TLayoutLimits limits = ByteHeaderLimits();
    limits.ClipsAtWidth = true;
    return limits;
}

QList<TEncodedArray> TGlcdLayout::encode(const TFontModel &font, const TEncodeOptions &) const
{
    const TFontGeometry &g = font.Geometry;
    const auto *data = dynamic_cast<const TGlcdData *>(font.LayoutData.get());
    const bool proportional = !font.Widths.isEmpty();
    RequireHoldable(*this, font);
    const int pages = font.BytesPerColumn;

    qsizetype total = kHeader + (proportional ? g.CharCount : 0);
    for (int i = 0; i < g.CharCount; ++i)
        total += qsizetype(GlyphCellWidth(font, i)) * pages;
    int sizeField = 0;
    if (proportional) {
        // A size that differed from the total when read is written back unchanged, otherwise the
        // total of the font as it is now. A kept size must exceed 1, or the font would be read
        // back as a fixed one.
        sizeField =
            data && !data->SizeWasTotal && data->SizeField > 1 ? data->SizeField : int(total);
        RequireFits(sizeField, 0xFFFF, QStringLiteral("size"), name());
    } else if (data && data->SizeField <= 1) {
        // 0 and 1 both mark a fixed font, so the one that was read is kept.
        sizeField = data->SizeField;
    }
    // Reading may have widened the cell beyond the header's width, so a proportional font gets its
    // own header value back. In a fixed font the width is the length of each page and must be the
    // cell's.
    const int headerWidth = proportional && data ? data->Width : g.XSize;

    TEncodedArray a;
    a.Name = font.Name;
    a.Opening = QStringLiteral("GLCDFONTDECL(%1) = {");
    // The size goes high byte first: 600 is written as 2, 88.
    a.Values = {sizeField >> 8, sizeField & 0xFF, headerWidth, g.YSize, g.StartChar, g.CharCount};
    a.Lines.append(TEncodedLine{2, QStringLiteral("size")});
    a.Lines.append(TEncodedLine{4, QStringLiteral("width, height, first code, count")});
    if (proportional) {
        for (int i = 0; i < g.CharCount; ++i)
            a.Values.push_back(GlyphAdvance(font, i));
        a.Lines.append(TEncodedLine{g.CharCount, QStringLiteral("widths")});
    }
    for (int i = 0; i < g.CharCount; ++i) {
        const int w = GlyphCellWidth(font, i);
        for (int page = 0; page < pages; ++page) {
            const int shift = StoredShift(g.YSize, proportional, page, pages);
            for (int x = 0; x < w; ++x) {
                const qsizetype index = qsizetype(PixelByteIndex(i, x, page * 8, g.XSize, pages));
                // The inner cast takes the char as 0 to 255 whether or not char is signed; the
                // outer one drops what the shift moves past bit 7.
                a.Values.push_back(quint8(quint8(font.FontData[index]) << shift));
            }
        }
        a.Lines.append(TEncodedLine{qsizetype(w) * pages, GlyphComment(int(GlyphCode(font, i)))});
    }
    if (data && !data->Trailing.empty()) {
        a.Values.insert(a.Values.end(), data->Trailing.begin(), data->Trailing.end());
        a.Lines.append(TEncodedLine{qsizetype(data->Trailing.size()), QString()});
    }
    return {a};
}

TFontPlaces TGlcdLayout::places(const TFontModel &font, const TEncodeOptions &) const
{
    const TFontGeometry &g = font.Geometry;
    const bool proportional = !font.Widths.isEmpty();
    const int pages = font.BytesPerColumn;
    // After the header (and the widths) each glyph's pages of its own width.
    qint64 at = kHeader + (proportional ? g.CharCount : 0);
    QList<TGlyphPlaces> glyphs;
    glyphs.reserve(g.CharCount);
    for (int i = 0; i < g.CharCount; ++i) {
        const int w = GlyphCellWidth(font, i);
        TGlyphPlaces glyph = ColumnPagePlaces(0, at, qint64(w) * pages, w, g.YSize, 1, w);
        glyph.LastPageShift = StoredShift(g.YSize, proportional, pages - 1, pages);
        // The width byte of glyph i stands at 6 + i, ahead of all the pages.
        if (proportional)
            glyph.Other = {0, kHeader + i, 1};
        glyphs.append(glyph);
        at += qint64(w) * pages;
    }
    return TFontPlaces(std::move(glyphs));
}
