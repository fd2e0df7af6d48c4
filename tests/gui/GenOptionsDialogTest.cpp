/*
 * Drives the TfrmGenOptions dialog through its child widgets and checks what reaches the four
 * source-generation settings in AppOptions. Most tests follow one path: Store writes the settings,
 * LoadFromOptions fills the controls, SaveToOptions writes them back and StoredValues reads the
 * result. Other tests run the dialog through ExecuteGenOptions; for these the steps are handed to
 * WhenShown first and must end by closing the dialog. AppOptions is shared by the whole run, so
 * init puts kInitial back before each test and each data row.
 */
#include "DialogTestSupport.h"

#include "PixmoraOptions.h"
#include "SourceGenerator.h"
#include "UfrmGenOptions.h"
#include "qorGrabSplitter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

using DialogTestSupport::Child;
using DialogTestSupport::WhenShown;

namespace {

struct TGenValues
{
    QString Header;
    QString Footer;
    QString ArrayDecl;
    bool DefOnce;
};

// The braces fill TGenValues by position, so the getters must keep the order of its fields. Three
// of the fields are QString, so two swapped getters would still compile.
TGenValues StoredValues()
{
    return {AppOptions->DstFileHeader(), AppOptions->DstFileFooter(),
            AppOptions->DstFileArrayDecl(), AppOptions->DstFileDefOnce()};
}

void Store(const TGenValues &v)
{
    AppOptions->setDstFileHeader(v.Header);
    AppOptions->setDstFileFooter(v.Footer);
    AppOptions->setDstFileArrayDecl(v.ArrayDecl);
    AppOptions->setDstFileDefOnce(v.DefOnce);
}

// A failing QCOMPARE returns from this helper only, and the calling test would run on. The callers
// therefore make it their last statement.
void CompareValues(const TGenValues &actual, const TGenValues &expected)
{
    QCOMPARE(actual.Header, expected.Header);
    QCOMPARE(actual.Footer, expected.Footer);
    QCOMPARE(actual.ArrayDecl, expected.ArrayDecl);
    QCOMPARE(actual.DefOnce, expected.DefOnce);
}

// The base state that edits are measured against. The declaration opens one brace and the footer
// closes it, so this pair raises no warning, and DefOnce starts true so that clearing the check
// box counts as a change.
const TGenValues kInitial = {QStringLiteral("// 5x7 font"), QStringLiteral("};"),
                             QStringLiteral("const unsigned char %s[%d] = {"), true};

// The ways of leaving the dialog that closing tries. The first four confirm the edits and the last
// four discard them.
enum class TClose
{
    OkButton,
    EnterInPattern,
    EnterOnCheckBox,
    EnterOnOkButton,
    CancelButton,
    EscapeInMemo,
    EscapeInPattern,
    CloseBox
};

} // namespace

// Lets the closing table carry TClose in a QVariant. The macro has to stand at global scope, after
// the enum is complete, hence its place outside the unnamed namespace.
Q_DECLARE_METATYPE(TClose)

class GenOptionsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the tests. A failed check here makes Qt Test skip all of them, so no test
    // runs without its settings directory.
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // The ini path lies in the temporary directory, which keeps the run away from a user's own
        // settings.
        FOptions = new TPixmoraOptions(FDir.filePath(QStringLiteral("pixmora.ini")), this);
        AppOptions = FOptions;
    }
    // Qt Test calls this before each data row as well, so a row that stored its edits can't
    // influence the next one.
    void init() { Store(kInitial); }

    void storedTextsRoundTrip_data();
    void storedTextsRoundTrip();
    void typedTextsAreEncoded_data();
    void typedTextsAreEncoded();
    void closing_data();
    void closing();
    void enterInMemoStartsNewLine();
    void focusStartsInHeaderAndTabFollowsDesign();
    void layoutAsDesigned();
    void placeholdersShowAWorkingPattern();
    void warningWhileTheSourceWouldNotCompile_data();
    void warningWhileTheSourceWouldNotCompile();

private:
    // Removes the directory with its contents when the test object is destroyed.
    QTemporaryDir FDir;
    TPixmoraOptions *FOptions = nullptr;
};

