#include "GlyphViews.h"

#include "DocumentPlaces.h"
#include "FontDocument.h"
#include "FontGeometry.h"
#include "FontLayout.h"
#include "PixmoraOptions.h"
#include "qorColors.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace {

int ClampSide(int size)
{
    return std::clamp(size, 0, kMaxShownSide);
}

// The first and last of `count` cells of `step` pixels from `origin` that touch [low, high].
bool VisibleRange(qint64 origin, int step, int count, int low, int high, int &first, int &last)
{
    if (high < origin || count <= 0)
        return false;
    first = int(std::clamp<qint64>((low - origin) / step, 0, count));
    last = int(std::min<qint64>((high - origin) / step, count - 1));
    return first <= last;
}

} // namespace

void PaintGlyphDots(QPainter *painter, const QRect &area, qint64 left, qint64 top,
                    const TFontDocument &document, int glyph, int dot)
{
    const int xSize = document.Geometry().XSize;
    const int ySize = document.Geometry().YSize;
    int x0, x1, y0, y1;
    if (!VisibleRange(left, dot, xSize, area.left(), area.right(), x0, x1) ||
        !VisibleRange(top, dot, ySize, area.top(), area.bottom(), y0, y1))
        return;
    const QColor dotColor = ColorToQColor(AppOptions->DotColor());
    const int matrixLeft = int(left + qint64(x0) * dot);
    const int matrixTop = int(top + qint64(y0) * dot);
    painter->fillRect(matrixLeft, matrixTop, (x1 - x0 + 1) * dot, (y1 - y0 + 1) * dot,
                      ColorToQColor(AppOptions->BgColor()));

    const TFontModel &font = document.Model();
    for (int x = x0; x <= x1; ++x) {
        const int squareLeft = matrixLeft + (x - x0) * dot;
        int runStart = -1;
        for (int y = y0; y <= y1 + 1; ++y) {
            const bool set = y <= y1 && GlyphPixel(font, glyph, x, y);
            if (set && runStart < 0) {
                runStart = y;
            } else if (!set && runStart >= 0) {
                painter->fillRect(squareLeft, matrixTop + (runStart - y0) * dot, dot,
                                  (y - runStart) * dot, dotColor);
                runStart = -1;
            }
        }
    }
}

