#pragma once

// Where a layout stores each pixel of a glyph: what the manual's byte-order pictures draw.

#include "FontLayout.h"

#include <vector>

/// The place of one pixel in a layout's values: the declaration (in the order the layout
/// writes them), the value in it and the bit of that value.
struct TPixelPlace
{
    int Array = -1;
    qint64 Value = -1;
    int Bit = -1;
};

/// The place of every pixel of a width x height glyph (row by row, top row first) in layout,
/// found by clearing each pixel of a glyph with every pixel set and comparing what the layout
/// writes; empty when a pixel has no place of its own (a run-length coded layout) or the
/// layout cannot hold the glyph.
std::vector<TPixelPlace> LayoutPixelPlaces(const TFontLayout &layout, int width, int height);
