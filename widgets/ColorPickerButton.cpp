/*
 * Implements a colour button and the palette popup that it drops down. A press on the arrow zone
 * builds a fresh popup from the standard and, if wanted, the system colours; the popup's pick
 * comes back by signal to setSelectionColor, which repaints and announces the change. A press and
 * release on the face only emits a click. In the popup, painting, hit tests, tooltips and the size
 * all rest on CellOrigin, so a change of the grid belongs there. Mouse and keyboard share one
 * current cell.
 */
#include "ColorPickerButton.h"

#include "qorColors.h"
#include "qorPaint.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>
#include <QToolTip>

namespace {

constexpr int kColumns = 10;
constexpr int kCellGap = 2;
constexpr int kFrame = 1;

int CellSize()
{
    return ScaleForDpi(16);
}
int ArrowWidth()
{
    return ScaleForDpi(12);
}

// Rounds up, so a part-filled row counts as whole: 20 colours take 2 rows, 21 take 3, none take 0.
int RowsFor(int count)
{
    return (count + kColumns - 1) / kColumns;
}

} // namespace

// Out-of-range arguments are clamped, and a current colour that is not in the list selects cell 0.
// The size comes last, as sizeHint reads the colours, the group start and the spacing.
ColorPalettePopup::ColorPalettePopup(const QList<TColor> &colors, int firstSystem, int spacing,
                                     TColor current, QWidget *parent)
    : QWidget(parent, Qt::Popup), FColors(colors),
      FFirstSystem(qBound(0, firstSystem, int(colors.size()))), FSpacing(qMax(0, spacing))
{
    setObjectName(QStringLiteral("ColorPalette"));
    // Lets the popup, a window of its own, inherit the button's palette, from which system colours
    // are resolved.
    setAttribute(Qt::WA_WindowPropagation);
    // Without tracking, moves would arrive only while a button is held, and the highlight would
    // not follow the mouse.
    setMouseTracking(true);
    FCurrent = qMax(0, int(FColors.indexOf(current)));
    resize(sizeHint());
}

// Each group counts its cells from its own first row. With 16-pixel cells, spacing 4 and 20
// standard colours, margin is 5 and pitch 18: cell 13 lies at (59, 23), and cell 20 starts the
// second group at (5, 43).
QPoint ColorPalettePopup::CellOrigin(int index) const
{
    const int pitch = CellSize() + kCellGap;
    const int margin = kFrame + FSpacing;
    const bool system = index >= FFirstSystem;
    const int local = system ? index - FFirstSystem : index;
    int top = margin;
    // The last standard row has no gap below it, so one gap is taken off before the group spacing
    // is added.
    if (system)
        top += RowsFor(FFirstSystem) * pitch - kCellGap + FSpacing;
    return QPoint(margin + local % kColumns * pitch, top + local / kColumns * pitch);
}

QRect ColorPalettePopup::CellRect(int index) const
{
    return QRect(CellOrigin(index), QSize(CellSize(), CellSize()));
}

// Tests the same rectangles that are painted; a point in a gap or on the margin belongs to no
// cell.
int ColorPalettePopup::CellAt(const QPoint &pos) const
{
    for (int i = 0; i < FColors.size(); ++i) {
        if (CellRect(i).contains(pos))
            return i;
    }
    return -1;
}

// The width is that of ten columns even when fewer colours are given. The height follows the last
// cell: 20 colours with 16-pixel cells and spacing 4 give 188 x 44. An empty list leaves just the
// two margins.
QSize ColorPalettePopup::sizeHint() const
{
    const int margin = kFrame + FSpacing;
    const int pitch = CellSize() + kCellGap;
    const int width = 2 * margin + kColumns * pitch - kCellGap;
    const int last = int(FColors.size()) - 1;
    const int bottom = last < 0 ? margin : CellRect(last).bottom() + 1;
    return QSize(width, bottom + margin);
}

