#pragma once

// Linux console fonts, PSF 1 and PSF 2: a header, the glyphs as 1-bit rows (most significant
// bit first, each row padded to whole bytes), then an optional table of the characters that
// each glyph draws. FreeType does not read them, hence this reader.

#include <QByteArray>
#include <QHash>

/// A console font as read.
struct TPsfFont
{
    int Version = 0; ///< 1 or 2
    int Width = 0;
    int Height = 0;
    int GlyphCount = 0;
    /// GlyphCount glyphs of Height rows of rowBytes() bytes.
    QByteArray Glyphs;
    /// The glyph that draws each Unicode character (the first one where several do); empty
    /// when the font has no table, and its glyph numbers are its codes.
    QHash<int, int> GlyphOfCharacter;

    int rowBytes() const { return (Width + 7) / 8; }
    /// True when pixel (x, y) of glyph `glyph` is set.
    bool pixel(int glyph, int x, int y) const
    {
        const qsizetype at = (qsizetype(glyph) * Height + y) * rowBytes() + x / 8;
        return (quint8(Glyphs.at(at)) >> (7 - x % 8)) & 1;
    }
};

/// True when the bytes start with the mark of PSF 1 or PSF 2.
bool IsPsfData(const QByteArray &bytes);

/// Reads a PSF 1 or PSF 2 font (not compressed). Throws TPixmoraError for a header that does
/// not fit the file, sizes out of range or glyphs cut short; a damaged character table ends
/// the table where the damage starts.
TPsfFont ReadPsf(const QByteArray &bytes);
