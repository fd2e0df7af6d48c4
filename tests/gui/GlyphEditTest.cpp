// The glyph views and edits through the window: the list's items, selection, the pixel grid's
// cells and presses, and the six glyph commands with their refusals.

#include "GuiTestSupport.h"

#include "PixmoraOptions.h"

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QTest>

namespace {

// PIXMORA_TEST_DATA is a string literal given by the build, joined with "/fonts/" at compile time.
const QString kFonts = QStringLiteral(PIXMORA_TEST_DATA "/fonts/");
// The numbers in these two remarks keep red in the lowest byte: 255 is 0x0000FF and 65280 is
// 0x00FF00.
const QColor kRed(255, 0, 0);  // DotColor 255
const QColor kLime(0, 255, 0); // BgColor 65280

// Two bytes after the last whole glyph, which every command carries along.
const QByteArray kTrailing("\xEE\xEF", 2);

// Builds a pattern font that ends with the wanted glyph and cuts off its last glyphSize bytes. The
// first byte tells the glyphs apart: with five bytes each, glyph 1 starts with 0x11 and glyph 2
// with 0x21.
QByteArray Glyph(int index, int glyphSize = 5)
{
    return PatternBytes(index + 1, glyphSize).right(glyphSize);
}

// The font of PatternBytes(count, 5) with glyphs i and j exchanged.
QByteArray Swapped(int count, int i, int j)
{
    QByteArray bytes = PatternBytes(count, 5);
    const QByteArray a = Glyph(i), b = Glyph(j);
    // Five bytes replace five, so the length and all other glyphs stay as they are. Swapped(10, 2,
    // 3) puts glyph 3 at offset 10 and glyph 2 at offset 15.
    bytes.replace(i * 5, 5, b);
    bytes.replace(j * 5, 5, a);
    return bytes;
}

QColor PixelAt(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Reads the model and not the painted cell. A cell without data also gives an empty string, so
// tests of an empty grid compare with QVariant() instead.
QString CellText(QTableView *grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

} // namespace

// Each test makes its own TWindowFixture, loads a font with a given width and height, acts through
// the list, the grid or a named button, and then compares the font bytes with a copy worked out by
// hand.
class GlyphEditTest : public QObject
{
    Q_OBJECT

private slots:
    void listItemHeight_data();
    void listItemHeight();
    void listPaintsDotsFromFontData_data();
    void listPaintsDotsFromFontData();
    void selectedItemUsesHighlight();
    void selectionDrivesTheGrid();
    void gridShowsBytesAndColours_data();
    void gridShowsBytesAndColours();
    void pressFlipsPixel_data();
    void pressFlipsPixel();
    void pressesOffCellsChangeNothing();
    void doubleClickFlipsTwice();
    void glyphCommands_data();
    void glyphCommands();
    void commandsFollowTheSelection();
    void pasteAcrossGeometries();
    void hugeGeometryStaysBounded();
};

// The expected height is the larger of rows times dot size plus 2 and a text line of 17 pixels.
// Sixteen rows of 2 give 16 * 2 + 2 = 34.
void GlyphEditTest::listItemHeight_data()
{
    QTest::addColumn<int>("ySize");
    QTest::addColumn<int>("dotSize");
    QTest::addColumn<int>("height");
    QTest::newRow("16 rows of 2") << 16 << 2 << 34;
    // The dots need only 7 * 1 + 2 = 9 pixels, so the text line decides.
    QTest::newRow("7 rows of 1: a text line") << 7 << 1 << 17;
    QTest::newRow("12 rows of 4") << 12 << 4 << 50;
    // Dot sizes are held between 1 and 32 when painting. Here 0 counts as 1, and 8 + 2 = 10 is
    // again less than a text line; in the next row 100 counts as 32, and 8 * 32 + 2 = 258.
    QTest::newRow("stored dot size 0 paints 1") << 8 << 0 << 17;
    QTest::newRow("stored dot size 100 paints 32") << 8 << 100 << 258;
}

void GlyphEditTest::listItemHeight()
{
    QFETCH(int, ySize);
    QFETCH(int, dotSize);
    QFETCH(int, height);
    // The dot size comes from the settings text that the fixture starts with.
    TWindowFixture f(QByteArray("[Options]\nDotSize=") + QByteArray::number(dotSize) + '\n');
    // A column takes one byte for every eight rows, rounded up: 7 rows need one and 12 need two.
    // The font below is then exactly three glyphs long.
    const int pages = (ySize + 7) / 8;
    QVERIFY(f.Show(SourceOf(PatternBytes(3, 5 * pages)), 5, ySize).isEmpty());
    QCOMPARE(f.List()->visualRect(f.List()->model()->index(2, 0)).height(), height);
}

void GlyphEditTest::listPaintsDotsFromFontData_data()
{
    QTest::addColumn<int>("dotSize");
    QTest::addColumn<int>("ySize");
    QTest::newRow("5 x 7, dot 1") << 1 << 7;
    QTest::newRow("5 x 7, dot 3") << 3 << 7;
    QTest::newRow("5 x 12, two pages, dot 2") << 2 << 12;
}

// Compares painted pixels with the font bytes. The glyph under test sits between two pattern
// glyphs, so reading from a wrong offset would show a different picture.
void GlyphEditTest::listPaintsDotsFromFontData()
{
    QFETCH(int, dotSize);
    QFETCH(int, ySize);
    TWindowFixture f(QByteArray("[Options]\nDotSize=") + QByteArray::number(dotSize) + '\n');
    // Glyph 1 is a capital A with bit 7 set in some columns; on two pages the second page
    // holds a bar in rows 8 to 11 and spare bits above them.
    QByteArray bytes = PatternBytes(1, 5);
    // One byte per column, with bit 0 as the top row: 0x7E sets bits 1 to 6, so the first column
    // has dots in rows 1 to 6 and none in row 0.
    bytes += QByteArray("\x7E\x11\x91\x11\xFE", 5);
    if (ySize > 8) {
        // A two-page glyph keeps its five upper bytes first and its five lower bytes after them.
        // In 0xF9 bits 0 and 3 are rows 8 and 11, while the high four bits belong to rows 12 to
        // 15, which a 12-row glyph doesn't have.
        bytes = PatternBytes(1, 10) + QByteArray("\x7E\x11\x91\x11\xFE", 5) +
                QByteArray("\xF9\xF0\xFF\xF0\xF6", 5);
    }
    bytes += PatternBytes(1, ySize > 8 ? 10 : 5);
    QVERIFY(f.Show(SourceOf(bytes), 5, ySize, 32).isEmpty());

    QListView *list = f.List();
    const QRect item = list->visualRect(list->model()->index(1, 0));
    const QImage image = list->viewport()->grab().toImage();
    // The dots start one " 255" text width from the left edge of the item, whatever its own label
    // is.
    const int left = item.left() + list->fontMetrics().horizontalAdvance(QStringLiteral(" 255"));
    // The dots are centred vertically. Seven rows of 1 in a 17-pixel item start (17 - 7) / 2 = 5
    // pixels down.
    const int top = item.top() + (item.height() - ySize * dotSize) / 2;
    const int bytesPerColumn = (ySize + 7) / 8;
    const qsizetype glyphStart = 5 * bytesPerColumn;
    for (int y = 0; y < ySize; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Pages follow each other, so row 9 of column 2 is byte 10 + 1 * 5 + 2 = 17, which is
            // 0xFF; its bit 1 is set and the dot is red. The cast keeps bytes above 0x7F from
            // turning negative.
            const int byte = quint8(f.FontData()[glyphStart + (y / 8) * 5 + x]);
            const QColor expected = (byte >> (y % 8)) & 1 ? kRed : kLime;
            // Samples the middle of each dot, away from its edges: with dot size 3 that is one
            // pixel in from the left and the top.
            const QColor seen =
                PixelAt(image, left + x * dotSize + dotSize / 2, top + y * dotSize + dotSize / 2);
            QVERIFY2(seen == expected, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
    // Bits of rows below the glyph are never shown.
    for (int x = 0; x < 5; ++x) {
        // The item is at least two pixels taller than the dots, so this point is still inside it.
        // If bit 7 of 0x91 were drawn in a 7-row glyph, column 2 would be red here.
        const QColor below = PixelAt(image, left + x * dotSize, top + ySize * dotSize);
        QVERIFY(below != kRed && below != kLime);
    }
}

void GlyphEditTest::selectedItemUsesHighlight()
{
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(3, 5)), 5, 7).isEmpty());
    f.ClickGlyph(1);
    QListView *list = f.List();
    const QImage image = list->viewport()->grab().toImage();
    const QRect selected = list->visualRect(list->model()->index(1, 0));
    // Glyph 2 serves as the control: it isn't selected and must keep the ordinary background.
    const QRect plain = list->visualRect(list->model()->index(2, 0));
    const QPalette palette = list->palette();
    // The sample lies three pixels from the left edge, well before the dots, where the item's
    // background shows.
    QCOMPARE(PixelAt(image, selected.left() + 3, selected.center().y()),
             palette.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(PixelAt(image, plain.left() + 3, plain.center().y()),
             palette.color(QPalette::Active, QPalette::Base));
}

// Follows the selection as it is set by a click, moved with a key and taken away again, and checks
// that the grid shows the current glyph at each stage.
void GlyphEditTest::selectionDrivesTheGrid()
{
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(4, 5)), 5, 7).isEmpty());
    QTableView *grid = f.Grid();
    // Right after Show the grid has its size but shows no glyph.
    QCOMPARE(f.Window().CurrentGlyph(), -1);
    QCOMPARE(grid->model()->index(0, 0).data(), QVariant());
    QCOMPARE(grid->model()->index(0, 0).data(Qt::BackgroundRole), QVariant());
    QCOMPARE(grid->model()->headerData(0, Qt::Vertical), QVariant());

    f.ClickGlyph(2);
    QCOMPARE(f.Window().CurrentGlyph(), 2);
    // The top left cell shows the first byte of glyph 2 in hexadecimal, and the row header counts
    // from 1.
    QCOMPARE(CellText(grid, 0, 0), QStringLiteral("21"));
    QCOMPARE(grid->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));

    // Moving with the keyboard must update the grid just as a click does. Glyph 3 ends with 0x35
    // in column 4.
    QTest::keyClick(f.List(), Qt::Key_Down);
    QCOMPARE(f.Window().CurrentGlyph(), 3);
    QCOMPARE(CellText(grid, 0, 4), QStringLiteral("35"));

    // A Ctrl-click takes the selection away: no glyph, an empty grid.
    const QRect current = f.List()->visualRect(f.List()->model()->index(3, 0));
    QTest::mouseClick(f.List()->viewport(), Qt::LeftButton, Qt::ControlModifier, current.center());
    QCOMPARE(f.Window().CurrentGlyph(), -1);
    QCOMPARE(grid->model()->index(0, 0).data(), QVariant());
}