bool ColorPalettePopup::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const int index = CellAt(help->pos());
        if (index < 0) {
            QToolTip::hideText();
            return true;
        }
        const TColor color = FColors[index];
        // The hex value is the fallback text; a colour found among the system colours shows its
        // name instead.
        QString name = ColorToQColor(color, palette()).name().toUpper();
        for (const TSystemColor &system : SystemColors()) {
            if (system.Value == color)
                name = QString::fromLatin1(system.Name);
        }
        // Passing the cell's rectangle makes Qt hide the tip once the mouse leaves that cell.
        QToolTip::showText(help->globalPos(), name, this, CellRect(index));
        return true;
    }
    return QWidget::event(event);
}

void ColorPalettePopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (FFirstSystem > 0 && FFirstSystem < FColors.size()) {
        // A rule between the standard and the system colours.
        const int y = CellRect(FFirstSystem - 1).bottom() + 1 + FSpacing / 2;
        painter.drawLine(kFrame + FSpacing, y, width() - 1 - kFrame - FSpacing, y);
    }
    for (int i = 0; i < FColors.size(); ++i) {
        const QRect cell = CellRect(i);
        painter.fillRect(cell, ColorToQColor(FColors[i], palette()));
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // Drawn after all cells: the two-pixel frame lies in the gaps around the current cell, where a
    // neighbour painted later could touch it.
    if (FCurrent >= 0 && FCurrent < FColors.size()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(CellRect(FCurrent)).adjusted(-1, -1, 1, 1));
    }
}

// Over a gap the last cell stays current, so the arrow keys go on from there.
void ColorPalettePopup::mouseMoveEvent(QMouseEvent *event)
{
    const int index = CellAt(event->position().toPoint());
    if (index >= 0 && index != FCurrent) {
        FCurrent = index;
        update();
    }
}

void ColorPalettePopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = CellAt(event->position().toPoint());
    if (index >= 0)
        Pick(index);
}

// Moves are plain index steps: Right from cell 9 goes to cell 10 in the next row, and Down from 12
// goes to 22, into the second group when that starts at 20. A step past either end of the list is
// dropped.
void ColorPalettePopup::keyPressEvent(QKeyEvent *event)
{
    int next = FCurrent;
    switch (event->key()) {
    case Qt::Key_Left:
        --next;
        break;
    case Qt::Key_Right:
        ++next;
        break;
    case Qt::Key_Up:
        next -= kColumns;
        break;
    case Qt::Key_Down:
        next += kColumns;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Pick(FCurrent);
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (next >= 0 && next < FColors.size()) {
        FCurrent = next;
        update();
    }
}

// The range check also covers Enter on an empty palette, where the current index is 0. The signal
// goes out before close(), since ShowPalette has the popup deleted on closing.
void ColorPalettePopup::Pick(int index)
{
    if (index < 0 || index >= FColors.size())
        return;
    emit ColorPicked(FColors[index]);
    close();
}

ColorPickerButton::ColorPickerButton(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
}

// Twenty entries fill two whole rows of ten, which keeps the columns of the system group in line
// for the Up and Down keys.
const QList<TColor> &ColorPickerButton::StandardColors()
{
    // The sixteen colours of the classic desktop palette, then four of its pastel extras.
    static const QList<TColor> colors = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
        0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF,
        0xFFFF00, 0xFFFFFF, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0,
    };
    return colors;
}

// Setting the same colour again is silent, so a slot that writes the colour back does not loop.
// The field is set before the signal, and slots already read the new value.
void ColorPickerButton::setSelectionColor(TColor color)
{
    if (color == FSelectionColor)
        return;
    FSelectionColor = color;
    update();
    emit SelectionColorChanged(color);
}

void ColorPickerButton::setFlat(bool flat)
{
    FFlat = flat;
    update();
}

// Capped at the button's width, so that a very narrow button has an empty face and not one of
// negative width.
QRect ColorPickerButton::ArrowRect() const
{
    const int arrow = qMin(ArrowWidth(), width());
    return QRect(width() - arrow, 0, arrow, height());
}

