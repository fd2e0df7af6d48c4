#pragma once

// The main window's size, the positions of its splitters and the zoom of its glyph views,
// kept between runs in section "Window" of the options file, beside the options. Whatever the
// file holds, the window stays whole and on the screen: sizes are kept within the screen,
// splitter positions that do not fit their splitter are ignored, a zoom is one of the steps.

#include "qorOptionSaver.h"

#include <QList>

class QMainWindow;
class QSplitter;

class TWindowPlacement : public TqorOptionSaver
{
    Q_OBJECT
    // 0: not stored yet, the designed size.
    Q_PROPERTY(int Width MEMBER FWidth)
    Q_PROPERTY(int Height MEMBER FHeight)
    Q_PROPERTY(bool Maximized MEMBER FMaximized)
    // The sizes of each splitter's panes, separated by commas; empty: the designed ones.
    Q_PROPERTY(QString Splitter1 MEMBER FSplitter1)
    Q_PROPERTY(QString Splitter2 MEMBER FSplitter2)
    Q_PROPERTY(QString Splitter3 MEMBER FSplitter3)
    Q_PROPERTY(QString Splitter4 MEMBER FSplitter4)
    Q_PROPERTY(int GridZoom MEMBER FGridZoom)
    Q_PROPERTY(int ListZoom MEMBER FListZoom)

public:
    static constexpr int kSplitters = 4;

    /// Loads section "Window" of fileName.
    explicit TWindowPlacement(const QString &fileName, QObject *parent = nullptr);

    /// Gives window its stored size (within the screen's room, centred on it), the splitters
    /// their stored positions, and the zooms their stored steps.
    void Restore(QMainWindow &window, const QList<QSplitter *> &splitters, int &gridZoom,
                 int &listZoom) const;
    /// Takes the state to store from the window, its splitters and the zooms.
    void Capture(const QMainWindow &window, const QList<QSplitter *> &splitters, int gridZoom,
                 int listZoom);

private:
    /// The stored text of splitter i, 0-based.
    QString &SplitterText(qsizetype i);
    const QString &SplitterText(qsizetype i) const;

    int FWidth = 0;
    int FHeight = 0;
    bool FMaximized = false;
    QString FSplitter1;
    QString FSplitter2;
    QString FSplitter3;
    QString FSplitter4;
    int FGridZoom = 0;
    int FListZoom = 0;
};
