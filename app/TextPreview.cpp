/*
 * Draws a typed line with the document's glyphs, from left to right until the widget's width is
 * used up. SetText stores the line and asks for a repaint; paintEvent then takes each character
 * through GlyphOfCharacter and GlyphOf to a glyph number, or to -1, which is drawn as a box. No
 * glyph is cached, so a repaint is enough to show an edited font.
 */
#include "TextPreview.h"

#include "FontDocument.h"
#include "GlyphViews.h"
#include "PixmoraOptions.h"
#include "qorColors.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {
// The space around the text, in pixels.
constexpr int kMargin = 4;
} // namespace

TTextPreview::TTextPreview(const TFontDocument *document, QWidget *parent)
    : QWidget(parent), FDocument(document)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAutoFillBackground(true);
}

void TTextPreview::SetText(const QString &text)
{
    FText = text;
    update();
}

int TTextPreview::GlyphOf(uint code) const
{
    const TFontModel &model = FDocument->Model();
    const int glyph = int(GlyphOfCode(model, code));
    if (glyph < 0 || !FDocument->HasGlyph(glyph) ||
        (glyph < model.Missing.size() && model.Missing.at(glyph)))
        return -1;
    return glyph;
}

int TTextPreview::GlyphOfCharacter(uint character) const
{
    const TCharset charset = AppOptions->Charset();
    if (charset == TCharset::Unicode)
        return GlyphOf(character);
    // The limit keeps a larger value from turning negative in the conversion to int.
    const int code = CharsetFromUnicode(charset, int(std::min<uint>(character, 0x10FFFF)));
    return code < 0 ? -1 : GlyphOf(uint(code));
}

QSize TTextPreview::sizeHint() const
{
    const int dot = ShownDotSize(AppOptions ? AppOptions->DotSize() : 1);
    // 16 rows at a dot of 2 give a height of 32 + 2 * 4 = 40; taller fonts stop at 256 + 8.
    const int rows = std::clamp(FDocument->Geometry().YSize, 8, kMaxShownSide);
    return {200, std::min(rows * dot, 256) + 2 * kMargin};
}

QSize TTextPreview::minimumSizeHint() const
{
    return {50, 16};
}

void TTextPreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const TFontGeometry &geometry = FDocument->Geometry();
    if (FDocument->FontData().isEmpty() || geometry.XSize <= 0 || geometry.YSize <= 0)
        return;
    const int dot = ShownDotSize(AppOptions->DotSize());
    const QColor dotColor = ColorToQColor(AppOptions->DotColor());
    qint64 left = kMargin;
    for (const uint character : FText.toUcs4()) {
        if (left > width())
            break;
        const int glyph = GlyphOfCharacter(character);
        if (glyph < 0) {
            // An empty box of the cell's size.
            painter.setPen(dotColor);
            // The half pixel offset and the lost pixel keep the outline inside the cell: 8 columns
            // at a dot of 2 take 16 pixels, the box 15.
            painter.drawRect(QRectF(left + 0.5, kMargin + 0.5, qint64(geometry.XSize) * dot - 1,
                                    qint64(geometry.YSize) * dot - 1));
            left += qint64(geometry.XSize) * dot;
            continue;
        }
        PaintGlyphDots(&painter, event->rect(), left, kMargin, *FDocument, glyph, dot);
        left += qint64(FDocument->GlyphWidth(glyph)) * dot;
    }
}