// The glyph numbers depend on where each font begins. The letter A has code 65, so it is glyph 65
// in a font that starts at code 0 and glyph 33 in one that starts at 32.
void GlyphEditTest::gridShowsBytesAndColours_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("xSize");
    QTest::addColumn<int>("ySize");
    QTest::addColumn<int>("glyph");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("adafruit 'A'") << "adafruit_glcdfont_5x8.c" << 5 << 8 << 65
                                  << QByteArray("\x7C\x12\x11\x12\x7C");
    QTest::newRow("tinusaur 8x16 'A', two pages")
        << "tinusaur_font8x16.h" << 8 << 16 << 33
        << QByteArray("\x00\x00\xC0\x38\xE0\x00\x00\x00\x20\x3C\x23\x02\x02\x27\x38\x20", 16);
}

void GlyphEditTest::gridShowsBytesAndColours()
{
    QFETCH(QString, file);
    QFETCH(int, xSize);
    QFETCH(int, ySize);
    QFETCH(int, glyph);
    QFETCH(QByteArray, bytes);
    TWindowFixture f;
    f.Window().OpenFile(kFonts + file);
    // Unlike the tests that call Show, this one opens real font files and types the size into the
    // boxes. The font is shown with that size once btnShowFont is triggered, so the edits come
    // first.
    f.Edit("edXSize")->setText(QString::number(xSize));
    f.Edit("edYSize")->setText(QString::number(ySize));
    QVERIFY(BoxesOf([&] { f.Trigger("btnShowFont"); }).isEmpty());
    f.ClickGlyph(glyph);

    QAbstractItemModel *model = f.Grid()->model();
    QCOMPARE(model->columnCount(), xSize);
    QCOMPARE(model->rowCount(), ySize);
    for (int y = 0; y < ySize; ++y) {
        QCOMPARE(model->headerData(y, Qt::Vertical).toString(), QString::number(y + 1));
        for (int x = 0; x < xSize; ++x) {
            // In the 8 x 16 glyph, row 10 of column 1 is byte 1 * 8 + 1 = 9, which is 0x3C. Bit 10
            // % 8 = 2 is set, so the cell is red.
            const int byte = quint8(bytes[(y / 8) * xSize + x]);
            const QModelIndex cell = model->index(y, x);
            // The cells of one column that share a byte all show the same two capital hex digits;
            // only the background tells the pixels apart.
            QCOMPARE(cell.data().toString(),
                     QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
            QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(),
                     (byte >> (y % 8)) & 1 ? kRed : kLime);
        }
    }
    for (int x = 0; x < xSize; ++x)
        QCOMPARE(model->headerData(x, Qt::Horizontal).toString(), QString::number(x + 1));
}

