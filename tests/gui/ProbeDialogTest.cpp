// The probe from the window: actProbe opens the dialog with the readings of the array at the
// text cursor, best first; choosing one fills the edit boxes and shows the font.

#include "GuiTestSupport.h"

#include "FontModel.h"
#include "UfrmProbe.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace {

const QString kFonts = QStringLiteral(PIXMORA_TEST_DATA "/fonts/");

/// What the dialog showed before it was answered.
struct TDialogSeen
{
    QString Status;
    QStringList FirstRow;  ///< the texts of the first row's columns
    QStringList ChosenRow; ///< the texts of the row chosen
    int Rows = 0;
    bool Preview = false; ///< the first row has a drawn preview
    bool OkEnabled = false;
};

/// Triggers actProbe, waits for the probe and answers the dialog with OK (the first row,
/// or `row`) or Cancel.
TDialogSeen RunProbe(TWindowFixture &f, bool ok, int row = 0)
{
    TDialogSeen seen;
    bool answered = false;
    WithModals([&f] { f.Trigger("actProbe"); },
               [&](QWidget *modal) {
                   auto *dialog = qobject_cast<TfrmProbe *>(modal);
                   if (!dialog) {
                       modal->close();
                       return;
                   }
                   // Polled again until the probe, which runs beside the window, is done.
                   if (!dialog->Finished() || answered)
                       return;
                   answered = true;
                   auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("lvCandidates"));
                   seen.Status =
                       dialog->findChild<QLabel *>(QStringLiteral("lblProbeStatus"))->text();
                   seen.Rows = table->rowCount();
                   for (int c = 0; seen.Rows > row && c < table->columnCount() - 1; ++c) {
                       seen.FirstRow << table->item(0, c)->text();
                       seen.ChosenRow << table->item(row, c)->text();
                   }
                   if (const auto *preview =
                           qobject_cast<QLabel *>(table->cellWidget(0, table->columnCount() - 1)))
                       seen.Preview = !preview->pixmap().isNull();
                   auto *button = dialog->findChild<QPushButton *>(QStringLiteral("btnOK"));
                   seen.OkEnabled = button->isEnabled();
                   if (ok && seen.Rows > row) {
                       table->selectRow(row);
                       button->click();
                   } else {
                       dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
                   }
               });
    return seen;
}

} // namespace

class ProbeDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void choosingTheBestReadingShowsTheFont_data();
    void choosingTheBestReadingShowsTheFont();
    void autoLayoutShowsTheBestReading_data();
    void autoLayoutShowsTheBestReading();
    void autoLayoutWithNothingToRead();
    void cursorChoosesTheArray();
    void anotherRowAndCancel();
    void nothingToRead();
    void showOffersTheProbe_data();
    void showOffersTheProbe();
};

void ProbeDialogTest::choosingTheBestReadingShowsTheFont_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<bool>("proportional");
    // The described rules, a layout with its own header, one whose geometry is only in the
    // comments, and one that stores a width per glyph.
    QTest::newRow("classic") << "tinusaur_font6x8.h"
                             << QStringList{"classic", "6", "8", "32", "92", "0"} << false;
    QTest::newRow("glcd") << "ssd1306ascii_font8x8.h"
                          << QStringList{"glcd", "8", "8", "32", "95", "0"} << false;
    QTest::newRow("mikroe") << "mikroe_Liberation_Sans11x14_Numbers.h"
                            << QStringList{"mikroe, пропорциональный", "11", "14", "46", "12", "0"}
                            << true;
    QTest::newRow("u8x8") << "u8x8_font_5x7_r.c" << QStringList{"u8x8", "8", "8", "32", "95", "0"}
                          << false;
}

