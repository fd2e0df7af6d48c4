#pragma once

// "lcdgfx": the fonts of lexus2k's ssd1306/lcdgfx libraries. A 4-byte header (type, width,
// height, first code), then
// - type 0, a fixed font: every glyph in vertical pages, page after page; bytes after the
//   last whole glyph (the byte for italic text) are kept as they are;
// - type 2, Unicode blocks: each block its first code (two bytes, high byte first) and its
//   number of glyphs, a table of four bytes per glyph (offset of its bitmap in the block, two
//   bytes, high first; its width; its height), the size of the block's bitmaps (two bytes) and
//   the bitmaps, each glyph its own width and (height + 7) / 8 pages; a block of no glyphs
//   (three zero bytes) ends the font.

#include "FontLayout.h"

class TLcdgfxData : public TTrailingData
{
public:
    /// The header's type byte.
    int Type = 0;
    /// Type 2: the header's width and first code, each glyph's height as its table gave it,
    /// and the codes that opened a block (where a block starts although the codes go on).
    int HeaderWidth = 0;
    int HeaderFirst = 0;
    QList<int> Heights;
    QList<int> BlockStarts;
};

class TLcdgfxLayout : public TFontLayout
{
public:
    QString name() const override { return QStringLiteral("lcdgfx"); }
    TFontModel read(const TLayoutInput &in) const override;
    TLayoutLimits limits() const override;
    QList<TEncodedArray> encode(const TFontModel &font,
                                const TEncodeOptions &options) const override;
    TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const override;
};
