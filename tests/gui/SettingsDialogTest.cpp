/*
 * Tests the settings dialog by loading it from the options, working its controls as a user would
 * and checking what ends up stored. The tests share the global AppOptions pointer, which is set
 * once to an options object on a file in a temporary directory and reset to known values before
 * each case. Tests that need a modal dialog first register a callback with WhenShown and then open
 * the dialog; the callback operates it and closes it, and only then does the opening call return.
 * The stored values are compared after that, so a test sees both what the dialog showed and what
 * it let through.
 */
#include "DialogTestSupport.h"

#include "ColorPickerButton.h"
#include "PixmoraOptions.h"
#include "UfrmSettings.h"
#include "qorColors.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using DialogTestSupport::Child;
using DialogTestSupport::WhenShown;

namespace {

// A system colour to go with clBtnFace, so that the two buttons can hold different ones. As a
// 32-bit int it is negative (-16777203), so it also covers colours below zero.
constexpr TColor clHighlight = TColor(0xFF00000D);

// The values that one dialog run can change. Charset comes last and has a default, so a
// three-value list such as {2, 255, 65280} means Unicode, both when storing and when comparing.
struct TDisplayValues
{
    int DotSize;
    TColor DotColor;
    TColor BgColor;
    TCharset Charset = TCharset::Unicode;
};

// Writes to whichever object AppOptions points at, so the pointer must be set first. The character
// set is written too, which clears a choice left by an earlier case.
void Store(const TDisplayValues &v)
{
    AppOptions->setDotSize(v.DotSize);
    AppOptions->setDotColor(v.DotColor);
    AppOptions->setBgColor(v.BgColor);
    AppOptions->setCharset(v.Charset);
}

// QCOMPARE returns from this helper alone when it fails: the test is marked as failed, but the
// caller runs on. The tests therefore call it as their last step.
void CompareStored(const TDisplayValues &expected)
{
    QCOMPARE(AppOptions->DotSize(), expected.DotSize);
    QCOMPARE(AppOptions->DotColor(), expected.DotColor);
    QCOMPARE(AppOptions->BgColor(), expected.BgColor);
    QCOMPARE(AppOptions->Charset(), expected.Charset);
}

// Dot size 2 lies inside the range 1 to 4, so a single step up gives 3 and a change that was
// wrongly saved shows.
const TDisplayValues kInitial = {2, 255, 65280};

// A point on the face of a colour button, left of its arrow zone.
QPoint FacePoint(ColorPickerButton *button)
{
    return QPoint(4, button->height() / 2);
}

enum class TClose
{
    CancelButton,
    Escape,
    CloseBox
};

} // namespace

// Needed for TClose to serve as a test data column and in QFETCH. It has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(TClose)

class SettingsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure in initTestCase stops the test functions from running, so none of them works
        // without its directory.
        QVERIFY(FDir.isValid());
        // The colour dialog keeps the desktop's custom colours in the user's Qt settings.
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toLocal8Bit());
        FOptions = new TPixmoraOptions(FDir.filePath(QStringLiteral("pixmora.ini")), this);
        // FOptions keeps the same pointer, so that charsetBox can put it back after using options
        // of its own.
        AppOptions = FOptions;
    }
    // Runs before each test function and again before each data row, so no row depends on the one
    // before it.
    void init() { Store(kInitial); }

    void loadAndSave_data();
    void loadAndSave();
    void dotSizeBox_data();
    void dotSizeBox();
    void closingWithoutConfirmingKeepsOptions_data();
    void closingWithoutConfirmingKeepsOptions();
    void focusAndLayout();
    void charsetBox_data();
    void charsetBox();
    void faceClickPicksWithColorDialog_data();
    void faceClickPicksWithColorDialog();
    void customColorsLastOneShowing();

private:
    QTemporaryDir FDir;
    TPixmoraOptions *FOptions = nullptr;
};

void SettingsDialogTest::loadAndSave_data()
{
    QTest::addColumn<int>("dotSize");
    QTest::addColumn<int>("dotColor");
    QTest::addColumn<int>("bgColor");
    // Kept apart from dotSize because sizes outside 1 to 4 come back as the nearest limit: 0 and
    // -5 give 1, 9 gives 4.
    QTest::addColumn<int>("savedDotSize");
    QTest::newRow("defaults") << 1 << 255 << 65280 << 1;
    QTest::newRow("largest dots, black on white") << 4 << 0 << 0xFFFFFF << 4;
    QTest::newRow("system colours keep their value")
        << 3 << int(clBtnFace) << int(clHighlight) << 3;
    QTest::newRow("dot size 0 from an edited file") << 0 << 255 << 65280 << 1;
    QTest::newRow("dot size 9 from an edited file") << 9 << 255 << 65280 << 4;
    QTest::newRow("negative dot size") << -5 << 255 << 65280 << 1;
}