void ProbeDialogTest::choosingTheBestReadingShowsTheFont()
{
    QFETCH(QString, file);
    QFETCH(QStringList, firstRow);
    QFETCH(bool, proportional);
    TWindowFixture f;
    f.Window().OpenFile(kFonts + file);
    // Geometry that reads nothing sensible: the probe does not start from the boxes.
    f.Edit("edXSize")->setText(QStringLiteral("3"));
    f.Edit("edYSize")->setText(QStringLiteral("3"));
    f.Edit("edStartChar")->setText(QStringLiteral("0"));

    const TDialogSeen seen = RunProbe(f, true);
    QCOMPARE(seen.FirstRow.mid(0, 6), firstRow);
    QVERIFY(seen.Rows > 1 && seen.Rows <= TfrmProbe::kShownReadings);
    QVERIFY(seen.Preview);
    QVERIFY(seen.OkEnabled);

    QCOMPARE(f.Edit("edXSize")->text(), firstRow[1]);
    QCOMPARE(f.Edit("edYSize")->text(), firstRow[2]);
    QCOMPARE(f.Edit("edStartChar")->text(), firstRow[3]);
    QCOMPARE(f.Edit("edCharCount")->text(), firstRow[4]);
    const TFontModel &font = f.Window().Document().Model();
    QCOMPARE(font.Geometry.CharCount, firstRow[4].toInt());
    QCOMPARE(!font.Widths.isEmpty(), proportional);
    QCOMPARE(f.List()->model()->rowCount(), firstRow[4].toInt());
    QVERIFY(!f.FontData().isEmpty());
    QVERIFY(f.Window().findChild<QLabel *>(QStringLiteral("lblProbeOffer"))->isHidden());
    if (firstRow[0] != QLatin1String("classic")) {
        QCOMPARE(f.Panel(2), QStringLiteral("Лишних значений: 0"));
        // The reading shown is the font of its layout: write-back writes it in that layout.
        f.ClickGlyph(5);
        f.Trigger("actInvert");
        const QString text = f.Memo("Memo1")->text();
        QVERIFY(BoxesOf([&f] { f.Trigger("actWriteBack"); }).isEmpty());
        QVERIFY(f.Memo("Memo1")->text() != text);
        f.Trigger("actUndo");
    }
    // One step of the history: undone, the window has no font again.
    f.Trigger("actUndo");
    QVERIFY(f.FontData().isEmpty());
    QCOMPARE(f.List()->model()->rowCount(), 0);
}

