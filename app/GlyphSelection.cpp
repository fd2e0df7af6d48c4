/*
 * Keeps the grid, the width box and the marks in the text in step with the glyph selected in the
 * list. The list's selection model is the only place that holds the selected glyph; CurrentGlyph
 * reads it afresh, so views are updated after the selection has moved. A user's click runs
 * ListClicked, while changes made from code set a flag that holds it back, and a second flag does
 * the same for the width box.
 */
#include "GlyphSelection.h"

#include "CommandFeedback.h"
#include "FontDocument.h"
#include "GlyphViews.h"
#include "SourceLink.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QScopedValueRollback>
#include <QSpinBox>

#include <algorithm>

TGlyphSelection::TGlyphSelection(const TFontDocument *document, QListView *list,
                                 TGlyphListModel *listModel, TPixelGridView *grid,
                                 TGlyphGridModel *gridModel, QSpinBox *widthBox, TSourceLink *link,
                                 QObject *parent)
    : QObject(parent), FDocument(document), FList(list), FListModel(listModel), FGrid(grid),
      FGridModel(gridModel), FWidthBox(widthBox), FLink(link)
{
    connect(FList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!FSelectingFromCode)
            RunCommand([this] { ListClicked(); });
    });
    connect(FWidthBox, &QSpinBox::valueChanged, this, [this](int width) {
        if (!FUpdatingWidth)
            emit WidthTyped(width);
    });
}

int SelectedRow(const QListView &list)
{
    const QModelIndex current = list.currentIndex();
    return current.isValid() && list.selectionModel()->isSelected(current) ? current.row() : -1;
}

int TGlyphSelection::CurrentGlyph() const
{
    return SelectedRow(*FList);
}

bool TGlyphSelection::IsPixel(const QModelIndex &cell) const
{
    return FGridModel->IsPixel(cell);
}

void TGlyphSelection::ListClicked()
{
    FGridModel->Repaint();
    UpdateGlyphWidth();
    FLink->MarkGlyph(CurrentGlyph());
}

void TGlyphSelection::Select(int glyph)
{
    // selectionChanged arrives while the calls below still run, so the flag has to cover just this
    // scope.
    const QScopedValueRollback<bool> fromCode(FSelectingFromCode, true);
    if (glyph < 0)
        FList->selectionModel()->clear();
    else
        FList->setCurrentIndex(FListModel->index(glyph));
}

void TGlyphSelection::Restore(int glyph)
{
    // A glyph already selected needs nothing here; changes to its pixels come through
    // GlyphsChanged.
    if (glyph == CurrentGlyph())
        return;
    Select(glyph);
    FGridModel->Repaint();
    UpdateGlyphWidth();
}

void TGlyphSelection::FontReset()
{
    // Without a font (before the first Show, and after it is undone) the views are empty.
    const bool noFont = FDocument->FontData().isEmpty();
    const TFontGeometry &geometry = FDocument->Geometry();
    const QScopedValueRollback<bool> fromCode(FSelectingFromCode, true);
    // The model reset drops the selection, so UpdateGlyphWidth below finds no glyph and disables
    // the box.
    FListModel->Fill(noFont ? 0 : geometry.CharCount);
    if (noFont)
        FGridModel->SetSize(TGlyphGridModel::kEmptySide, TGlyphGridModel::kEmptySide);
    else
        FGridModel->SetSize(geometry.XSize, geometry.YSize);
    UpdateGlyphWidth();
}

void TGlyphSelection::GlyphsChanged(int first, int last)
{
    RepaintShownRows(FList, first, last);
    const int glyph = CurrentGlyph();
    // With glyph 5 shown, a change of 3 to 7 repaints the grid, one of 0 to 4 only list rows.
    if (glyph >= first && glyph <= last) {
        FGridModel->RepaintChanged();
        UpdateGlyphWidth();
    }
}

void TGlyphSelection::ValueChosen(int glyph, const QList<QPoint> &pixels)
{
    // Text outside the values leaves the marks where they are, as the mark in the text stays.
    if (glyph < 0 || glyph >= FDocument->Geometry().CharCount)
        return;
    // Set before the selection moves, as the grid shows marks only while their glyph is the
    // current one.
    FGridModel->SetMarked(glyph, pixels);
    if (glyph != CurrentGlyph()) {
        Restore(glyph);
        // Restore leaves the text's marks alone, so they are moved here.
        FLink->MarkGlyph(glyph);
    }
    // The value's first pixel gets the grid's cell cursor; the focus stays in the text.
    if (!pixels.isEmpty())
        FGrid->setCurrentIndex(FGridModel->index(pixels.first().y(), pixels.first().x()));
}

void TGlyphSelection::MarkCellValue(const QModelIndex &cell)
{
    const int glyph = CurrentGlyph();
    if (glyph < 0 || !cell.isValid())
        return;
    FLink->MarkPixel(glyph, cell.column(), cell.row());
}

void TGlyphSelection::Repaint()
{
    FListModel->Repaint();
    FGridModel->Repaint();
}

void TGlyphSelection::UpdateGlyphWidth()
{
    const TFontModel &model = FDocument->Model();
    const int glyph = CurrentGlyph();
    // A font without widths has an empty table, which keeps the box disabled.
    const bool has = glyph >= 0 && glyph < model.Widths.size() && FDocument->HasGlyph(glyph);
    // Both setRange and setValue can emit valueChanged; without the flag, selecting another glyph
    // would count as a typed width.
    const QScopedValueRollback<bool> fromCode(FUpdatingWidth, true);
    FWidthBox->setEnabled(has);
    // The range comes before the value, which the box would otherwise clamp to the old limits.
    // With XSize 8 and OriginX 2 the widest advance is 6, ending at the grid's right edge.
    FWidthBox->setRange(0, std::max(0, model.Geometry.XSize - model.OriginX));
    FWidthBox->setValue(has ? GlyphAdvance(model, glyph) : 0);
}