void SettingsDialogTest::loadAndSave()
{
    QFETCH(int, dotSize);
    QFETCH(int, dotColor);
    QFETCH(int, bgColor);
    QFETCH(int, savedDotSize);
    Store({dotSize, dotColor, bgColor});
    TfrmSettings dialog;
    dialog.LoadFromOptions();
    QCOMPARE(Child<ColorPickerButton>(&dialog, "btnDotColor")->SelectionColor(), dotColor);
    QCOMPARE(Child<ColorPickerButton>(&dialog, "btnBgColor")->SelectionColor(), bgColor);
    // Overwrites the options between loading and saving, so the values compared at the end must
    // have come from the dialog and not from the first Store.
    Store(kInitial);
    dialog.SaveToOptions();
    CompareStored({savedDotSize, dotColor, bgColor});
}

void SettingsDialogTest::dotSizeBox_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys"); // "+" up, "-" down, "x" clear the box, others typed
    QTest::addColumn<int>("saved");
    QTest::newRow("up stops at 4") << 2 << "+++++" << 4;
    QTest::newRow("down stops at 1") << 3 << "-----" << 1;
    // Goes 1, 2, 3 and back to 2.
    QTest::newRow("up then down") << 1 << "++-" << 2;
    QTest::newRow("typed valid size") << 1 << "x3" << 3;
    QTest::newRow("typed 9 is not taken") << 2 << "x9" << 2;
    QTest::newRow("typed abc is not taken") << 2 << "xabc" << 2;
    QTest::newRow("typed 0 is not taken") << 3 << "x0" << 3;
    // After clearing, the 1 is a valid size and is taken; the 2 would make 12, above the limit of
    // 4, so the result is 1 and not the starting 3.
    QTest::newRow("typed 12 keeps the 1") << 3 << "x12" << 1;
    QTest::newRow("empty box keeps the last valid size") << 3 << "x" << 3;
    // The arrow steps from the typed 2 to 3. Stepping from the starting value 1 would give 2.
    QTest::newRow("arrow after typed text") << 1 << "x2+" << 3;
}

