// The font's history through the window: every kind of step undone and redone brings back the
// font, the geometry, the edit boxes, the list, the grid and the selection exactly; drag
// strokes, the grid's keyboard, the transforms, the shortcuts and the glyph list's menu.

#include "GuiTestSupport.h"

#include "PixmoraOptions.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

// Everything that Undo and Redo have to bring back.
struct TWindowState
{
    // The font's raw glyph bytes. In one-page fonts each byte is a column, with bit 0 as its top
    // row; taller glyphs add further bytes for rows 8 and up.
    QByteArray FontData;
    QStringList EditTexts;
    QList<int> Geometry; // XSize, YSize, StartChar, CharCount of the options
    int Rows = 0;
    // -1 stands for no selected glyph, as in a window without a selection.
    int Selected = -1;
    // Both grid counts are read from the grid's model, so a grid that kept the size of the
    // previous font is noticed even when the options are right.
    int GridColumns = 0;
    int GridRows = 0;
    QString FirstCell;

    // QCOMPARE decides by this operator. A field added to the struct must be added here and filled
    // in StateOf, or the tests will not notice when an undo fails to restore it.
    bool operator==(const TWindowState &o) const
    {
        return FontData == o.FontData && EditTexts == o.EditTexts && Geometry == o.Geometry &&
               Rows == o.Rows && Selected == o.Selected && GridColumns == o.GridColumns &&
               GridRows == o.GridRows && FirstCell == o.FirstCell;
    }
};

// QCOMPARE finds this overload through the argument's namespace and prints its text when two
// states differ. QTest releases the text with delete[], hence qstrdup instead of a pointer into
// the temporary UTF-8 array.
char *toString(const TWindowState &s)
{
    return qstrdup(QStringLiteral("bytes %1, edits %2, rows %3, selected %4, grid %5x%6 '%7'")
                       .arg(QString::fromLatin1(s.FontData.toHex()), s.EditTexts.join(u','))
                       .arg(s.Rows)
                       .arg(s.Selected)
                       .arg(s.GridColumns)
                       .arg(s.GridRows)
                       .arg(s.FirstCell)
                       .toUtf8()
                       .constData());
}

// Takes a snapshot from each place that shows or holds the font, without deriving one value from
// another, so that a step which restores the bytes but forgets a view gives an unequal state.
TWindowState StateOf(TWindowFixture &f)
{
    TWindowState s;
    s.FontData = f.FontData();
    for (const char *name : {"edXSize", "edYSize", "edStartChar", "edCharCount"})
        s.EditTexts << f.Edit(name)->text();
    // The options are read in addition to the edit boxes' texts: an undo could set one and leave
    // the other behind.
    s.Geometry = {AppOptions->XSize(), AppOptions->YSize(), AppOptions->StartChar(),
                  AppOptions->CharCount()};
    s.Rows = f.List()->model()->rowCount();
    s.Selected = f.Window().CurrentGlyph();
    s.GridColumns = f.Grid()->model()->columnCount();
    s.GridRows = f.Grid()->model()->rowCount();
    // In a window without a font there is no cell at (0, 0). An invalid index gives a null
    // QVariant, whose text is empty, so such a window can be compared too.
    s.FirstCell = f.Grid()->model()->index(0, 0).data().toString();
    return s;
}

// The row comes first, then the column. The point is in viewport coordinates, so mouse events made
// from it must go to grid->viewport(), not to the grid itself.
QPoint CellCenter(QTableView *grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

using TAction = std::function<void(TWindowFixture &)>;

} // namespace

// Lets the data table store the actions and QFETCH take them out again. It has to stand at global
// scope, after the alias and before the first addColumn<TAction>.
Q_DECLARE_METATYPE(TAction)

class EditHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs the slots in this order and fills a test's table from the slot of the same name
    // with "_data" added, so the two names must be changed together.
    void undoRedoRestoreEverything_data();
    void undoRedoRestoreEverything();
    void undoOfTheFirstShowEmptiesTheViews();
    void dragPaintsTheCellsBetweenAsOneStep();
    void keyboardMovesAndFlips();
    void screenFollowsEveryChange();
    void transformsOfTheCurrentGlyph_data();
    void transformsOfTheCurrentGlyph();
    void undoKeysBelongToTheEditorWithFocus();
    void noShortcutTypesIntoTheEditors();
    void glyphShortcutsOnTheList();
    void glyphListMenu();
};

// Each action runs on six 5 x 7 glyphs with glyph 2 selected. It has to change the font's bytes
// and be undone by a single Undo, whose tooltip ends with the row's hint.
void EditHistoryTest::undoRedoRestoreEverything_data()
{
    QTest::addColumn<TAction>("action");
    QTest::addColumn<QString>("hint");
    // The lambda keeps only the pointer and runs later, in the test itself. That holds because the
    // names passed in are string literals.
    const auto trigger = [](const char *name) {
        return TAction([name](TWindowFixture &f) { f.Trigger(name); });
    };
    // Row 6 of column 4 is the last cell of a 5 x 7 glyph: in glyph 2 that is byte 2 * 5 + 4 = 14,
    // bit 6.
    QTest::newRow("pixel") << TAction([](TWindowFixture &f) {
        QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {}, CellCenter(f.Grid(), 6, 4));
    }) << "изменение точки";
    QTest::newRow("insert") << trigger("btnInsChar") << "вставка символа";
    QTest::newRow("delete") << trigger("btnDelChar") << "удаление символа";
    QTest::newRow("move up") << trigger("btnMoveUp") << "перестановка вверх";
    QTest::newRow("move down") << trigger("btnMoveDown") << "перестановка вниз";
    // Glyph 2 is clicked again before the paste, since the state to return to was taken with glyph
    // 2 selected.
    QTest::newRow("paste") << TAction([](TWindowFixture &f) {
        f.ClickGlyph(0);
        f.Trigger("btnCopy");
        f.ClickGlyph(2);
        f.Trigger("btnPaste");
    }) << "вставка скопированного символа";
    QTest::newRow("invert") << trigger("actInvert") << "инверсия";
    QTest::newRow("shift all down") << trigger("actShiftDownAll") << "сдвиг всех символов вниз";
    QTest::newRow("flip all horizontally")
        << trigger("actFlipHorizontalAll") << "отражение всех символов по горизонтали";
    // Changes the geometry as well as the bytes: 12 rows need two bytes per column, so 8 columns
    // take 16 bytes per glyph. A failing QVERIFY leaves only the lambda, and the test goes on to
    // its own checks.
    QTest::newRow("show of another font") << TAction([](TWindowFixture &f) {
        QVERIFY(f.Show(SourceOf(PatternBytes(3, 16)), 8, 12, 32).isEmpty());
    }) << "показ шрифта";
}

void EditHistoryTest::undoRedoRestoreEverything()
{
    QFETCH(TAction, action);
    QFETCH(QString, hint);
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(6, 5)), 5, 7).isEmpty());
    f.ClickGlyph(2);
    // Taken after the click, so that the selection of glyph 2 belongs to what Undo has to restore.
    const TWindowState before = StateOf(f);
    QAction *undo = f.Action("actUndo");
    QAction *redo = f.Action("actRedo");

    action(f);
    const TWindowState after = StateOf(f);
    // The action must really have changed the font; otherwise the Undo below would be judged on
    // some earlier step.
    QVERIFY(after.FontData != before.FontData);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QCOMPARE(undo->toolTip(), QStringLiteral("Отменить: ") + hint);

    // The second round starts from a state made by Redo instead of by the action, so a Redo that
    // leaves the history or a view slightly different shows up at the next Undo.
    for (int round = 0; round < 2; ++round) {
        undo->trigger();
        QCOMPARE(StateOf(f), before);
        QCOMPARE(redo->toolTip(), QStringLiteral("Повторить: ") + hint);
        redo->trigger();
        QCOMPARE(StateOf(f), after);
    }
}

