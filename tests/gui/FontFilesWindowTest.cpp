// The window's way to fonts from elsewhere, driven as a user drives it: a new font, the import
// of a font file, the export to BDF and PNG.

#include "BoxedGlyph.h"
#include "CodeRanges.h"
#include "FontGeometry.h"
#include "FontImport.h"
#include "FontLayout.h"
#include "GlyphSheet.h"
#include "GuiTestSupport.h"
#include "UfrmImportFont.h"
#include "UfrmNewFont.h"
#include "WindowStrings.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

namespace {

const QString kBdf5x7 = QStringLiteral(PIXMORA_TEST_DATA "/fonts/misc-fixed_5x7.bdf");
const QString kPcf6x13 = QStringLiteral("/usr/share/fonts/X11/misc/6x13.pcf.gz");

// Runs a command and answers what it opens: a file dialog takes fileName (cancelled when
// empty); a dialog of the command's own (new font, import) is set by fill, then confirmed, or
// cancelled; a message box is closed. Returns what was seen, in order: "file dialog", the
// dialogs' object names and the message boxes' texts.
QStringList Run(TWindowFixture &f, const char *action, const QString &fileName = QString(),
                const std::function<void(QDialog *)> &fill = nullptr, bool cancelDialog = false)
{
    QStringList seen;
    WithModals([&] { f.Trigger(action); },
               [&](QWidget *modal) {
                   if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                       seen << box->text();
                       box->reject();
                   } else if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                       seen << QStringLiteral("file dialog");
                       if (fileName.isEmpty()) {
                           files->reject();
                       } else {
                           files->selectFile(fileName);
                           static_cast<QDialog *>(files)->accept();
                       }
                   } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                       seen << dialog->objectName();
                       if (cancelDialog) {
                           dialog->reject();
                           return;
                       }
                       if (fill)
                           fill(dialog);
                       dialog->accept();
                   }
               });
    return seen;
}

void SetSpin(QDialog *dialog, const char *name, int value)
{
    auto *box = dialog->findChild<QSpinBox *>(QLatin1String(name));
    if (!box)
        qFatal("no control %s", name);
    box->setValue(value);
}

QUndoStack *History(TWindowFixture &f)
{
    return f.Window().findChild<QUndoStack *>();
}

QStringList EditTexts(TWindowFixture &f)
{
    QStringList texts;
    for (const char *name : {"edXSize", "edYSize", "edStartChar", "edCharCount"})
        texts << f.Edit(name)->text();
    return texts;
}

// The font that the import library gives for the file with the dialog's first offer.
TFontModel Imported(const QString &fileName, const QString &codes)
{
    TImportOptions options;
    options.Codes = ParseCodeRanges(codes);
    return ImportFont(ReadFontFile(fileName), options).Font;
}

} // namespace

class FontFilesWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void newFontThenGenerate();
    void newFontDialogKeepsCodesAndLimits();
    void writeBackOfANewFontGivesAFreshDeclaration();
    void importFillsTheViewsAndUndoBringsBackTheFont_data();
    void importFillsTheViewsAndUndoBringsBackTheFont();
    void importInALayoutIsShownAndGeneratedInIt();
    void cancelledImportChangesNothing();
    void exportedBdfReadsBackToTheSamePixels();
    void exportedPngIsTheSheet();
};

void FontFilesWindowTest::newFontThenGenerate()
{
    TWindowFixture f("[Options]\nReadFromFile=1\nDstFileDefOnce=0\nDstFileHeader=// new\n"
                     "DstFileFooter=};\nDstFileArrayDecl=const unsigned char font[%d] = {\n");
    const QStringList seen = Run(f, "actNewFont", QString(), [](QDialog *dialog) {
        SetSpin(dialog, "seXSize", 3);
        SetSpin(dialog, "seYSize", 9);
        SetSpin(dialog, "seStartChar", 48);
        SetSpin(dialog, "seCharCount", 2);
    });
    QCOMPARE(seen, QStringList{"frmNewFont"});
    // As after a Show: the list, the grid and the edit boxes; nothing selected.
    QCOMPARE(f.FontData(), QByteArray(12, '\0'));
    QCOMPARE(f.List()->model()->rowCount(), 2);
    QCOMPARE(f.Grid()->model()->columnCount(), 3);
    QCOMPARE(f.Grid()->model()->rowCount(), 9);
    QCOMPARE(EditTexts(f), (QStringList{"3", "9", "48", "2"}));
    QCOMPARE(f.Window().CurrentGlyph(), -1);
    QCOMPARE(History(f)->undoText(), QStringLiteral("новый шрифт"));

    // A dot in each glyph: the top left one of '0', the bottom one (row 8, page 1) of '1'.
    f.ClickGlyph(0);
    QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {},
                      f.Grid()->visualRect(f.Grid()->model()->index(0, 0)).center());
    f.ClickGlyph(1);
    QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {},
                      f.Grid()->visualRect(f.Grid()->model()->index(8, 2)).center());
    QVERIFY(Run(f, "btnGenerate").size() == 1);
    QCOMPARE(f.Memo("Memo2")->text().split(QStringLiteral("\r\n")),
             (QStringList{"// new", "const unsigned char font[16] = {", "0x03, 0x09, 0x30, 0x02,",
                          "0x01, 0x00, 0x00,", "0x00, 0x00, 0x00,", "0x00, 0x00, 0x00,",
                          "0x00, 0x00, 0x01", "};"}));

    // The close question of a changed font, then the undo of all three steps: no font.
    QCOMPARE(BoxesOf([&f] { f.Window().close(); }).size(), 1);
    for (int i = 0; i < 3; ++i)
        f.Trigger("actUndo");
    QVERIFY(f.FontData().isEmpty());
    QCOMPARE(f.List()->model()->rowCount(), 0);
    QCOMPARE(EditTexts(f), (QStringList{"5", "7", "0", "255"}));
}

