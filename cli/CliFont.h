#pragma once

// The font as pixmora-cli reads it: the source text parsed by the window's parser, with the
// settings of the options file and of the command line applied.

#include "CliArguments.h"
#include "FontGeometry.h"
#include "FontModel.h"
#include "PixmoraOptions.h"
#include "SourceGenerator.h"

#include <QByteArray>
#include <QString>

#include <memory>

/// A parsed font and the settings that generate and render use.
struct TCliFont
{
    QByteArray FontData;
    TFontGeometry Geometry;
    int BytesPerColumn = 0;
    bool ReadFromFile = false;
    bool DstFileDefOnce = true;
    QString DstFileHeader; ///< stored form: "^" is a line break
    QString DstFileFooter;
    QString DstFileArrayDecl;
    QString ShortFileName;
    TColor DotColor = 0;
    TColor BgColor = 0;

    /// The font as the layouts see it (FontData without trailing bytes, the widths and codes,
    /// the layout's own data): what convert writes.
    TFontModel Model;
    /// Layouts other than classic: the values of the declaration read and those after the
    /// last glyph (classic counts its bytes from FontData).
    qsizetype ValueCount = 0;
    qsizetype TrailingCount = 0;
    /// The declarations passed over before the one read, and why (empty: none was).
    QString Skipped;

    /// Bytes of one glyph.
    qint64 glyphSize() const { return GlyphSize(Geometry.XSize, BytesPerColumn); }
    /// Glyphs that lie whole in FontData; bytes after them belong to no glyph.
    qint64 wholeGlyphs() const { return glyphSize() > 0 ? FontData.size() / glyphSize() : 0; }
    /// True when pixel (x, y) of a whole glyph is set.
    bool pixel(qint64 glyph, int x, int y) const
    {
        return BitIsSet(
            quint8(FontData.at(PixelByteIndex(glyph, x, y, Geometry.XSize, BytesPerColumn))),
            y % 8);
    }
    /// The generator's view of this font; valid while the font lives.
    TGeneratorInput generatorInput() const;
};

/// The options file of the command line (read by the program's rules), or the defaults.
/// Throws TPixmoraError for a named file that cannot be read.
std::unique_ptr<TPixmoraOptions> LoadCliOptions(const TCliArguments &args);

/// Sets the generation settings and colours of the command line, the options file's where
/// the command line gives none.
void ApplyCliSettings(TCliFont &font, const TCliArguments &args, const TPixmoraOptions &options);

/// Reads the source and the options file and parses the font as Show does. Throws
/// TCliMessage with the parser's own messages and TPixmoraError for everything else.
TCliFont LoadCliFont(const TCliArguments &args);

/// Gives a font whose settings have no declaration pattern the one import writes (and "};"
/// after the values where no footer is set), so that its generated source is an array that a
/// compiler and --header read.
void GiveDeclaration(TCliFont &font);

/// Refuses an output that is the source file itself, unless --force was given: the font would
/// be lost. Throws TCliMessage.
void CheckOutputIsNotSource(const TCliArguments &args);

/// The text of SOURCE (a file, or "-" for standard input) as the editor holds it after Open:
/// its lines joined by CR LF. Throws TPixmoraError when it cannot be read.
QString SourceText(const QString &source);

/// The bytes of standard input; throws TCliMessage when it cannot be read.
QByteArray ReadStandardInput();

/// Writes bytes to the file atomically (the old file stays whole when anything fails), or to
/// standard output when the name is empty or "-". Throws TPixmoraError naming the file.
void WriteOutput(const QString &fileName, const QByteArray &bytes);