// Each button flips a pixel, with or without a modifier key, so none of them is reserved for
// setting or clearing.
void GlyphEditTest::pressFlipsPixel_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers();
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers();
    QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers();
    QTest::newRow("left with shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("right with ctrl")
        << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void GlyphEditTest::pressFlipsPixel()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    TWindowFixture f;
    // An 8 x 12 font: rows 9 to 12 live in the second byte of each column.
    QVERIFY(f.Show(SourceOf(QByteArray(48, '\0')), 8, 12).isEmpty());
    f.ClickGlyph(1);
    QTableView *grid = f.Grid();
    // The 48 bytes are three glyphs of 8 columns by 2 pages, 16 bytes each. Glyph 1 takes up bytes
    // 16 to 31.
    const QByteArray before = f.FontData();

    // Byte is an offset into the whole font and not into the glyph; Mask is the single bit that
    // the press must change.
    struct TPress
    {
        int Row, Column;
        qsizetype Byte;
        int Mask;
    };
    // The presses hit the first and last row of both pages. Row 11 of column 7 is byte 16 + 8 + 7
    // = 31, bit 11 % 8 = 3, mask 0x08.
    const TPress presses[] = {
        {0, 0, 16, 0x01}, {7, 2, 18, 0x80}, {8, 3, 27, 0x01}, {11, 7, 31, 0x08}};
    for (const TPress &p : presses) {
        const QRect cell = grid->visualRect(grid->model()->index(p.Row, p.Column));
        // The click goes to the viewport because visualRect gives viewport coordinates.
        QTest::mouseClick(grid->viewport(), button, modifiers, cell.center());
        // Starting from the untouched bytes is right on each pass, since the second press below
        // undoes the first.
        QByteArray expected = before;
        expected[p.Byte] = char(expected[p.Byte] ^ p.Mask);
        QCOMPARE(f.FontData(), expected);
        const QString text = QStringLiteral("%1").arg(p.Mask, 2, 16, QLatin1Char('0')).toUpper();
        // Every cell of the byte's eight rows shows the new value.
        const int firstRow = p.Row / 8 * 8;
        // The lower page has only four rows in a 12-row glyph, so the loop covers rows 8 to 11 and
        // stops there.
        for (int row = firstRow; row < qMin(firstRow + 8, 12); ++row)
            QCOMPARE(CellText(grid, row, p.Column), text);
        QCOMPARE(grid->model()->index(p.Row, p.Column).data(Qt::BackgroundRole).value<QColor>(),
                 kRed);
        // A second press restores the pixel.
        QTest::mouseClick(grid->viewport(), button, modifiers, cell.center());
        QCOMPARE(f.FontData(), before);
        QCOMPARE(CellText(grid, p.Row, p.Column), QStringLiteral("00"));
    }
}

