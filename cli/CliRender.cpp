/*
 * Turns a font that has been read into the bytes of a PNG sheet, or throws a TCliMessage that says
 * why it cannot. The refusals run from cheap to costly: no whole glyph, then a computed size that
 * does not fit, and only then a drawing that failed.
 */
#include "CliRender.h"

#include "CliErrors.h"
#include "GlyphSheet.h"
#include "qorColors.h"

QByteArray RenderSheetPng(const TCliFont &font, int dot)
{
    const qint64 glyphs = font.wholeGlyphs();
    if (glyphs == 0)
        throw TCliMessage(QStringLiteral("the font has no whole glyph: nothing to render"));
    // The model as read: the sheet labels each glyph with its code as the window's export does.
    const TFontModel &model = font.Model;

    qint64 width = 0;
    qint64 height = 0;
    GlyphSheetSize(model, glyphs, dot, width, height);
    if (!GlyphSheetFits(width, height))
        throw TCliMessage(
            QStringLiteral("the sheet would be %1 x %2 pixels, too large to draw "
                           "(at most %3 on a side and %4 pixels in all)%5")
                .arg(width)
                .arg(height)
                .arg(kMaxSheetSide)
                .arg(kMaxSheetPixels)
                .arg(dot > kMinDot ? QStringLiteral("; try a smaller --dot") : QString()));

    QByteArray png = GlyphSheetPng(
        model, glyphs, {dot, ColorToQColor(font.DotColor), ColorToQColor(font.BgColor), QColor()});
    // The size was already accepted above, so an empty result is reported as a lack of memory and
    // never returned to the caller as a PNG.
    if (png.isEmpty())
        throw TCliMessage(QStringLiteral("not enough memory for a sheet of %1 x %2 pixels")
                              .arg(width)
                              .arg(height));
    return png;
}
