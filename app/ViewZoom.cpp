#include "ViewZoom.h"

#include "FontDocument.h"
#include "GlyphViews.h"
#include "PixmoraOptions.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QRawFont>
#include <QWheelEvent>
#include <QtEndian>

#include <algorithm>

namespace {

// The height of a line of text ("Ij") as the designed fonts measure it: the font's ascent and
// descent for the desktop (OS/2 usWinAscent and usWinDescent) in whole pixels. Qt may measure
// from the typographic ascent instead, which for Tahoma is two pixels less; a font without
// those figures gives Qt's height.
int TextCellHeight(const QFont &font)
{
    const int qtHeight = QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("Ij")).height();
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray head = raw.fontTable("head");
    if (os2.size() < 78 || head.size() < 20)
        return qtHeight;
    const int unitsPerEm = qFromBigEndian<quint16>(head.constData() + 18);
    if (unitsPerEm == 0)
        return qtHeight;
    const auto pixels = [&](int offset) {
        return qRound(qFromBigEndian<quint16>(os2.constData() + offset) * raw.pixelSize() /
                      unitsPerEm);
    };
    return qMax(qtHeight, pixels(74) + pixels(76));
}

// The height of "255" in Courier New with a character cell of 15 pixels: the smallest item
// height of the glyph list. A cell height includes the internal leading that a pixel size
// leaves out, so the pixel size is scaled to give that cell.
int ListTextHeight()
{
    constexpr int cellHeight = 15;
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(cellHeight);
    const qreal probe = QFontMetricsF(font).height();
    font.setPixelSize(qMax(1, qRound(cellHeight * cellHeight / probe)));
    return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("255")).height();
}

} // namespace

TViewZoom::TViewZoom(const TFontDocument *document, QListView *list, TGlyphListModel *listModel,
                     TGlyphListDelegate *listDelegate, TPixelGridView *grid,
                     TGlyphGridModel *gridModel, const QList<QsciScintilla *> &editors,
                     QObject *parent)
    : QObject(parent), FDocument(document), FList(list), FListModel(listModel),
      FListDelegate(listDelegate), FGrid(grid), FGridModel(gridModel), FEditors(editors),
      FGridZoom(kDesignedZoom), FListZoom(kDesignedZoom),
      // Square cells of "Ij" height x 94 / 64; the fixed row and column have the same size.
      FDesignedCell(TextCellHeight(grid->font()) * 94 / 64)
{
    // The grid's cells follow its size; Ctrl+wheel zooms the glyph views (the editors have
    // their own).
    FList->viewport()->installEventFilter(this);
    FGrid->viewport()->installEventFilter(this);
    FGrid->installEventFilter(this);
}

void TViewZoom::ZoomClick(int direction)
{
    for (QsciScintilla *editor : std::as_const(FEditors)) {
        if (!editor->hasFocus())
            continue;
        if (direction == 0)
            editor->zoomTo(0);
        else if (direction > 0)
            editor->zoomIn();
        else
            editor->zoomOut();
        return;
    }
    ZoomView(FList->hasFocus(), direction);
}

void TViewZoom::ZoomView(bool list, int direction)
{
    int &zoom = list ? FListZoom : FGridZoom;
    zoom = direction == 0 ? kDesignedZoom : ZoomStep(zoom, direction);
    if (list) {
        SetupCharList();
        // The list keeps its items' common size until its rows change.
        FListModel->Repaint();
    } else {
        LayoutGridCells();
    }
}

void TViewZoom::LayoutGridCells()
{
    int cell = FDesignedCell;
    // A font in a pane larger than its glyphs need: the cells grow to fill the pane. The header
    // row and column keep the cells' size, so they count as one more column and row.
    const int columns = FGridModel->columnCount() + 1;
    const int rows = FGridModel->rowCount() + 1;
    if (!FDocument->FontData().isEmpty()) {
        QHeaderView *top = FGrid->horizontalHeader();
        QHeaderView *left = FGrid->verticalHeader();
        const QSize room = FGrid->maximumViewportSize() + QSize(left->width(), top->height());
        cell = std::max(cell, std::min(room.width() / columns, room.height() / rows));
    }
    cell = std::clamp(int(qint64(cell) * FGridZoom / kDesignedZoom), 1, 32767);
    for (QHeaderView *header : {FGrid->horizontalHeader(), FGrid->verticalHeader()}) {
        header->setMinimumSectionSize(std::min(cell, FDesignedCell));
        header->setDefaultSectionSize(cell);
    }
    FGrid->horizontalHeader()->setFixedHeight(cell);
    FGrid->verticalHeader()->setFixedWidth(cell);
}

void TViewZoom::SetupCharList()
{
    const int dot =
        ShownDotSize(int(qint64(ShownDotSize(AppOptions->DotSize())) * FListZoom / kDesignedZoom));
    FListDelegate->SetItemLayout(dot, GlyphItemHeight(AppOptions->YSize(), dot, ListTextHeight()));
}

bool TViewZoom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == FGrid) {
        LayoutGridCells();
        return false;
    }
    if (event->type() == QEvent::Wheel &&
        (watched == FList->viewport() || watched == FGrid->viewport())) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (!wheel->modifiers().testFlag(Qt::ControlModifier))
            return false;
        // Whole notches of 120; a touchpad's small steps add up to them.
        FWheelRest += wheel->angleDelta().y();
        for (; FWheelRest >= 120; FWheelRest -= 120)
            ZoomView(watched == FList->viewport(), 1);
        for (; FWheelRest <= -120; FWheelRest += 120)
            ZoomView(watched == FList->viewport(), -1);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