// The first Show is a step like the others: its Undo leads back to the window without a font,
// including the edit boxes' initial texts, and leaves nothing more to undo.
void EditHistoryTest::undoOfTheFirstShowEmptiesTheViews()
{
    TWindowFixture f;
    const TWindowState start = StateOf(f);
    QVERIFY(f.Show(SourceOf(PatternBytes(3, 5)), 5, 7, 32).isEmpty());
    f.Trigger("actUndo");
    QCOMPARE(StateOf(f), start);
    QVERIFY(!f.Action("actUndo")->isEnabled());
    f.Trigger("actRedo");
    QCOMPARE(f.FontData(), PatternBytes(3, 5));
    QCOMPARE(f.List()->model()->rowCount(), 3);
}

void EditHistoryTest::dragPaintsTheCellsBetweenAsOneStep()
{
    TWindowFixture f;
    // With 8 rows a column is one byte and a glyph 8 bytes, so the 16 bytes are two empty glyphs.
    // The strokes go to glyph 1, bytes 8 to 15; glyph 0 must stay zero.
    QVERIFY(f.Show(SourceOf(QByteArray(16, '\0')), 8, 8).isEmpty());
    f.ClickGlyph(1);
    QTableView *grid = f.Grid();
    QWidget *viewport = grid->viewport();

    // One jump of the mouse from (0, 0) to (6, 3): every cell on the line between is set.
    QTest::mousePress(viewport, Qt::LeftButton, {}, CellCenter(grid, 0, 0));
    // CellCenter takes the row first, so this is x = 6, y = 3. With a single move event, the cells
    // between can only come from the grid's own line.
    QTest::mouseMove(viewport, CellCenter(grid, 3, 6));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, CellCenter(grid, 3, 6));
    // The row is x * 3 / 6 with halves rounded up: 0, 0.5, 1, 1.5, 2, 2.5, 3 become 0, 1, 1, 2, 2,
    // 3, 3.
    const int rowOf[] = {0, 1, 1, 2, 2, 3, 3}; // the line's row in each column
    QByteArray painted(16, '\0');
    // Column x of glyph 1 is byte 8 + x and the row is the bit: column 3 with row 2 gives byte 11
    // the value 0x04. Column 7 is not reached and stays 0.
    for (int x = 0; x < 7; ++x)
        painted[8 + x] = char(1 << rowOf[x]);
    QCOMPARE(f.FontData(), painted);
    QCOMPARE(f.Action("actUndo")->toolTip(), QStringLiteral("Отменить: рисование"));

    // A stroke that starts on a set cell clears the cells it passes, and only those.
    QTest::mousePress(viewport, Qt::LeftButton, {}, CellCenter(grid, 1, 1));
    QTest::mouseMove(viewport, CellCenter(grid, 1, 3));
    QTest::mouseMove(viewport, CellCenter(grid, 2, 4));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, CellCenter(grid, 2, 4));
    QByteArray cleared = painted;
    // The stroke passes (row 1, columns 1 to 3) and (row 2, column 4). Column 3 has its dot in row
    // 2, not row 1, so byte 11 keeps it; columns 1, 2 and 4 lose theirs.
    cleared[9] = cleared[10] = cleared[12] = '\0';
    QCOMPARE(f.FontData(), cleared);

    // Each stroke is one step.
    f.Trigger("actUndo");
    QCOMPARE(f.FontData(), painted);
    f.Trigger("actUndo");
    QCOMPARE(f.FontData(), QByteArray(16, '\0'));
    // After both strokes are undone the Show is the next step, so the moves within a stroke left
    // no steps of their own.
    QCOMPARE(f.Action("actUndo")->toolTip(), QStringLiteral("Отменить: показ шрифта"));
}

