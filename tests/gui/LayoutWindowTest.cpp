// The window with the layouts of the field: the layout choice, Show of a proportional glcd font
// and of a GFX font with boxes, the shading past a glyph's width, the width as an undoable
// step, and write-back and Save source that change only the values of what was edited.

#include "GuiTestSupport.h"

#include "CReader.h"
#include "FontSteps.h"
#include "GlyphViews.h"

#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

namespace {

QByteArray ReadBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of a corpus font in the fixture's folder, opened in the window.
QString OpenCorpusFont(TWindowFixture &f, const QString &name)
{
    const QString copy = f.TempPath(name);
    QFile::copy(QStringLiteral(PIXMORA_TEST_DATA "/fonts/") + name, copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    f.Window().OpenFile(copy);
    return copy;
}

void ChooseLayout(TWindowFixture &f, const QString &layout)
{
    auto *combo = f.Window().findChild<QComboBox *>(QStringLiteral("cbFormat"));
    QVERIFY(combo);
    const int index = combo->findData(layout);
    QVERIFY(index > 0);
    combo->setCurrentIndex(index);
}

void ClickCell(TWindowFixture &f, int column, int row)
{
    QTableView *grid = f.Grid();
    const QModelIndex cell = grid->model()->index(row, column);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(cell).center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton);
}

// The lines of before that after lacks (gone) and the ones it adds (added), as multisets of
// trimmed lines.
void LineChanges(const QByteArray &before, const QByteArray &after, QStringList &gone,
                 QStringList &added)
{
    QMap<QByteArray, int> lines;
    for (const QByteArray &line : before.split('\n'))
        ++lines[line.trimmed()];
    for (const QByteArray &line : after.split('\n'))
        --lines[line.trimmed()];
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        for (int k = 0; k < it.value(); ++k)
            gone << QString::fromUtf8(it.key());
        for (int k = 0; k < -it.value(); ++k)
            added << QString::fromUtf8(it.key());
    }
}

// The marks of the upper editor: a pixel's value.
constexpr int kValueMark = QsciScintilla::INDIC_CONTAINER + 1;

// A corpus font opened and shown in layout, with the glyph of code selected.
int ShowCorpusGlyph(TWindowFixture &f, const QString &file, const QString &layout, int code)
{
    OpenCorpusFont(f, file);
    ChooseLayout(f, layout);
    const QList<TBoxSeen> boxes = BoxesOf([&] { f.Trigger("btnShowFont"); });
    if (!boxes.isEmpty())
        qWarning("%s", qPrintable(boxes.first().Text));
    const int glyph = int(GlyphOfCode(f.Window().Document().Model(), code));
    if (glyph >= 0)
        f.ClickGlyph(glyph);
    return glyph;
}

} // namespace

class LayoutWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void layoutChoiceStartsWithClassic();
    void proportionalGlyphEditedWidthUndoneAndWrittenBack();
    void widerGlyphRewritesOnlyItsDeclaration();
    void gfxGlyphGrowsItsBoxAndChangesOnlyItsValues();
    void pixelAndValueLinkedInEveryLayout_data();
    void pixelAndValueLinkedInEveryLayout();
    void gridNumbersAreTheFileValues_data();
    void gridNumbersAreTheFileValues();
    void declarationPassedOverIsNamedInTheStatusBar();
    void deletedAndMovedGlyphsTakeTheirLines_data();
    void deletedAndMovedGlyphsTakeTheirLines();
    void gfxGlyphDeletedTakesOnlyItsDescriptor();
};

void LayoutWindowTest::layoutChoiceStartsWithClassic()
{
    TWindowFixture f;
    auto *combo = f.Window().findChild<QComboBox *>(QStringLiteral("cbFormat"));
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->itemText(0), QStringLiteral("Классический"));
    QStringList names;
    for (int i = 1; i < combo->count(); ++i)
        names << combo->itemText(i);
    QCOMPARE(names,
             QStringList({"lcdgfx", "glcd", "mikroe", "thingpulse", "u8x8", "rows-msb", "rows-lsb",
                          "vertical", "gfx", "u8g2", "lvgl", "Определить автоматически"}));
    // The described Show stays the default.
    QVERIFY(f.Show(SourceOf(QByteArray(16, '\x01')), 8, 8).isEmpty());
    QCOMPARE(f.Window().Document().Geometry().CharCount, 2);
    QVERIFY(f.Window().Document().Model().Widths.isEmpty());
}

