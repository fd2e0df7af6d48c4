#include "qorGrabSplitter.h"

#include "qorColors.h"

#include <QPainter>

QList<QPoint> GripCells(const QSize &barSize, bool verticalBar)
{
    int cx = barSize.width() / 2;
    int cy = barSize.height() / 2;
    QPoint step;
    if (verticalBar) {
        step = QPoint(0, GripCellSize);
        --cx;
    } else {
        step = QPoint(GripCellSize, 0);
        --cy;
    }
    // Two cells before the centre and two after it: the strip runs from centre - 6 to
    // centre + 8 along the bar.
    const QPoint start = QPoint(cx, cy) - 2 * step;
    QList<QPoint> cells;
    for (int k = 0; k < 5; ++k)
        cells.append(start + k * step);
    return cells;
}

TSplitterHandle::TSplitterHandle(Qt::Orientation orientation, QSplitter *parent)
    : QSplitterHandle(orientation, parent)
{
}

void TSplitterHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    const QColor shadow = ColorToQColor(clBtnShadow, palette());
    const QColor highlight = ColorToQColor(clBtnHighlight, palette());
    // Side by side widgets are parted by a vertical bar.
    const bool verticalBar = orientation() == Qt::Horizontal;
    for (const QPoint &cell : GripCells(size(), verticalBar)) {
        painter.fillRect(QRect(cell, QSize(GripCellSize, GripCellSize)), highlight);
        painter.fillRect(QRect(cell, QSize(GripCellSize - 1, GripCellSize - 1)), shadow);
    }
}

QSplitterHandle *TSplitter::createHandle()
{
    return new TSplitterHandle(orientation(), this);
}
