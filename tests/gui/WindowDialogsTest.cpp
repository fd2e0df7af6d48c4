// The commands of the main window that run a dialog: Generate with its options dialog,
// Settings with the follow-up in the glyph views, About; and the window's grab splitters.

#include "GuiTestSupport.h"

#include "ColorPickerButton.h"
#include "PixmoraOptions.h"
#include "UfrmAbout.h"
#include "UfrmGenOptions.h"
#include "UfrmSettings.h"
#include "qorColors.h"
#include "qorGrabSplitter.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {

// The two glyphs 'A' and 'B' of a 5 x 7 font.
const QByteArray kGlyphs("\x7C\x12\x11\x12\x7C\x7F\x49\x49\x49\x36", 10);
// Their geometry as a font file's four header values.
const QByteArray kGeometry("\x05\x07\x41\x02", 4);

// How a dialog is closed; Enter goes to the field that has the focus.
enum class TClose
{
    // The one value that confirms a dialog. AddCancelRows lists the other three, so a further way
    // of leaving without confirming needs a row there as well.
    Enter,
    CancelButton,
    Escape,
    CloseBox
};

// What the user does in the generation options dialog.
struct TGenAnswer
{
    QString Header;
    QString Footer;
    // The declaration line, with %s for the array's name and %d for its number of bytes.
    QString Pattern;
    bool Guard = true;
    TClose Close = TClose::Enter;
};

// With the ten glyph bytes of small5x7.h this pattern gives "const unsigned char small5x7[10] =
// {". The closing "};" comes from the footer, so pattern and footer belong together.
const TGenAnswer kWorkedExample = {QStringLiteral("// 5x7 font"), QStringLiteral("};"),
                                   QStringLiteral("const unsigned char %s[%d] = {"), true,
                                   TClose::Enter};

// What a command opened besides message boxes, and the message boxes.
struct TCommandSeen
{
    // Class names in the order in which the dialogs came up. Tests compare the whole list, so a
    // dialog too many fails them just as a missing one does.
    QStringList Dialogs;
    QList<TBoxSeen> Boxes;
};

