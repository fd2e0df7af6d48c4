// Nothing of the user's work is lost without a question: the close question on a changed font,
// Save with nothing to save, Save of text generated from an older state of the font. And what
// makes editing readable: byte labels that contrast with their cells, the text preview.

#include "GuiTestSupport.h"

#include "GlyphViews.h"
#include "PixmoraOptions.h"
#include "TextPreview.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QTest>

namespace {

// Runs action and answers what it opens: a message box with answer (its text is recorded), a
// file dialog with fileName (cancelled when empty), any other dialog (the generation
// options) with OK. Returns what was seen, in order: the boxes' texts and "file dialog".
QStringList Answering(const std::function<void()> &action,
                      QMessageBox::StandardButton answer = QMessageBox::Yes,
                      const QString &fileName = QString())
{
    QStringList seen;
    WithModals(action, [&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen << box->text();
            QAbstractButton *button = box->button(answer);
            (button ? button : box->button(QMessageBox::Ok))->click();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            seen << QStringLiteral("file dialog");
            if (fileName.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(fileName);
                static_cast<QDialog *>(dialog)->accept();
            }
        } else if (auto *other = qobject_cast<QDialog *>(modal)) {
            other->accept();
        }
    });
    return seen;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

const QString kModified = QStringLiteral("Шрифт изменён. Закрыть без сохранения?");
const QString kOutdated = QStringLiteral(
    "Текст в нижнем редакторе создан из прежнего состояния шрифта или для другого файла. "
    "Всё равно сохранить его?");

void FlipFirstPixel(TWindowFixture &f)
{
    f.ClickGlyph(0);
    QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {},
                      f.Grid()->visualRect(f.Grid()->model()->index(0, 0)).center());
}

using TSetup = std::function<void(TWindowFixture &)>;

} // namespace

Q_DECLARE_METATYPE(TSetup)

class SafeEditTest : public QObject
{
    Q_OBJECT

private slots:
    void closeQuestion_data();
    void closeQuestion();
    void saveOfAnEmptyEditorWritesNothing();
    void saveOfOutdatedTextAsksFirst();
    void labelsContrastWithTheirCells_data();
    void labelsContrastWithTheirCells();
    void previewDrawsTheTextWithTheFont();
};

void SafeEditTest::closeQuestion_data()
{
    QTest::addColumn<TSetup>("setup");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    const TSetup show = [](TWindowFixture &f) {
        QVERIFY(f.Show(SourceOf(PatternBytes(3, 5)), 5, 7).isEmpty());
    };
    const TSetup edited = [show](TWindowFixture &f) {
        show(f);
        FlipFirstPixel(f);
    };
    QTest::newRow("no font") << TSetup([](TWindowFixture &) {}) << QMessageBox::No << false << true;
    QTest::newRow("font as shown") << show << QMessageBox::No << false << true;
    QTest::newRow("changed, stay") << edited << QMessageBox::No << true << false;
    QTest::newRow("changed, close") << edited << QMessageBox::Yes << true << true;
    QTest::newRow("change undone") << TSetup([edited](TWindowFixture &f) {
        edited(f);
        f.Trigger("actUndo");
    }) << QMessageBox::No << false << true;
    // Undo of a Show brings back a font that was never kept.
    QTest::newRow("show of an edited font undone") << TSetup([edited](TWindowFixture &f) {
        edited(f);
        QVERIFY(f.Show(SourceOf(PatternBytes(2, 5)), 5, 7).isEmpty());
        f.Trigger("actUndo");
    }) << QMessageBox::No << true << false;
    QTest::newRow("changed, then generated and saved") << TSetup([edited](TWindowFixture &f) {
        edited(f);
        Answering([&f] { f.Trigger("btnGenerate"); });
        const QString path = f.TempPath(QStringLiteral("saved.h"));
        QCOMPARE(Answering([&f] { f.Trigger("btnSaveAs"); }, QMessageBox::Yes, path),
                 QStringList{"file dialog"});
        QVERIFY(QFile::exists(path));
    }) << QMessageBox::No << false << true;
}

void SafeEditTest::closeQuestion()
{
    QFETCH(TSetup, setup);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    TWindowFixture f;
    setup(f);
    const QStringList seen = Answering([&f] { f.Trigger("btnClose"); }, answer);
    QCOMPARE(seen, asked ? QStringList{kModified} : QStringList());
    QCOMPARE(f.Window().isVisible(), !closed);
}

void SafeEditTest::saveOfAnEmptyEditorWritesNothing()
{
    TWindowFixture f;
    const QString path = f.TempPath(QStringLiteral("font.h"));
    const QByteArray original = SourceOf(PatternBytes(3, 5)).toUtf8();
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(original) == original.size());
    file.close();
    f.Window().OpenFile(path);
    QVERIFY(BoxesOf([&f] { f.Trigger("btnShowFont"); }).isEmpty());
    QVERIFY(!f.FontData().isEmpty());

    // No dialog: a message says why, and the file keeps every byte.
    for (const QString &text : {QString(), QStringLiteral("  \r\n\t")}) {
        f.Memo("Memo2")->setText(text);
        QCOMPARE(Answering([&f] { f.Trigger("btnSaveAs"); }, QMessageBox::Yes, path),
                 QStringList{QStringLiteral("Нижний редактор пуст: сохранять нечего")});
        QCOMPARE(ReadAll(path), original);
    }
}