void EditHistoryTest::keyboardMovesAndFlips()
{
    TWindowFixture f;
    // 12 rows take two pages of 8 bytes, so the 16 bytes are one glyph: rows 0 to 7 are in bytes 0
    // to 7, rows 8 to 11 in bytes 8 to 15.
    QVERIFY(f.Show(SourceOf(QByteArray(16, '\0')), 8, 12).isEmpty());
    f.ClickGlyph(0);
    QTableView *grid = f.Grid();
    grid->setFocus();
    // Row 7 is the last one of the first page: Space sets bit 7 of byte 2, which is 0x80. One step
    // down is row 8, bit 0 of byte 8 + 2 = 10.
    grid->setCurrentIndex(grid->model()->index(7, 2));
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(quint8(f.FontData()[2]), quint8(0x80));
    // Down into the second page of the column, then Enter.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(quint8(f.FontData()[10]), quint8(0x01));
    // The keypad's Enter is a different key code from Return. It clears the cell that Return set,
    // which also shows that Return left the current cell where it was.
    QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(quint8(f.FontData()[10]), quint8(0x00));
    // Each key is a step of its own.
    f.Trigger("actUndo");
    // Had Return and Enter been merged into one step, as the moves of a stroke are, this Undo
    // would give 0x00.
    QCOMPARE(quint8(f.FontData()[10]), quint8(0x01));
}