// Searches the whole tree below parent by object name and type. A miss ends the test program
// through qFatal, which is why callers use the result without checking it for null.
template <typename T> T *ChildOf(QWidget *parent, const char *name)
{
    auto *child = parent->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

// The keys are sent to focus, a field inside the dialog, and take effect when the field passes
// them on: QDialog then presses its default button for Return and rejects for Escape.
void CloseDialog(QDialog *dialog, QWidget *focus, TClose close)
{
    switch (close) {
    case TClose::Enter:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
    case TClose::CancelButton:
        QTest::mouseClick(ChildOf<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
        break;
    case TClose::Escape:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
    case TClose::CloseBox:
        dialog->close();
        break;
    }
}

// Runs a command; the generation options dialog is answered with answer, message boxes with
// OK, and every other modal widget is recorded by its class and closed.
TCommandSeen RunWithGenAnswer(TWindowFixture &f, const char *command, const TGenAnswer &answer)
{
    TCommandSeen seen;
    // The first function runs the command, which blocks while a dialog is open; the second one
    // answers the dialogs meanwhile. Both work on seen by reference, so it is complete when this
    // call is over.
    WithModals([&] { f.Trigger(command); },
               [&](QWidget *modal) {
                   // Tested first, because a QMessageBox is a modal widget too and would otherwise
                   // end up in Dialogs. Its texts are recorded before the click that closes it.
                   if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                       seen.Boxes.append(
                           {box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
                       box->button(QMessageBox::Ok)->click();
                       return;
                   }
                   seen.Dialogs << QLatin1String(modal->metaObject()->className());
                   auto *dialog = qobject_cast<TfrmGenOptions *>(modal);
                   // An unexpected dialog is closed, not left open, so that the command can
                   // return. Its class name in Dialogs then makes the test fail with a readable
                   // difference.
                   if (!dialog) {
                       modal->close();
                       return;
                   }
                   // The fields are filled in for a cancelling answer as well; that way a
                   // cancelled dialog has edits which could wrongly reach the options.
                   ChildOf<QPlainTextEdit>(dialog, "memDstFileHeader")->setPlainText(answer.Header);
                   ChildOf<QPlainTextEdit>(dialog, "memDstFileFooter")->setPlainText(answer.Footer);
                   // The closing key goes to this field and not to one of the memos: a
                   // QPlainTextEdit takes Return as a new line, while a QLineEdit lets it through
                   // to the dialog.
                   auto *pattern = ChildOf<QLineEdit>(dialog, "edDstFileArrayDecl");
                   pattern->setText(answer.Pattern);
                   ChildOf<QCheckBox>(dialog, "chbDstFileDefOnce")->setChecked(answer.Guard);
                   CloseDialog(dialog, pattern, answer.Close);
               });
    return seen;
}

// Opens small5x7.h holding the two glyphs (after the four geometry values when headerInFile,
// with the header mode switched on) and shows it as a 5 x 7 font from code 65.
void OpenAndShowSmall5x7(TWindowFixture &f, bool headerInFile)
{
    // The base name matters: the generated source takes the array name small5x7 and the guard
    // _SMALL5X7_H_ from it, and the expected texts rely on both.
    const QString path = f.TempPath(QStringLiteral("small5x7.h"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SourceOf(kGlyphs, headerInFile ? kGeometry : QByteArray()).toUtf8());
    file.close();
    f.Window().OpenFile(path);
    if (headerInFile)
        f.Window().findChild<QCheckBox *>(QStringLiteral("chbReadFromFile"))->click();
    // These match the geometry values put into the file in header mode, so both modes describe the
    // same font and the comparison below holds for either.
    f.Edit("edXSize")->setText(QStringLiteral("5"));
    f.Edit("edYSize")->setText(QStringLiteral("7"));
    f.Edit("edStartChar")->setText(QStringLiteral("65"));
    QVERIFY(BoxesOf([&] { f.Trigger("btnShowFont"); }).isEmpty());
    // The font data is the ten glyph bytes in both modes; the four geometry values are not part of
    // it.
    QCOMPARE(f.FontData(), kGlyphs);
}

// Puts a line break between the lines and none after the last, the way the output editor holds its
// text: {"a", "b"} becomes "a\r\nb", which is two lines and not three.
QString Lines(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// A copy of the four generation options, so that tests can compare the state before and after a
// command.
struct TGenOptionsValues
{
    QString Header;
    QString Footer;
    QString Pattern;
    bool Guard;
};

// Reads the options object, not the dialog. The strings are held by value, so a snapshot taken
// before a command is not altered by what the command stores.
TGenOptionsValues StoredGenOptions()
{
    return {AppOptions->DstFileHeader(), AppOptions->DstFileFooter(),
            AppOptions->DstFileArrayDecl(), AppOptions->DstFileDefOnce()};
}

// Compares field by field, so that a failure shows which option differs and both of its values.
void CompareGenOptions(const TGenOptionsValues &seen, const TGenOptionsValues &expected)
{
    QCOMPARE(seen.Header, expected.Header);
    QCOMPARE(seen.Footer, expected.Footer);
    QCOMPARE(seen.Pattern, expected.Pattern);
    QCOMPARE(seen.Guard, expected.Guard);
}

// Whether the image holds a pixel of this colour.
bool Holds(const QImage &image, const QColor &color)
{
    // An image without pixels holds no colour, so the result is then false.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // QColor compares alpha and colour model too. The image should therefore have an
            // opaque RGB format, such as the one ItemImage produces, and color should be an opaque
            // RGB colour.
            if (image.pixelColor(x, y) == color)
                return true;
        }
    }
    return false;
}

} // namespace

// Lets the test table carry TClose in addColumn and QFETCH. The macro has to stand outside the
// unnamed namespace and before the first addColumn<TClose>, which is why that namespace is closed
// here and opened again below.
Q_DECLARE_METATYPE(TClose)

namespace {

// The ways of leaving a dialog without confirming it.
void AddCancelRows()
{
    // The column name must stay the same as the variable in QFETCH(TClose, close) of the tests
    // that use these rows.
    QTest::addColumn<TClose>("close");
    QTest::newRow("Cancel") << TClose::CancelButton;
    QTest::newRow("Escape") << TClose::Escape;
    QTest::newRow("close box") << TClose::CloseBox;
}

} // namespace

// Qt Test finds the private slots through moc and runs each test once per row of the function with
// the same name and the suffix _data. Every test builds its own TWindowFixture, so each row starts
// with a new window and rows do not depend on their order.
class WindowDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // The program sets its name at start; the About box's caption and title come from it.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Pixmora")); }

    void generateWritesTheFont_data();
    void generateWritesTheFont();
    void generateWithoutFontOpensNothing_data();
    void generateWithoutFontOpensNothing();
    void generateCancelledChangesNothing_data();
    void generateCancelledChangesNothing();
    void generateReportsPatternErrors_data();
    void generateReportsPatternErrors();
    void settingsUpdateTheViews_data();
    void settingsUpdateTheViews();
    void settingsCancelledChangesNothing_data();
    void settingsCancelledChangesNothing();
    void dialogsOverTheWindow_data();
    void dialogsOverTheWindow();
    void splittersPaintTheGrip_data();
    void splittersPaintTheGrip();
};

// The expected output is the guard lines if asked for, the header, the declaration, one line of
// bytes per glyph and the footer. Each byte line but the last ends with a comma.
void WindowDialogsTest::generateWritesTheFont_data()
{
    QTest::addColumn<bool>("headerInFile");
    QTest::addColumn<bool>("tickReadFromFile");
    QTest::addColumn<bool>("guard");
    QTest::addColumn<QStringList>("expected");
    // The header mode adds the geometry line and counts its four bytes in the declaration.
    const QStringList withGeometry = {"#ifndef _SMALL5X7_H_",
                                      "#define _SMALL5X7_H_",
                                      "// 5x7 font",
                                      "const unsigned char small5x7[14] = {",
                                      "0x05, 0x07, 0x41, 0x02,",
                                      "0x7C, 0x12, 0x11, 0x12, 0x7C,",
                                      "0x7F, 0x49, 0x49, 0x49, 0x36",
                                      "};",
                                      "#endif // _SMALL5X7_H_"};
    // Two glyphs of five columns, one byte a column, make the 10 in the declaration. With the
    // geometry line it is 10 + 4 = 14.
    QTest::newRow("guard, geometry from the edit boxes")
        << false << false << true
        << QStringList{"#ifndef _SMALL5X7_H_",
                       "#define _SMALL5X7_H_",
                       "// 5x7 font",
                       "const unsigned char small5x7[10] = {",
                       "0x7C, 0x12, 0x11, 0x12, 0x7C,",
                       "0x7F, 0x49, 0x49, 0x49, 0x36",
                       "};",
                       "#endif // _SMALL5X7_H_"};
    QTest::newRow("guard, geometry read from the file") << true << false << true << withGeometry;
    // The file has no geometry here and the font was shown with the header mode off. The geometry
    // line appears all the same, so what counts is the state of the check box when Generate runs,
    // with the values taken from the shown font.
    QTest::newRow("header mode switched on after the Show")
        << false << true << true << withGeometry;
    // Without the guard the three preprocessor lines go, and the output begins with the header
    // text.
    QTest::newRow("no guard") << false << false << false
                              << QStringList{"// 5x7 font", "const unsigned char small5x7[10] = {",
                                             "0x7C, 0x12, 0x11, 0x12, 0x7C,",
                                             "0x7F, 0x49, 0x49, 0x49, 0x36", "};"};
    QTest::newRow("no guard, geometry read from the file")
        << true << false << false
        << QStringList{"// 5x7 font",
                       "const unsigned char small5x7[14] = {",
                       "0x05, 0x07, 0x41, 0x02,",
                       "0x7C, 0x12, 0x11, 0x12, 0x7C,",
                       "0x7F, 0x49, 0x49, 0x49, 0x36",
                       "};"};
}

// Shows the font, confirms the dialog, then checks three results: which dialogs came up, the full
// text of the output editor and the options that were stored.
void WindowDialogsTest::generateWritesTheFont()
{
    QFETCH(bool, headerInFile);
    // click() toggles the box, so a row must not set this together with headerInFile:
    // OpenAndShowSmall5x7 has already switched the mode on there and a second click would switch
    // it off.
    QFETCH(bool, tickReadFromFile);
    QFETCH(bool, guard);
    QFETCH(QStringList, expected);
    TWindowFixture f;
    OpenAndShowSmall5x7(f, headerInFile);
    if (tickReadFromFile)
        f.Window().findChild<QCheckBox *>(QStringLiteral("chbReadFromFile"))->click();
    QsciScintilla *memo2 = f.Memo("Memo2");
    // Two lines of old text, to show that Generate replaces the whole output and does not append
    // to it.
    memo2->setText(QStringLiteral("replaced\r\nwhole"));

    TGenAnswer answer = kWorkedExample;
    answer.Guard = guard;
    const TCommandSeen seen = RunWithGenAnswer(f, "btnGenerate", answer);
    QCOMPARE(seen.Dialogs, QStringList{"TfrmGenOptions"});
    QVERIFY(seen.Boxes.isEmpty());
    QCOMPARE(memo2->text(), Lines(expected));
    // Counted separately from the text: a line break at the end would show up as one line more.
    QCOMPARE(memo2->lines(), int(expected.size()));
    // Confirming the dialog also stores its four fields, which is checked against the answer that
    // was typed in.
    CompareGenOptions(StoredGenOptions(),
                      {answer.Header, answer.Footer, answer.Pattern, answer.Guard});
}

// A failed Show has to leave the window in the same state as one in which no font was shown yet.
void WindowDialogsTest::generateWithoutFontOpensNothing_data()
{
    QTest::addColumn<bool>("failedShow");
    QTest::newRow("fresh window") << false;
    QTest::newRow("after a Show that found no array") << true;
}

void WindowDialogsTest::generateWithoutFontOpensNothing()
{
    QFETCH(bool, failedShow);
    TWindowFixture f;
    if (failedShow)
        QCOMPARE(f.Show(QStringLiteral("no array here"), 5, 7).size(), 1);
    // The premise of both rows: there is no font data, so Generate has nothing to write.
    QVERIFY(f.FontData().isEmpty());
    f.Memo("Memo2")->setText(QStringLiteral("kept"));
    const TGenOptionsValues before = StoredGenOptions();

    // A full answer is supplied even though no dialog is expected. Should one open, it is answered
    // and shows up in Dialogs, so the test fails and does not hang.
    const TCommandSeen seen = RunWithGenAnswer(f, "btnGenerate", kWorkedExample);
    QVERIFY(seen.Dialogs.isEmpty());
    QVERIFY(seen.Boxes.isEmpty());
    QCOMPARE(f.Memo("Memo2")->text(), QStringLiteral("kept"));
    CompareGenOptions(StoredGenOptions(), before);
}

void WindowDialogsTest::generateCancelledChangesNothing_data()
{
    AddCancelRows();
}

void WindowDialogsTest::generateCancelledChangesNothing()
{
    QFETCH(TClose, close);
    TWindowFixture f;
    OpenAndShowSmall5x7(f, false);
    // A confirmed run comes first, so that there is real output and a set of stored options which
    // the cancelled run could damage.
    QVERIFY(RunWithGenAnswer(f, "btnGenerate", kWorkedExample).Boxes.isEmpty());
    const QString generated = f.Memo("Memo2")->text();
    QVERIFY(generated.startsWith(QStringLiteral("#ifndef _SMALL5X7_H_")));
    const TGenOptionsValues before = StoredGenOptions();

    // Each field differs from what the first run stored, so a single value that slips through is
    // noticed. The pattern is also one that brings up an error box when confirmed, so generating
    // in spite of the cancel would be seen in Boxes.
    const TGenAnswer edited = {QStringLiteral("// other"), QString(), QStringLiteral("%s%s"), false,
                               close};
    const TCommandSeen seen = RunWithGenAnswer(f, "btnGenerate", edited);
    QCOMPARE(seen.Dialogs, QStringList{"TfrmGenOptions"});
    QVERIFY(seen.Boxes.isEmpty());
    QCOMPARE(f.Memo("Memo2")->text(), generated);
    CompareGenOptions(StoredGenOptions(), before);
}

// The column left holds what stays in the output editor after the error: the lines written before
// the declaration. The footer and the closing guard line are missing because generation stops
// there.
void WindowDialogsTest::generateReportsPatternErrors_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("guard");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("left");
    // A message ending in a quote gets no full stop; one ending in a letter gets one.
    QTest::newRow("name twice") << "// 5x7 font"
                                << "%s%s" << true << "No argument for format '%s%s'"
                                << QStringList{"#ifndef _SMALL5X7_H_", "#define _SMALL5X7_H_",
                                               "// 5x7 font"};
    QTest::newRow("size handed to a padded name")
        << "// 5x7 font"
        << "%-10s[%d]" << true << "Format '%-10s[%d]' invalid or incompatible with argument."
        << QStringList{"#ifndef _SMALL5X7_H_", "#define _SMALL5X7_H_", "// 5x7 font"};
    // The ^ in a header stands for a line break in the output, so this one text gives two lines.
    QTest::newRow("size as %x beside a name, no guard")
        << "// a^// b"
        << "const char %s[%x] = {" << false << "No argument for format 'const char %s[%x] = {'"
        << QStringList{"// a", "// b"};
    // The quoted part ends in the middle of the second placeholder: "static const unsigned char "
    // has 27 characters, and "%s[%" brings it to 31.
    QTest::newRow("long pattern named by its first 31 characters")
        << "// 5x7 font"
        << "static const unsigned char %s[%d] PROGMEM = {%s}" << true
        << "No argument for format 'static const unsigned char %s[%'"
        << QStringList{"#ifndef _SMALL5X7_H_", "#define _SMALL5X7_H_", "// 5x7 font"};
}

