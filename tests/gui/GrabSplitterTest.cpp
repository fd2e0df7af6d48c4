#include "qorColors.h"
#include "qorGrabSplitter.h"

#include <QApplication>
#include <QTest>

namespace {

const QColor kFill(0xC0, 0xC1, 0xC2);
const QColor kShadow(0x40, 0x41, 0x42);
const QColor kHighlight(0xF0, 0xF1, 0xF2);

// The bar of a shown two-pane splitter laid out so that its bar gets the given size, in
// distinct fill, shadow and highlight colours unless systemColours is set.
QImage RenderBar(Qt::Orientation orientation, const QSize &bar, bool systemColours = false)
{
    TSplitter splitter(orientation);
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    const bool vertical = orientation == Qt::Horizontal;
    splitter.setHandleWidth(vertical ? bar.width() : bar.height());
    splitter.resize(vertical ? QSize(100, bar.height()) : QSize(bar.width(), 100));
    splitter.show();
    if (!QTest::qWaitForWindowExposed(&splitter))
        return {};
    auto *handle = qobject_cast<TSplitterHandle *>(splitter.handle(1));
    if (!handle)
        return {};
    // The style makes bars at least 4 pixels thick; a thinner one is sized by hand.
    handle->resize(bar);
    if (!systemColours) {
        QPalette palette = handle->palette();
        palette.setColor(handle->backgroundRole(), kFill);
        palette.setColor(QPalette::Dark, kShadow);
        palette.setColor(QPalette::Light, kHighlight);
        handle->setPalette(palette);
    }
    return handle->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class GrabSplitterTest : public QObject
{
    Q_OBJECT

private slots:
    void cellsOfDesignSizes_data();
    void cellsOfDesignSizes();
    void renderedGrip_data();
    void renderedGrip();
    void thinBarShowsWhatFits();
    void systemColoursOfTheCell();
};

void GrabSplitterTest::cellsOfDesignSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("step");
    QTest::newRow("Splitter1 728 x 4") << QSize(728, 4) << false << QPoint(358, 1) << QPoint(3, 0);
    QTest::newRow("Splitter3 4 x 332") << QSize(4, 332) << true << QPoint(1, 160) << QPoint(0, 3);
    QTest::newRow("Splitter2 6 x 328") << QSize(6, 328) << true << QPoint(2, 158) << QPoint(0, 3);
    QTest::newRow("odd sizes truncate") << QSize(7, 101) << true << QPoint(2, 44) << QPoint(0, 3);
    QTest::newRow("bar shorter than the strip")
        << QSize(10, 4) << false << QPoint(-1, 1) << QPoint(3, 0);
}

void GrabSplitterTest::cellsOfDesignSizes()
{
    QFETCH(QSize, size);
    QFETCH(bool, vertical);
    QFETCH(QPoint, first);
    QFETCH(QPoint, step);
    const QList<QPoint> cells = GripCells(size, vertical);
    QList<QPoint> expected;
    for (int k = 0; k < 5; ++k)
        expected << first + k * step;
    QCOMPARE(cells, expected);
}

void GrabSplitterTest::renderedGrip_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::newRow("horizontal bar 728 x 4") << Qt::Vertical << QSize(728, 4);
    QTest::newRow("vertical bar 4 x 332") << Qt::Horizontal << QSize(4, 332);
    QTest::newRow("vertical bar 6 x 328") << Qt::Horizontal << QSize(6, 328);
}

// Every pixel of the bar: the cells' top-left 2 x 2 in shadow, their right column and bottom
// row in highlight, everything else in the bar's own colour.
void GrabSplitterTest::renderedGrip()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QSize, size);
    const QImage image = RenderBar(orientation, size);
    QCOMPARE(image.size(), size);

    QImage expected(size, QImage::Format_RGB32);
    expected.fill(kFill);
    for (const QPoint &cell : GripCells(size, orientation == Qt::Horizontal)) {
        for (int dy = 0; dy < 3; ++dy) {
            for (int dx = 0; dx < 3; ++dx)
                expected.setPixelColor(cell + QPoint(dx, dy),
                                       dx < 2 && dy < 2 ? kShadow : kHighlight);
        }
    }
    QCOMPARE(image, expected);
    // On a 4-pixel bar the first column (or row) keeps the fill.
    if (size.width() == 4)
        QCOMPARE(image.pixelColor(0, size.height() / 2), kFill);
    if (size.height() == 4)
        QCOMPARE(image.pixelColor(size.width() / 2, 0), kFill);
}

// Cells outside a thin or short bar are cut off, nothing is drawn outside it.
void GrabSplitterTest::thinBarShowsWhatFits()
{
    const QImage thin = RenderBar(Qt::Horizontal, QSize(2, 40));
    QCOMPARE(thin.size(), QSize(2, 40));
    // cx = 1 - 1 = 0: the cells' columns 0 and 1 fall inside, the highlight column 2 does not.
    QCOMPARE(thin.pixelColor(0, 14), kShadow);
    QCOMPARE(thin.pixelColor(1, 14), kShadow);
    QCOMPARE(thin.pixelColor(0, 16), kHighlight);
    QCOMPARE(thin.pixelColor(0, 13), kFill);
    QCOMPARE(thin.pixelColor(0, 29), kFill);

    const QImage shorter = RenderBar(Qt::Vertical, QSize(10, 4));
    QCOMPARE(shorter.size(), QSize(10, 4));
    QCOMPARE(shorter.pixelColor(0, 1), kShadow); // the first cell starts at x = -1
    QCOMPARE(shorter.pixelColor(1, 2), kHighlight);
    QCOMPARE(shorter.pixelColor(9, 1), kShadow);
}

// Without a palette of its own the cell is drawn in the palette colours of clBtnShadow and
// clBtnHighlight.
void GrabSplitterTest::systemColoursOfTheCell()
{
    const QImage image = RenderBar(Qt::Horizontal, QSize(4, 332), true);
    QCOMPARE(image.size(), QSize(4, 332));
    const QPalette palette = QApplication::palette();
    QCOMPARE(image.pixel(1, 160), ColorToQColor(clBtnShadow, palette).rgb());
    QCOMPARE(image.pixel(3, 160), ColorToQColor(clBtnHighlight, palette).rgb());
    QCOMPARE(image.pixel(0, 10), palette.color(QPalette::Window).rgb());
}

QTEST_MAIN(GrabSplitterTest)
#include "GrabSplitterTest.moc"