namespace {

// Index, dots and label of one item on the item's background (see the item layout in
// TGlyphListDelegate::paint).
void PaintItem(QPainter *painter, const QStyleOptionViewItem &option, const TFontDocument &document,
               int glyph, int dot, const QColor &background, const QColor &text)
{
    const QRect r = option.rect;
    painter->fillRect(r, background);

    const QFontMetrics metrics(option.font);
    const int indexWidth = metrics.horizontalAdvance(QStringLiteral(" 255"));
    const int space = metrics.horizontalAdvance(QLatin1Char(' '));
    const int xSize = document.Geometry().XSize;
    const int ySize = document.Geometry().YSize;

    QRect area = r;
    if (const auto *view = qobject_cast<const QAbstractScrollArea *>(option.widget))
        area &= view->viewport()->rect();
    if (xSize > 0 && ySize > 0 && document.HasGlyph(glyph)) {
        // Centred vertically; the division truncates toward zero.
        const qint64 top = r.top() + (r.height() - qint64(ySize) * dot) / 2;
        PaintGlyphDots(painter, area, qint64(r.left()) + indexWidth, top, document, glyph, dot);
    }

    painter->setPen(text);
    painter->setFont(option.font);
    // Single lines, and "&" is an ampersand, not a mnemonic mark; drawText clips to the rect.
    painter->drawText(QRect(r.left(), r.top(), indexWidth - space, r.height()),
                      Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                      QString::number(glyph));
    // A font with a code table (codes with gaps) names each glyph's own code.
    const qint64 code = GlyphCode(document.Model(), glyph);
    const qint64 labelLeft =
        qint64(r.left()) + indexWidth + qint64(std::max(xSize, 0)) * dot + space;
    if (labelLeft <= r.right()) {
        const QString label = GlyphCodeLabel(code);
        painter->drawText(
            QRect(int(labelLeft), r.top(), r.right() + 1 - int(labelLeft), r.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    }
}

} // namespace

QColor ContrastingTextColor(const QColor &background)
{
    // Relative luminance after ITU-R BT.709 on the sRGB values; the contrast ratios of black
    // and white against it are equal at 0.179.
    const auto linear = [](qreal c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const qreal luminance = 0.2126 * linear(background.redF()) +
                            0.7152 * linear(background.greenF()) +
                            0.0722 * linear(background.blueF());
    return luminance > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

QString GlyphCodeLabel(qint64 code)
{
    const TCharset charset = AppOptions->Charset();
    // Unicode keeps the list's long-standing label: the code's low 16 bits as the character.
    const QString character = charset == TCharset::Unicode
                                  ? QString(QChar(char16_t(quint64(code) & 0xFFFF)))
                                  : CharsetText(charset, int(std::clamp<qint64>(code, -1, 256)));
    return QString::number(code) + QStringLiteral(" '") + character + QLatin1Char('\'');
}

int ZoomStep(int percent, int delta)
{
    static constexpr int kSteps[] = {50, 75, 100, 125, 150, 200, 250, 300, 400, 500, 600, 800};
    const int *const end = std::end(kSteps);
    // The step at or above percent, so that an unlisted value joins the steps.
    const int *at = std::lower_bound(std::begin(kSteps), end, percent);
    if (delta > 0)
        at = (at != end && *at == percent) ? at + 1 : at;
    else if (delta < 0)
        at = at == std::begin(kSteps) ? at : at - 1;
    return at == end ? kSteps[std::size(kSteps) - 1] : *at;
}

int ShownDotSize(int dotSize)
{
    return std::clamp(dotSize, 1, 32);
}

int GlyphItemHeight(int ySize, int dotSize, int textHeight)
{
    return std::max(ClampSide(ySize) * ShownDotSize(dotSize), textHeight) + 2;
}

int TGlyphListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FCount;
}

QVariant TGlyphListModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

void TGlyphListModel::Fill(int count)
{
    beginResetModel();
    FCount = std::max(count, 0);
    endResetModel();
}

void TGlyphListModel::Repaint()
{
    if (FCount > 0)
        emit dataChanged(index(0), index(FCount - 1));
}

void RepaintShownRows(QListView *list, int first, int last)
{
    QWidget *viewport = list->viewport();
    const QModelIndex top = list->indexAt(QPoint(0, 0));
    if (!top.isValid())
        return;
    const QModelIndex bottom = list->indexAt(QPoint(0, viewport->height() - 1));
    const int shownLast = bottom.isValid() ? bottom.row() : list->model()->rowCount() - 1;
    first = std::max(first, top.row());
    last = std::min(last, shownLast);
    for (int row = first; row <= last; ++row)
        viewport->update(list->visualRect(list->model()->index(row, 0)));
}

TGlyphListDelegate::TGlyphListDelegate(const TFontDocument *document, QObject *parent)
    : QAbstractItemDelegate(parent), FDocument(document)
{
}

// Item layout, with L, T, R, B the item's edges, W the width of " 255" and S that of " ":
// the index right-aligned in L .. L + W - S, the dots from L + W, centred vertically, and the
// label "code 'character'" from L + W + XSize x DotSize + S to R.
void TGlyphListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const QPalette::ColorGroup group =
        !option.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
        : option.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                      : QPalette::Inactive;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor background =
        option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    painter->save();
    painter->setClipRect(option.rect, Qt::IntersectClip);
    // Without a font nothing of the item is painted but the view's own focus frame.
    if (!FDocument->FontData().isEmpty())
        PaintItem(
            painter, option, *FDocument, index.row(), FDotSize, background,
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = background;
        const QStyle *style = option.widget ? option.widget->style() : nullptr;
        if (style)
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
    painter->restore();
}

QSize TGlyphListDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The items take the list's width; only their height is the delegate's.
    return QSize(0, FItemHeight);
}

void TGlyphListDelegate::SetItemLayout(int dotSize, int height)
{
    FDotSize = ShownDotSize(dotSize);
    FItemHeight = height;
    emit sizeHintChanged(QModelIndex());
}

TGlyphGridModel::TGlyphGridModel(const TFontDocument *document, const TDocumentPlaces *places,
                                 std::function<int()> currentGlyph, QObject *parent)
    : QAbstractTableModel(parent), FDocument(document), FPlaces(places),
      FCurrentGlyph(std::move(currentGlyph))
{
}

int TGlyphGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FRows;
}

int TGlyphGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FColumns;
}

bool TGlyphGridModel::GlyphShown() const
{
    return !FDocument->FontData().isEmpty() && FCurrentGlyph() >= 0;
}

bool TGlyphGridModel::HasPixel(int column, int row) const
{
    return GlyphShown() && HasGlyphPixel(FDocument->Model(), FCurrentGlyph(), column, row);
}

