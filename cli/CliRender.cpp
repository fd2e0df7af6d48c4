#include "CliRender.h"

#include "CliErrors.h"
#include "GlyphSheet.h"
#include "qorColors.h"

#include <QBuffer>
#include <QImage>

namespace {

// Beyond these the raster engine cannot draw, or the image would take hundreds of megabytes.
constexpr qint64 kMaxSide = 32767;
constexpr qint64 kMaxPixels = 64 * 1024 * 1024;

} // namespace

QByteArray RenderSheetPng(const TCliFont &font, int dot)
{
    const qint64 glyphs = font.wholeGlyphs();
    if (glyphs == 0)
        throw TCliMessage(QStringLiteral("the font has no whole glyph: nothing to render"));
    TFontModel model;
    model.Geometry = font.Geometry;
    model.BytesPerColumn = font.BytesPerColumn;
    model.FontData = font.FontData;

    qint64 width = 0;
    qint64 height = 0;
    GlyphSheetSize(model, glyphs, dot, width, height);
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
        throw TCliMessage(
            QStringLiteral("the sheet would be %1 x %2 pixels, too large to draw "
                           "(at most %3 on a side and %4 pixels in all)%5")
                .arg(width)
                .arg(height)
                .arg(kMaxSide)
                .arg(kMaxPixels)
                .arg(dot > kMinDot ? QStringLiteral("; try a smaller --dot") : QString()));

    const QImage image = GlyphSheetImage(
        model, glyphs, {dot, ColorToQColor(font.DotColor), ColorToQColor(font.BgColor), QColor()});
    if (image.isNull())
        throw TCliMessage(QStringLiteral("not enough memory for a sheet of %1 x %2 pixels")
                              .arg(width)
                              .arg(height));

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw TCliMessage(QStringLiteral("the PNG image could not be encoded"));
    return png;
}