void GlyphEditTest::pressesOffCellsChangeNothing()
{
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(3, 5)), 5, 7).isEmpty());
    QTableView *grid = f.Grid();
    const QByteArray before = f.FontData();
    // The rectangle can be taken before a glyph is selected, because the grid already has its rows
    // and columns.
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));

    // No glyph selected: the grid has its size, but a press changes nothing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(f.FontData(), before);

    // From here on a glyph is selected, so a press that was taken for a cell would change a byte.
    f.ClickGlyph(0);
    QHeaderView *columns = grid->horizontalHeader();
    QHeaderView *rows = grid->verticalHeader();
    QTest::mouseClick(columns->viewport(), Qt::LeftButton, {},
                      QPoint(columns->sectionViewportPosition(1) + 3, columns->height() / 2));
    QTest::mouseClick(rows->viewport(), Qt::RightButton, {},
                      QPoint(rows->width() / 2, rows->sectionViewportPosition(1) + 3));
    // The corner and the empty area beyond the last column and row.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(2, 2));
    // Row 6 and column 4 are the last of a 5 x 7 glyph, and eight pixels beyond that corner there
    // is no cell.
    const QRect last = grid->visualRect(grid->model()->index(6, 4));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, last.bottomRight() + QPoint(8, 8));
    QCOMPARE(f.FontData(), before);
}