void LayoutWindowTest::proportionalGlyphEditedWidthUndoneAndWrittenBack()
{
    TWindowFixture f;
    const QString file = OpenCorpusFont(f, QStringLiteral("ssd1306ascii_Verdana12.h"));
    const QByteArray original = ReadBytes(file);
    ChooseLayout(f, QStringLiteral("glcd"));
    QVERIFY(BoxesOf([&] { f.Trigger("btnShowFont"); }).isEmpty());
    const TFontDocument &doc = f.Window().Document();
    QCOMPARE(doc.Geometry().XSize, 11);
    QCOMPARE(doc.Geometry().YSize, 12);
    QCOMPARE(doc.Geometry().StartChar, 32);
    QCOMPARE(doc.Geometry().CharCount, 96);
    QCOMPARE(f.Edit("edXSize")->text(), QStringLiteral("11"));
    QCOMPARE(f.Edit("edCharCount")->text(), QStringLiteral("96"));
    QVERIFY(f.Window().statusBar()->currentMessage().contains(QStringLiteral("Verdana12")));

    // 'A' is 8 wide in an 11-wide cell: the columns right of it are shaded.
    const int a = 'A' - 32;
    f.ClickGlyph(a);
    auto *width = f.Window().findChild<QSpinBox *>(QStringLiteral("edGlyphWidth"));
    QVERIFY(width && width->isEnabled());
    QCOMPARE(width->value(), 8);
    QCOMPARE(width->maximum(), 11);
    const QAbstractItemModel *grid = f.Grid()->model();
    const QColor inside = grid->data(grid->index(0, 0), Qt::BackgroundRole).value<QColor>();
    const QColor past = grid->data(grid->index(0, 9), Qt::BackgroundRole).value<QColor>();
    QVERIFY(inside != past);

    // A pixel, then the width: two steps; undoing the width keeps the pixel.
    QVERIFY(!doc.Pixel(a, 0, 0));
    ClickCell(f, 0, 0);
    QVERIFY(doc.Pixel(a, 0, 0));
    width->setValue(9);
    QCOMPARE(doc.Model().Widths.at(a), 9);
    QCOMPARE(grid->data(grid->index(0, 8), Qt::BackgroundRole).value<QColor>(), inside);
    f.Trigger("actUndo");
    QCOMPARE(doc.Model().Widths.at(a), 8);
    QCOMPARE(width->value(), 8);
    QVERIFY(doc.Pixel(a, 0, 0));
    f.Trigger("actRedo");
    QCOMPARE(doc.Model().Widths.at(a), 9);
    f.Trigger("actUndo");

    // Written back and saved: only the value of the edited byte differs from the file, and
    // only in its characters.
    qsizetype index = 6 + 96;
    for (int g = 0; g < a; ++g)
        index += 2 * doc.Model().Widths.at(g);
    QVERIFY(BoxesOf([&] { f.Trigger("actWriteBack"); }).isEmpty());
    QVERIFY(BoxesOf([&] { f.Trigger("actSaveSource"); }).isEmpty());
    QVERIFY(!doc.IsModified());
    const QByteArray saved = ReadBytes(file);
    const TCReadResult was = ReadCSource(QString::fromUtf8(original));
    const TCReadResult is = ReadCSource(QString::fromUtf8(saved));
    QCOMPARE(is.Values.size(), was.Values.size());
    for (size_t k = 0; k < was.Values.size(); ++k)
        QCOMPARE(is.Values[k].Value,
                 qint64(k) == index + was.find(QStringLiteral("Verdana12"))->FirstValue
                     ? was.Values[k].Value | 1
                     : was.Values[k].Value);
    QCOMPARE(saved.size(), original.size());
    qsizetype first = 0;
    while (saved.at(first) == original.at(first))
        ++first;
    QCOMPARE(original.mid(first - 3, 4), QByteArray("0x00"));
    QCOMPARE(saved.mid(first - 3, 4), QByteArray("0x01"));
    QCOMPARE(saved.mid(first + 1), original.mid(first + 1));
}

