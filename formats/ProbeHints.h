#pragma once

// The geometry that a font file names in words: comments and C names such as "5x7",
// "font8x16", "FontSize : 11 x 14", "Font first char : 32", "46 to 57", and declared array
// sizes such as [128][8]. The probe gives readings that agree with them a higher score.

#include <QList>
#include <QStringView>

#include <optional>

/// A width and a height named together ("8x16"), or one of them alone (the other 0).
struct TSizeHint
{
    int Width = 0;
    int Height = 0;

    bool operator==(const TSizeHint &o) const { return Width == o.Width && Height == o.Height; }
};

/// What the words of a file say about its font.
struct TProbeHints
{
    QList<TSizeHint> Sizes;
    /// A first code named as such ("first char 32", "start 0x20").
    std::optional<int> FirstCode;
    /// A code range ("46 to 57", "0x20..0x7E", "32 - 127"), first and last code.
    std::optional<std::pair<int, int>> Range;
    /// The dimensions of a two-dimensional declaration ("[128][8]": 128 glyphs of 8 values).
    std::optional<std::pair<int, int>> Dimensions;

    /// True when a size hint names this width and height (a lone width or height counts
    /// for its own part only when nothing names both).
    bool NamesSize(int width, int height) const;
    /// True when some hint names this width, resp. this height.
    bool NamesWidth(int width) const;
    bool NamesHeight(int height) const;
};

/// Adds what text (a comment, a C name or a declaration's head) says to hints.
void CollectHints(QStringView text, TProbeHints &hints);

/// The code of a glyph as its own comment names it ("// sp", "// !", "// U+0041 (A)",
/// "// Code for char .", "// @0 'A' (5 pixels wide)", "// 0x41 A"); nullopt when unclear.
std::optional<int> GlyphCommentCode(QStringView comment);