QComboBox *ChooseAutoLayout(TWindowFixture &f)
{
    auto *combo = f.Window().findChild<QComboBox *>(QStringLiteral("cbFormat"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Определить автоматически")));
    return combo;
}

void ProbeDialogTest::autoLayoutShowsTheBestReading_data()
{
    choosingTheBestReadingShowsTheFont_data();
}

void ProbeDialogTest::autoLayoutShowsTheBestReading()
{
    QFETCH(QString, file);
    QFETCH(QStringList, firstRow);
    TWindowFixture f;
    f.Window().OpenFile(kFonts + file);
    f.Edit("edXSize")->setText(QStringLiteral("3"));
    f.Edit("edYSize")->setText(QStringLiteral("3"));
    QComboBox *combo = ChooseAutoLayout(f);
    QVERIFY(combo->currentIndex() > 0);

    QVERIFY(BoxesOf([&f] { f.Trigger("btnShowFont"); }).isEmpty());
    // The layout found is chosen from now on, for Generate and write-back alike.
    const QString layout = firstRow[0].section(u',', 0, 0);
    QCOMPARE(combo->currentData().toString(), layout);
    QCOMPARE(f.Edit("edXSize")->text(), firstRow[1]);
    QCOMPARE(f.Edit("edYSize")->text(), firstRow[2]);
    QCOMPARE(f.Edit("edStartChar")->text(), firstRow[3]);
    QCOMPARE(f.Window().Document().Geometry().CharCount, firstRow[4].toInt());
    QCOMPARE(f.List()->model()->rowCount(), firstRow[4].toInt());
    if (layout != QLatin1String("classic")) {
        QVERIFY2(f.Window().findChild<QStatusBar *>()->currentMessage().endsWith(
                     QStringLiteral("прочитан в раскладке ") + layout),
                 qPrintable(f.Window().findChild<QStatusBar *>()->currentMessage()));
    }
    // Shown again with the layout found: the same font.
    const QByteArray data = f.FontData();
    QVERIFY(BoxesOf([&f] { f.Trigger("btnShowFont"); }).isEmpty());
    QCOMPARE(f.FontData(), data);
    if (layout == QLatin1String("classic"))
        return;
    // Generate with the probe's entry chosen again writes the layout the font was read in.
    ChooseAutoLayout(f);
    QVERIFY(BoxesOf([&f] { f.Trigger("btnGenerate"); }).isEmpty());
    QVERIFY(!f.Memo("Memo2")->text().isEmpty());
}

void ProbeDialogTest::autoLayoutWithNothingToRead()
{
    TWindowFixture f;
    f.Memo("Memo1")->setText(QStringLiteral("int main(void) { return 0; }"));
    QComboBox *combo = ChooseAutoLayout(f);
    const QList<TBoxSeen> boxes = BoxesOf([&f] { f.Trigger("btnShowFont"); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().Text,
             QStringLiteral("Ни одна раскладка не читает этот текст как шрифт"));
    QVERIFY(f.FontData().isEmpty());
    QCOMPARE(combo->currentText(), QStringLiteral("Определить автоматически"));
}

void ProbeDialogTest::cursorChoosesTheArray()
{
    TWindowFixture f;
    // 14 arrays, with umlauts in the comments of an array before the ones here: the cursor's
    // place in the editor's UTF-8 bytes is 7 more than its place in the text, which would
    // take it from the closing brace of digital_font5x7_AB into the next declaration.
    f.Window().OpenFile(kFonts + QStringLiteral("lexus2k_ssd1306_fonts.c"));
    QsciScintilla *memo = f.Memo("Memo1");
    int line = -1, index = -1;
    QVERIFY(memo->findFirst(QStringLiteral("uint8_t ssd1306xled_font5x7 []"), false, true, false,
                            false));
    memo->getCursorPosition(&line, &index);
    memo->setCursorPosition(line - 2, 0);
    QCOMPARE(memo->text(line - 2), QStringLiteral("};\r\n"));

    const TDialogSeen seen = RunProbe(f, true);
    QVERIFY2(seen.Status.contains(QStringLiteral("digital_font5x7_AB:")), qPrintable(seen.Status));
    QCOMPARE(seen.FirstRow.mid(0, 5), (QStringList{"lcdgfx", "5", "7", "32", "65"}));
    QCOMPARE(f.Window().Document().Geometry().CharCount, 65);
    QCOMPARE(f.Window().findChild<QStatusBar *>()->currentMessage(),
             QStringLiteral("Массив digital_font5x7_AB прочитан в раскладке lcdgfx"));
}

void ProbeDialogTest::anotherRowAndCancel()
{
    TWindowFixture f;
    f.Window().OpenFile(kFonts + QStringLiteral("tinusaur_font8x16.h"));
    // Cancel: the boxes and the (missing) font stay as they were.
    const QString width = f.Edit("edXSize")->text();
    RunProbe(f, false);
    QCOMPARE(f.Edit("edXSize")->text(), width);
    QVERIFY(f.FontData().isEmpty());

    // A row other than the first gives its own reading.
    const TDialogSeen seen = RunProbe(f, true, 1);
    QVERIFY(seen.Rows > 1);
    QVERIFY(seen.ChosenRow != seen.FirstRow);
    const TFontGeometry &g = f.Window().Document().Geometry();
    QCOMPARE(QString::number(g.XSize), seen.ChosenRow[1]);
    QCOMPARE(QString::number(g.YSize), seen.ChosenRow[2]);
    QCOMPARE(QString::number(g.StartChar), seen.ChosenRow[3]);
    QVERIFY(!f.FontData().isEmpty());
}

void ProbeDialogTest::nothingToRead()
{
    TWindowFixture f;
    f.Memo("Memo1")->setText(QStringLiteral("int main(void) { return 0; }"));
    const TDialogSeen seen = RunProbe(f, true);
    QCOMPARE(seen.Status, QStringLiteral("Ни одна раскладка не читает этот текст как шрифт"));
    QCOMPARE(seen.Rows, 0);
    QVERIFY(!seen.OkEnabled);
    QVERIFY(f.FontData().isEmpty());
}

void ProbeDialogTest::showOffersTheProbe_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("geometry"); // width, height, first code
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("bytes"); // the status bar's byte count panel
    const QString font6x8 = QStringLiteral("tinusaur_font6x8.h");
    QTest::newRow("right") << font6x8 << "6 8 32" << false << "Байтов: 552, лишних: 0";
    QTest::newRow("narrow") << font6x8 << "5 8 32" << true << "Байтов: 552, лишних: 2";
    QTest::newRow("first code") << font6x8 << "6 8 0" << true << "Байтов: 552, лишних: 0";
    QTest::newRow("own header") << "lexus2k_ssd1306_fonts.c"
                                << "6 8 32" << true << "Байтов: 581, лишних: 5";
    QTest::newRow("failed") << font6x8 << "0 8 32" << true << "";
}

void ProbeDialogTest::showOffersTheProbe()
{
    QFETCH(QString, file);
    QFETCH(QString, geometry);
    QFETCH(bool, offered);
    QFETCH(QString, bytes);
    TWindowFixture f;
    f.Window().OpenFile(kFonts + file);
    const QStringList g = geometry.split(u' ');
    f.Edit("edXSize")->setText(g[0]);
    f.Edit("edYSize")->setText(g[1]);
    f.Edit("edStartChar")->setText(g[2]);
    BoxesOf([&f] { f.Trigger("btnShowFont"); });
    auto *offer = f.Window().findChild<QLabel *>(QStringLiteral("lblProbeOffer"));
    QCOMPARE(!offer->isHidden(), offered);
    QCOMPARE(f.Panel(2), bytes);
    if (!offered)
        return;
    // The offer's link opens the probe.
    bool opened = false;
    WithModals([offer] { emit offer->linkActivated(QStringLiteral("probe")); },
               [&opened](QWidget *modal) {
                   opened = opened || qobject_cast<TfrmProbe *>(modal) != nullptr;
                   modal->close();
               });
    QVERIFY(opened);
}

QTEST_MAIN(ProbeDialogTest)
#include "ProbeDialogTest.moc"
