#pragma once

// The two views of the font: the glyph list (one row per glyph, painted by a delegate) and the
// pixel grid (one cell per pixel of the selected glyph). Neither keeps a copy of the glyphs:
// both read the font document and AppOptions afresh whenever they paint or answer.

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QListView>
#include <QTableView>

#include <QList>
#include <QPoint>

#include <functional>
#include <vector>

class TDocumentPlaces;
class TFontDocument;

/// The most pixel rows or columns the views lay out: a size typed into the edit boxes may be
/// far beyond any display, and the views must stay usable whatever it is.
inline constexpr int kMaxShownSide = 4096;

/// The glyph's pixels as squares of dot pixels from (left, top), only where they meet area:
/// the matrix filled with BgColor, then every vertical run of set bits with DotColor.
void PaintGlyphDots(QPainter *painter, const QRect &area, qint64 left, qint64 top,
                    const TFontDocument &document, int glyph, int dot);

/// The label beside a glyph of the list: its code and, in quotes, the character the code
/// stands for in the Charset option (empty quotes for a code the set does not have).
QString GlyphCodeLabel(qint64 code);

/// The zoom steps of the glyph views, in percent of the designed size: a step from percent
/// by delta (+1 larger, -1 smaller), kept within the steps.
int ZoomStep(int percent, int delta);
inline constexpr int kDesignedZoom = 100;

/// Black or white, whichever contrasts more with background: the colour of a cell's label.
QColor ContrastingTextColor(const QColor &background);

/// The dot size the views paint with: the stored one, kept within 1 to 32 pixels.
int ShownDotSize(int dotSize);

/// The height of a glyph list item: the glyph's dots or a line of text, whichever is taller,
/// plus one pixel above and below.
int GlyphItemHeight(int ySize, int dotSize, int textHeight);

/// Paints again the rows first to last of list where they are shown. The rows' pictures are
/// read from the document when painted; a model's dataChanged would make QListView lay out
/// every row again (tens of milliseconds for 65,535 glyphs) for each changed pixel.
void RepaintShownRows(QListView *list, int first, int last);

/// The rows of the glyph list: one empty row per glyph.
class TGlyphListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    /// Replaces every row by count empty rows (none for a count of 0 or less).
    void Fill(int count);
    /// Tells the views that every row has to be measured and painted again.
    void Repaint();

private:
    int FCount = 0;
};

/// Paints a glyph list item: its index, the glyph's dots, the code and the character.
class TGlyphListDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit TGlyphListDelegate(const TFontDocument *document, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    int ItemHeight() const { return FItemHeight; }
    int DotSize() const { return FDotSize; }
    /// Sets the dot size of the items' glyphs and the height of every item; the views lay
    /// their items out again.
    void SetItemLayout(int dotSize, int height);

private:
    const TFontDocument *FDocument;
    int FDotSize = 1;
    int FItemHeight = 17;
};

/// The cells of the pixel grid: a row per pixel row and a column per pixel column of the
/// selected glyph. Cells and headers are empty while no glyph is selected. A cell's number is
/// the value that holds its pixel as the font's layout writes it, where that value is one
/// column of one page; other layouts' values hold pixels of several columns, and their cells
/// show no number.
class TGlyphGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// currentGlyph tells which glyph of document the grid shows, -1 for none; places: the
    /// places of the document's font in its layout.
    TGlyphGridModel(const TFontDocument *document, const TDocumentPlaces *places,
                    std::function<int()> currentGlyph, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    /// Sets the number of columns and rows (each kept within 0 to kMaxShownSide).
    void SetSize(int columns, int rows);
    /// Tells the views that every cell and header has to be painted again.
    void Repaint();
    /// Tells the views which cells have to be painted again after the shown glyph's bytes may
    /// have changed: only the cells whose byte changed since the last repaint. A pixel step
    /// so repaints the eight cells of one byte instead of the whole grid.
    void RepaintChanged();
    /// The side of the grid while no font is shown.
    static constexpr int kEmptySide = 4;

    /// True when the cell stands for a pixel of the glyph shown.
    bool IsPixel(const QModelIndex &cell) const;
    /// Marks pixels (cell column and row) of glyph: the pixels of the value at the upper
    /// editor's text cursor. The marks show while the grid shows that glyph.
    void SetMarked(int glyph, const QList<QPoint> &pixels);
    /// The marked cells (column, row) of the glyph shown.
    QList<QPoint> MarkedCells() const;
    /// The glyph shown, -1 for none.
    int CurrentGlyph() const { return FCurrentGlyph(); }

    /// Where the grid draws a font's guides, as cell columns and rows (-1: none): the row below
    /// the baseline, the cursor's column and the column after the glyph's advance.
    struct TGuides
    {
        int BaselineRow = -1;
        int OriginColumn = -1;
        int AdvanceColumn = -1;
    };
    TGuides Guides() const;

private:
    bool GlyphShown() const;
    /// True when the cell stands for a pixel of the glyph shown.
    bool HasPixel(int column, int row) const;
    /// The number of the value that holds the cell's pixel, -1 for none.
    qint64 CellValue(int column, int row) const;
    /// What each cell shows (its pixel and its number), row by row, -1 for no pixel.
    std::vector<qint64> ShownBytes() const;

    const TFontDocument *FDocument;
    const TDocumentPlaces *FPlaces;
    std::function<int()> FCurrentGlyph;
    int FMarkedGlyph = -1;
    QList<QPoint> FMarked;
    int FColumns = kEmptySide;
    int FRows = kEmptySide;
    std::vector<qint64> FShownBytes; ///< as of the last repaint, empty when unknown
    int FShownWidth = -1;            ///< the shown glyph's width at the last repaint
};

/// A table view that reports every mouse press on its viewport, whatever the button, the second
/// press of a double click included; every cell that the mouse passes with the button held; and
/// Space or Enter on the cell cursor.
class TPixelGridView : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

signals:
    /// Raised after the view's own handling of the press; index is invalid off the cells.
    void cellPressed(const QModelIndex &index);
    /// A cell entered with the button held, in order along the way, with no gaps between the
    /// mouse's samples.
    void cellDragged(const QModelIndex &index);
    /// The button was released.
    void strokeEnded();
    /// Space or Enter on the cell cursor.
    void cellFlipKey(const QModelIndex &index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    /// The cells, the marked cells' frames, then the guides of a font with a baseline
    /// (TGlyphGridModel::Guides).
    void paintEvent(QPaintEvent *event) override;

private:
    bool FPressed = false; ///< a press since the last release
    int FLastRow = -1;     ///< the cell the stroke reached last, -1: none
    int FLastColumn = -1;
};