void WindowDialogsTest::generateReportsPatternErrors()
{
    QFETCH(QString, header);
    QFETCH(QString, pattern);
    QFETCH(bool, guard);
    QFETCH(QString, message);
    QFETCH(QStringList, left);
    TWindowFixture f;
    OpenAndShowSmall5x7(f, false);
    // This text must be gone afterwards: the editor is emptied even when the generation fails
    // later on.
    f.Memo("Memo2")->setText(QStringLiteral("old output"));

    const TGenAnswer answer = {header, QStringLiteral("};"), pattern, guard, TClose::Enter};
    const TCommandSeen seen = RunWithGenAnswer(f, "btnGenerate", answer);
    QCOMPARE(seen.Dialogs, QStringList{"TfrmGenOptions"});
    QCOMPARE(seen.Boxes.size(), 1);
    // The box carries the application name that initTestCase sets.
    QCOMPARE(seen.Boxes[0].Title, QStringLiteral("Pixmora"));
    QCOMPARE(seen.Boxes[0].Icon, QMessageBox::Critical);
    QCOMPARE(seen.Boxes[0].Text, message);
    QCOMPARE(f.Memo("Memo2")->text(), Lines(left));
    // What the dialog stored stays stored.
    QCOMPARE(AppOptions->DstFileArrayDecl(), pattern);
}