void GlyphEditTest::doubleClickFlipsTwice()
{
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(3, 5)), 5, 7).isEmpty());
    f.ClickGlyph(2);
    const QByteArray before = f.FontData();
    QTableView *grid = f.Grid();
    const QRect cell = grid->visualRect(grid->model()->index(6, 1));
    // A widget gets a double click as press, release, double click, release.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(f.FontData(), before);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // The click and the double click cancelled each other, so the third press leaves one flip. Row
    // 6 of column 1 in glyph 2 is byte 2 * 5 + 1 = 11, bit 6, mask 0x40.
    QCOMPARE(quint8(f.FontData()[11]), quint8(before[11] ^ 0x40));
}

// The font column holds the whole expected font without the trailing bytes. A selection of -1
// means that no glyph is selected, before or after the command.
void GlyphEditTest::glyphCommands_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<int>("newCount");
    QTest::addColumn<int>("newSelected");

    const QByteArray ten = PatternBytes(10, 5);
    const QByteArray empty(5, '\0');
    // Glyph 3 starts at byte 3 * 5 = 15, so the five zero bytes go in there and the old glyph 3
    // becomes glyph 4. Inserting also clears the selection.
    QTest::newRow("insert before glyph 3")
        << QByteArray("btnInsChar") << 10 << 3 << ten.left(15) + empty + ten.mid(15) << 11 << -1;
    QTest::newRow("insert before glyph 0")
        << QByteArray("btnInsChar") << 10 << 0 << empty + ten << 11 << -1;
    // 255 glyphs is the most that Insert can reach: it works at 254 and is refused from 255 on. A
    // refusal keeps the selection.
    QTest::newRow("insert at 254 glyphs")
        << QByteArray("btnInsChar") << 254 << 0 << empty + PatternBytes(254, 5) << 255 << -1;
    QTest::newRow("insert refused at 255")
        << QByteArray("btnInsChar") << 255 << 4 << PatternBytes(255, 5) << 255 << 4;
    // A font can be shown with more glyphs than Insert allows, so the limit has to hold above 255
    // as well and not just at it.
    QTest::newRow("insert refused at 300")
        << QByteArray("btnInsChar") << 300 << 4 << PatternBytes(300, 5) << 300 << 4;
    // Bytes 15 to 19 go and the rest closes up. The last remaining glyph can't be deleted, as the
    // row for a single glyph shows.
    QTest::newRow("delete glyph 3")
        << QByteArray("btnDelChar") << 10 << 3 << ten.left(15) + ten.mid(20) << 9 << -1;
    QTest::newRow("delete down to one glyph")
        << QByteArray("btnDelChar") << 2 << 1 << PatternBytes(1, 5) << 1 << -1;
    QTest::newRow("delete refused for the last glyph")
        << QByteArray("btnDelChar") << 1 << 0 << PatternBytes(1, 5) << 1 << 0;
    // The selection moves along with the glyph: glyph 3 changes places with glyph 2 and stays
    // selected as number 2.
    QTest::newRow("move up") << QByteArray("btnMoveUp") << 10 << 3 << Swapped(10, 2, 3) << 10 << 2;
    QTest::newRow("move up refused for glyph 0")
        << QByteArray("btnMoveUp") << 10 << 0 << ten << 10 << 0;
    QTest::newRow("move down") << QByteArray("btnMoveDown") << 10 << 3 << Swapped(10, 3, 4) << 10
                               << 4;
    QTest::newRow("move down refused for the last glyph")
        << QByteArray("btnMoveDown") << 10 << 9 << ten << 10 << 9;
    QTest::newRow("copy changes nothing") << QByteArray("btnCopy") << 10 << 3 << ten << 10 << 3;
    // The clipboard is still empty, so neither the font nor the selection changes.
    QTest::newRow("paste before any copy changes no byte")
        << QByteArray("btnPaste") << 10 << 3 << ten << 10 << 3;
    // Without a selection none of the six commands has a glyph to work on.
    for (const char *command :
         {"btnInsChar", "btnDelChar", "btnMoveUp", "btnMoveDown", "btnCopy", "btnPaste"}) {
        QTest::addRow("%s refused without a selection", command)
            << QByteArray(command) << 10 << -1 << ten << 10 << -1;
    }
}