void EditHistoryTest::screenFollowsEveryChange()
{
    // The views repaint only what a change touched; the screen (the window's backing store)
    // has to show what a complete fresh painting of list and grid shows.
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(6, 10)), 5, 12).isEmpty());
    f.ClickGlyph(2);
    QTableView *grid = f.Grid();
    QListView *list = f.List();
    QWidget *top = f.Window().window();
    // Pending paint events are handled first, so the picture holds what the views painted by
    // themselves. The viewport's corner is mapped to the top window because grabWindow takes the
    // area relative to that window.
    const auto onScreen = [&](QWidget *viewport) {
        QApplication::processEvents();
        const QRect area(viewport->mapTo(top, QPoint(0, 0)), viewport->size());
        return top->screen()
            ->grabWindow(top->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // grab() paints the whole viewport into a new pixmap and does not use what is on the screen.
    // Both pictures are converted to one format, since images of different formats do not compare
    // equal.
    const auto fresh = [](QWidget *viewport) {
        return viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The order matters, as each change works on what the earlier ones left. The first undo takes
    // back "flip all"; the second, with glyph 4 selected, takes back the "flip" made on glyph 2,
    // and "redo" applies it again.
    const std::pair<const char *, TAction> changes[] = {
        {"press",
         [&](TWindowFixture &) {
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCenter(grid, 9, 3));
         }},
        {"Space",
         [&](TWindowFixture &) {
             grid->setFocus();
             grid->setCurrentIndex(grid->model()->index(2, 1));
             QTest::keyClick(grid, Qt::Key_Space);
         }},
        {"flip", [](TWindowFixture &w) { w.Trigger("actFlipVertical"); }},
        {"flip all", [](TWindowFixture &w) { w.Trigger("actFlipHorizontalAll"); }},
        {"undo", [](TWindowFixture &w) { w.Trigger("actUndo"); }},
        {"other glyph", [](TWindowFixture &w) { w.ClickGlyph(4); }},
        {"undo on another glyph", [](TWindowFixture &w) { w.Trigger("actUndo"); }},
        {"redo", [](TWindowFixture &w) { w.Trigger("actRedo"); }},
    };
    for (const auto &[name, change] : changes) {
        const QByteArray before = f.FontData();
        change(f);
        // Selecting another glyph changes the views but not the font. The other changes must alter
        // the bytes, or the comparison of the pictures would have nothing to detect.
        QVERIFY2(f.FontData() != before || QByteArray(name) == "other glyph", name);
        QVERIFY2(onScreen(grid->viewport()) == fresh(grid->viewport()), name);
        QVERIFY2(onScreen(list->viewport()) == fresh(list->viewport()), name);
    }
}

// The bytes are the glyph's columns from left to right, with the top row in bit 0. The test reads
// an empty expected value as a refused command.
void EditHistoryTest::transformsOfTheCurrentGlyph_data()
{
    QTest::addColumn<int>("xSize");
    QTest::addColumn<int>("ySize");
    QTest::addColumn<QByteArray>("glyph");
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QByteArray>("expected"); // empty: refused

    // A 3 x 3 glyph: the top row and the right end of the middle row.
    const QByteArray corner("\x01\x01\x02", 3);
    // The dots, as (column, row), are (0, 0), (1, 0) and (2, 1). A shift left drops the first byte
    // and adds an empty column at the right: 01 01 02 becomes 01 02 00.
    QTest::newRow("shift left") << 3 << 3 << corner << QByteArray("actShiftLeft")
                                << QByteArray("\x01\x02\x00", 3);
    QTest::newRow("shift right") << 3 << 3 << corner << QByteArray("actShiftRight")
                                 << QByteArray("\x00\x01\x01", 3);
    QTest::newRow("shift up") << 3 << 3 << corner << QByteArray("actShiftUp")
                              << QByteArray("\x00\x00\x01", 3);
    // Each column byte moves one bit up in value: 01 becomes 02 and 02 becomes 04. The upward
    // shift goes the other way, and the dots of row 0 are lost.
    QTest::newRow("shift down") << 3 << 3 << corner << QByteArray("actShiftDown")
                                << QByteArray("\x02\x02\x04", 3);
    QTest::newRow("flip horizontal")
        << 3 << 3 << corner << QByteArray("actFlipHorizontal") << QByteArray("\x02\x01\x01", 3);
    // Bits 0 and 2 change places within the three rows, so 01 becomes 04, while 02, the middle
    // row, stays.
    QTest::newRow("flip vertical")
        << 3 << 3 << corner << QByteArray("actFlipVertical") << QByteArray("\x04\x04\x02", 3);
    // Clockwise, (x, y) goes to (2 - y, x): the dots land on (2, 0), (2, 1) and (1, 2), which
    // gives the columns 00, 04, 03.
    QTest::newRow("rotate clockwise")
        << 3 << 3 << corner << QByteArray("actRotateClockwise") << QByteArray("\x00\x04\x03", 3);
    // Counterclockwise, (x, y) goes to (y, 2 - x): the dots land on (0, 2), (0, 1) and (1, 0),
    // which gives 06, 01, 00.
    QTest::newRow("rotate counterclockwise")
        << 3 << 3 << corner << QByteArray("actRotateCounterclockwise")
        << QByteArray("\x06\x01\x00", 3);
    // Only the three rows in use are inverted: 01 becomes 06, not FE.
    QTest::newRow("invert") << 3 << 3 << corner << QByteArray("actInvert")
                            << QByteArray("\x06\x06\x05", 3);
    // Three zero bytes, not an empty array, which would mean a refusal.
    QTest::newRow("clear") << 3 << 3 << corner << QByteArray("actClear") << QByteArray(3, '\0');
    QTest::newRow("rotation of 5 x 7 refused") << 5 << 7 << QByteArray("\x01\x02\x04\x08\x10", 5)
                                               << QByteArray("actRotateClockwise") << QByteArray();
    // Two pages: row 8 lives in the second byte of the column.
    QTest::newRow("shift down across pages")
        << 2 << 10 << QByteArray("\x80\x00\x00\x02", 4) << QByteArray("actShiftDown")
        << QByteArray("\x00\x00\x01\x00", 4);
    // Bytes 0 and 1 are rows 0 to 7 of the two columns, bytes 2 and 3 rows 8 and 9. Going up, row
    // 8 of column 0 becomes bit 7 of byte 0, and row 9 of column 1 becomes bit 0 of byte 3. In the
    // row before, going down, row 9 falls off the glyph.
    QTest::newRow("shift up across pages")
        << 2 << 10 << QByteArray("\x00\x00\x01\x02", 4) << QByteArray("actShiftUp")
        << QByteArray("\x80\x00\x00\x01", 4);
}

void EditHistoryTest::transformsOfTheCurrentGlyph()
{
    QFETCH(int, xSize);
    QFETCH(int, ySize);
    QFETCH(QByteArray, glyph);
    QFETCH(QByteArray, action);
    QFETCH(QByteArray, expected);
    TWindowFixture f;
    // The transformed glyph between two that must stay as they are.
    const QByteArray other(glyph.size(), '\x55');
    // The neighbours are filled with 0x55, which also has bits set below the last row of a 3-row
    // glyph. They must come back bit for bit, so a transform that reaches outside its glyph is
    // noticed.
    QVERIFY(f.Show(SourceOf(other + glyph + other), xSize, ySize).isEmpty());
    f.ClickGlyph(1);
    f.Trigger(action.constData());
    auto *bar = f.Window().findChild<QStatusBar *>(QStringLiteral("stBar"));
    // A refusal leaves the bytes alone, explains itself in the status bar with the glyph's size,
    // and adds no step: the next Undo is still the Show.
    if (expected.isEmpty()) {
        QCOMPARE(f.FontData(), other + glyph + other);
        QCOMPARE(bar->currentMessage(),
                 QStringLiteral("Повернуть можно только квадратный символ, а этот %1 x %2")
                     .arg(xSize)
                     .arg(ySize));
        QVERIFY(f.Action("actUndo")->toolTip().endsWith(QStringLiteral("показ шрифта")));
        return;
    }
    QCOMPARE(f.FontData(), other + expected + other);
    QCOMPARE(f.Window().CurrentGlyph(), 1);
    f.Trigger("actUndo");
    QCOMPARE(f.FontData(), other + glyph + other);
}

void EditHistoryTest::undoKeysBelongToTheEditorWithFocus()
{
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(3, 5)), 5, 7).isEmpty());
    f.ClickGlyph(1);
    // Gives the font a step that could be undone, so a Ctrl+Z that reached the font instead of the
    // editor would change the bytes.
    f.Trigger("btnDelChar");
    const QByteArray deleted = f.FontData();

    // In the source editor, Ctrl+Z takes back typing, not the font's Delete.
    QsciScintilla *memo = f.Memo("Memo1");
    const QString source = memo->text();
    memo->setFocus();
    // The caret goes to the end first, so the typed letters are appended. The editor joins
    // consecutive typing into one undo action, so a single Ctrl+Z removes all three.
    memo->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    QTest::keyClicks(memo, QStringLiteral("xyz"));
    QVERIFY(memo->text() != source);
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo->text(), source);
    QCOMPARE(f.FontData(), deleted);

    // Elsewhere Ctrl+Z and Ctrl+Y act on the font: in the list, and in the grid where one
    // paints.
    for (QWidget *view : {static_cast<QWidget *>(f.List()), static_cast<QWidget *>(f.Grid())}) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.FontData(), PatternBytes(3, 5));
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.FontData(), deleted);
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Shift+Z is a second key for Redo. It also leaves the font in the deleted state,
        // from which the loop's next view has to start.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.FontData(), deleted);
    }
}

