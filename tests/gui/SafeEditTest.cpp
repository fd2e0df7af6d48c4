// Nothing of the user's work is lost without a question: the questions about a changed font and
// about the upper editor's unsaved text before Close, Open, New font and Import, Save with
// nothing to save, Save of text generated from an older state of the font, Save of the
// generated text over a source that holds more than the font. And what makes editing
// readable: byte labels that contrast with their cells, the text preview.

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
#include <QMetaEnum>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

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

const QString kFontQuestion = QStringLiteral("Шрифт изменён и не сохранён. Сохранить его?");
const QString kTextQuestion =
    QStringLiteral("Текст в верхнем редакторе изменён и не сохранён. Сохранить его?");
const QString kBothQuestion =
    QStringLiteral("Шрифт и текст в верхнем редакторе изменены и не сохранены. Сохранить их?");
const QString kBdf5x7 = QStringLiteral(PIXMORA_TEST_DATA "/fonts/misc-fixed_5x7.bdf");
const QString kOutdated = QStringLiteral(
    "Текст в нижнем редакторе создан из прежнего состояния шрифта или для другого файла. "
    "Всё равно сохранить его?");

void FlipFirstPixel(TWindowFixture &f)
{
    f.ClickGlyph(0);
    QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {},
                      f.Grid()->visualRect(f.Grid()->model()->index(0, 0)).center());
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

// Writes source to the file name in the fixture's folder, opens it and shows it as 5 x 7: a
// font as read, the editor's text its file's.
QString ShowFile(TWindowFixture &f, const QByteArray &source, const char *name = "font.h")
{
    const QString path = f.TempPath(QLatin1String(name));
    WriteAll(path, source);
    f.Window().OpenFile(path);
    f.Edit("edXSize")->setText(QStringLiteral("5"));
    f.Edit("edYSize")->setText(QStringLiteral("7"));
    f.Edit("edStartChar")->setText(QStringLiteral("0"));
    if (!BoxesOf([&f] { f.Trigger("btnShowFont"); }).isEmpty())
        qFatal("Show of %s failed", name);
    return path;
}

// Runs action and answers what it opens in order: the message boxes with the buttons named in
// buttons (a standard button, an object name, or "default" for the box's default button;
// "default" when none is left), the file dialogs with files (cancelled when none is left), any
// other dialog with OK. Returns the boxes' texts and "file dialog", in order.
QStringList Answers(const std::function<void()> &action, QStringList buttons,
                    QStringList files = {})
{
    QStringList seen;
    WithModals(action, [&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen << box->text();
            const QString name =
                buttons.isEmpty() ? QStringLiteral("default") : buttons.takeFirst();
            const QMetaEnum standard = QMetaEnum::fromType<QMessageBox::StandardButtons>();
            QAbstractButton *button = box->defaultButton();
            for (QAbstractButton *b : box->buttons())
                if (b->objectName() == name ||
                    QLatin1String(standard.valueToKey(box->standardButton(b))) == name)
                    button = b;
            button->click();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            seen << QStringLiteral("file dialog");
            if (files.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(files.takeFirst());
                static_cast<QDialog *>(dialog)->accept();
            }
        } else if (auto *other = qobject_cast<QDialog *>(modal)) {
            other->accept();
        }
    });
    return seen;
}

using TSetup = std::function<void(TWindowFixture &)>;

// The commands that would drop the upper editor's text, and what it holds before them.
enum class TCommand
{
    Close,
    Open,
    NewFont,
    Import
};
enum class TWork
{
    Nothing,      ///< a font shown from its file, nothing changed
    Typed,        ///< text typed into the file's text
    WrittenBack,  ///< a pixel changed and written back into the text, not saved
    TypedUntitled ///< text typed into the editor before any Open
};

} // namespace

Q_DECLARE_METATYPE(TSetup)
Q_DECLARE_METATYPE(TCommand)
Q_DECLARE_METATYPE(TWork)

class SafeEditTest : public QObject
{
    Q_OBJECT

private slots:
    void closeQuestion_data();
    void closeQuestion();
    void unsavedTextQuestion_data();
    void unsavedTextQuestion();
    void saveOfAnEmptyEditorWritesNothing();
    void saveOfOutdatedTextAsksFirst();
    void saveOverTheFontsSourceKeepsWhatElseItHolds();
    void labelsContrastWithTheirCells_data();
    void labelsContrastWithTheirCells();
    void previewDrawsTheTextWithTheFont();
};