QVariant TGlyphGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole && role != Qt::BackgroundRole && role != Qt::ForegroundRole)
        return QVariant();
    if (!HasPixel(index.column(), index.row()))
        return QVariant();
    if (role == Qt::DisplayRole) {
        const qint64 number = CellValue(index.column(), index.row());
        if (number < 0)
            return QVariant();
        return QStringLiteral("%1").arg(number, 2, 16, QLatin1Char('0')).toUpper();
    }
    const int glyph = FCurrentGlyph();
    QColor cell =
        ColorToQColor(FDocument->Pixel(glyph, index.column(), index.row()) ? AppOptions->DotColor()
                                                                           : AppOptions->BgColor());
    // A glyph with its own width: the columns outside it are shaded, half way to grey.
    const TFontModel &model = FDocument->Model();
    if (glyph >= 0 && glyph < model.Widths.size() &&
        (index.column() < model.OriginX ||
         index.column() >= model.OriginX + FDocument->GlyphWidth(glyph)))
        cell = QColor((cell.red() + 128) / 2, (cell.green() + 128) / 2, (cell.blue() + 128) / 2);
    return role == Qt::BackgroundRole ? cell : ContrastingTextColor(cell);
}

QVariant TGlyphGridModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole || !GlyphShown())
        return QVariant();
    return QString::number(section + 1);
}

Qt::ItemFlags TGlyphGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void TGlyphGridModel::SetSize(int columns, int rows)
{
    beginResetModel();
    FColumns = ClampSide(columns);
    FRows = ClampSide(rows);
    FShownBytes.clear();
    endResetModel();
}

qint64 TGlyphGridModel::CellValue(int column, int row) const
{
    return ColumnPageValue(FPlaces->Places(), FDocument->Model(), FCurrentGlyph(), column, row);
}

std::vector<qint64> TGlyphGridModel::ShownBytes() const
{
    std::vector<qint64> bytes;
    bytes.reserve(size_t(FRows) * size_t(FColumns));
    const int glyph = FCurrentGlyph();
    for (int row = 0; row < FRows; ++row) {
        for (int column = 0; column < FColumns; ++column) {
            // A cell repaints when its pixel or its number changes: a value of a layout may
            // hold pixels of another page of the cell.
            bytes.push_back(!HasPixel(column, row) ? -1
                                                   : FDocument->Pixel(glyph, column, row) +
                                                         2 * (CellValue(column, row) + 1));
        }
    }
    return bytes;
}

TGlyphGridModel::TGuides TGlyphGridModel::Guides() const
{
    TGuides guides;
    const TFontModel &model = FDocument->Model();
    if (!GlyphShown() || model.Baseline < 0)
        return guides;
    guides.BaselineRow = model.Baseline;
    guides.OriginColumn = model.OriginX;
    guides.AdvanceColumn = model.OriginX + FDocument->GlyphWidth(FCurrentGlyph());
    return guides;
}

void TGlyphGridModel::RepaintChanged()
{
    std::vector<qint64> bytes = ShownBytes();
    // A new width shades other columns and moves the advance: every cell is painted again.
    const int width = GlyphShown() ? FDocument->GlyphWidth(FCurrentGlyph()) : -1;
    const bool sameShown =
        width == FShownWidth && bytes.size() == FShownBytes.size() &&
        std::find(bytes.begin(), bytes.end(), -1) == bytes.end() &&
        std::find(FShownBytes.begin(), FShownBytes.end(), -1) == FShownBytes.end();
    if (!sameShown) {
        Repaint();
        return;
    }
    for (int row = 0; row < FRows; ++row) {
        for (int column = 0; column < FColumns; ++column) {
            const size_t cell = size_t(row) * size_t(FColumns) + size_t(column);
            if (bytes[cell] != FShownBytes[cell])
                emit dataChanged(index(row, column), index(row, column));
        }
    }
    FShownBytes = std::move(bytes);
}

void TGlyphGridModel::Repaint()
{
    FShownBytes = ShownBytes();
    FShownWidth = GlyphShown() ? FDocument->GlyphWidth(FCurrentGlyph()) : -1;
    if (FRows > 0 && FColumns > 0)
        emit dataChanged(index(0, 0), index(FRows - 1, FColumns - 1));
    if (FColumns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, FColumns - 1);
    if (FRows > 0)
        emit headerDataChanged(Qt::Vertical, 0, FRows - 1);
}