void LayoutWindowTest::widerGlyphRewritesOnlyItsDeclaration()
{
    TWindowFixture f;
    const QString file = OpenCorpusFont(f, QStringLiteral("ssd1306ascii_Verdana12.h"));
    const QByteArray original = ReadBytes(file);
    ChooseLayout(f, QStringLiteral("glcd"));
    QVERIFY(BoxesOf([&] { f.Trigger("btnShowFont"); }).isEmpty());
    const int a = 'A' - 32;
    f.ClickGlyph(a);
    ClickCell(f, 8, 0);
    f.Window().findChild<QSpinBox *>(QStringLiteral("edGlyphWidth"))->setValue(9);
    QVERIFY(BoxesOf([&] { f.Trigger("actSaveSource"); }).isEmpty());

    // More values: the declaration is written anew; the text around it stays, and the file
    // reads back to the edited font.
    const QByteArray saved = ReadBytes(file);
    const qsizetype start = original.indexOf("GLCDFONTDECL(Verdana12)");
    QVERIFY(start > 0);
    QCOMPARE(saved.left(start), original.left(start));
    const qsizetype tail = original.size() - original.lastIndexOf("};") - 2;
    QCOMPARE(saved.right(tail), original.right(tail));
    // Within it, the values that follow are not spelled anew: only the lines of the size, of
    // 'A''s width and of 'A''s columns change.
    QStringList gone, added;
    LineChanges(original, saved, gone, added);
    QVERIFY2(gone.size() <= 4 && added.size() == gone.size(),
             qPrintable(gone.join(QLatin1Char('\n')) + QStringLiteral("\n->\n") +
                        added.join(QLatin1Char('\n'))));
    const TFontModel edited = f.Window().Document().Model();
    f.Close();
    TWindowFixture again;
    again.Window().OpenFile(file);
    ChooseLayout(again, QStringLiteral("glcd"));
    QVERIFY(BoxesOf([&] { again.Trigger("btnShowFont"); }).isEmpty());
    QCOMPARE(again.Window().Document().Model().Widths, edited.Widths);
    QCOMPARE(again.FontData(), edited.FontData);
}

void LayoutWindowTest::gfxGlyphGrowsItsBoxAndChangesOnlyItsValues()
{
    TWindowFixture f;
    const QString file = OpenCorpusFont(f, QStringLiteral("adafruitgfx_FreeSans9pt7b.h"));
    const QByteArray original = ReadBytes(file);
    ChooseLayout(f, QStringLiteral("gfx"));
    QVERIFY(BoxesOf([&] { f.Trigger("btnShowFont"); }).isEmpty());
    const TFontDocument &doc = f.Window().Document();
    QVERIFY(doc.Model().Baseline > 0);

    // The grid draws the baseline and the advance of the glyph shown.
    const int a = 'A' - 32;
    f.ClickGlyph(a);
    const auto *grid = qobject_cast<const TGlyphGridModel *>(f.Grid()->model());
    QVERIFY(grid);
    QCOMPARE(grid->Guides().BaselineRow, doc.Model().Baseline);
    QCOMPARE(grid->Guides().AdvanceColumn, doc.Model().OriginX + 12);

    // A pixel left of 'A''s box, on the baseline's row above: the box grows by one column.
    const int column = doc.Model().OriginX - 1 >= 0 ? doc.Model().OriginX - 1 : 17;
    const int row = doc.Model().Baseline - 1;
    QVERIFY(!doc.Pixel(a, column, row));
    ClickCell(f, column, row);
    QVERIFY(doc.Pixel(a, column, row));
    QVERIFY(BoxesOf([&] { f.Trigger("actWriteBack"); }).isEmpty());
    QVERIFY(BoxesOf([&] { f.Trigger("actSaveSource"); }).isEmpty());

    // Only 'A''s table entry and its bitmap bytes differ: the new bitmap is appended to the
    // bitmaps, every other line of the file is as it was.
    QStringList gone, added;
    LineChanges(original, ReadBytes(file), gone, added);
    const QString report =
        gone.join(QLatin1Char('\n')) + QStringLiteral("\n->\n") + added.join(QLatin1Char('\n'));
    // Gone: 'A''s entry and the last line of bytes (which now ends in a comma).
    QCOMPARE(gone.size(), 2);
    QVERIFY2(gone.filter(QStringLiteral("'A'")).size() == 1, qPrintable(report));
    QVERIFY2(added.filter(QStringLiteral("'A'")).size() == 1, qPrintable(report));
    for (const QString &line : added)
        QVERIFY2(line.startsWith(QLatin1String("0x")) || line.contains(QLatin1String("'A'")),
                 qPrintable(report));
}

