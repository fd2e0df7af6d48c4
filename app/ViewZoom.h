#pragma once

// The zoom of the window's views and the sizes that follow from it: the grid's cells (grown
// to fill the grid's pane, times the grid's zoom), the glyph list's dots and item height (times
// the list's zoom), the text editors' own zoom, and Ctrl+wheel over the glyph views.

#include <QList>
#include <QObject>

class QListView;
class QsciScintilla;
class TFontDocument;
class TGlyphGridModel;
class TGlyphListDelegate;
class TGlyphListModel;
class TPixelGridView;

class TViewZoom : public QObject
{
    Q_OBJECT

public:
    /// The views and editors whose zoom this keeps; the grid's designed cell is measured from
    /// the grid's font as it is now.
    TViewZoom(const TFontDocument *document, QListView *list, TGlyphListModel *listModel,
              TGlyphListDelegate *listDelegate, TPixelGridView *grid, TGlyphGridModel *gridModel,
              const QList<QsciScintilla *> &editors, QObject *parent = nullptr);

    /// Zooms the text of the editor that has the focus, the list's dots while the list has
    /// it, else the grid's cells: direction +1 larger, -1 smaller, 0 the designed size.
    void ZoomClick(int direction);
    /// Sizes the grid's cells: the designed side, grown to fill the pane, times the zoom.
    void LayoutGridCells();
    /// Sizes the list's items: the dot size of the options times the zoom.
    void SetupCharList();

    /// The zoom of the grid's cells and of the list's dots, in percent of the designed size,
    /// as the window's placement keeps them between runs.
    int &GridZoom() { return FGridZoom; }
    int &ListZoom() { return FListZoom; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ZoomView(bool list, int direction);

    const TFontDocument *FDocument;
    QListView *FList;
    TGlyphListModel *FListModel;
    TGlyphListDelegate *FListDelegate;
    TPixelGridView *FGrid;
    TGlyphGridModel *FGridModel;
    QList<QsciScintilla *> FEditors;
    int FGridZoom;
    int FListZoom;
    int FDesignedCell;  ///< the grid's cell side at 100 %
    int FWheelRest = 0; ///< wheel angle of a zoom not yet a whole step
};
