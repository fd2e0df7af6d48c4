// How the glyph views name and size what they show: the character set of the list's labels and
// of the text preview, and the zoom of the grid's cells and the list's dots; the window's size,
// its splitters and the zoom kept between runs.

#include "GuiTestSupport.h"

#include "GlyphViews.h"
#include "PixmoraOptions.h"
#include "TextPreview.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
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
    void sizeSplittersAndZoomBetweenRuns();
    void storedWindowStateThatDoesNotFit_data();
    void storedWindowStateThatDoesNotFit();
};

namespace {

// What a window shows of its state: its size, its splitters' panes, the grid's cell (without
// a font: the designed side times the zoom) and the list's item for a glyph of height 7.
struct TShownState
{
    QSize Size;
    QList<QList<int>> Splitters;
    int Cell = 0;
    int Item = 0;

    bool operator==(const TShownState &o) const
    {
        return Size == o.Size && Splitters == o.Splitters && Cell == o.Cell && Item == o.Item;
    }
};

char *toString(const TShownState &state)
{
    QStringList splitters;
    for (const QList<int> &sizes : state.Splitters) {
        QStringList panes;
        for (int size : sizes)
            panes << QString::number(size);
        splitters << panes.join(QLatin1Char(','));
    }
    return qstrdup(qPrintable(QStringLiteral("%1x%2 [%3] cell %4 item %5")
                                  .arg(state.Size.width())
                                  .arg(state.Size.height())
                                  .arg(splitters.join(QStringLiteral("; ")))
                                  .arg(state.Cell)
                                  .arg(state.Item)));
}

TShownState ShownState(TfrmMain &window)
{
    QApplication::processEvents();
    TShownState state;
    state.Size = window.size();
    for (const char *name : {"Splitter1", "Splitter2", "Splitter3", "Splitter4"})
        state.Splitters << window.findChild<QSplitter *>(QLatin1String(name))->sizes();
    state.Cell = window.findChild<QTableView *>(QStringLiteral("DrawGrid1"))
                     ->horizontalHeader()
                     ->defaultSectionSize();
    auto *list = window.findChild<QListView *>(QStringLiteral("ListBox1"));
    state.Item = list->itemDelegate()->sizeHint(QStyleOptionViewItem(), QModelIndex()).height();
    return state;
}

} // namespace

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

void ViewOptionsTest::sizeSplittersAndZoomBetweenRuns()
{
    TWindowFixture f;
    TfrmMain &window = f.Window();
    const TShownState designed = ShownState(window);
    // A little wider than designed: the test screen has no more room.
    window.resize(designed.Size + QSize(20, 0));
    window.findChild<QSplitter *>(QStringLiteral("Splitter1"))->setSizes({250, 340});
    window.findChild<QSplitter *>(QStringLiteral("Splitter3"))->setSizes({380, 360});
    f.Grid()->setFocus();
    QTest::keyClick(f.Grid(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(f.Grid(), Qt::Key_Plus, Qt::ControlModifier);
    f.List()->setFocus();
    QTest::keyClick(f.List(), Qt::Key_Minus, Qt::ControlModifier);
    const TShownState used = ShownState(window);
    QVERIFY(!(used == designed));
    f.Close();

    // The next run on the same options file.
    TfrmMain next(f.IniPath());
    next.show();
    QCOMPARE(ShownState(next), used);
    // The described options are where they were.
    QFile ini(f.IniPath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().startsWith("[Options]\n"));
}

void ViewOptionsTest::storedWindowStateThatDoesNotFit_data()
{
    QTest::addColumn<QByteArray>("window");
    QTest::newRow("larger than any screen") << QByteArray("Width=99999\nHeight=2147483647\n");
    QTest::newRow("not numbers") << QByteArray("Width=-5\nHeight=wide\nGridZoom=x\n");
    QTest::newRow("splitters that do not fit")
        << QByteArray("Splitter1=1,2,3\nSplitter2=-1,5\nSplitter3=999999999,1\n"
                      "Splitter4=a,b\n");
    QTest::newRow("zoom beyond its steps") << QByteArray("GridZoom=100000\nListZoom=-7\n");
}

void ViewOptionsTest::storedWindowStateThatDoesNotFit()
{
    QFETCH(QByteArray, window);
    TWindowFixture designedRun;
    const TShownState designed = ShownState(designedRun.Window());
    designedRun.Close();

    // What cannot be used is not: the designed state, or the nearest that fits.
    TWindowFixture f("[Options]\n[Window]\n" + window);
    const TShownState shown = ShownState(f.Window());
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY(shown.Size.width() <= room.width() && shown.Size.height() <= room.height());
    QVERIFY(shown.Size.width() >= designed.Size.width());
    QVERIFY(shown.Size.height() >= designed.Size.height());
    if (shown.Size == designed.Size)
        QCOMPARE(shown.Splitters, designed.Splitters);
    QVERIFY(shown.Cell >= designed.Cell / 2 && shown.Cell <= designed.Cell * 8);
    QCOMPARE(shown.Item, designed.Item);
}

QTEST_MAIN(ViewOptionsTest)
#include "ViewOptionsTest.moc"
