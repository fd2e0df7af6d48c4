// How the glyph views name and size what they show: the character set of the list's labels and
// of the text preview, and the zoom of the grid's cells and the list's dots.

#include "GuiTestSupport.h"

#include "GlyphViews.h"
#include "PixmoraOptions.h"
#include "TextPreview.h"

#include <QAction>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

class ViewOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void labelsAndPreviewFollowTheCharset_data();
    void labelsAndPreviewFollowTheCharset();
    void zoomKeysAndWheel();
    void gridCellsFillTheirPane();
};

void ViewOptionsTest::labelsAndPreviewFollowTheCharset_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("labelOfC0");
    QTest::addColumn<QString>("typed"); // the character that selects glyph 0xC0 in the preview
    QTest::newRow("Unicode") << "Unicode" << QStringLiteral("192 '\u00C0'")
                             << QStringLiteral("\u00C0");
    QTest::newRow("Windows-1251") << "Windows-1251" << QStringLiteral("192 '\u0410'")
                                  << QStringLiteral("\u0410");
    QTest::newRow("CP866") << "CP866" << QStringLiteral("192 '\u2514'") << QStringLiteral("\u2514");
}

void ViewOptionsTest::labelsAndPreviewFollowTheCharset()
{
    QFETCH(QString, charset);
    QFETCH(QString, labelOfC0);
    QFETCH(QString, typed);
    TWindowFixture f(("[Options]\nCharset=" + charset + "\n").toUtf8());
    QVERIFY(f.Show(SourceOf(QByteArray(256 * 5, '\x01')), 5, 7).isEmpty());
    QCOMPARE(GlyphCodeLabel(0xC0), labelOfC0);
    // ASCII is the same in every set; a code a set lacks gets empty quotes.
    QCOMPARE(GlyphCodeLabel(65), QStringLiteral("65 'A'"));
    if (charset == QLatin1String("Windows-1251"))
        QCOMPARE(GlyphCodeLabel(0x98), QStringLiteral("152 ''"));

    auto *preview = f.Window().findChild<TTextPreview *>(QStringLiteral("pbPreview"));
    QVERIFY(preview);
    QCOMPARE(preview->GlyphOfCharacter(typed.toUcs4().at(0)), 0xC0);
    QCOMPARE(preview->GlyphOfCharacter('A'), 65);
    // A character the set does not have draws no glyph (Unicode: beyond the font's codes).
    QCOMPARE(preview->GlyphOfCharacter(0x4E2D), -1);
}

void ViewOptionsTest::zoomKeysAndWheel()
{
    TWindowFixture f("[Options]\nDotSize=3\n");
    QVERIFY(f.Show(SourceOf(QByteArray(4 * 5, '\x7F')), 5, 7).isEmpty());
    f.ClickGlyph(1);
    QTableView *grid = f.Grid();
    QListView *list = f.List();
    // A small window, so that the cells keep their designed size and do not fill the pane.
    f.Window().resize(400, 300);
    QApplication::processEvents();
    const auto cell = [&] { return grid->horizontalHeader()->sectionSize(0); };
    const auto rowHeight = [&] { return grid->verticalHeader()->sectionSize(0); };
    const auto itemHeight = [&] { return list->visualRect(list->model()->index(1, 0)).height(); };
    const int designed = cell();
    const int item = itemHeight();
    QCOMPARE(itemHeight(), 7 * 3 + 2);

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(cell(), designed * 125 / 100);
    QCOMPARE(rowHeight(), cell()); // square cells
    QTest::keyClick(grid, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(cell(), designed * 150 / 100);
    QCOMPARE(itemHeight(), item); // the grid's zoom leaves the list alone
    QTest::keyClick(grid, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(cell(), designed);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(grid, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(cell(), designed / 2); // the smallest step

    // Ctrl+wheel over the list: its dots grow from 3 to 3.75 (3) and then 4.5 (4) pixels.
    const QPoint at = list->viewport()->rect().center();
    const auto wheel = [&](QWidget *target, int angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    wheel(list->viewport(), 120, Qt::ControlModifier);
    wheel(list->viewport(), 120, Qt::ControlModifier);
    QCOMPARE(itemHeight(), 7 * 4 + 2);
    // Half notches add up; without Ctrl the wheel scrolls as always and zooms nothing.
    wheel(list->viewport(), 60, Qt::ControlModifier);
    QCOMPARE(itemHeight(), 7 * 4 + 2);
    wheel(list->viewport(), 60, Qt::ControlModifier);
    QCOMPARE(itemHeight(), 7 * 6 + 2);
    wheel(list->viewport(), -120, Qt::NoModifier);
    QCOMPARE(itemHeight(), 7 * 6 + 2);
    QCOMPARE(cell(), designed / 2);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(itemHeight(), item);
    // The stored dot size is the settings dialog's alone.
    QCOMPARE(AppOptions->DotSize(), 3);
}

void ViewOptionsTest::gridCellsFillTheirPane()
{
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(QByteArray(2 * 5, '\x07')), 5, 3).isEmpty());
    f.ClickGlyph(0);
    QTableView *grid = f.Grid();
    const auto cell = [&] { return grid->horizontalHeader()->sectionSize(0); };
    f.Window().resize(300, 200);
    QApplication::processEvents();
    const int designed = cell();
    // A large pane: the 5 x 3 cells grow until the glyph fills it, and stay square.
    f.Window().resize(1600, 1200);
    QApplication::processEvents();
    const QSize room = grid->maximumViewportSize() +
                       QSize(grid->verticalHeader()->width(), grid->horizontalHeader()->height());
    QVERIFY(cell() > designed);
    QCOMPARE(cell(), std::min(room.width() / 6, room.height() / 4));
    // Square cells, and the header row and column of the same size.
    QCOMPARE(grid->verticalHeader()->sectionSize(0), cell());
    QCOMPARE(grid->horizontalHeader()->height(), cell());
    QCOMPARE(grid->verticalHeader()->width(), cell());
    QVERIFY(!grid->verticalScrollBar()->isVisible());
    // Zoom works on top of the filled size; back to the small window, the designed size again.
    const int filled = cell();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(cell(), filled * 125 / 100);
    QTest::keyClick(grid, Qt::Key_0, Qt::ControlModifier);
    f.Window().resize(300, 200);
    QApplication::processEvents();
    QCOMPARE(cell(), designed);
}

QTEST_MAIN(ViewOptionsTest)
#include "ViewOptionsTest.moc"