namespace {

// Display values a user picks in the settings dialog.
struct TDisplayValues
{
    int DotSize;
    // The low byte of a TColor is red, so 255 is red and 65280 is green, the two colours the
    // options start with.
    TColor DotColor;
    TColor BgColor;
};

// The views of a shown two-glyph font with glyph 0 selected, and what they signal.
struct TViewsWatch
{
    // The spies count from here on. Create the watch after the font is shown and the glyph is
    // clicked, otherwise signals from that preparation are counted as well and the check for
    // silence after a cancel fails.
    explicit TViewsWatch(TWindowFixture &f)
        : List(f.List()->model(), &QAbstractItemModel::dataChanged),
          Grid(f.Grid()->model(), &QAbstractItemModel::dataChanged)
    {
    }
    QSignalSpy List;
    QSignalSpy Grid;
};

QImage ItemImage(QListView *list, int row)
{
    // visualRect gives viewport coordinates, hence the grab from the viewport and not from the
    // list itself. RGB32 makes the pixels opaque, which the colour comparison in Holds needs.
    const QRect item = list->visualRect(list->model()->index(row, 0));
    return list->viewport()->grab(item).toImage().convertToFormat(QImage::Format_RGB32);
}

// Runs Settings from the window; the dialog gets the values and is closed as given.
QStringList RunSettings(TWindowFixture &f, const TDisplayValues &values, TClose close)
{
    QStringList dialogs;
    WithModals(
        [&] { f.Trigger("btnSettings"); },
        [&](QWidget *modal) {
            dialogs << QLatin1String(modal->metaObject()->className());
            auto *dialog = qobject_cast<TfrmSettings *>(modal);
            // A different dialog is recorded and closed without being filled in, so the caller's
            // comparison with "TfrmSettings" fails and the command still returns.
            if (!dialog) {
                modal->close();
                return;
            }
            auto *box = ChildOf<QSpinBox>(dialog, "edDotSize");
            box->setValue(values.DotSize);
            // The colours are set on the buttons directly, so no colour dialog has to be opened
            // and answered.
            ChildOf<ColorPickerButton>(dialog, "btnDotColor")->setSelectionColor(values.DotColor);
            ChildOf<ColorPickerButton>(dialog, "btnBgColor")->setSelectionColor(values.BgColor);
            // The spin box receives the closing key, after all three values are in place.
            CloseDialog(dialog, box, close);
        });
    return dialogs;
}

} // namespace

