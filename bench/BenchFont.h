#pragma once

// The benchmark font: 65,535 glyphs of 16 x 24 (three pages of 16 bytes), written one glyph
// page per line as the generator writes it, lines joined by CR LF as the editor holds them.

#include <QByteArray>
#include <QString>

inline constexpr int kBenchXSize = 16;
inline constexpr int kBenchYSize = 24;
inline constexpr int kBenchGlyphs = 65535;

/// The glyph bytes of the benchmark font (deterministic pseudo-random pixels).
QByteArray BenchFontData();

/// The source text of the benchmark font: a declaration line, the data lines and "};".
QString BenchFontSource();

/// The benchmark font as `layout` writes it, lines joined by CR LF: all its glyphs, or for a
/// layout that holds fewer the first glyphs it holds. `glyphs` receives their count.
QString BenchLayoutSource(const QString &layout, int *glyphs = nullptr);