void EditHistoryTest::noShortcutTypesIntoTheEditors()
{
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(3, 5)), 5, 7).isEmpty());
    // Gives the second editor a text as well, so that both are checked for unwanted changes to
    // existing content.
    f.Memo("Memo2")->setText(QStringLiteral("generated"));
    const auto zoom = [](QsciScintilla *memo) {
        return int(memo->SendScintilla(QsciScintilla::SCI_GETZOOM));
    };
    for (const char *name : {"Memo1", "Memo2"}) {
        QsciScintilla *memo = f.Memo(name);
        const QString text = memo->text();
        memo->setFocus();
        // Which command a key reaches depends on the focus, so the keys below would prove nothing
        // without it.
        QVERIFY(memo->hasFocus());
        // The zoom keys zoom the editor's text, not the glyph views.
        const int cell = f.Grid()->horizontalHeader()->defaultSectionSize();
        // Ctrl with "=" zooms in just as Ctrl with "+" does. The editor's zoom is counted from 0,
        // its normal size, so the keys here take it through 1, 2, 1 and back to 0.
        QTest::keyClick(memo, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(zoom(memo), 1);
        QTest::keyClick(memo, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(zoom(memo), 2);
        QTest::keyClick(memo, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(zoom(memo), 1);
        QTest::keyClick(memo, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(zoom(memo), 0);
        QCOMPARE(f.Grid()->horizontalHeader()->defaultSectionSize(), cell);
        // Keys that no command has type nothing.
        QTest::keyClick(memo, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(memo->text(), text);
        // The editor's own commands and plain typing still work.
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        // The characters of the zoom keys, typed without Ctrl, must still arrive as text.
        QTest::keyClicks(memo, QStringLiteral("+="));
        QCOMPARE(memo->text(), text + QStringLiteral("+="));
    }
}

// The keys build on one another: glyph 1 is moved, copied from its new place, shifted with all the
// others and then deleted, so their order cannot be changed freely.
void EditHistoryTest::glyphShortcutsOnTheList()
{
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(4, 5)), 5, 7).isEmpty());
    f.ClickGlyph(1);
    QListView *list = f.List();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(f.Window().CurrentGlyph(), 2);
    // The glyph that was at bytes 5 to 9 is now at 10 to 14, and the selection has followed it
    // from 1 to 2.
    QCOMPARE(f.FontData().mid(10, 5), PatternBytes(2, 5).mid(5, 5));
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(f.Window().CharClipboard(), PatternBytes(2, 5).mid(5, 5));
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.Action("actUndo")->toolTip(), QStringLiteral("Отменить: сдвиг всех символов вверх"));
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(f.List()->model()->rowCount(), 3);
    f.ClickGlyph(0);
    QTest::keyClick(list, Qt::Key_Insert);
    QCOMPARE(f.List()->model()->rowCount(), 4);

    // The same keys in the source editor edit its text.
    QsciScintilla *memo = f.Memo("Memo1");
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Insert);
    QTest::keyClick(memo, Qt::Key_Delete);
    QCOMPARE(f.List()->model()->rowCount(), 4);
}

