#pragma once

// The glyph that the window shows: the selection of the glyph list, which the pixel grid, the
// width box and the marks in the upper editor follow; what the views show after the font or
// its history changed, and after the text cursor chose a value of the source.

#include <QList>
#include <QObject>
#include <QPoint>

class QListView;
class QModelIndex;
class QSpinBox;
class TFontDocument;
class TGlyphGridModel;
class TGlyphListModel;
class TPixelGridView;
class TSourceLink;

/// The selected row of list, as a list box has it: a current item without selection (after
/// the focus arrived by key, or a Ctrl-click) is none (-1).
int SelectedRow(const QListView &list);

class TGlyphSelection : public QObject
{
    Q_OBJECT

public:
    /// The views of document's glyphs; link marks the selected glyph's values in the upper
    /// editor; widthBox edits the selected glyph's own width.
    TGlyphSelection(const TFontDocument *document, QListView *list, TGlyphListModel *listModel,
                    TPixelGridView *grid, TGlyphGridModel *gridModel, QSpinBox *widthBox,
                    TSourceLink *link, QObject *parent = nullptr);

    /// The selected glyph, -1 when no glyph is selected.
    int CurrentGlyph() const;
    /// True when the grid's cell stands for a pixel of the glyph shown.
    bool IsPixel(const QModelIndex &cell) const;

    /// Selects glyph (-1: none) from code, as Undo and Redo bring it back: the grid and the
    /// width box follow, the marks in the text stay.
    void Restore(int glyph);
    /// The count, the geometry or the whole font changed: the list's rows, the grid's size and
    /// the width box; no glyph is selected.
    void FontReset();
    /// Glyphs first to last changed: their items, and the grid when it shows one of them.
    void GlyphsChanged(int first, int last);
    /// The text cursor stands on a value of glyph (-1: of no glyph) that holds pixels: the
    /// glyph is selected and the pixels marked, the focus stays in the text.
    void ValueChosen(int glyph, const QList<QPoint> &pixels);
    /// Marks in the upper editor the value that holds the pixel of the grid's cell.
    void MarkCellValue(const QModelIndex &cell);
    /// Paints both views again (new colours or dot size).
    void Repaint();

signals:
    /// The user typed a new width for the selected glyph into the width box.
    void WidthTyped(int width);

private:
    /// The user selected another glyph in the list.
    void ListClicked();
    /// Selects a glyph from code: no ListClicked follows.
    void Select(int glyph);
    /// The width box: the selected glyph's width for a font with widths, else disabled.
    void UpdateGlyphWidth();

    const TFontDocument *FDocument;
    QListView *FList;
    TGlyphListModel *FListModel;
    TPixelGridView *FGrid;
    TGlyphGridModel *FGridModel;
    QSpinBox *FWidthBox;
    TSourceLink *FLink;
    bool FSelectingFromCode = false;
    bool FUpdatingWidth = false;
};
