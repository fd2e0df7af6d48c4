#pragma once

// The layout probe: for an array of unknown layout, every layout that Pixmora reads is tried
// with every plausible geometry, and the readings are ranked by how well they hold together:
// the layout's own arithmetic (a header that agrees with the data, no bytes left over), the
// words of the file ("5x7", "first char 32"), and whether the glyphs look like glyphs at the
// codes the reading gives them.

#include "FontModel.h"
#include "ProbeHints.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

/// A layout's reading of the array: the font and the values it left unused.
struct TProbeRead
{
    TFontModel Font;
    qint64 Trailing = 0;
};

/// One layout as the probe tries it.
struct TProbeLayout
{
    QString Name;
    /// The layout read in its header mode (the four geometry values before the glyphs).
    bool HeaderMode = false;
    /// The values of the array as this layout sees it.
    qint64 Values = 0;
    /// Characters that each reading goes through whatever the values asked for (the whole
    /// text for a layout that parses it anew): it bounds how many geometries are tried.
    qint64 ReadCost = 0;
    /// Values per glyph for a cell of width x height, for a layout whose geometry is not in
    /// its data; empty for a layout that reads its own geometry.
    std::function<qint64(int width, int height)> GlyphValues;
    /// The font read from at most the first `values` values of the declaration with this
    /// geometry (which a layout that reads its own ignores); nullopt when the layout cannot
    /// read the array.
    std::function<std::optional<TProbeRead>(const TFontGeometry &geometry, qint64 values)> Read;
};

/// One reading of the array, as the probe ranks it.
struct TProbeCandidate
{
    QString Layout;
    /// Read in the layout's header mode.
    bool HeaderMode = false;
    bool Proportional = false;
    /// Width, height, first code and glyph count.
    TFontGeometry Geometry;
    /// The values of the array and the ones that no glyph or header uses.
    qint64 Values = 0;
    qint64 Trailing = 0;
    double Score = 0;
    /// The font as this reading gives it (for previews), with the candidate's first code.
    TFontModel Font;
};

/// What the probe looks at: the layouts to try and the file's words.
struct TProbeInput
{
    QList<TProbeLayout> Layouts;
    TProbeHints Hints;
    /// Codes that comments next to the values name: (index of a value of the glyph that the
    /// comment stands beside, code) pairs.
    QList<std::pair<qint64, int>> CommentCodes;
};

/// True when the glyphs of a font read with some layout and geometry look like the ones of
/// its codes (the space, '!', '-', the digits and letters where its codes put them): what the
/// window asks after a Show before it offers the probe.
bool ReadingLooksRight(const TFontModel &font);

/// The readings of the array, best first, at most `top` of them.
QList<TProbeCandidate> ProbeReadings(const TProbeInput &input, int top);