void SafeEditTest::saveOfOutdatedTextAsksFirst()
{
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(3, 5)), 5, 7).isEmpty());
    Answering([&f] { f.Trigger("btnGenerate"); });
    const QString generated = f.Memo("Memo2")->text();
    QVERIFY(!generated.isEmpty());
    const QString path = f.TempPath(QStringLiteral("out.h"));
    const auto save = [&](QMessageBox::StandardButton answer) {
        return Answering([&f] { f.Trigger("btnSaveAs"); }, answer, path);
    };

    // Up to date: straight to the dialog.
    QCOMPARE(save(QMessageBox::Yes), QStringList{"file dialog"});
    QVERIFY(QFile::remove(path));

    // After an edit the text is outdated: No keeps everything, Yes saves it anyway.
    FlipFirstPixel(f);
    QCOMPARE(save(QMessageBox::No), QStringList{kOutdated});
    QVERIFY(!QFile::exists(path));
    QCOMPARE(save(QMessageBox::Yes), (QStringList{kOutdated, "file dialog"}));
    QVERIFY(QFile::exists(path));
    // The outdated text does not count as a save of the font.
    QVERIFY(f.Window().Document().IsModified());

    // Undo returns to the state the text was generated from, which a save keeps.
    QVERIFY(QFile::remove(path));
    f.Trigger("actUndo");
    QVERIFY(f.Window().Document().IsModified() == false);
    FlipFirstPixel(f);
    f.Trigger("actUndo");
    QCOMPARE(save(QMessageBox::Yes), QStringList{"file dialog"});
    QVERIFY(QFile::exists(path));

    // Another file opened: the text belongs to the previous one.
    const QString other = f.TempPath(QStringLiteral("other.h"));
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("{ 0x01 }") > 0);
    file.close();
    f.Window().OpenFile(other);
    QCOMPARE(save(QMessageBox::No), QStringList{kOutdated});
    QCOMPARE(ReadAll(other), QByteArray("{ 0x01 }"));
}

void SafeEditTest::labelsContrastWithTheirCells_data()
{
    QTest::addColumn<QColor>("cell");
    QTest::addColumn<QColor>("label");
    QTest::newRow("black") << QColor(0, 0, 0) << QColor(Qt::white);
    QTest::newRow("white") << QColor(255, 255, 255) << QColor(Qt::black);
    QTest::newRow("navy") << QColor(0, 0, 128) << QColor(Qt::white);
    QTest::newRow("red") << QColor(255, 0, 0) << QColor(Qt::black);
    QTest::newRow("lime") << QColor(0, 255, 0) << QColor(Qt::black);
    QTest::newRow("mid grey") << QColor(128, 128, 128) << QColor(Qt::black);
    QTest::newRow("dark grey") << QColor(100, 100, 100) << QColor(Qt::white);
    QTest::newRow("pure blue") << QColor(0, 0, 255) << QColor(Qt::white);
}

void SafeEditTest::labelsContrastWithTheirCells()
{
    QFETCH(QColor, cell);
    QFETCH(QColor, label);
    QCOMPARE(ContrastingTextColor(cell), label);

    // In the grid: black dots on white carry white labels, the white cells black ones.
    TWindowFixture f("[Options]\nDotColor=0\nBgColor=16777215\n");
    QVERIFY(f.Show(SourceOf(QByteArray("\x01\x00", 2)), 2, 2).isEmpty());
    f.ClickGlyph(0);
    const QAbstractItemModel *grid = f.Grid()->model();
    QCOMPARE(grid->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    QCOMPARE(grid->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QCOMPARE(grid->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
}

void SafeEditTest::previewDrawsTheTextWithTheFont()
{
    // Dot size 2, red dots on lime: glyph "A" (code 65) a bar in column 0, "B" in column 1.
    TWindowFixture f("[Options]\nDotSize=2\nDotColor=255\nBgColor=65280\n");
    QVERIFY(f.Show(SourceOf(QByteArray("\x07\x00\x00\x07", 4)), 2, 3, 65).isEmpty());
    auto *edit = f.Window().findChild<QLineEdit *>(QStringLiteral("edPreview"));
    auto *preview = f.Window().findChild<TTextPreview *>(QStringLiteral("pbPreview"));
    QVERIFY(edit && preview);
    QCOMPARE(edit->placeholderText(), QStringLiteral("Образец текста"));
    QCOMPARE(preview->GlyphOf('A'), 0);
    QCOMPARE(preview->GlyphOf('B'), 1);
    QCOMPARE(preview->GlyphOf('C'), -1);
    QCOMPARE(preview->GlyphOf('@'), -1);

    QTest::keyClicks(edit, QStringLiteral("ABC"));
    const auto column = [&](int x) {
        // The colours down the middle of dot column x: 4 pixels of margin, 2 per dot.
        const QImage image = preview->grab().toImage();
        QString seen;
        for (int y = 0; y < 3; ++y) {
            const QColor c = image.pixelColor(4 + 2 * x, 4 + 2 * y + 1);
            seen += c == QColor(255, 0, 0) ? u'#' : c == QColor(0, 255, 0) ? u'.' : u'?';
        }
        return seen;
    };
    QCOMPARE(column(0), QStringLiteral("###")); // A
    QCOMPARE(column(1), QStringLiteral("..."));
    QCOMPARE(column(2), QStringLiteral("...")); // B
    QCOMPARE(column(3), QStringLiteral("###"));
    // "C": an empty box of the cell's size, its left edge in the dot colour, inside empty.
    const QImage image = preview->grab().toImage();
    QCOMPARE(image.pixelColor(4 + 8, 6), QColor(255, 0, 0));
    QVERIFY(image.pixelColor(4 + 9, 6) != QColor(255, 0, 0));

    // An edit shows at once.
    f.ClickGlyph(1);
    QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {},
                      f.Grid()->visualRect(f.Grid()->model()->index(1, 0)).center());
    QCOMPARE(column(2), QStringLiteral(".#."));
}

QTEST_MAIN(SafeEditTest)
#include "SafeEditTest.moc"