void FontFilesWindowTest::newFontDialogKeepsCodesAndLimits()
{
    TfrmNewFont dialog({8, 8, 32, 95});
    auto *last = dialog.findChild<QSpinBox *>(QStringLiteral("seLastChar"));
    auto *count = dialog.findChild<QSpinBox *>(QStringLiteral("seCharCount"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOK"));
    QVERIFY(last && count && ok);
    QCOMPARE(last->value(), 126);
    // The last code sets the count; the first code moves the range.
    last->setValue(255);
    QCOMPARE(count->value(), 224);
    SetSpin(&dialog, "seStartChar", 0xC0);
    QCOMPARE(last->value(), 0xC0 + 223);
    QCOMPARE(dialog.Geometry(), (TFontGeometry{8, 8, 0xC0, 224}));
    // A font beyond the memory of a new font cannot be made.
    SetSpin(&dialog, "seXSize", 256);
    SetSpin(&dialog, "seYSize", 256);
    SetSpin(&dialog, "seCharCount", 65536);
    QVERIFY(!ok->isEnabled());
    SetSpin(&dialog, "seCharCount", 100);
    QVERIFY(ok->isEnabled());
}

void FontFilesWindowTest::writeBackOfANewFontGivesAFreshDeclaration()
{
    TWindowFixture f;
    QsciScintilla *memo1 = f.Memo("Memo1");
    memo1->setText(QStringLiteral("// notes"));
    const auto newFont = [](QDialog *dialog) {
        SetSpin(dialog, "seXSize", 2);
        SetSpin(dialog, "seYSize", 8);
        SetSpin(dialog, "seStartChar", 65);
        SetSpin(dialog, "seCharCount", 2);
    };
    QCOMPARE(Run(f, "actNewFont", QString(), newFont).size(), 1);
    f.ClickGlyph(1);
    QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {},
                      f.Grid()->visualRect(f.Grid()->model()->index(7, 1)).center());

    // The untitled text holds no font: the font's own declaration replaces it.
    QVERIFY(Run(f, "actWriteBack").isEmpty());
    QCOMPARE(memo1->text().split(QStringLiteral("\r\n")),
             (QStringList{"const unsigned char font[4] = {", "0x00, 0x00,", "0x00, 0x80", "};"}));
    // It reads back to the font, and the font is linked to it: a flip is written in place.
    QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {},
                      f.Grid()->visualRect(f.Grid()->model()->index(0, 0)).center());
    QVERIFY(Run(f, "actWriteBack").isEmpty());
    QCOMPARE(memo1->text().split(QStringLiteral("\r\n")).at(2), QStringLiteral("0x01, 0x80"));
    // The editor's own undo brings back the text it replaced.
    memo1->undo();
    memo1->undo();
    QCOMPARE(memo1->text(), QStringLiteral("// notes"));

    // A text of its own that holds no such font is not overwritten.
    const QString source = f.TempPath(QStringLiteral("other.h"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("// other font") > 0);
    file.close();
    f.Window().OpenFile(source);
    const QStringList seen = Run(f, "actWriteBack");
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen.constFirst().contains(QStringLiteral("Показать")));
    QCOMPARE(memo1->text(), QStringLiteral("// other font"));
}