void LayoutWindowTest::pixelAndValueLinkedInEveryLayout_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("code");
    QTest::addColumn<QPoint>("pixel");
    // The text of the value that holds the pixel (a run-length code: the glyph's record).
    QTest::addColumn<QString>("value");
    // The pixels that value holds (none of its own in a run-length code).
    QTest::addColumn<int>("pixels");
    QTest::newRow("glcd") << "ssd1306ascii_Verdana12.h"
                          << "glcd" << int('A') << QPoint(3, 2) << "0x86" << 8;
    QTest::newRow("mikroe") << "mikroe_Liberation_Sans11x14_Numbers.h"
                            << "mikroe" << int('2') << QPoint(1, 3) << "0x18" << 8;
    QTest::newRow("thingpulse") << "thingpulse_Dialog_plain_6.h"
                                << "thingpulse" << int('A') << QPoint(2, 3) << "0x1C" << 8;
    QTest::newRow("gfx") << "adafruitgfx_FreeSans9pt7b.h"
                         << "gfx" << int('A') << QPoint(5, 8) << "0x90" << 8;
    QTest::newRow("u8x8") << "u8x8_font_5x7_r.c"
                          << "u8x8" << int('A') << QPoint(2, 3) << "\\22" << 8;
    QTest::newRow("u8g2 marks the glyph's record")
        << "u8g2_font_5x7_tr.c"
        << "u8g2" << int('A') << QPoint(2, 3) << "A\\11\\64\\261SQ\\216)\\3" << 0;
}

void LayoutWindowTest::pixelAndValueLinkedInEveryLayout()
{
    QFETCH(QString, file);
    QFETCH(QString, layout);
    QFETCH(int, code);
    QFETCH(QPoint, pixel);
    QFETCH(QString, value);
    QFETCH(int, pixels);
    TWindowFixture f;
    // mikroe's files hold no geometry: it comes from the edit boxes.
    f.Edit("edXSize")->setText(QStringLiteral("11"));
    f.Edit("edYSize")->setText(QStringLiteral("14"));
    f.Edit("edStartChar")->setText(QStringLiteral("46"));
    const int glyph = ShowCorpusGlyph(f, file, layout, code);
    QVERIFY(glyph >= 0);
    QsciScintilla *editor = f.Memo("Memo1");
    QTableView *view = f.Grid();
    const auto *grid = qobject_cast<const TGlyphGridModel *>(view->model());

    // The grid's cell cursor marks the value that holds its pixel.
    view->setCurrentIndex(grid->index(pixel.y(), pixel.x()));
    long start = -1;
    QCOMPARE(Marked(editor, kValueMark, &start), value);

    // The text cursor in that value selects its glyph and marks the value's pixels.
    f.ClickGlyph(glyph == 0 ? 1 : 0);
    PutCursorAt(editor, start);
    QCOMPARE(f.Window().CurrentGlyph(), glyph);
    const QList<QPoint> marked = grid->MarkedCells();
    QCOMPARE(marked.size(), pixels);
    QVERIFY(pixels == 0 || marked.contains(pixel));

    // A press flips the pixel and marks the same value; write-back changes only that value's
    // characters.
    f.ClickGlyph(glyph);
    const QByteArray before = editor->text().toUtf8();
    const bool was = f.Window().Document().Pixel(glyph, pixel.x(), pixel.y());
    ClickCell(f, pixel.x(), pixel.y());
    QCOMPARE(f.Window().Document().Pixel(glyph, pixel.x(), pixel.y()), !was);
    QCOMPARE(Marked(editor, kValueMark, &start), value);
    QVERIFY(BoxesOf([&] { f.Trigger("actWriteBack"); }).isEmpty());
    const QByteArray after = editor->text().toUtf8();
    QVERIFY(after != before);
    qsizetype first = 0;
    while (first < before.size() && before.at(first) == after.at(first))
        ++first;
    qsizetype tail = 0;
    while (tail < before.size() - first &&
           before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    const qsizetype end = start + value.toUtf8().size();
    QVERIFY2(first >= start && before.size() - tail <= end,
             qPrintable(QStringLiteral("changed %1..%2, marked %3..%4")
                            .arg(first)
                            .arg(before.size() - tail)
                            .arg(start)
                            .arg(end)));
}

void LayoutWindowTest::gridNumbersAreTheFileValues_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("row");
    // The numbers of the grid's row, "-" for a cell without one.
    QTest::addColumn<QString>("numbers");
    QTest::newRow("glcd last page, its rows at the bottom of the value")
        << "ssd1306ascii_Verdana12.h"
        << "glcd" << int('A') << 8 << "30 00 00 00 00 00 00 30 - - -";
    QTest::newRow("gfx bit stream")
        << "adafruitgfx_FreeSans9pt7b.h"
        << "gfx" << int('A') << 8 << QStringList(18, QStringLiteral("-")).join(QLatin1Char(' '));
    QTest::newRow("u8g2 run-length") << "u8g2_font_5x7_tr.c"
                                     << "u8g2" << int('A') << 2 << "- - - - -";
}