void WindowDialogsTest::settingsUpdateTheViews_data()
{
    QTest::addColumn<int>("dotSize");
    QTest::addColumn<int>("dotColor");
    QTest::addColumn<int>("bgColor");
    QTest::addColumn<int>("itemHeight"); // 0: the height before the dialog
    // The height grows by the glyph's seven rows for each step in dot size: 3 x 7 + 2 = 23 here, 4
    // x 7 + 2 = 30 in the next row.
    QTest::newRow("dot size 3 and new colours") << 3 << 0xFF0000 << 0xFFFFFF << 23;
    QTest::newRow("dot size 4") << 4 << 255 << 65280 << 30;
    QTest::newRow("only the colours") << 1 << 0x000000 << 0x00FFFF << 0;
    // The same values as before the dialog. The views are still expected to be told to repaint:
    // confirming is enough, a difference is not required.
    QTest::newRow("confirmed unchanged") << 1 << 255 << 65280 << 0;
}

void WindowDialogsTest::settingsUpdateTheViews()
{
    QFETCH(int, dotSize);
    QFETCH(int, dotColor);
    QFETCH(int, bgColor);
    QFETCH(int, itemHeight);
    TWindowFixture f;
    OpenAndShowSmall5x7(f, false);
    f.ClickGlyph(0);
    QListView *list = f.List();
    // Measured before the dialog, for the rows that keep dot size 1 and so expect the same height
    // afterwards.
    const int heightBefore = list->visualRect(list->model()->index(1, 0)).height();
    TViewsWatch watch(f);

    QCOMPARE(RunSettings(f, {dotSize, TColor(dotColor), TColor(bgColor)}, TClose::Enter),
             QStringList{"TfrmSettings"});
    QCOMPARE(AppOptions->DotSize(), dotSize);
    QCOMPARE(AppOptions->DotColor(), TColor(dotColor));
    QCOMPARE(AppOptions->BgColor(), TColor(bgColor));
    QCOMPARE(list->visualRect(list->model()->index(1, 0)).height(),
             itemHeight ? itemHeight : heightBefore);

    // Both views are told to paint again, and they paint in the new colours.
    QVERIFY(!watch.List.isEmpty());
    QVERIFY(!watch.Grid.isEmpty());
    const QColor dot = ColorToQColor(TColor(dotColor));
    const QColor bg = ColorToQColor(TColor(bgColor));
    QAbstractItemModel *grid = f.Grid()->model();
    // Column 0 of 'A' is 0x7C: row 0 clear, row 2 set.
    QCOMPARE(grid->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), bg);
    // 0x7C is 0111 1100 in binary and the lowest bit is the top row: bits 0 and 1 are clear, bits
    // 2 to 6 are set.
    QCOMPARE(grid->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), dot);
    // Row 1 is the glyph that was not clicked, so the picture is taken of an item without the
    // selection.
    const QImage item = ItemImage(list, 1);
    QVERIFY(Holds(item, dot));
    QVERIFY(Holds(item, bg));
    // Red and green are the colours from before the dialog. One that the row still uses is passed
    // over, so the check has an effect just in the rows that choose new colours.
    for (const QColor &old : {QColor(Qt::red), QColor(Qt::green)}) {
        if (old != dot && old != bg)
            QVERIFY2(!Holds(item, old), qPrintable(old.name()));
    }
}