void GlyphEditTest::glyphCommands()
{
    QFETCH(QByteArray, command);
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(QByteArray, font);
    QFETCH(int, newCount);
    QFETCH(int, newSelected);
    TWindowFixture f;
    // Two extra bytes are less than one 5-byte glyph, so they don't add to the count: 52 bytes are
    // still 10 glyphs.
    QVERIFY(f.Show(SourceOf(PatternBytes(count, 5) + kTrailing), 5, 7).isEmpty());
    if (selected >= 0)
        f.ClickGlyph(selected);

    f.Trigger(command.constData());
    // The bytes after the last whole glyph stay after it.
    QCOMPARE(f.FontData(), font + kTrailing);
    // The glyph count appears in the options, the list, the edit box and the first status panel,
    // and a command has to keep all four in step.
    QCOMPARE(AppOptions->CharCount(), newCount);
    QCOMPARE(f.List()->model()->rowCount(), newCount);
    QCOMPARE(f.Edit("edCharCount")->text(), QString::number(newCount));
    QCOMPARE(f.Panel(0), QString::number(newCount));
    QCOMPARE(f.Window().CurrentGlyph(), newSelected);
    // Glyph(3) can be written out because the only copy row with a selection selects glyph 3. The
    // other commands must leave the clipboard empty.
    QVERIFY(f.Window().CharClipboard() ==
            (command == "btnCopy" && selected >= 0 ? Glyph(3) : QByteArray()));
}

void GlyphEditTest::commandsFollowTheSelection()
{
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(6, 5)), 5, 7).isEmpty());
    f.ClickGlyph(1);
    f.Trigger("btnMoveDown");
    // Works only if the first move kept the selection on the moved glyph, which goes from 1 to 2
    // and then to 3, at byte 3 * 5 = 15.
    f.Trigger("btnMoveDown");
    QCOMPARE(f.Window().CurrentGlyph(), 3);
    QCOMPARE(f.FontData().mid(15, 5), Glyph(1));
    // The grid follows the moved glyph.
    QCOMPARE(CellText(f.Grid(), 0, 0), QStringLiteral("11"));

    // Insert leaves nothing selected, so a second Insert does nothing.
    f.Trigger("btnInsChar");
    f.Trigger("btnInsChar");
    // Six glyphs and one insertion make seven; a second insertion would have made eight.
    QCOMPARE(AppOptions->CharCount(), 7);
    QCOMPARE(f.Grid()->model()->index(0, 0).data(), QVariant());

    // Copy and paste over another glyph, which stays selected.
    f.ClickGlyph(0);
    f.Trigger("btnCopy");
    f.ClickGlyph(5);
    f.Trigger("btnPaste");
    // Glyph 5 starts at byte 25. Glyph 0 was never touched by the moves or the insertion, so its
    // first byte is still 0x01.
    QCOMPARE(f.FontData().mid(25, 5), f.FontData().mid(0, 5));
    QCOMPARE(f.Window().CurrentGlyph(), 5);
    QCOMPARE(CellText(f.Grid(), 0, 0), QStringLiteral("01"));
}