bool TGlyphGridModel::IsPixel(const QModelIndex &cell) const
{
    return cell.isValid() && HasPixel(cell.column(), cell.row());
}

void TGlyphGridModel::SetMarked(int glyph, const QList<QPoint> &pixels)
{
    if (glyph == FMarkedGlyph && pixels == FMarked)
        return;
    FMarkedGlyph = glyph;
    FMarked = pixels;
    // The frames are drawn by the view over every cell.
    if (FRows > 0 && FColumns > 0)
        emit dataChanged(index(0, 0), index(FRows - 1, FColumns - 1));
}

QList<QPoint> TGlyphGridModel::MarkedCells() const
{
    return GlyphShown() && FMarkedGlyph == FCurrentGlyph() ? FMarked : QList<QPoint>();
}

void TPixelGridView::mousePressEvent(QMouseEvent *event)
{
    FPressed = true;
    // The cell is taken before the view's own handling, which may scroll it into full view.
    const QModelIndex index = indexAt(event->position().toPoint());
    FLastRow = index.isValid() ? index.row() : -1;
    FLastColumn = index.isValid() ? index.column() : -1;
    QTableView::mousePressEvent(event);
    emit cellPressed(index);
}

void TPixelGridView::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseMoveEvent(event);
    if (!FPressed || event->buttons() == Qt::NoButton || !index.isValid())
        return;
    const int row = index.row();
    const int column = index.column();
    if (FLastRow < 0) {
        FLastRow = row;
        FLastColumn = column;
        emit cellDragged(index);
        return;
    }
    // The cells on the line from the last one reached (Bresenham's steps), so that a fast
    // stroke leaves no gaps.
    const int dx = std::abs(column - FLastColumn), sx = column > FLastColumn ? 1 : -1;
    const int dy = -std::abs(row - FLastRow), sy = row > FLastRow ? 1 : -1;
    int error = dx + dy;
    int x = FLastColumn, y = FLastRow;
    while (x != column || y != row) {
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
        FLastRow = y;
        FLastColumn = x;
        emit cellDragged(model()->index(y, x));
    }
}

void TPixelGridView::mouseReleaseEvent(QMouseEvent *event)
{
    FPressed = false;
    FLastRow = FLastColumn = -1;
    QTableView::mouseReleaseEvent(event);
    emit strokeEnded();
}

void TPixelGridView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            emit cellFlipKey(currentIndex());
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void TPixelGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click flips the pixel again, like any other press. Some
    // sources deliver that press and then the double click, others the double click alone.
    if (!FPressed)
        mousePressEvent(event);
}

void TPixelGridView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    const auto *grid = qobject_cast<const TGlyphGridModel *>(model());
    if (!grid)
        return;
    QPainter painter(viewport());
    // The pixels of the value at the text cursor: a frame inside each cell, dark enough to show
    // on the dot colour and on the background.
    painter.setPen(QPen(QColor(20, 40, 200), 3));
    for (const QPoint &cell : grid->MarkedCells())
        painter.drawRect(visualRect(grid->index(cell.y(), cell.x())).adjusted(2, 2, -3, -3));
    const TGlyphGridModel::TGuides guides = grid->Guides();
    if (guides.BaselineRow < 0)
        return;
    // Lines on the cell borders: the baseline under the glyph's body, the cursor's place and
    // the advance, where the next glyph starts.
    painter.setPen(QPen(QColor(220, 0, 0), 2));
    const int rows = grid->rowCount();
    const int columns = grid->columnCount();
    const auto columnX = [&](int column) {
        return column < columns ? columnViewportPosition(column)
                                : columnViewportPosition(columns - 1) + columnWidth(columns - 1);
    };
    const auto rowY = [&](int row) {
        return row < rows ? rowViewportPosition(row)
                          : rowViewportPosition(rows - 1) + rowHeight(rows - 1);
    };
    if (rows <= 0 || columns <= 0)
        return;
    const int left = columnX(0);
    const int right = columnX(columns);
    const int top = rowY(0);
    const int bottom = rowY(rows);
    if (guides.BaselineRow <= rows) {
        const int y = rowY(guides.BaselineRow);
        painter.drawLine(left, y, right, y);
    }
    painter.setPen(QPen(QColor(0, 0, 220), 2, Qt::DashLine));
    for (int column : {guides.OriginColumn, guides.AdvanceColumn}) {
        if (column < 0 || column > columns)
            continue;
        const int x = columnX(column);
        painter.drawLine(x, top, x, bottom);
    }
}
