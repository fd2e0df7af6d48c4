#pragma once

// A splitter whose bars paint a grip at their centre: a strip of five engraved 3 x 3 cells
// that shows where to take hold of the bar. Dragging and sizing stay those of QSplitter.

#include <QList>
#include <QPoint>
#include <QSplitter>
#include <QSplitterHandle>

/// Side of one grip cell, and the distance from one cell to the next.
inline constexpr int GripCellSize = 3;

/// Top-left corners of the five grip cells on a bar of this size: along a vertical bar when
/// verticalBar is set, along a horizontal one otherwise, centred across the bar.
QList<QPoint> GripCells(const QSize &barSize, bool verticalBar);

/// The bar of a TSplitter: QSplitterHandle with the grip painted instead of the style's bar.
class TSplitterHandle : public QSplitterHandle
{
    Q_OBJECT

public:
    TSplitterHandle(Qt::Orientation orientation, QSplitter *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// QSplitter whose bars paint the grip.
class TSplitter : public QSplitter
{
    Q_OBJECT

public:
    using QSplitter::QSplitter;

protected:
    QSplitterHandle *createHandle() override;
};
