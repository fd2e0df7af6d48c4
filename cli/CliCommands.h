#pragma once

// The text outputs of pixmora-cli: info, dump and generate.

#include "Charsets.h"
#include "CliFont.h"
#include "FontLayout.h"
#include "SourceProbe.h"

#include <QByteArray>

#include <optional>

/// True for a font whose layout writes with the generator's options (the window's own rules),
/// or that has no layout.
bool IsClassic(const TCliFont &font);

/// "key: value" lines: width, height, first, glyphs, bytes-per-column, bytes, trailing, format,
/// proportional (yes or no). For a layout other than classic, bytes counts the values of the
/// declaration and trailing those after the last glyph.
QByteArray InfoText(const TCliFont &font);

/// Each glyph (or only glyph `glyph`): "glyph I code C" (with a charset, then " char X" when
/// the set has a printable character for the code; then a line "width W" for a proportional
/// font, whose rows are then W characters), its rows top to bottom with '#' for
/// a set pixel and '.' for a clear one, then an empty line. Throws TCliMessage for a glyph
/// that the font does not have.
QByteArray DumpText(const TCliFont &font, std::optional<qint64> glyph,
                    std::optional<TCharset> charset = std::nullopt);

/// The glyph whose code is code. Throws TCliMessage when the font has no such glyph.
qint64 GlyphOfCode(const TCliFont &font, qint64 code);

/// The generated source as Save writes it (CR LF joins, no final break), or with LF joins; a
/// font of another layout is written in its own layout.
/// Throws TPixmoraError with the generator's messages, TCliMessage for a font without bytes.
QByteArray GeneratedSource(const TCliFont &font, bool lfLineEnds);

/// The complete C source of the font in a layout, under the font's name, as the layout's
/// driver writes it (for a layout that writes with the generator's options: the window's
/// Generate with the settings, the declaration as import writes it where they give none, and
/// the geometry line in header mode). Throws TPixmoraError where that layout cannot hold the
/// font.
QByteArray ConvertedSource(const TCliFont &font, const QString &layout,
                           const TEncodeOptions &options, bool lfLineEnds);

/// One line per reading, best first: "format F [proportional] [header] width W height H first
/// C glyphs N trailing T score S".
QByteArray ProbeText(const TSourceProbe &probe);
