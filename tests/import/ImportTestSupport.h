#pragma once

// What the import tests share: the real fonts that scripts/deps installs, the model's pixels,
// and FreeType's own rendering to compare with.

#include "FontImport.h"

#include <QByteArray>
#include <QString>

#include <ostream>
#include <vector>

/// Failures print texts as texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

/// A font of a Debian package or of the test data.
QString SystemFont(const char *path);
QString TestFont(const char *name);

/// The glyph's cell as rows of '#' and '.', for readable failures.
QString GlyphPicture(const TFontModel &font, qint64 glyph);

/// A glyph as FreeType renders it in one bit per pixel, unpacked to one byte per pixel.
struct TReferenceGlyph
{
    bool Found = false;
    int Width = 0;
    int Rows = 0;
    int Left = 0;
    int Top = 0;
    int Advance = 0;
    std::vector<unsigned char> Pixels;
};

/// Opens a font file (FreeType reads .pcf.gz itself) at a pixel size (0: the first strike).
class TReferenceFace
{
public:
    TReferenceFace(const QString &fileName, int pixelSize);
    ~TReferenceFace();
    TReferenceGlyph render(unsigned long character) const;
    int glyphCount() const;
    /// The distance between lines at the size, in whole pixels.
    int lineAdvance() const;

private:
    void *FLibrary = nullptr;
    void *FFace = nullptr;
};

/// The picture FreeType renders for character, placed in the cell as the model places it
/// (cursor at OriginX, baseline under row Baseline), as rows of '#' and '.'.
QString ReferencePicture(const TReferenceFace &face, unsigned long character,
                         const TFontModel &font);
