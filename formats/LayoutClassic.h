#pragma once

// "classic", the default layout: the program's own rules of Show and Generate, unchanged
// (FontParser.h and SourceGenerator.h): the first brace block of the whole text, every "0x"
// value a byte, an optional 4-byte header (width, height, first, count) in header mode; its
// complete source is written by the generator with its options.

#include "FontLayout.h"

/// What a classic font needs to be written back: the header mode and the bytes after the
/// last whole glyph.
class TClassicData : public TTrailingData
{
public:
    bool HeaderMode = false;
};

/// The font of a successful parse; its bytes after the last whole glyph go to the layout data.
TFontModel ClassicFont(TParseResult &&parsed, bool headerMode);

class TClassicLayout : public TFontLayout
{
public:
    QString name() const override { return QStringLiteral("classic"); }
    bool needsGeometry() const override { return true; }
    qint64 glyphValues(int width, int height) const override
    {
        return GlyphSize(width, BytesPerColumnFor(height));
    }
    TFontModel read(const TLayoutInput &in) const override;
    TLayoutLimits limits() const override;
    QList<TEncodedArray> encode(const TFontModel &font,
                                const TEncodeOptions &options) const override;
    TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const override;
    bool readsDeclarations() const override { return false; }
    bool hasHeaderMode() const override { return true; }
    bool usesGeneratorOptions() const override { return true; }
    /// The generator's source of the font under its name: glyph i must have the first code
    /// plus i, and in header mode the geometry must fit the header's bytes.
    QStringList writeSource(const TFontModel &font, const TSourceOptions &options) const override;
};
