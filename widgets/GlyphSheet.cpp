/*
 * Draws a font as a sheet of glyphs in a grid, each enlarged under its code, and can encode that
 * sheet as PNG. Layout computes the cell and grid sizes for both the size query and the drawing,
 * so the two agree. Callers can ask GlyphSheetSize and GlyphSheetFits about a sheet before any
 * image is allocated.
 */
#include "GlyphSheet.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kColumns = 16;
constexpr int kPadding = 4;
constexpr int kLabelPixels = 11;

const QColor kSheetColor(Qt::white);
const QColor kLineColor(0xC0, 0xC0, 0xC0);
const QColor kTextColor(Qt::black);

// Sized in pixels, not points, so the label size does not follow the screen's density. Measuring
// and drawing must use this same font, or labels may not fit their cells.
QFont LabelFont()
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kLabelPixels);
    return font;
}

QString CodeLabel(const TFontModel &font, qint64 glyph)
{
    return QString::number(GlyphCode(font, glyph));
}

// Kept in 64 bits so that the size of a huge sheet can be computed and refused before it is
// narrowed to int.
struct TSheetLayout
{
    qint64 CellWidth = 0;
    qint64 CellHeight = 0;
    qint64 Columns = 0;
    qint64 Rows = 0;
    int LabelHeight = 0;
};

// Every cell is as wide as the widest label or the enlarged glyph, whichever is larger. For 95
// glyphs there are 16 columns and (95 + 15) / 16 = 6 rows; with no glyphs, one column and no rows,
// which also avoids a division by zero.
TSheetLayout Layout(const TFontModel &font, qint64 glyphs, int dot)
{
    const QFontMetrics metrics(LabelFont());
    int labelWidth = 0;
    for (qint64 k = 0; k < glyphs; ++k)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(CodeLabel(font, k)));
    TSheetLayout layout;
    layout.LabelHeight = metrics.height();
    layout.CellWidth =
        std::max<qint64>(qint64(font.Geometry.XSize) * dot, labelWidth) + 2 * kPadding;
    // The three paddings lie above the label, between label and glyph, and below the glyph.
    layout.CellHeight = metrics.height() + qint64(font.Geometry.YSize) * dot + 3 * kPadding;
    layout.Columns = std::max<qint64>(1, std::min<qint64>(kColumns, glyphs));
    layout.Rows = (glyphs + layout.Columns - 1) / layout.Columns;
    return layout;
}

} // namespace

void GlyphSheetSize(const TFontModel &font, qint64 glyphs, int dot, qint64 &width, qint64 &height)
{
    const TSheetLayout layout = Layout(font, glyphs, dot);
    // One line at every cell edge, the last ones included.
    width = layout.Columns * layout.CellWidth + 1;
    height = layout.Rows * layout.CellHeight + 1;
}

// The sheet's width and height must fit an int, as all coordinates are narrowed to it here. The
// result is a null image when none could be allocated.
QImage GlyphSheetImage(const TFontModel &font, qint64 glyphs, const TSheetStyle &style)
{
    const TSheetLayout layout = Layout(font, glyphs, style.Dot);
    const qint64 width = layout.Columns * layout.CellWidth + 1;
    const qint64 height = layout.Rows * layout.CellHeight + 1;
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // A new QImage holds undefined pixels until it is filled.
    image.fill(kSheetColor);

    const int dot = style.Dot;
    const int xSize = font.Geometry.XSize;
    const int ySize = font.Geometry.YSize;
    const qint64 glyphWidth = qint64(xSize) * dot;
    const qint64 glyphHeight = qint64(ySize) * dot;
    QPainter painter(&image);
    painter.setFont(LabelFont());
    painter.setPen(kLineColor);
    for (qint64 c = 0; c <= layout.Columns; ++c)
        painter.drawLine(int(c * layout.CellWidth), 0, int(c * layout.CellWidth), int(height - 1));
    for (qint64 r = 0; r <= layout.Rows; ++r)
        painter.drawLine(0, int(r * layout.CellHeight), int(width - 1), int(r * layout.CellHeight));

    painter.setPen(kTextColor);
    for (qint64 k = 0; k < glyphs; ++k) {
        // Glyphs run row by row: with 16 columns, glyph 17 stands in column 1 of row 1.
        const int left = int((k % layout.Columns) * layout.CellWidth) + kPadding;
        const int top = int((k / layout.Columns) * layout.CellHeight) + kPadding;
        painter.drawText(QRect(left, top, int(layout.CellWidth) - 2 * kPadding, layout.LabelHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, CodeLabel(font, k));
        const int glyphTop = top + layout.LabelHeight + kPadding;
        // The Missing list may be shorter than the sheet; glyphs beyond its end count as present.
        const bool missing = k < font.Missing.size() && font.Missing.at(k);
        // The background goes down first, as the loop below paints only the set pixels. A missing
        // glyph gets its own colour only if the style has a valid one.
        painter.fillRect(QRect(left, glyphTop, int(glyphWidth), int(glyphHeight)),
                         missing && style.MissingColor.isValid() ? style.MissingColor
                                                                 : style.BgColor);
        for (int y = 0; y < ySize; ++y)
            for (int x = 0; x < xSize; ++x)
                if (GlyphPixel(font, k, x, y))
                    painter.fillRect(left + x * dot, glyphTop + y * dot, dot, dot, style.DotColor);
    }
    return image;
}

// The sides are checked first, so the product is formed only from numbers within the side limit.
bool GlyphSheetFits(qint64 width, qint64 height)
{
    return width <= kMaxSheetSide && height <= kMaxSheetSide && width * height <= kMaxSheetPixels;
}

// An empty array means failure, either of the image or of the encoding; partly written data is not
// handed out.
QByteArray GlyphSheetPng(const TFontModel &font, qint64 glyphs, const TSheetStyle &style)
{
    const QImage image = GlyphSheetImage(font, glyphs, style);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return QByteArray();
    return png;
}