void EditHistoryTest::glyphListMenu()
{
    TWindowFixture f;
    auto *menu = f.Window().findChild<QMenu *>(QStringLiteral("pmGlyphs"));
    QVERIFY(menu);
    QStringList names;
    // A submenu is listed by the name of its menu, a command by the name of its action. Separators
    // have no name and appear as empty strings.
    for (QAction *action : menu->actions())
        names << (action->menu() ? action->menu()->objectName() : action->objectName());
    // Compares the complete menu in order, so a command added, removed or moved there needs the
    // same change here.
    QCOMPARE(names, (QStringList{"btnInsChar",
                                 "btnDelChar",
                                 "btnMoveUp",
                                 "btnMoveDown",
                                 "",
                                 "btnCopy",
                                 "btnPaste",
                                 "",
                                 "actShiftLeft",
                                 "actShiftRight",
                                 "actShiftUp",
                                 "actShiftDown",
                                 "actFlipHorizontal",
                                 "actFlipVertical",
                                 "actRotateClockwise",
                                 "actRotateCounterclockwise",
                                 "actInvert",
                                 "actClear",
                                 "pmAllGlyphs",
                                 "",
                                 "actUndo",
                                 "actRedo"}));
    // The shortcuts are compared in Qt's portable text form, which does not depend on the language
    // of the system.
    QStringList all;
    for (QAction *action : menu->findChild<QMenu *>(QStringLiteral("pmAllGlyphs"))->actions())
        all << action->objectName() + QLatin1Char(' ') + action->shortcut().toString();
    QCOMPARE(all,
             (QStringList{"actShiftLeftAll Ctrl+Shift+Left", "actShiftRightAll Ctrl+Shift+Right",
                          "actShiftUpAll Ctrl+Shift+Up", "actShiftDownAll Ctrl+Shift+Down",
                          "actFlipHorizontalAll Ctrl+Shift+H", "actFlipVerticalAll Ctrl+Shift+J"}));
}

// Creates the QApplication that widgets need and runs the slots. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(EditHistoryTest)
#include "EditHistoryTest.moc"
