#pragma once

// "classic": the program's own rules of Show and Generate, unchanged (FontParser.h and
// SourceGenerator.h): the first brace block, every "0x" value a byte, an optional 4-byte
// header (width, height, first, count) in header mode.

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
    QList<TEncodedArray> encode(const TFontModel &font,
                                const TEncodeOptions &options) const override;
    TFontPlaces places(const TFontModel &font, const TEncodeOptions &options) const override;
    bool readsWithSourceMap() const override { return true; }
    bool generatesWithOptions() const override { return true; }
};