void FontFilesWindowTest::importFillsTheViewsAndUndoBringsBackTheFont_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<int>("xSize");
    QTest::addColumn<int>("ySize");
    QTest::newRow("BDF misc-fixed 5x7, as offered") << kBdf5x7 << QString() << 5 << 7;
    QTest::newRow("PCF 6x13, Latin and Cyrillic") << kPcf6x13 << "32-126,0x410-0x44F" << 6 << 13;
}

void FontFilesWindowTest::importFillsTheViewsAndUndoBringsBackTheFont()
{
    QFETCH(QString, file);
    QFETCH(QString, codes);
    QFETCH(int, xSize);
    QFETCH(int, ySize);
    TWindowFixture f("[Options]\nDotColor=0\nBgColor=16777215\n");
    const QByteArray before = PatternBytes(3, 5);
    QVERIFY(f.Show(SourceOf(before), 5, 7, 65).isEmpty());
    f.ClickGlyph(1);

    const QStringList seen = Run(f, "actImportFont", file, [&codes](QDialog *dialog) {
        if (!codes.isEmpty())
            dialog->findChild<QLineEdit *>(QStringLiteral("edRange"))->setText(codes);
    });
    QCOMPARE(seen, (QStringList{"file dialog", "frmImportFont"}));
    const TFontModel expected = Imported(file, codes.isEmpty() ? QStringLiteral("32-126") : codes);
    const TFontModel &font = f.Window().Document().Model();
    QCOMPARE(font.FontData, expected.FontData);
    QCOMPARE(font.Geometry, expected.Geometry);
    QCOMPARE(font.Geometry.XSize, xSize);
    QCOMPARE(font.Geometry.YSize, ySize);
    QCOMPARE(font.Codes, expected.Codes);
    QCOMPARE(f.List()->model()->rowCount(), expected.Geometry.CharCount);
    QCOMPARE(f.Grid()->model()->columnCount(), xSize);
    QCOMPARE(f.Grid()->model()->rowCount(), ySize);
    QCOMPARE(EditTexts(f), (QStringList{QString::number(xSize), QString::number(ySize), "32",
                                        QString::number(expected.Geometry.CharCount)}));
    QCOMPARE(History(f)->undoText(), QStringLiteral("импорт шрифта"));
    // The imported font is kept nowhere yet.
    QVERIFY(f.Window().Document().IsModified());

    // The grid shows 'A' as the import library drew it.
    f.ClickGlyph(65 - 32);
    const QAbstractItemModel *grid = f.Grid()->model();
    int dots = 0;
    for (int y = 0; y < ySize; ++y)
        for (int x = 0; x < xSize; ++x) {
            const bool on = GlyphPixel(expected, 65 - 32, x, y);
            dots += on;
            QCOMPARE(grid->index(y, x).data(Qt::BackgroundRole).value<QColor>(),
                     on ? QColor(Qt::black) : QColor(Qt::white));
        }
    QVERIFY(dots > 8);

    f.Trigger("actUndo");
    QCOMPARE(f.FontData(), before);
    QCOMPARE(f.Window().Document().Geometry(), (TFontGeometry{5, 7, 65, 3}));
    QCOMPARE(f.List()->model()->rowCount(), 3);
    QCOMPARE(EditTexts(f), (QStringList{"5", "7", "65", "3"}));
    QCOMPARE(f.Window().CurrentGlyph(), 1);
    QVERIFY(!f.Window().Document().IsModified());
    f.Trigger("actRedo");
    QCOMPARE(f.Window().Document().Model().FontData, expected.FontData);
    QCOMPARE(f.List()->model()->rowCount(), expected.Geometry.CharCount);
}

