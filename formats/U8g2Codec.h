#pragma once

// The u8g2 font format: a 23-byte header, then one record per glyph (codes below 256 with an
// 8-bit code, the others with a 16-bit code behind a jump table), each record a code, the jump
// to the next record and bit fields read least significant bit first: the box's width,
// height, x and y offset, the advance, then the pixels run-length coded (a run of clear
// pixels, a run of set pixels, and a bit that repeats the pair).

#include "BoxedGlyph.h"

#include <QByteArray>
#include <QList>

/// The u8g2 header fields that are not recomputed from the glyphs when a font is written.
struct TU8g2Header
{
    int BoxMode = 0;
    int FontWidth = 0;
    int FontHeight = 0;
    int FontXOffset = 0;
    int FontYOffset = 0;
    int AscentA = 0;
    int DescentG = 0;
    int AscentParen = 0;
    int DescentParen = 0;

    bool operator==(const TU8g2Header &o) const
    {
        return BoxMode == o.BoxMode && FontWidth == o.FontWidth && FontHeight == o.FontHeight &&
               FontXOffset == o.FontXOffset && FontYOffset == o.FontYOffset &&
               AscentA == o.AscentA && DescentG == o.DescentG && AscentParen == o.AscentParen &&
               DescentParen == o.DescentParen;
    }
};

/// The bit widths a u8g2 font was coded with.
struct TU8g2BitWidths
{
    int Zero = 0;
    int One = 0;
    int Width = 0;
    int Height = 0;
    int XOffset = 0;
    int YOffset = 0;
    int Advance = 0;
};

/// A u8g2 font: its header and its glyphs in the order of the file (boxes in the model's
/// convention: the top-left corner relative to the cursor, y downwards).
struct TU8g2Font
{
    TU8g2Header Header;
    TU8g2BitWidths Bits;
    QList<TBoxedGlyph> Glyphs;
};

/// Reads the u8g2 font in `bytes` as the library's decoder does; throws TPixmoraError for data
/// that the decoder could not read (a record or the run-length stream past its end, bit
/// widths above 8, a box without width but with rows).
TU8g2Font DecodeU8g2(const QByteArray &bytes);

/// Where a glyph record starts in a font's bytes, its code and its bytes.
struct TU8g2Record
{
    qsizetype Start = 0;
    int Code = 0;
    qsizetype Length = 0;
};

/// The u8g2 bytes of `font` (its Bits ignored), the last byte the terminating zero: glyphs
/// in the order of their codes, every field as narrow as its values allow and the run-length
/// widths that make the font smallest. Throws TPixmoraError when a glyph or the font exceeds
/// what the format can hold. `records`, when given, receives every record's place.
QByteArray EncodeU8g2(const TU8g2Font &font, QList<TU8g2Record> *records = nullptr);