void LayoutWindowTest::gridNumbersAreTheFileValues()
{
    QFETCH(QString, file);
    QFETCH(QString, layout);
    QFETCH(int, code);
    QFETCH(int, row);
    QFETCH(QString, numbers);
    TWindowFixture f;
    QVERIFY(ShowCorpusGlyph(f, file, layout, code) >= 0);
    const QAbstractItemModel *grid = f.Grid()->model();
    QStringList shown;
    for (int column = 0; column < grid->columnCount(); ++column) {
        const QString number = grid->data(grid->index(row, column)).toString();
        shown << (number.isEmpty() ? QStringLiteral("-") : number);
    }
    QCOMPARE(shown.join(QLatin1Char(' ')), numbers);
}

// A font whose values do not read is passed over for the next one, and the status bar says so.
void LayoutWindowTest::declarationPassedOverIsNamedInTheStatusBar()
{
    TWindowFixture f;
    QByteArray text = ReadBytes(QStringLiteral(PIXMORA_TEST_DATA "/fonts/lexus2k_ssd1306_fonts.c"));
    const QByteArray glyph = "0x00, 0x00, 0x00, 0x2f, 0x00, 0x00, // !";
    text.replace(text.indexOf(glyph), glyph.size(), "0x00, 0x00, 0x00, 0x114, 0x00, 0x00, // !");
    const QString file = f.TempPath(QStringLiteral("fonts.c"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();
    f.Window().OpenFile(file);
    ChooseLayout(f, QStringLiteral("lcdgfx"));
    QVERIFY(BoxesOf([&] { f.Trigger("btnShowFont"); }).isEmpty());
    QCOMPARE(f.Window().Document().Geometry().YSize, 16);
    const QString message = f.Window().statusBar()->currentMessage();
    QVERIFY2(message.startsWith(QStringLiteral("Массив «ssd1306xled_font6x8» пропущен: ")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("«0x114» не байт")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("ssd1306xled_font8x16")), qPrintable(message));
}

void LayoutWindowTest::deletedAndMovedGlyphsTakeTheirLines_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("layout");
    QTest::newRow("classic") << "tinusaur_font6x8.h"
                             << "classic";
    QTest::newRow("lcdgfx") << "lexus2k_ssd1306_fonts.c"
                            << "lcdgfx";
}

// Delete of '#', written back, then ' ' moved below '!', written back again: the lines go with
// their glyphs, each with its own comment, through both write-backs.
void LayoutWindowTest::deletedAndMovedGlyphsTakeTheirLines()
{
    QFETCH(QString, file);
    QFETCH(QString, layout);
    TWindowFixture f;
    OpenCorpusFont(f, file);
    // Classic is the layout chosen from the start.
    if (layout != QLatin1String("classic"))
        ChooseLayout(f, layout);
    f.Edit("edXSize")->setText(QStringLiteral("6"));
    f.Edit("edYSize")->setText(QStringLiteral("8"));
    f.Edit("edStartChar")->setText(QStringLiteral("32"));
    QVERIFY(BoxesOf([&] { f.Trigger("btnShowFont"); }).isEmpty());
    QCOMPARE(f.Window().Document().Geometry().StartChar, 32);
    QsciScintilla *memo = f.Memo("Memo1");
    QStringList expected = memo->text().split(QLatin1Char('\n'));
    const auto lineOf = [&](const char *comment) {
        for (qsizetype i = 0; i < expected.size(); ++i)
            if (expected.at(i).trimmed().endsWith(QLatin1String(comment)))
                return i;
        return qsizetype(-1);
    };
    const qsizetype hash = lineOf("// #");
    QVERIFY(hash > 0);
    expected.removeAt(hash);
    const qsizetype space = lineOf("// sp");
    QVERIFY(space > 0);
    QCOMPARE(lineOf("// !"), space + 1);
    expected.swapItemsAt(space, space + 1);

    f.ClickGlyph('#' - 32);
    f.Trigger("btnDelChar");
    QVERIFY(BoxesOf([&] { f.Trigger("actWriteBack"); }).isEmpty());
    f.ClickGlyph(0);
    f.Trigger("btnMoveDown");
    QVERIFY(BoxesOf([&] { f.Trigger("actWriteBack"); }).isEmpty());
    QCOMPARE(memo->text().split(QLatin1Char('\n')), expected);
}

// Delete of 'B' in a GFX font, written back: its descriptor's line goes and the last code
// follows; the file's comments, its other lines and its bitmap bytes stay as they were (a
// glyph that is not edited keeps its bytes where they are).
void LayoutWindowTest::gfxGlyphDeletedTakesOnlyItsDescriptor()
{
    const QString text =
        QStringLiteral("// Tiny: three glyphs, a comment that stays\n"
                       "#include <Adafruit_GFX.h>\n"
                       "\n"
                       "const uint8_t TinyBitmaps[] PROGMEM = {\n"
                       "    0xE0, /* A */\n"
                       "    0xC0, /* B */ // keep this\n"
                       "    0xA0, /* C */\n"
                       "};\n"
                       "\n"
                       "/* the glyph table, by code */\n"
                       "const GFXglyph TinyGlyphs[] PROGMEM = {\n"
                       "    {0, 3, 1, 4, 0, -1}, /* 0x41 A */\n"
                       "    {1, 2, 1, 4, 0, -1}, /* 0x42 B */\n"
                       "    {2, 3, 1, 4, 0, -1}, /* 0x43 C */\n"
                       "};\n"
                       "\n"
                       "const GFXfont Tiny PROGMEM = {(uint8_t *)TinyBitmaps,\n"
                       "                              (GFXglyph *)TinyGlyphs, 0x41, 0x43, 2};\n");
    TWindowFixture f;
    const QString path = f.TempPath(QStringLiteral("tiny.h"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    f.Window().OpenFile(path);
    ChooseLayout(f, QStringLiteral("gfx"));
    QVERIFY(BoxesOf([&] { f.Trigger("btnShowFont"); }).isEmpty());
    QCOMPARE(f.Window().Document().Geometry().CharCount, 3);

    f.ClickGlyph(1);
    f.Trigger("btnDelChar");
    QCOMPARE(f.Window().Document().Geometry().CharCount, 2);
    QVERIFY(BoxesOf([&] { f.Trigger("actWriteBack"); }).isEmpty());
    QString expected = text;
    expected.remove(QStringLiteral("    {1, 2, 1, 4, 0, -1}, /* 0x42 B */\n"));
    expected.replace(QStringLiteral("0x41, 0x43, 2};"), QStringLiteral("0x41, 0x42, 2};"));
    // The editor shows the file's lines with its own line breaks.
    QCOMPARE(f.Memo("Memo1")->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
             expected);
    QVERIFY(BoxesOf([&] { f.Trigger("btnShowFont"); }).isEmpty());
    QCOMPARE(f.Window().Document().Geometry().CharCount, 2);
}

QTEST_MAIN(LayoutWindowTest)
#include "LayoutWindowTest.moc"