// The layout chosen in the dialog becomes the window's: Generate writes the font in it, each
// glyph on the font's baseline (6x13: 'g' ends two rows below it, as the font draws it).
void FontFilesWindowTest::importInALayoutIsShownAndGeneratedInIt()
{
    TWindowFixture f;
    const QStringList seen = Run(f, "actImportFont", kPcf6x13, [](QDialog *dialog) {
        auto *layouts = dialog->findChild<QComboBox *>(QStringLiteral("cbLayout"));
        layouts->setCurrentIndex(layouts->findData(QStringLiteral("u8g2")));
    });
    QCOMPARE(seen, (QStringList{"file dialog", "frmImportFont"}));
    QCOMPARE(f.Window().Document().Model().Layout, QStringLiteral("u8g2"));
    QCOMPARE(f.Window().findChild<QComboBox *>(QStringLiteral("cbFormat"))->currentData(),
             QVariant(QStringLiteral("u8g2")));
    QCOMPARE(f.Window().Document().Model().Baseline, 11);

    QVERIFY(Run(f, "btnGenerate").isEmpty());
    const QString text = f.Memo("Memo2")->text();
    QVERIFY(text.contains(QStringLiteral("U8G2_FONT_SECTION")));
    TFontRequest request;
    request.Text = text;
    request.Layout = QStringLiteral("u8g2");
    const TFontModel written = ReadFont(request).Font;
    const TBoxedGlyph g = StoredGlyph(written, int(GlyphOfCode(written, 'g')));
    QCOMPARE(g.Box.YOffset + g.Box.Height, 2);
    QCOMPARE(written.Baseline, 11);
    QCOMPARE(written.Geometry.YSize, 13);

    // Written back into the empty text: the source in the layout, which the next write-back
    // changes in place.
    QsciScintilla *memo1 = f.Memo("Memo1");
    QVERIFY(Run(f, "actWriteBack").isEmpty());
    QVERIFY(memo1->text().contains(QStringLiteral("U8G2_FONT_SECTION")));
    const auto inkOfG = [&request](const QString &source) {
        request.Text = source;
        const TFontModel font = ReadFont(request).Font;
        const QByteArray pixels = StoredGlyph(font, int(GlyphOfCode(font, 'g'))).Pixels;
        return pixels.count(char(1));
    };
    const qsizetype ink = inkOfG(memo1->text());
    QCOMPARE(ink, inkOfG(text));
    f.ClickGlyph('g' - 32);
    QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {},
                      f.Grid()->visualRect(f.Grid()->model()->index(0, 0)).center());
    QVERIFY(Run(f, "actWriteBack").isEmpty());
    QCOMPARE(inkOfG(memo1->text()), ink + 1);
}

void FontFilesWindowTest::cancelledImportChangesNothing()
{
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(2, 5)), 5, 7).isEmpty());
    const int steps = History(f)->count();
    QCOMPARE(Run(f, "actImportFont"), QStringList{"file dialog"});
    QCOMPARE(Run(f, "actImportFont", kBdf5x7, nullptr, true),
             (QStringList{"file dialog", "frmImportFont"}));
    // A file that is no font: the error, and the font stays.
    const QString notFont = f.TempPath(QStringLiteral("notes.ttf"));
    QFile file(notFont);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no font here") > 0);
    file.close();
    const QStringList seen = Run(f, "actImportFont", notFont);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(History(f)->count(), steps);
    QCOMPARE(f.FontData(), PatternBytes(2, 5));
}

void FontFilesWindowTest::exportedBdfReadsBackToTheSamePixels()
{
    TWindowFixture f;
    const auto codes = [](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("edRange"))
            ->setText(QStringLiteral("32-126,0x410-0x44F,0xF000"));
    };
    QCOMPARE(Run(f, "actImportFont", kPcf6x13, codes).size(), 2);
    const TFontModel font = f.Window().Document().Model();
    QCOMPARE(font.Missing.count(true), 1);

    const QString bdf = f.TempPath(QStringLiteral("exported.bdf"));
    QCOMPARE(Run(f, "actExportBdf", bdf), QStringList{"file dialog"});
    TImportOptions options;
    options.Codes = font.Codes;
    const TImportResult back = ImportFont(ReadFontFile(bdf), options);
    QCOMPARE(back.Font.Geometry, font.Geometry);
    QCOMPARE(back.Font.FontData, font.FontData);
    QCOMPARE(back.MissingCodes, QList<int>{0xF000});
}

void FontFilesWindowTest::exportedPngIsTheSheet()
{
    TWindowFixture f("[Options]\nDotColor=0\nBgColor=16777215\n");
    // Without a font there is nothing to export.
    QVERIFY(!f.Action("actExportPng")->isEnabled());
    QVERIFY(!f.Action("actExportBdf")->isEnabled());
    QVERIFY(f.Show(SourceOf(QByteArray("\x7F\x41\x7F\x00\x00", 5)), 5, 7, 48).isEmpty());
    QVERIFY(f.Action("actExportPng")->isEnabled());

    const QString png = f.TempPath(QStringLiteral("sheet.png"));
    QCOMPARE(Run(f, "actExportPng", png), QStringList{"file dialog"});
    QImage sheet;
    QVERIFY(sheet.load(png, "PNG"));
    qint64 width = 0;
    qint64 height = 0;
    GlyphSheetSize(f.Window().Document().Model(), 1, 4, width, height);
    QCOMPARE(sheet.size(), QSize(int(width), int(height)));
    // The sheet draws with the options' colours: both are in it.
    bool black = false;
    bool white = false;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            black |= sheet.pixelColor(x, y) == QColor(Qt::black);
            white |= sheet.pixelColor(x, y) == QColor(Qt::white);
        }
    QVERIFY(black && white);
}

QTEST_MAIN(FontFilesWindowTest)
#include "FontFilesWindowTest.moc"