QRect ColorPickerButton::FaceRect() const
{
    return QRect(0, 0, width() - ArrowRect().width(), height());
}

// A closed popup may still await its deletion, so the pointer alone does not tell; visibility
// does.
bool ColorPickerButton::PaletteOpen() const
{
    return FPalette && FPalette->isVisible();
}

QSize ColorPickerButton::sizeHint() const
{
    return QSize(ScaleForDpi(45), ScaleForDpi(21));
}

void ColorPickerButton::ShowPalette()
{
    if (PaletteOpen())
        return;
    QList<TColor> colors = StandardColors();
    // Without system colours this equals the count, which tells the popup that there is no second
    // group.
    const int firstSystem = int(colors.size());
    if (FShowSystemColors) {
        for (const TSystemColor &system : SystemColors())
            colors.append(system.Value);
    }
    auto *popup = new ColorPalettePopup(colors, firstSystem, ScaleForDpi(FPopupSpacing),
                                        FSelectionColor, this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    // The press that closes the palette on the arrow zone must not open it again.
    popup->setAttribute(Qt::WA_NoMouseReplay);
    connect(popup, &ColorPalettePopup::ColorPicked, this, &ColorPickerButton::setSelectionColor);
    // Repaints when the popup is gone, so that a flat button drops the frame it shows while the
    // palette is open.
    connect(popup, &QObject::destroyed, this, qOverload<>(&QWidget::update));
    FPalette = popup;

    const QSize size = popup->size();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        // With a usable area ending at 1040, a popup 44 high placed at 1000 would reach 1044, so
        // it moves above the button. The horizontal bound then keeps it within the screen's sides.
        if (pos.y() + size.height() > available.bottom() + 1)
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        pos.setX(qBound(available.left(), pos.x(), available.right() + 1 - size.width()));
    }
    popup->move(pos);
    popup->show();
    update();
}

void ColorPickerButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect arrow = ArrowRect();
    if (!FFlat || FHot || FFacePressed || PaletteOpen()) {
        QStyleOptionButton panel;
        panel.initFrom(this);
        panel.state |= FFacePressed ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &panel, &painter, this);
        // An engraved rule parts the face from the arrow zone.
        const int top = ScaleForDpi(4);
        const int bottom = height() - 1 - top;
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(arrow.left(), top, arrow.left(), bottom);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(arrow.left() + 1, top, arrow.left() + 1, bottom);
    }

    const int inset = ScaleForDpi(4);
    // The right inset is one pixel smaller than the left: a face of 33 x 21 with inset 4 gives a
    // swatch of 26 x 13.
    QRect swatch = FaceRect().adjusted(inset, inset, -inset + 1, -inset);
    if (FFacePressed)
        swatch.translate(1, 1);
    painter.fillRect(swatch, ColorToQColor(FSelectionColor, palette()));
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    QStyleOption indicator;
    indicator.initFrom(this);
    // Set after initFrom, which fills in the whole widget's rectangle; the two pixels skipped are
    // those of the engraved rule.
    indicator.rect = arrow.adjusted(2, 0, 0, 0);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &indicator, &painter, this);
}

void ColorPickerButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The arrow acts on the press and leaves FFacePressed unset, so the release that follows is no
    // click.
    if (ArrowRect().contains(event->position().toPoint())) {
        ShowPalette();
        return;
    }
    FFacePressed = true;
    update();
}

void ColorPickerButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !FFacePressed)
        return;
    // Cleared even when the release falls outside the face, which is how a user cancels a click by
    // dragging away.
    FFacePressed = false;
    update();
    if (FaceRect().contains(event->position().toPoint()))
        emit clicked();
}

void ColorPickerButton::enterEvent(QEnterEvent *)
{
    FHot = true;
    update();
}

void ColorPickerButton::leaveEvent(QEvent *)
{
    FHot = false;
    update();
}
