#include "CliRender.h"

#include "CliErrors.h"
#include "qorColors.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kColumns = 16;
constexpr int kPadding = 4;
constexpr int kLabelPixels = 11;
// Beyond these the raster engine cannot draw, or the image would take hundreds of megabytes.
constexpr qint64 kMaxSide = 32767;
constexpr qint64 kMaxPixels = 64 * 1024 * 1024;

const QColor kSheetColor(Qt::white);
const QColor kLineColor(0xC0, 0xC0, 0xC0);
const QColor kTextColor(Qt::black);

QString CodeLabel(const TCliFont &font, qint64 glyph)
{
    return QString::number(qint64(font.Geometry.StartChar) + glyph);
}

} // namespace

QByteArray RenderSheetPng(const TCliFont &font, int dot)
{
    const qint64 glyphs = font.wholeGlyphs();
    if (glyphs == 0)
        throw TCliMessage(QStringLiteral("the font has no whole glyph: nothing to render"));

    QFont labelFont;
    labelFont.setStyleHint(QFont::SansSerif);
    labelFont.setPixelSize(kLabelPixels);
    const QFontMetrics metrics(labelFont);
    int labelWidth = 0;
    for (qint64 k = 0; k < glyphs; ++k)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(CodeLabel(font, k)));

    const qint64 glyphWidth = qint64(font.Geometry.XSize) * dot;
    const qint64 glyphHeight = qint64(font.Geometry.YSize) * dot;
    const qint64 cellWidth = std::max<qint64>(glyphWidth, labelWidth) + 2 * kPadding;
    const qint64 cellHeight = metrics.height() + glyphHeight + 3 * kPadding;
    const qint64 columns = std::min<qint64>(kColumns, glyphs);
    const qint64 rows = (glyphs + columns - 1) / columns;
    // One line at every cell edge, the last ones included.
    const qint64 width = columns * cellWidth + 1;
    const qint64 height = rows * cellHeight + 1;
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
        throw TCliMessage(
            QStringLiteral("the sheet would be %1 x %2 pixels, too large to draw "
                           "(at most %3 on a side and %4 pixels in all)%5")
                .arg(width)
                .arg(height)
                .arg(kMaxSide)
                .arg(kMaxPixels)
                .arg(dot > kMinDot ? QStringLiteral("; try a smaller --dot") : QString()));

    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        throw TCliMessage(QStringLiteral("not enough memory for a sheet of %1 x %2 pixels")
                              .arg(width)
                              .arg(height));
    image.fill(kSheetColor);

    const QColor dotColor = ColorToQColor(font.DotColor);
    const QColor bgColor = ColorToQColor(font.BgColor);
    const int xSize = font.Geometry.XSize;
    const int ySize = font.Geometry.YSize;
    QPainter painter(&image);
    painter.setFont(labelFont);
    painter.setPen(kLineColor);
    for (qint64 c = 0; c <= columns; ++c)
        painter.drawLine(int(c * cellWidth), 0, int(c * cellWidth), int(height - 1));
    for (qint64 r = 0; r <= rows; ++r)
        painter.drawLine(0, int(r * cellHeight), int(width - 1), int(r * cellHeight));

    painter.setPen(kTextColor);
    for (qint64 k = 0; k < glyphs; ++k) {
        const int left = int((k % columns) * cellWidth) + kPadding;
        const int top = int((k / columns) * cellHeight) + kPadding;
        painter.drawText(QRect(left, top, int(cellWidth) - 2 * kPadding, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, CodeLabel(font, k));
        const int glyphTop = top + metrics.height() + kPadding;
        painter.fillRect(QRect(left, glyphTop, int(glyphWidth), int(glyphHeight)), bgColor);
        for (int y = 0; y < ySize; ++y)
            for (int x = 0; x < xSize; ++x)
                if (font.pixel(k, x, y))
                    painter.fillRect(left + x * dot, glyphTop + y * dot, dot, dot, dotColor);
    }
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw TCliMessage(QStringLiteral("the PNG image could not be encoded"));
    return png;
}