// The first column is the stored form and the second the text of the memo. Each "^" stands for
// exactly one break, at the end too: "a^b^" shows two lines and an empty third one.
void GenOptionsDialogTest::storedTextsRoundTrip_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one line") << QStringLiteral("// 5x7 font") << QStringLiteral("// 5x7 font");
    QTest::newRow("two lines") << QStringLiteral("a^b") << QStringLiteral("a\nb");
    QTest::newRow("final break") << QStringLiteral("a^b^") << QStringLiteral("a\nb\n");
    QTest::newRow("mark alone") << QStringLiteral("^") << QStringLiteral("\n");
    QTest::newRow("empty line between") << QStringLiteral("a^^b") << QStringLiteral("a\n\nb");
    QTest::newRow("cyrillic and tabs") << QStringLiteral("// Шрифт\t5x7^#include \"font.h\"")
                                       << QStringLiteral("// Шрифт\t5x7\n#include \"font.h\"");
    // toPlainText would turn the no-break space into an ordinary one, so this row works only
    // because the test reads the raw text of the document.
    QTest::newRow("no-break space kept")
        << QStringLiteral("a\u00A0b^  c") << QStringLiteral("a\u00A0b\n  c");
}

// Loading shows every "^" as a line break; storing the unchanged memos gives the same strings.
void GenOptionsDialogTest::storedTextsRoundTrip()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // The footer gets an extra "^x" so that it differs from the header; mixing up the two memos
    // would then show. For "a^b" the footer is "a^b^x" and must read "a\nb\nx".
    const TGenValues values = {stored, stored + QStringLiteral("^x"), stored, false};
    Store(values);
    TfrmGenOptions dialog;
    dialog.LoadFromOptions();
    // The raw text separates paragraphs with U+2029, which is mapped to "\n" to match the table.
    const auto raw = [&](const char *name) {
        return Child<QPlainTextEdit>(&dialog, name)
            ->document()
            ->toRawText()
            .replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    };
    QCOMPARE(raw("memDstFileHeader"), shown);
    QCOMPARE(raw("memDstFileFooter"), shown + QStringLiteral("\nx"));
    // The declaration is a single line, so a "^" in it is not a break and appears as stored.
    QCOMPARE(Child<QLineEdit>(&dialog, "edDstFileArrayDecl")->text(), stored);
    QVERIFY(!Child<QCheckBox>(&dialog, "chbDstFileDefOnce")->isChecked());

    // Overwrites the settings while the dialog still holds the old texts. Without this step the
    // last comparison would pass even if SaveToOptions wrote nothing.
    Store(kInitial);
    dialog.SaveToOptions();
    CompareValues(StoredValues(), values);
}

// An empty last element stands for a final Enter: {"};", ""} types "};", presses Enter, types
// nothing more and must be stored as "};^".
void GenOptionsDialogTest::typedTextsAreEncoded_data()
{
    QTest::addColumn<QStringList>("lines"); // typed, Enter pressed between them
    QTest::addColumn<QString>("stored");
    QTest::newRow("three lines, no final Enter") << QStringList{"#ifndef X", "#define X", "// end"}
                                                 << QStringLiteral("#ifndef X^#define X^// end");
    QTest::newRow("final Enter") << QStringList{"};", ""} << QStringLiteral("};^");
    QTest::newRow("typed mark") << QStringList{"a^b"} << QStringLiteral("a^b");
    QTest::newRow("nothing typed") << QStringList{""} << QString();
}

void GenOptionsDialogTest::typedTextsAreEncoded()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, stored);
    // Starts from empty memos, so that the typed keys make up the whole text.
    Store({QString(), QString(), QString(), true});
    TfrmGenOptions dialog;
    dialog.LoadFromOptions();
    for (const char *name : {"memDstFileHeader", "memDstFileFooter"}) {
        auto *memo = Child<QPlainTextEdit>(&dialog, name);
        for (int i = 0; i < lines.size(); ++i) {
            // Enter goes between the elements only: three lines give two breaks, and a single
            // element gives none.
            if (i > 0)
                QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, lines[i]);
        }
    }
    dialog.SaveToOptions();
    QCOMPARE(AppOptions->DstFileHeader(), stored);
    QCOMPARE(AppOptions->DstFileFooter(), stored);

    // A typed "^" comes back as a line break, like the stored ones.
    TfrmGenOptions again;
    again.LoadFromOptions();
    QCOMPARE(Child<QPlainTextEdit>(&again, "memDstFileHeader")->toPlainText(),
             QString(stored).replace(QLatin1Char('^'), QLatin1Char('\n')));
}