void SafeEditTest::closeQuestion_data()
{
    QTest::addColumn<TSetup>("setup");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    // The font is shown from a file, so that the editor's text holds nothing unsaved.
    const TSetup show = [](TWindowFixture &f) {
        ShowFile(f, SourceOf(PatternBytes(3, 5)).toUtf8());
    };
    const TSetup edited = [show](TWindowFixture &f) {
        show(f);
        FlipFirstPixel(f);
    };
    QTest::newRow("no font") << TSetup([](TWindowFixture &) {}) << "Cancel" << false << true;
    QTest::newRow("font as shown") << show << "Cancel" << false << true;
    QTest::newRow("changed, stay") << edited << "Cancel" << true << false;
    QTest::newRow("changed, close") << edited << "Discard" << true << true;
    QTest::newRow("change undone") << TSetup([edited](TWindowFixture &f) {
        edited(f);
        f.Trigger("actUndo");
    }) << "Cancel" << false << true;
    // Undo of a Show brings back a font that was never kept.
    QTest::newRow("show of an edited font undone") << TSetup([edited](TWindowFixture &f) {
        edited(f);
        ShowFile(f, SourceOf(PatternBytes(2, 5)).toUtf8(), "other.h");
        f.Trigger("actUndo");
    }) << "Cancel" << true << false;
    QTest::newRow("changed, then generated and saved") << TSetup([edited](TWindowFixture &f) {
        edited(f);
        Answering([&f] { f.Trigger("btnGenerate"); });
        const QString path = f.TempPath(QStringLiteral("saved.h"));
        QCOMPARE(Answering([&f] { f.Trigger("btnSaveAs"); }, QMessageBox::Yes, path),
                 QStringList{"file dialog"});
        QVERIFY(QFile::exists(path));
    }) << "Cancel" << false << true;
}

void SafeEditTest::closeQuestion()
{
    QFETCH(TSetup, setup);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    TWindowFixture f;
    setup(f);
    const QStringList seen = Answers([&f] { f.Trigger("btnClose"); }, {answer});
    QCOMPARE(seen, asked ? QStringList{kFontQuestion} : QStringList());
    QCOMPARE(f.Window().isVisible(), !closed);
}

void SafeEditTest::unsavedTextQuestion_data()
{
    QTest::addColumn<TCommand>("command");
    QTest::addColumn<TWork>("work");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<bool>("done");

    const struct
    {
        const char *Name;
        TCommand Command;
        QStringList Before; ///< what the command shows before the question
    } commands[] = {{"close", TCommand::Close, {}},
                    {"open", TCommand::Open, {"file dialog"}},
                    {"new font", TCommand::NewFont, {}},
                    {"import", TCommand::Import, {"file dialog"}}};
    for (const auto &c : commands) {
        const QStringList asked = c.Before + QStringList{kTextQuestion};
        QTest::addRow("%s, nothing changed", c.Name)
            << c.Command << TWork::Nothing << "Cancel" << c.Before << true;
        QTest::addRow("%s, typed text, cancel", c.Name)
            << c.Command << TWork::Typed << "Cancel" << asked << false;
        QTest::addRow("%s, typed text, save", c.Name)
            << c.Command << TWork::Typed << "Save" << asked << true;
        // Closing drops the font's change too; the others keep the font, or bring it back
        // with Undo.
        QTest::addRow("%s, unsaved write-back, don't save", c.Name)
            << c.Command << TWork::WrittenBack << "Discard"
            << c.Before + QStringList{c.Command == TCommand::Close ? kBothQuestion : kTextQuestion}
            << true;
    }
    QTest::newRow("close, typed into an untitled editor, save")
        << TCommand::Close << TWork::TypedUntitled << "Save"
        << QStringList{kTextQuestion, "file dialog"} << true;
}