void WindowDialogsTest::settingsCancelledChangesNothing_data()
{
    AddCancelRows();
}

void WindowDialogsTest::settingsCancelledChangesNothing()
{
    QFETCH(TClose, close);
    TWindowFixture f;
    OpenAndShowSmall5x7(f, false);
    f.ClickGlyph(0);
    QListView *list = f.List();
    const int heightBefore = list->visualRect(list->model()->index(1, 0)).height();
    TViewsWatch watch(f);

    // All three values differ from the starting ones, 1, 255 and 65280, so any of them being
    // applied shows up below.
    QCOMPARE(RunSettings(f, {4, 0, 0xFFFFFF}, close), QStringList{"TfrmSettings"});
    QCOMPARE(AppOptions->DotSize(), 1);
    QCOMPARE(AppOptions->DotColor(), TColor(255));
    QCOMPARE(AppOptions->BgColor(), TColor(65280));
    QCOMPARE(list->visualRect(list->model()->index(1, 0)).height(), heightBefore);
    // No repaint signal at all may come after a cancel, unlike after confirming unchanged values.
    QVERIFY(watch.List.isEmpty());
    QVERIFY(watch.Grid.isEmpty());
}

// Settings and Generate are closed with Escape, as Enter would confirm them and store values or
// rewrite the output. About is tried with both keys.
void WindowDialogsTest::dialogsOverTheWindow_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("centredOnScreen");
    QTest::addColumn<int>("key");
    QTest::newRow("About, closed with Enter")
        << QByteArray("btnAbout") << "TfrmAbout"
        << "О программе Pixmora" << true << int(Qt::Key_Return);
    QTest::newRow("About, closed with Escape")
        << QByteArray("btnAbout") << "TfrmAbout"
        << "О программе Pixmora" << true << int(Qt::Key_Escape);
    QTest::newRow("Settings") << QByteArray("btnSettings") << "TfrmSettings"
                              << "Настройки" << true << int(Qt::Key_Escape);
    QTest::newRow("Generate, centred on the window")
        << QByteArray("btnGenerate") << "TfrmGenOptions"
        << "Параметры генерации исходного кода" << false << int(Qt::Key_Escape);
}

