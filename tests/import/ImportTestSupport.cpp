/*
 * Draws a glyph as text in two ways, from the font model's own pixels and from FreeType's
 * rendering, so that the two can be compared as strings. A reference face is opened at one size,
 * renders a character to unpacked pixels with its bearings, and ReferencePicture places those in
 * the model's cell. Both pictures take their size from the model's geometry and use the same
 * marks, so they are equal only when every pixel of the cell agrees.
 */
#include "ImportTestSupport.h"

#include <QStringList>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

QString SystemFont(const char *path)
{
    return QString::fromUtf8(path);
}

QString TestFont(const char *name)
{
    return QStringLiteral(PIXMORA_TEST_DATA "/fonts/") + QString::fromUtf8(name);
}

QString GlyphPicture(const TFontModel &font, qint64 glyph)
{
    QStringList rows;
    for (int y = 0; y < font.Geometry.YSize; ++y) {
        QString row;
        for (int x = 0; x < font.Geometry.XSize; ++x)
            row += GlyphPixel(font, glyph, x, y) ? QLatin1Char('#') : QLatin1Char('.');
        rows.append(row);
    }
    return rows.join(QLatin1Char('\n'));
}

TReferenceFace::TReferenceFace(const QString &fileName, int pixelSize)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("FreeType does not start");
    FLibrary = library;
    if (FT_New_Face(library, fileName.toLocal8Bit().constData(), 0, &face) != 0)
        throw std::runtime_error("FreeType cannot open " + fileName.toStdString());
    FFace = face;
    // A font without a Unicode map is read by the codes of its first map.
    if (face->charmap == nullptr && face->num_charmaps > 0)
        FT_Set_Charmap(face, face->charmaps[0]);
    // Outlines scale to the requested size, with width 0 meaning the same as the height. Bitmap
    // fonts can only select a strike they hold.
    if (FT_IS_SCALABLE(face)) {
        FT_Set_Pixel_Sizes(face, 0, pixelSize);
        return;
    }
    int strike = 0;
    // y_ppem is in 1/64 pixel, so adding 32 rounds to the nearest: 864 (13.5) gives 14. The last
    // match wins, and strike 0 stays when none matches.
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        if ((face->available_sizes[i].y_ppem + 32) >> 6 == pixelSize)
            strike = i;
    FT_Select_Size(face, strike);
}

TReferenceFace::~TReferenceFace()
{
    // The face goes first, because closing the library also destroys its faces.
    FT_Done_Face(static_cast<FT_Face>(FFace));
    FT_Done_FreeType(static_cast<FT_Library>(FLibrary));
}

int TReferenceFace::glyphCount() const
{
    return int(static_cast<FT_Face>(FFace)->num_glyphs);
}

int TReferenceFace::lineAdvance() const
{
    return int((static_cast<FT_Face>(FFace)->size->metrics.height + 32) >> 6);
}

TReferenceGlyph TReferenceFace::render(unsigned long character) const
{
    const FT_Face face = static_cast<FT_Face>(FFace);
    TReferenceGlyph glyph;
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Index 0 means that the font's map lacks the character. Found then stays false, and no
    // exception is thrown.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return glyph;
    const FT_Bitmap &bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        throw std::runtime_error("a test font renders in grey");
    glyph.Found = true;
    glyph.Width = int(bitmap.width);
    glyph.Rows = int(bitmap.rows);
    glyph.Left = face->glyph->bitmap_left;
    glyph.Top = face->glyph->bitmap_top;
    glyph.Advance = int((face->glyph->advance.x + 32) >> 6);
    // Each row starts pitch bytes after the last, with the leftmost pixel in the high bit: x = 10
    // is bit 5 of byte 1.
    for (int y = 0; y < glyph.Rows; ++y)
        for (int x = 0; x < glyph.Width; ++x)
            glyph.Pixels.push_back((bitmap.buffer[y * bitmap.pitch + x / 8] >> (7 - x % 8)) & 1);
    return glyph;
}

QString ReferencePicture(const TReferenceFace &face, unsigned long character,
                         const TFontModel &font)
{
    const TReferenceGlyph glyph = face.render(character);
    QStringList rows;
    for (int y = 0; y < font.Geometry.YSize; ++y) {
        QString row;
        for (int x = 0; x < font.Geometry.XSize; ++x) {
            // The bitmap's top left pixel lands at column OriginX + Left and row Baseline - Top:
            // with Baseline 10 and Top 7, cell row 3 is bitmap row 0. Ink outside the cell is
            // dropped, and a missing glyph gives only dots.
            const int gx = x - font.OriginX - glyph.Left;
            const int gy = y - font.Baseline + glyph.Top;
            const bool set = glyph.Found && gx >= 0 && gx < glyph.Width && gy >= 0 &&
                             gy < glyph.Rows && glyph.Pixels[gy * glyph.Width + gx];
            row += set ? QLatin1Char('#') : QLatin1Char('.');
        }
        rows.append(row);
    }
    return rows.join(QLatin1Char('\n'));
}
