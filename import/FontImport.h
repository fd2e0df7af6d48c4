#pragma once

// Import of font files into the font model: TrueType and OpenType (.ttf, .otf, .ttc), bitmap
// OpenType (.otb), PCF, BDF and Windows .fon/.fnt through FreeType, rendered in one bit per
// pixel as the field's tools render them; Linux console fonts (PSF 1 and 2) by a reader of
// our own. Any of them may come compressed with gzip.

#include "Charsets.h"
#include "FontModel.h"

#include <QByteArray>
#include <QList>
#include <QString>

/// The pixel size of a scalable font when none is asked for.
inline constexpr int kDefaultPixelSize = 16;
/// The largest pixel size of a scalable font, and the largest cell side of an import.
inline constexpr int kMaxPixelSize = 256;
/// The largest font file (after unpacking) that an import reads.
inline constexpr qint64 kMaxFontFileSize = 64 * 1024 * 1024;

/// What to import and how to lay it out.
struct TImportOptions
{
    /// Scalable fonts: the size in pixels (0: kDefaultPixelSize). Bitmap fonts: one of their
    /// sizes (0: the first).
    int PixelSize = 0;
    /// The codes of the glyphs, in order (see ParseCodeRanges); glyph i gets Codes[i].
    QList<int> Codes;
    /// What the codes mean: the character that a code stands for is looked up in the font.
    TCharset Charset = TCharset::Unicode;
    /// Each glyph keeps its own advance as its width; otherwise all share the cell.
    bool Proportional = false;
    /// The cell rows above the baseline; -1: as many as the font rises above it. Glyph rows
    /// above the cell are cut off (and counted).
    int Baseline = -1;
    /// The face of a collection (.ttc), from 0.
    int FaceIndex = 0;
};

/// An imported font and what the import could not do.
struct TImportResult
{
    /// The font: codes as asked, no layout (written as the default layout writes), no name.
    TFontModel Font;
    /// Each glyph's advance from the cursor column (0 for a missing one), also when the font's
    /// widths are not kept.
    QList<int> Advances;
    /// Codes that the font has no glyph for (their glyphs are empty and marked Missing).
    QList<int> MissingCodes;
    /// Glyphs that lost rows above a baseline placed lower than the font rises.
    int ClippedGlyphs = 0;
    /// True when the font maps no Unicode characters: the codes were taken as the font's
    /// own codes, whatever the character set.
    bool FontCodes = false;
};

/// What a font file offers, for choosing the options.
struct TFontFileInfo
{
    QString Kind; ///< "TrueType", "CFF", "PCF", "BDF", "Windows FNT", "PSF 2", ...
    QString Family;
    QString Style;
    int Faces = 1;
    int Glyphs = 0;
    bool Scalable = false;
    QList<int> Sizes; ///< the pixel sizes of a bitmap font, in the file's order
};

/// The bytes of a font file (at most kMaxFontFileSize). Throws TPixmoraError naming the file.
QByteArray ReadFontFile(const QString &fileName);

/// Describes a font file's face `faceIndex`. Throws TPixmoraError for data that is not a font.
TFontFileInfo InspectFont(const QByteArray &fileBytes, int faceIndex = 0);

/// Imports the glyphs of options.Codes from a font file's bytes. Throws TPixmoraError for
/// data that is not a font, a size the font does not have and a cell beyond kMaxPixelSize.
TImportResult ImportFont(const QByteArray &fileBytes, const TImportOptions &options);