void WindowDialogsTest::dialogsOverTheWindow()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, dialogClass);
    QFETCH(QString, caption);
    QFETCH(bool, centredOnScreen);
    QFETCH(int, key);
    TWindowFixture f;
    OpenAndShowSmall5x7(f, false);
    // Away from the screen's centre, so that the two kinds of centring differ, and not so far
    // that a dialog centred on the window would have to be pushed back onto the screen.
    f.Window().move(f.Window().pos() + QPoint(40, 60));
    const QPoint screenCentre = f.Window().screen()->availableGeometry().center();
    const QPoint windowCentre = f.Window().frameGeometry().center();
    // A check of the setup. A window that opened in the middle of the screen is now 40 + 60 = 100
    // away from it, far more than the 2 allowed below, so the wrong kind of centring cannot pass.
    QVERIFY((screenCentre - windowCentre).manhattanLength() > 50);
    const QString memo2 = f.Memo("Memo2")->text();

    QStringList seen;
    // Stays null if no dialog comes up, so the later comparison with the window cannot succeed by
    // accident.
    QWidget *owner = nullptr;
    QPoint centre;
    bool closed = false;
    WithModals([&] { f.Trigger(command.constData()); },
               [&](QWidget *modal) {
                   // Just the first dialog is examined. Later ones are closed, which keeps them
                   // from overwriting owner and centre.
                   if (!seen.isEmpty()) {
                       modal->close();
                       return;
                   }
                   // Class, caption, parent and position are read before the key is sent, while
                   // the dialog is still on the screen.
                   seen << QLatin1String(modal->metaObject()->className()) << modal->windowTitle();
                   owner = modal->parentWidget();
                   centre = modal->frameGeometry().center();
                   QTest::keyClick(modal, Qt::Key(key));
                   closed = !modal->isVisible();
               });
    QCOMPARE(seen, (QStringList{dialogClass, caption}));
    QVERIFY(closed);
    QCOMPARE(owner, &f.Window());
    const QPoint expected = centredOnScreen ? screenCentre : windowCentre;
    // A centre in whole pixels is rounded for odd sizes, so one pixel of difference in each
    // direction is accepted.
    QVERIFY2((centre - expected).manhattanLength() <= 2,
             qPrintable(QStringLiteral("centre %1,%2, expected %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(expected.x())
                            .arg(expected.y())));
    // Closing a dialog without confirming it leaves the output alone.
    QCOMPARE(f.Memo("Memo2")->text(), memo2);
}