void GlyphEditTest::pasteAcrossGeometries()
{
    TWindowFixture f;
    // A 5 x 7 glyph pasted into an 8 x 12 one lands on its first five bytes.
    QVERIFY(f.Show(SourceOf(PatternBytes(3, 5)), 5, 7).isEmpty());
    f.ClickGlyph(2);
    // The copied glyph has to outlive the next Show, which loads another font with another glyph
    // size.
    f.Trigger("btnCopy");
    QVERIFY(f.Show(SourceOf(PatternBytes(3, 16)), 8, 12).isEmpty());
    f.ClickGlyph(1);
    f.Trigger("btnPaste");
    // An 8 x 12 glyph has 8 * 2 = 16 bytes, so glyph 1 starts at byte 16. Five bytes are replaced
    // and the other 11, from 16 + 5 = 21 on, stay as they were.
    QCOMPARE(f.FontData().mid(16, 16), Glyph(2) + PatternBytes(2, 16).mid(21, 11));

    // A 16-byte glyph does not fit a 5-byte one: nothing happens.
    f.Trigger("btnCopy");
    QVERIFY(f.Show(SourceOf(PatternBytes(3, 5)), 5, 7).isEmpty());
    f.ClickGlyph(0);
    f.Trigger("btnPaste");
    QCOMPARE(f.FontData(), PatternBytes(3, 5));
}

void GlyphEditTest::hugeGeometryStaysBounded()
{
    // Sizes typed into the edit boxes can be far beyond any display: the views lay out at most
    // 4096 rows and columns and paint only what is visible, and no byte outside the font is read.
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(2, 5)), 2147483647, 2147483647).isEmpty());
    // One glyph of this size would need far more than the ten bytes of the font, so there is no
    // whole glyph. The grid still gets its rows and columns, up to the limit.
    QCOMPARE(AppOptions->CharCount(), 0);
    QCOMPARE(f.Grid()->model()->columnCount(), 4096);
    QCOMPARE(f.Grid()->model()->rowCount(), 4096);

    // One glyph 5000 columns wide: its cells are there up to the limit, its item paints.
    QVERIFY(f.Show(SourceOf(PatternBytes(1, 5000)), 5000, 8).isEmpty());
    QCOMPARE(AppOptions->CharCount(), 1);
    f.ClickGlyph(0);
    // Column 4095 holds the low byte of 4096, which is 0, so the cell shows "00".
    QCOMPARE(CellText(f.Grid(), 0, 4095),
             QStringLiteral("%1").arg(4096 & 0xFF, 2, 16, QLatin1Char('0')));
    // Grabbing the viewport makes the list paint the very wide item.
    QVERIFY(!f.List()->viewport()->grab().isNull());
    QTableView *grid = f.Grid();
    // The last cell starts far outside the viewport, and a click can reach it only after scrolling
    // there.
    grid->scrollTo(grid->model()->index(7, 4095));
    const QRect last = grid->visualRect(grid->model()->index(7, 4095));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, last.center());
    // Row 7 is bit 7 of the only page, so the press turns 0x00 into 0x80 at byte 4095.
    QCOMPARE(quint8(f.FontData()[4095]), quint8((4096 & 0xFF) ^ 0x80));
}

QTEST_MAIN(GlyphEditTest)
#include "GlyphEditTest.moc"