// The keys go to the dot size box of the shown dialog; Enter there confirms it.
void SettingsDialogTest::dotSizeBox()
{
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(int, saved);
    Store({start, 255, 65280});
    WhenShown<TfrmSettings>([&](TfrmSettings *dialog) {
        auto *box = Child<QSpinBox>(dialog, "edDotSize");
        box->setFocus();
        for (const QChar key : keys) {
            if (key == QLatin1Char('+'))
                QTest::keyClick(box, Qt::Key_Up);
            else if (key == QLatin1Char('-'))
                QTest::keyClick(box, Qt::Key_Down);
            else if (key == QLatin1Char('x')) {
                // Selecting the whole text first makes one Backspace empty the box, whatever it
                // held.
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(box, Qt::Key_Backspace);
            } else
                QTest::keyClicks(box, QString(key));
        }
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(ExecuteSettings());
    CompareStored({saved, 255, 65280});
}

void SettingsDialogTest::closingWithoutConfirmingKeepsOptions_data()
{
    QTest::addColumn<TClose>("close");
    QTest::newRow("Cancel") << TClose::CancelButton;
    QTest::newRow("Escape") << TClose::Escape;
    QTest::newRow("close box") << TClose::CloseBox;
}

void SettingsDialogTest::closingWithoutConfirmingKeepsOptions()
{
    QFETCH(TClose, close);
    WhenShown<TfrmSettings>([&](TfrmSettings *dialog) {
        // Each of the four values is moved away from kInitial: size 2 to 3, both colours, and the
        // character set to the second entry. If any of them were saved, the final comparison would
        // fail.
        QTest::keyClick(Child<QSpinBox>(dialog, "edDotSize"), Qt::Key_Up);
        Child<ColorPickerButton>(dialog, "btnDotColor")->setSelectionColor(0);
        Child<ColorPickerButton>(dialog, "btnBgColor")->setSelectionColor(clBtnFace);
        Child<QComboBox>(dialog, "cbCharset")->setCurrentIndex(1);
        switch (close) {
        case TClose::CancelButton:
            QTest::mouseClick(Child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
            break;
        case TClose::Escape:
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        case TClose::CloseBox:
            dialog->close();
            break;
        }
    });
    QVERIFY(!ExecuteSettings());
    CompareStored(kInitial);
}

void SettingsDialogTest::focusAndLayout()
{
    QString firstFocus;
    QStringList chain;
    bool confirmedByEnter = false;
    WhenShown<TfrmSettings>([&](TfrmSettings *dialog) {
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // focus is read after waiting for that.
        if (QTest::qWaitForWindowActive(dialog)) {
            firstFocus = QApplication::focusWidget()->objectName();
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                chain << QApplication::focusWidget()->objectName();
            }
        }
        // Back on OK, Enter confirms.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Read inside the callback, while the dialog pointer is known to be good. The third Tab
        // left the focus on the character set box, so this also shows that Enter confirms from
        // there.
        confirmedByEnter = dialog->result() == QDialog::Accepted;
    });
    QVERIFY(ExecuteSettings());
    QVERIFY(confirmedByEnter);
    QCOMPARE(firstFocus, QStringLiteral("btnOk"));
    // The colour buttons take no focus: Tab goes from OK to Cancel, the dot size box, the
    // character set box.
    QCOMPARE(chain, (QStringList{"btnCancel", "edDotSize", "cbCharset"}));

    // A second dialog, neither loaded nor shown: its texts, size and button settings must be in
    // place once it is constructed.
    TfrmSettings dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройки"));
    QCOMPARE(dialog.size(), QSize(347, 159));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(Child<QGroupBox>(&dialog, "gbColors")->title(), QStringLiteral(" Цвет изображения "));
    QCOMPARE(Child<QLabel>(&dialog, "lblDotSize")->text(), QStringLiteral("Размер точки:"));
    for (const char *name : {"btnDotColor", "btnBgColor"}) {
        auto *button = Child<ColorPickerButton>(&dialog, name);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(button->Flat());
        QCOMPARE(button->PopupSpacing(), 8);
        QVERIFY(button->ShowSystemColors());
        QCOMPARE(button->size(), QSize(45, 21));
    }
}

void SettingsDialogTest::charsetBox_data()
{
    QTest::addColumn<QByteArray>("stored"); // the value in the options file; null: no key
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("keyDowns");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("no key: Unicode")
        << QByteArray() << "Unicode" << 1 << QByteArray("windows-1251");
    QTest::newRow("Windows-1251") << QByteArray("windows-1251") << "Windows-1251" << 1
                                  << QByteArray("cp866");
    QTest::newRow("name in another case")
        << QByteArray("KOI8-R") << "KOI8-R" << 0 << QByteArray("koi8-r");
    QTest::newRow("common alias") << QByteArray("cp1251") << "Windows-1251" << 0
                                  << QByteArray("windows-1251");
    // Confirming without touching the box replaces the unknown name in the file with the key of
    // the set shown.
    QTest::newRow("unknown name: Unicode")
        << QByteArray("klingon") << "Unicode" << 0 << QByteArray("unicode");
    // Six steps reach the last of the seven entries; the other three must neither wrap round nor
    // change anything.
    QTest::newRow("down to the last")
        << QByteArray("unicode") << "Unicode" << 9 << QByteArray("iso-8859-5");
}

// The box shows the stored set, offers every set in a fixed order and stores the chosen one
// as its key.
void SettingsDialogTest::charsetBox()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QFETCH(int, keyDowns);
    QFETCH(QByteArray, saved);
    const QString fileName = FDir.filePath(QStringLiteral("charset.ini"));
    QFile file(fileName);
    // Truncating removes what the previous row left in the same file.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Options]\n" + (stored.isNull() ? QByteArray() : "Charset=" + stored + "\n"));
    file.close();
    TPixmoraOptions options(fileName);
    AppOptions = &options;
    // Declared after options, so it runs before options is destroyed and AppOptions never points
    // at a dead object, even when a check returns early.
    const auto restore = qScopeGuard([this] { AppOptions = FOptions; });

    WhenShown<TfrmSettings>([&](TfrmSettings *dialog) {
        auto *box = Child<QComboBox>(dialog, "cbCharset");
        QCOMPARE(box->currentText(), shown);
        QStringList titles;
        for (int i = 0; i < box->count(); ++i)
            titles << box->itemText(i);
        QCOMPARE(titles, (QStringList{"Unicode", "Windows-1251", "CP866 (DOS)", "KOI8-R",
                                      "CP437 (IBM PC)", "ISO 8859-1 (Latin-1)", "ISO 8859-5"}));
        box->setFocus();
        for (int i = 0; i < keyDowns; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        QTest::mouseClick(Child<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
    });
    QVERIFY(ExecuteSettings());
    options.SaveOptions();
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Gathers all matching lines instead of stopping at the first, so a key written twice fails
    // the comparison.
    QByteArrayList charsetLines;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith("Charset="))
            charsetLines << line.trimmed();
    QCOMPARE(charsetLines, QByteArrayList{"Charset=" + saved});
}

void SettingsDialogTest::faceClickPicksWithColorDialog_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("expected");
    // The three colour bytes differ from one another, so a mix-up of channels on the way to QColor
    // and back would show.
    QTest::newRow("confirmed") << 255 << true << 0x00FF9CC4;
    QTest::newRow("cancelled") << 255 << false << 255;
    QTest::newRow("system colour replaced by a plain one") << int(clBtnFace) << true << 0x123456;
}

// A click on the face opens the colour dialog on the button's colour; the choice changes the
// swatch at once but the options only when the settings dialog is confirmed.
void SettingsDialogTest::faceClickPicksWithColorDialog()
{
    QFETCH(int, start);
    QFETCH(bool, accept);
    QFETCH(int, expected);
    Store({2, start, 65280});
    TfrmSettings settings;
    settings.LoadFromOptions();
    auto *button = Child<ColorPickerButton>(&settings, "btnDotColor");
    QColor offered;
    WhenShown<QColorDialog>([&](QColorDialog *dialog) {
        offered = dialog->currentColor();
        if (accept) {
            dialog->setCurrentColor(ColorToQColor(expected));
            dialog->accept();
        } else {
            // Black differs from the starting colour, so a choice that survived the cancel would
            // be noticed.
            dialog->setCurrentColor(Qt::black);
            dialog->reject();
        }
    });
    // The colour dialog opens and closes within this click, so offered is already filled when the
    // next line reads it.
    QTest::mouseClick(button, Qt::LeftButton, {}, FacePoint(button));
    // The palette is passed because a system colour such as clBtnFace has to be resolved to a real
    // one before it can be compared.
    QCOMPARE(offered, ColorToQColor(start, button->palette()));
    QCOMPARE(button->SelectionColor(), expected);
    CompareStored({2, start, 65280});
}

// Custom colours made while picking one colour are offered for the other in the same
// showing; the desktop's own set is back once the settings dialog is gone.
void SettingsDialogTest::customColorsLastOneShowing()
{
    const QColor desktops(10, 20, 30);
    // Custom colours are static in QColorDialog and shared by the whole process, so slot 0 can be
    // set and read without a dialog.
    QColorDialog::setCustomColor(0, desktops);
    QColor seenFirst;
    QColor seenSecond;
    {
        TfrmSettings settings;
        settings.LoadFromOptions();
        WhenShown<QColorDialog>([&](QColorDialog *dialog) {
            seenFirst = QColorDialog::customColor(0);
            QColorDialog::setCustomColor(0, QColor(200, 100, 50));
            dialog->reject();
        });
        settings.SelectColorClick(Child<ColorPickerButton>(&settings, "btnDotColor"));
        WhenShown<QColorDialog>([&](QColorDialog *dialog) {
            seenSecond = QColorDialog::customColor(0);
            dialog->reject();
        });
        settings.SelectColorClick(Child<ColorPickerButton>(&settings, "btnBgColor"));
    }
    // White, not the desktop's colour: the settings dialog offers its own set while it exists. The
    // second pick then finds what the first one left there, although that dialog was rejected.
    QCOMPARE(seenFirst, QColor(Qt::white));
    QCOMPARE(seenSecond, QColor(200, 100, 50));
    // Checked after the inner block, because the desktop's colour returns when settings is
    // destroyed.
    QCOMPARE(QColorDialog::customColor(0), desktops);
}

QTEST_MAIN(SettingsDialogTest)
#include "SettingsDialogTest.moc"