void WindowDialogsTest::splittersPaintTheGrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("handleWidth");
    QTest::addColumn<bool>("verticalBar");
    QTest::newRow("Splitter1: output editor below") << "Splitter1" << 4 << false;
    QTest::newRow("Splitter2: list and grid") << "Splitter2" << 6 << true;
    QTest::newRow("Splitter3: source and glyphs") << "Splitter3" << 4 << true;
}

void WindowDialogsTest::splittersPaintTheGrip()
{
    QFETCH(QString, name);
    QFETCH(int, handleWidth);
    QFETCH(bool, verticalBar);
    TWindowFixture f;
    // Sizes are final and the handle can be grabbed once the window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window()));
    auto *splitter = f.Window().findChild<TSplitter *>(name);
    QVERIFY(splitter);
    QCOMPARE(splitter->handleWidth(), handleWidth);
    QVERIFY(!splitter->childrenCollapsible());
    // QSplitter keeps handle 0 hidden; the bar between the first and the second pane is handle 1.
    auto *handle = qobject_cast<TSplitterHandle *>(splitter->handle(1));
    QVERIFY(handle);
    QCOMPARE(verticalBar ? handle->width() : handle->height(), handleWidth);
    // A bar between panes above and below moves up and down.
    QCOMPARE(handle->cursor().shape(), verticalBar ? Qt::SplitHCursor : Qt::SplitVCursor);

    const QImage bar = handle->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor shadow = ColorToQColor(clBtnShadow, handle->palette());
    const QColor highlight = ColorToQColor(clBtnHighlight, handle->palette());
    // If the palette gave both the same colour, the pixel checks below could not tell the dark
    // dots from the light ones.
    QVERIFY(shadow != highlight);
    // Each grip dot is a dark pixel with a light one two pixels to the right and two down: a cell
    // at (3, 10) has its highlight at (5, 12).
    for (const QPoint &cell : GripCells(handle->size(), verticalBar)) {
        QCOMPARE(bar.pixel(cell), shadow.rgb());
        QCOMPARE(bar.pixel(cell + QPoint(2, 2)), highlight.rgb());
    }
}

// Creates the application object and runs the slots. The moc file is included after it because the
// class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(WindowDialogsTest)
#include "WindowDialogsTest.moc"