void SafeEditTest::unsavedTextQuestion()
{
    QFETCH(TCommand, command);
    QFETCH(TWork, work);
    QFETCH(QString, answer);
    QFETCH(QStringList, seen);
    QFETCH(bool, done);
    TWindowFixture f;
    QsciScintilla *memo = f.Memo("Memo1");
    const QByteArray original = SourceOf(PatternBytes(3, 5)).toUtf8();
    QString path = f.TempPath(QStringLiteral("saved.h"));
    if (work != TWork::TypedUntitled)
        path = ShowFile(f, original);
    if (work == TWork::Typed || work == TWork::TypedUntitled) {
        memo->setFocus();
        memo->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
        QTest::keyClicks(memo, QStringLiteral("// note"));
    } else if (work == TWork::WrittenBack) {
        FlipFirstPixel(f);
        f.Trigger("actWriteBack");
        QVERIFY(memo->text() != QString::fromUtf8(original));
    }
    const QString text = memo->text();
    const QString other = f.TempPath(QStringLiteral("other.h"));
    WriteAll(other, "{ 0x01 }");
    QStringList files;
    if (command == TCommand::Open)
        files << other;
    if (command == TCommand::Import)
        files << kBdf5x7;
    if (work == TWork::TypedUntitled)
        files << path;

    static const char *const actions[] = {"btnClose", "btnOpenSrc", "actNewFont", "actImportFont"};
    QCOMPARE(Answers([&] { f.Trigger(actions[int(command)]); }, {answer}, files), seen);

    // Done or not, as the answer says; the text is saved only when asked to.
    const QUndoStack *history = f.Window().findChild<QUndoStack *>();
    switch (command) {
    case TCommand::Close:
        QCOMPARE(!f.Window().isVisible(), done);
        break;
    case TCommand::Open:
        QCOMPARE(f.Window().FileName() == other, done);
        break;
    case TCommand::NewFont:
        QCOMPARE(history->undoText() == QStringLiteral("новый шрифт"), done);
        break;
    case TCommand::Import:
        QCOMPARE(history->undoText() == QStringLiteral("импорт шрифта"), done);
        break;
    }
    if (!done)
        QCOMPARE(memo->text(), text);
    QCOMPARE(ReadAll(path), answer == QLatin1String("Save") ? text.toUtf8() : original);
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

void SafeEditTest::saveOverTheFontsSourceKeepsWhatElseItHolds()
{
    TWindowFixture f;
    // The font is the first array; a table of widths and a function share its file.
    const QByteArray source = "// font and its helpers\r\n"
                              "const unsigned char font[] = {\r\n"
                              "0x01, 0x02, 0x03, 0x04, 0x05,\r\n"
                              "0x11, 0x12, 0x13, 0x14, 0x15\r\n"
                              "};\r\n"
                              "const unsigned char widths[] = {5, 5};\r\n"
                              "int GlyphWidth(int c) { return widths[c]; }\r\n";
    const QString path = ShowFile(f, source, "helpers.h");
    FlipFirstPixel(f);
    Answering([&f] { f.Trigger("btnGenerate"); });
    const auto save = [&](const QString &answer) {
        // Qt's own question before a file is replaced gets its "Yes".
        return Answers([&f] { f.Trigger("btnSaveAs"); }, {"Yes", answer}, {path});
    };

    // The default answer keeps the file as it was, byte for byte.
    const QStringList seen = save(QStringLiteral("default"));
    QCOMPARE(seen.size(), qsizetype(3));
    QCOMPARE(seen[0], QStringLiteral("file dialog"));
    const QString question = QStringLiteral("Файл %1, из которого прочитан шрифт, содержит не "
                                            "только шрифт: объявления widths; код «int "
                                            "GlyphWidth(int c) { return widths[c]; }». "
                                            "Сохранение заменит весь файл сгенерированным "
                                            "текстом, и это пропадёт.")
                                 .arg(path);
    QVERIFY2(seen[2] == question, qPrintable(seen[2]));
    QCOMPARE(ReadAll(path), source);
    QVERIFY(f.Window().Document().IsModified());

    // Writing back changes the font's one value and keeps the rest.
    save(QStringLiteral("btnWriteBack"));
    QByteArray written = source;
    written.replace("0x01, 0x02", "0x00, 0x02");
    QCOMPARE(ReadAll(path), written);
    QVERIFY(!f.Window().Document().IsModified());

    // Replacing it is the user's choice.
    save(QStringLiteral("btnReplaceFile"));
    QCOMPARE(ReadAll(path), f.Memo("Memo2")->text().toUtf8());

    // A file of the font alone is replaced after Qt's question only, as ever.
    const QString alone = ShowFile(f, SourceOf(PatternBytes(2, 5)).toUtf8(), "alone.h");
    Answering([&f] { f.Trigger("btnGenerate"); });
    const QStringList plain = Answers([&f] { f.Trigger("btnSaveAs"); }, {"Yes"}, {alone});
    QCOMPARE(plain.size(), qsizetype(2));
    QCOMPARE(ReadAll(alone), f.Memo("Memo2")->text().toUtf8());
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