// The Enter rows for the pattern and the check box rely on QDialog, which turns a Return left over
// by the focused widget into a click on the default button. layoutAsDesigned checks that this is
// btnOK.
void GenOptionsDialogTest::closing_data()
{
    QTest::addColumn<TClose>("close");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK button") << TClose::OkButton << true;
    QTest::newRow("Enter in the pattern box") << TClose::EnterInPattern << true;
    QTest::newRow("Enter on the check box") << TClose::EnterOnCheckBox << true;
    QTest::newRow("Enter on OK") << TClose::EnterOnOkButton << true;
    QTest::newRow("Cancel button") << TClose::CancelButton << false;
    QTest::newRow("Escape in a memo") << TClose::EscapeInMemo << false;
    QTest::newRow("Escape in the pattern box") << TClose::EscapeInPattern << false;
    QTest::newRow("close box") << TClose::CloseBox << false;
}

// Every control is edited, then the dialog is closed: only a confirmation stores the edits.
void GenOptionsDialogTest::closing()
{
    QFETCH(TClose, close);
    QFETCH(bool, confirmed);
    // Written in stored form, this is what the key presses below produce: "};" plus Enter becomes
    // "};^". All four fields differ from kInitial, so a partly stored or partly discarded edit
    // shows up.
    const TGenValues edited = {QStringLiteral("// 5x7 font^// edited"), QStringLiteral("};^"),
                               QStringLiteral("uint8_t %s[] = {"), false};
    QWidget owner;
    // Set up before ExecuteGenOptions, which comes back only once the dialog is closed. Each
    // branch of the switch must therefore close it, and a new TClose value needs its own branch.
    WhenShown<TfrmGenOptions>([&](TfrmGenOptions *dialog) {
        auto *header = Child<QPlainTextEdit>(dialog, "memDstFileHeader");
        // Typing happens at the cursor. From the start of the text, Enter and "// edited" would
        // give "^// edited// 5x7 font" instead of a second line.
        header->moveCursor(QTextCursor::End);
        QTest::keyClick(header, Qt::Key_Return);
        QTest::keyClicks(header, QStringLiteral("// edited"));
        auto *footer = Child<QPlainTextEdit>(dialog, "memDstFileFooter");
        footer->moveCursor(QTextCursor::End);
        QTest::keyClick(footer, Qt::Key_Return);
        auto *pattern = Child<QLineEdit>(dialog, "edDstFileArrayDecl");
        pattern->setText(QStringLiteral("uint8_t %s[] = {"));
        auto *check = Child<QCheckBox>(dialog, "chbDstFileDefOnce");
        check->setChecked(false);
        switch (close) {
        case TClose::OkButton:
            QTest::mouseClick(Child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
            break;
        case TClose::EnterInPattern:
            QTest::keyClick(pattern, Qt::Key_Return);
            break;
        case TClose::EnterOnCheckBox:
            QTest::keyClick(check, Qt::Key_Return);
            break;
        case TClose::EnterOnOkButton:
            QTest::keyClick(Child<QPushButton>(dialog, "btnOK"), Qt::Key_Return);
            break;
        case TClose::CancelButton:
            QTest::mouseClick(Child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
            break;
        case TClose::EscapeInMemo:
            QTest::keyClick(header, Qt::Key_Escape);
            break;
        case TClose::EscapeInPattern:
            QTest::keyClick(pattern, Qt::Key_Escape);
            break;
        case TClose::CloseBox:
            // QDialog treats closing a visible dialog as a rejection, so this row expects the same
            // outcome as Cancel.
            dialog->close();
            break;
        }
    });
    QCOMPARE(ExecuteGenOptions(&owner), confirmed);
    CompareValues(StoredValues(), confirmed ? edited : kInitial);
}

void GenOptionsDialogTest::enterInMemoStartsNewLine()
{
    // The results are gathered inside the callback and checked after the dialog has gone. A failed
    // check inside it would leave the callback early, with the dialog still open.
    QString shownAfterEnter;
    bool stillOpen = false;
    WhenShown<TfrmGenOptions>([&](TfrmGenOptions *dialog) {
        auto *header = Child<QPlainTextEdit>(dialog, "memDstFileHeader");
        header->moveCursor(QTextCursor::End);
        QTest::keyClick(header, Qt::Key_Return);
        // The keypad's Enter is a separate key code in Qt, so it is pressed as well; together the
        // two keys add two line breaks.
        QTest::keyClick(header, Qt::Key_Enter, Qt::KeypadModifier);
        // Has to be read before the Escape below, which closes the dialog in any case.
        stillOpen = dialog->isVisible();
        shownAfterEnter = header->toPlainText();
        QTest::keyClick(header, Qt::Key_Escape);
    });
    QVERIFY(!ExecuteGenOptions(nullptr));
    QVERIFY(stillOpen);
    QCOMPARE(shownAfterEnter, QStringLiteral("// 5x7 font\n\n"));
    CompareValues(StoredValues(), kInitial);
}

void GenOptionsDialogTest::focusStartsInHeaderAndTabFollowsDesign()
{
    QStringList visited;
    WhenShown<TfrmGenOptions>([&](TfrmGenOptions *dialog) {
        // Keyboard focus exists only in an active window. If the window never becomes active, the
        // list stays empty and the comparison at the end fails.
        if (QTest::qWaitForWindowActive(dialog)) {
            // There are six controls, so the seventh step shows that Tab wraps round to the
            // header.
            for (int i = 0; i < 7; ++i) {
                QWidget *focus = QApplication::focusWidget();
                visited << (focus ? focus->objectName() : QStringLiteral("(none)"));
                // The key goes to the widget that has the focus now. In a memo it must move on
                // rather than insert a tab character.
                QTest::keyClick(focus ? focus : dialog, Qt::Key_Tab);
            }
        }
        // Runs whether or not the window became active, since the dialog has to close for the test
        // to go on.
        dialog->reject();
    });
    ExecuteGenOptions(nullptr);
    // The extra parentheses keep the commas inside the braces from being read as macro arguments.
    QCOMPARE(visited, (QStringList{"memDstFileHeader", "memDstFileFooter", "edDstFileArrayDecl",
                                   "chbDstFileDefOnce", "btnOK", "btnCancel", "memDstFileHeader"}));
}

void GenOptionsDialogTest::layoutAsDesigned()
{
    TfrmGenOptions dialog;
    dialog.LoadFromOptions();
    dialog.show();
    // Pane sizes and scroll bar visibility are settled only once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Параметры генерации исходного кода"));
    QCOMPARE(dialog.size(), QSize(649, 459));
    // Equal minimum and maximum sizes mean that the user can't resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

    // The generation dialog keeps the plain splitter: no grip.
    auto *splitter = Child<QSplitter>(&dialog, "Splitter1");
    QVERIFY(!qobject_cast<TSplitter *>(splitter));
    // The memos lie side by side: 297 + 344 and the 4-pixel handle make 645 of the 649 pixels of
    // width.
    QCOMPARE(splitter->sizes(), (QList<int>{297, 344}));
    QCOMPARE(splitter->handleWidth(), 4);
    QVERIFY(!splitter->childrenCollapsible());
    QCOMPARE(Child<QGroupBox>(&dialog, "gbDstFileHeader")->title(),
             QStringLiteral(" Верхний колонтитул: "));
    QCOMPARE(Child<QGroupBox>(&dialog, "gbDstFileFooter")->title(),
             QStringLiteral(" Нижний колонтитул: "));

    for (const char *name : {"memDstFileHeader", "memDstFileFooter"}) {
        auto *memo = Child<QPlainTextEdit>(&dialog, name);
        // QFont::family gives the name that was asked for, so this holds even where the font isn't
        // installed.
        QCOMPARE(memo->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(memo->font().pointSize(), 8);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
        // The short texts of kInitial need no scrolling, so visible bars mean that they are shown
        // permanently.
        QVERIFY(memo->horizontalScrollBar()->isVisible());
        QVERIFY(memo->verticalScrollBar()->isVisible());
    }
    auto *pattern = Child<QLineEdit>(&dialog, "edDstFileArrayDecl");
    QCOMPARE(pattern->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(pattern->font().pointSize(), 9);
    QCOMPARE(pattern->geometry(), QRect(8, 352, 633, 23));
    // The caption is in Cyrillic letters; the Latin look-alike would not compare equal.
    QCOMPARE(Child<QPushButton>(&dialog, "btnOK")->text(), QStringLiteral("ОК"));
    QVERIFY(Child<QPushButton>(&dialog, "btnOK")->isDefault());
    QCOMPARE(Child<QPushButton>(&dialog, "btnCancel")->text(), QStringLiteral("Отмена"));
}

// Empty fields show, in grey, a pattern whose source compiles; the texts stay empty.
void GenOptionsDialogTest::placeholdersShowAWorkingPattern()
{
    Store({QString(), QString(), QString(), true});
    TfrmGenOptions dialog;
    dialog.LoadFromOptions();
    auto *decl = Child<QLineEdit>(&dialog, "edDstFileArrayDecl");
    auto *footer = Child<QPlainTextEdit>(&dialog, "memDstFileFooter");
    QCOMPARE(decl->placeholderText(), QStringLiteral("const unsigned char %s[%d] = {"));
    QCOMPARE(footer->placeholderText(), QStringLiteral("};"));
    QVERIFY(!Child<QPlainTextEdit>(&dialog, "memDstFileHeader")->placeholderText().isEmpty());
    // The hints go through the same check as real texts, so changing one so that its braces no
    // longer match fails here.
    QVERIFY(GenerationWarning(decl->placeholderText(), footer->placeholderText()).isEmpty());
    // Saving must take the empty texts and not the grey hints.
    dialog.SaveToOptions();
    CompareValues(StoredValues(), {QString(), QString(), QString(), true});
}

void GenOptionsDialogTest::warningWhileTheSourceWouldNotCompile_data()
{
    // Both messages are compared word for word with the label, so a change of wording has to be
    // made here too.
    const QString noDeclaration =
        QStringLiteral("Нет заголовка массива: такой исходный код не скомпилируется.");
    const QString unclosed = QStringLiteral(
        "Скобку «{» заголовка массива не закрывает нижний колонтитул: добавьте «};».");
    QTest::addColumn<QString>("decl");
    QTest::addColumn<QString>("footer"); // stored form: "^" is a line break
    QTest::addColumn<QString>("warning");
    QTest::newRow("the usual pair") << "const unsigned char %s[%d] = {"
                                    << "};"
                                    << "";
    QTest::newRow("no declaration") << ""
                                    << "};" << noDeclaration;
    // Spaces alone count as no declaration.
    QTest::newRow("blank declaration") << "   "
                                       << "};" << noDeclaration;
    QTest::newRow("no footer") << "const unsigned char %s[%d] = {"
                               << "" << unclosed;
    QTest::newRow("footer without a brace") << "uint8_t %s[] = {"
                                            << "// end" << unclosed;
    // Decoded, the footer has three lines with the brace on the second, so the whole text has to
    // be searched.
    QTest::newRow("brace on a later footer line") << "uint8_t %s[] = {"
                                                  << "// end^};^#endif"
                                                  << "";
    // Braces are counted: the declaration opens two and "}" closes one, so the warning stays.
    // "}};" in the next row closes both.
    QTest::newRow("two levels, one closed") << "const char %s[][5] = { {"
                                            << "}" << unclosed;
    QTest::newRow("two levels, both closed") << "const char %s[][5] = { {"
                                             << "}};"
                                             << "";
    // With no brace open there is nothing to close, so an empty footer is fine here.
    QTest::newRow("a declaration that opens no brace") << "// %s, %d bytes"
                                                       << ""
                                                       << "";
}

// The warning follows the texts as they are typed; what is stored and generated stays as
// typed.
void GenOptionsDialogTest::warningWhileTheSourceWouldNotCompile()
{
    QFETCH(QString, decl);
    QFETCH(QString, footer);
    QFETCH(QString, warning);
    Store({QString(), footer, decl, true});
    TfrmGenOptions dialog;
    dialog.LoadFromOptions();
    auto *label = Child<QLabel>(&dialog, "lblGenWarning");
    QCOMPARE(label->text(), warning);
    // The dialog is never shown, which would make isVisible false in each row. isVisibleTo tells
    // whether the label would appear along with the dialog.
    QCOMPARE(label->isVisibleTo(&dialog), !warning.isEmpty());

    // Typed into a dialog that started with the usual pair, the same texts give the same line.
    Store(kInitial);
    TfrmGenOptions typed;
    typed.LoadFromOptions();
    QVERIFY(!Child<QLabel>(&typed, "lblGenWarning")->isVisibleTo(&typed));
    Child<QLineEdit>(&typed, "edDstFileArrayDecl")->setText(decl);
    // The table holds the stored form, so the footer is decoded first: the memo works with real
    // line breaks.
    Child<QPlainTextEdit>(&typed, "memDstFileFooter")->setPlainText(DecodeLineBreaks(footer));
    QCOMPARE(Child<QLabel>(&typed, "lblGenWarning")->text(), warning);
    typed.SaveToOptions();
    // The footer is back in its "^" form and the untouched header keeps its first value. A warning
    // doesn't stop the texts from being saved.
    CompareValues(StoredValues(), {kInitial.Header, footer, decl, true});
}

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(GenOptionsDialogTest)
#include "GenOptionsDialogTest.moc"
