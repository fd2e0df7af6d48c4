// The upper editor linked to the font shown from it: the marks of a glyph's values and of a
// pixel's byte, the text cursor choosing a glyph and a byte, write-back as one step of the
// editor's undo, its refusal once the text was edited, and Save source in the file's format.

#include "GuiTestSupport.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QTest>

namespace {

// A font of three 2 x 8 glyphs and one trailing byte, with a comment in another script, so
// that the editor's UTF-8 places differ from the text's.
const QByteArray kSource = "// Шрифт ä\n"
                           "const uint8_t font[7] = {\n"
                           "  0x01, 0x02, // A\n"
                           "  0x03, 0x04, /* Б */\n"
                           "  0x05, 0x06,\n"
                           "  0xFF\n"
                           "};\n";

constexpr int kGlyphMark = QsciScintilla::INDIC_CONTAINER;
constexpr int kByteMark = QsciScintilla::INDIC_CONTAINER + 1;

// Puts the editor's cursor on the first character of the first occurrence of what.
void PutCursorOn(QsciScintilla *editor, const char *what)
{
    PutCursorAt(editor, long(editor->text().toUtf8().indexOf(what)));
}

QByteArray ReadBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window with kSource opened from a file and shown as 2 x 8 glyphs.
struct TShownFont
{
    TWindowFixture F;
    QString FileName;
    QsciScintilla *Editor = nullptr;

    TShownFont()
    {
        FileName = F.TempPath(QStringLiteral("font.h"));
        QFile file(FileName);
        file.open(QIODevice::WriteOnly);
        file.write(kSource);
        file.close();
        F.Window().OpenFile(FileName);
        Editor = F.Memo("Memo1");
        F.Edit("edXSize")->setText(QStringLiteral("2"));
        F.Edit("edYSize")->setText(QStringLiteral("8"));
        BoxesOf([this] { F.Trigger("btnShowFont"); });
    }
};

} // namespace

class SourceLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void gridAndListMarkTheirValues();
    void textCursorChoosesGlyphAndByte();
    void writeBackIsOneUndoStepAndSaveKeepsTheFormat();
    void editedTextRefusesWriteBack();
    void saveSourceWritesBackFirst();
};

void SourceLinkTest::gridAndListMarkTheirValues()
{
    TShownFont s;
    QCOMPARE(s.F.FontData().size(), 7);
    s.F.ClickGlyph(1);
    QCOMPARE(Marked(s.Editor, kGlyphMark), QStringLiteral("0x03, 0x04"));
    QCOMPARE(Marked(s.Editor, kByteMark), QString());

    // A press on a cell marks the byte of its pixel; the focus stays in the grid.
    QTableView *grid = s.F.Grid();
    grid->setFocus();
    const QRect cell = grid->visualRect(grid->model()->index(3, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(Marked(s.Editor, kByteMark), QStringLiteral("0x04"));
    QVERIFY(grid->hasFocus());
    // The cell cursor moved by key marks its byte as well.
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(Marked(s.Editor, kByteMark), QStringLiteral("0x03"));
}

void SourceLinkTest::textCursorChoosesGlyphAndByte()
{
    TShownFont s;
    PutCursorOn(s.Editor, "0x06");
    QCOMPARE(s.F.Window().CurrentGlyph(), 2);
    QCOMPARE(s.F.Grid()->currentIndex().column(), 1);
    QCOMPARE(s.F.Grid()->currentIndex().row(), 0);
    QCOMPARE(Marked(s.Editor, kGlyphMark), QStringLiteral("0x05, 0x06"));

    // The trailing byte and the text outside the values choose nothing.
    PutCursorOn(s.Editor, "0xFF");
    QCOMPARE(s.F.Window().CurrentGlyph(), 2);
    PutCursorOn(s.Editor, "font[");
    QCOMPARE(s.F.Window().CurrentGlyph(), 2);
}

void SourceLinkTest::writeBackIsOneUndoStepAndSaveKeepsTheFormat()
{
    TShownFont s;
    s.F.ClickGlyph(0);
    QTableView *grid = s.F.Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(grid->model()->index(7, 0)).center());
    QCOMPARE(s.F.FontData().at(0), char(0x81));
    QVERIFY(BoxesOf([&] { s.F.Trigger("actWriteBack"); }).isEmpty());
    QVERIFY(s.Editor->text().contains(QStringLiteral("  0x81, 0x02, // A")));
    // The link stays: the byte is marked again where it now stands.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(grid->model()->index(6, 0)).center());
    QCOMPARE(Marked(s.Editor, kByteMark), QStringLiteral("0x81"));

    QVERIFY(BoxesOf([&] { s.F.Trigger("actSaveSource"); }).isEmpty());
    QByteArray expected = kSource;
    expected.replace("0x01, 0x02", "0xC1, 0x02");
    QCOMPARE(ReadBytes(s.FileName), expected);

    // The write-backs are one undo step each of the editor.
    s.Editor->undo();
    QVERIFY(s.Editor->text().contains(QStringLiteral("  0x81, 0x02, // A")));
    s.Editor->undo();
    QVERIFY(s.Editor->text().contains(QStringLiteral("  0x01, 0x02, // A")));
}

void SourceLinkTest::editedTextRefusesWriteBack()
{
    TShownFont s;
    s.F.ClickGlyph(0);
    s.Editor->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    s.Editor->insert(QStringLiteral("// more\n"));
    QCOMPARE(Marked(s.Editor, kGlyphMark), QString());
    QTableView *grid = s.F.Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(grid->model()->index(0, 0)).center());
    QCOMPARE(Marked(s.Editor, kByteMark), QString());
    const QString before = s.Editor->text();
    const QList<TBoxSeen> boxes = BoxesOf([&] { s.F.Trigger("actWriteBack"); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Text, QStringLiteral("Текст шрифта изменён после показа. Нажмите "
                                           "«Показать», затем запишите шрифт."));
    QCOMPARE(s.Editor->text(), before);
    // Save source of a changed font needs the write-back too, and writes nothing.
    QCOMPARE(BoxesOf([&] { s.F.Trigger("actSaveSource"); }).size(), 1);
    QCOMPARE(ReadBytes(s.FileName), kSource);
}

void SourceLinkTest::saveSourceWritesBackFirst()
{
    TShownFont s;
    s.F.ClickGlyph(1);
    s.F.Trigger("btnDelChar");
    QVERIFY(BoxesOf([&] { s.F.Trigger("actSaveSource"); }).isEmpty());
    QByteArray expected = kSource;
    expected.replace("[7]", "[5]");
    expected.replace("  0x03, 0x04, /* Б */\n", "");
    QCOMPARE(ReadBytes(s.FileName), expected);
    // The map was read again: the glyph after the deleted one is marked where it stands now.
    s.F.ClickGlyph(1);
    QCOMPARE(Marked(s.Editor, kGlyphMark), QStringLiteral("0x05, 0x06"));
}

QTEST_MAIN(SourceLinkTest)
#include "SourceLinkTest.moc"
