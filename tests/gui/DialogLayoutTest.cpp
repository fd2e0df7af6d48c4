/*
 * Checks that texts fit their controls and that windows fit a 1366x768 screen. initTestCase first
 * points AppOptions at options in a temporary directory, which the dialogs then use. One test
 * shows three dialogs under two fonts and collects the texts that are too wide. The other builds
 * each window or question with bulky contents, then compares its size, position and parts outside
 * its edge with the limits. Windows are shown and measured directly, whereas message boxes block
 * their caller and are measured from a timer callback by MessageBoxShown.
 */
#include "DialogTestSupport.h"

#include "FontImport.h"
#include "PixmoraOptions.h"
#include "SaveQuestions.h"
#include "SourceContents.h"
#include "TextFile.h"
#include "UfrmAbout.h"
#include "UfrmGenOptions.h"
#include "UfrmHelp.h"
#include "UfrmImportFont.h"
#include "UfrmNewFont.h"
#include "UfrmProbe.h"
#include "UfrmSettings.h"
#include "WindowStrings.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

// The dialogs that noTextClipped shows in both fonts; Create can build them without arguments.
enum class TDialog
{
    GenOptions,
    Settings,
    About
};

std::unique_ptr<QDialog> Create(TDialog kind)
{
    switch (kind) {
    case TDialog::GenOptions:
        return std::make_unique<TfrmGenOptions>();
    case TDialog::Settings:
        return std::make_unique<TfrmSettings>();
    case TDialog::About:
        return std::make_unique<TfrmAbout>();
    }
    return nullptr;
}

// The screen of a small laptop, which every dialog fits, frame and title bar included.
const QSize kSmallScreen(1366, 768);
// Room added to a dialog's own size before it is compared with the screen, which leaves at most
// 1350x728 for the dialog itself.
const QSize kFrame(16, 40);
// PIXMORA_TEST_DATA is a string literal from the build that joins with the next one; the closing
// slash lets file names be appended directly.
const QString kFonts = QStringLiteral(PIXMORA_TEST_DATA "/fonts/");

// Every dialog and window of the program that a command opens, filled as large as real use
// makes it: the probe with the readings of tall glyphs, the import of a font file, the guide,
// the questions with long paths and contents.
enum class TAnyDialog
{
    GenOptions,
    Settings,
    About,
    NewFont,
    ImportFont,
    Probe,
    Help,
    SaveQuestion,
    ReplaceQuestion
};

// Runs ask, which shows a modal message box; returns the box's size and what lies outside it.
std::pair<QSize, QStringList> MessageBoxShown(const std::function<void()> &ask)
{
    std::pair<QSize, QStringList> seen;
    // Armed before ask() runs, because ask() does not return while the box is open. The callback
    // fires inside the box's own event loop, and reject() ends that loop so ask() can return.
    DialogTestSupport::WhenShown<QMessageBox>([&seen](QMessageBox *box) {
        seen = {box->size(), DialogTestSupport::ClippedTexts(box)};
        box->reject();
    });
    ask();
    return seen;
}

} // namespace

Q_DECLARE_METATYPE(TDialog)
Q_DECLARE_METATYPE(TAnyDialog)

// Every text of every dialog fits its control, with Tahoma and with the font that fontconfig
// puts in its place when Tahoma is missing.
class DialogLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noTextClipped_data();
    void noTextClipped();
    void everyDialogFitsASmallScreen_data();
    void everyDialogFitsASmallScreen();

private:
    // Declared before FOptions so that it is destroyed after it: the options object is gone before
    // its directory is removed.
    QTemporaryDir FOptionsDir;
    std::unique_ptr<TPixmoraOptions> FOptions;
};

void DialogLayoutTest::initTestCase()
{
    // The dialogs read and write the program's options.
    FOptions = std::make_unique<TPixmoraOptions>(FOptionsDir.filePath(QStringLiteral("o.ini")));
    // Has to be set before a test creates its first dialog. The pointer does not own the object;
    // FOptions keeps it alive for the whole run.
    AppOptions = FOptions.get();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Only a warning: the size limit is checked against kSmallScreen whatever the screen is, but
    // the position check uses the real one.
    if (screen->size() != kSmallScreen)
        qWarning("the screen is %dx%d, not the small one of the test's platform configuration",
                 screen->size().width(), screen->size().height());
}

void DialogLayoutTest::noTextClipped_data()
{
    QTest::addColumn<TDialog>("kind");
    QTest::addColumn<bool>("tahoma");
    // Two fonts times three dialogs make six rows; the font is part of the row name so that a
    // failure tells which one was in use.
    for (const bool tahoma : {false, true}) {
        const char *font = tahoma ? "Tahoma" : "substitute font";
        QTest::addRow("generation options, %s", font) << TDialog::GenOptions << tahoma;
        QTest::addRow("settings, %s", font) << TDialog::Settings << tahoma;
        QTest::addRow("about, %s", font) << TDialog::About << tahoma;
    }
}

void DialogLayoutTest::noTextClipped()
{
    QFETCH(TDialog, kind);
    QFETCH(bool, tahoma);
    if (tahoma && !QFile::exists(kTahoma))
        QSKIP("Tahoma of fonts-wine is not installed");
    // Loaded before the dialog is created, so that its controls already find the font when they
    // are laid out. The id is -1 when nothing was loaded or loading failed.
    const int font = tahoma ? QFontDatabase::addApplicationFont(kTahoma) : -1;
    // Removes the font on each way out, including the early return of a failed QVERIFY, so later
    // rows run without it. As the dialog is declared after the guard, it is destroyed before the
    // font goes.
    const auto removeFont = qScopeGuard([font] {
        if (font >= 0)
            QFontDatabase::removeApplicationFont(font);
    });
    if (tahoma)
        QVERIFY(font >= 0);

    const std::unique_ptr<QDialog> dialog = Create(kind);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QStringList clipped = DialogTestSupport::ClippedTexts(dialog.get());
    // These captions are painted, not held by labels, so ClippedTexts cannot see them. They are
    // measured here from x = 184: a caption 30 pixels wide ends at 214, and its link must not
    // begin before that.
    if (kind == TDialog::About) {
        // The captions painted before the links end before the links begin.
        const QFontMetrics metrics(dialog->font());
        const auto *mail = dialog->findChild<QLabel *>(QStringLiteral("lblMail"));
        const auto *internet = dialog->findChild<QLabel *>(QStringLiteral("lblInternet"));
        if (184 + metrics.horizontalAdvance(ResourceStrings::EmailCaption()) > mail->x())
            clipped << QStringLiteral("Email:");
        if (184 + metrics.horizontalAdvance(ResourceStrings::InternetCaption()) > internet->x())
            clipped << QStringLiteral("Internet:");
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
}

void DialogLayoutTest::everyDialogFitsASmallScreen_data()
{
    QTest::addColumn<TAnyDialog>("kind");
    QTest::newRow("generation options") << TAnyDialog::GenOptions;
    QTest::newRow("settings") << TAnyDialog::Settings;
    QTest::newRow("about") << TAnyDialog::About;
    QTest::newRow("new font") << TAnyDialog::NewFont;
    QTest::newRow("import") << TAnyDialog::ImportFont;
    QTest::newRow("probe") << TAnyDialog::Probe;
    QTest::newRow("guide") << TAnyDialog::Help;
    QTest::newRow("question before work is lost") << TAnyDialog::SaveQuestion;
    QTest::newRow("question before the source is replaced") << TAnyDialog::ReplaceQuestion;
}

void DialogLayoutTest::everyDialogFitsASmallScreen()
{
    QFETCH(TAnyDialog, kind);
    // Eight folders of 19 characters each give 152 characters before the file name, far longer
    // than a message box would show on one short line.
    const QString longPath = QDir::tempPath() + QStringLiteral("/") +
                             QStringLiteral("a long folder name/").repeated(8) +
                             QStringLiteral("font.h");
    QSize size;
    QStringList outside;
    // Stays null for the two questions, whose size and outside are filled in by MessageBoxShown
    // instead.
    std::unique_ptr<QWidget> dialog;
    switch (kind) {
    case TAnyDialog::GenOptions:
        dialog = std::make_unique<TfrmGenOptions>();
        break;
    case TAnyDialog::Settings:
        dialog = std::make_unique<TfrmSettings>();
        break;
    case TAnyDialog::About:
        dialog = std::make_unique<TfrmAbout>();
        break;
    case TAnyDialog::NewFont:
        dialog = std::make_unique<TfrmNewFont>(TFontGeometry{8, 16, 32, 95});
        break;
    case TAnyDialog::ImportFont: {
        const QString file = kFonts + QStringLiteral("misc-fixed_5x7.bdf");
        QByteArray bytes = ReadFontFile(file);
        // Inspected before the bytes are moved into the dialog, since the moved-from array can no
        // longer be relied on.
        const TFontFileInfo info = InspectFont(bytes);
        dialog = std::make_unique<TfrmImportFont>(file, std::move(bytes), info);
        break;
    }
    case TAnyDialog::Probe: {
        // Tall glyphs and many readings: the widest previews of the fonts of the field.
        auto probe = std::make_unique<TfrmProbe>(
            ReadEditorText(kFonts + QStringLiteral("mikroe_Bebas_Neue18x36_Numbers.h")), 0);
        probe->show();
        // The window is measured only after the probe has finished, as its readings may change
        // what it shows. The wait keeps events running and fails the test after 60 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(probe->Finished(), 60000);
        // Kept as a TfrmProbe until here because Finished() is not a member of QWidget.
        dialog = std::move(probe);
        break;
    }
    case TAnyDialog::Help:
        dialog = std::make_unique<TfrmHelp>(
            QDir(QStringLiteral(PIXMORA_BIN_DIR)).filePath(QStringLiteral("help")));
        // A help window without its guide would be measured without real contents, so that counts
        // as a failure.
        QVERIFY(static_cast<TfrmHelp *>(dialog.get())->HasGuide());
        break;
    case TAnyDialog::SaveQuestion:
        // The box is closed through reject(), so the answer is ignored; only its size and the list
        // of clipped texts are kept.
        std::tie(size, outside) = MessageBoxShown([&] {
            AskToSave(nullptr, ResourceStrings::FontAndSourceModifiedQuestion(),
                      ResourceStrings::SaveFontDetail().arg(
                          ResourceStrings::SaveTargetFile().arg(longPath)));
        });
        break;
    case TAnyDialog::ReplaceQuestion: {
        TSourceContents beyond;
        // Twenty long names, two macros and a long line of code make the question as bulky as a
        // large source file would.
        for (int i = 0; i < 20; ++i)
            beyond.Declarations << QStringLiteral("a_rather_long_table_name_%1").arg(i);
        beyond.Macros << QStringLiteral("FONT_WIDTH") << QStringLiteral("FONT_HEIGHT");
        beyond.FirstCode = QStringLiteral("static inline uint8_t fontGlyphWidth(uint8_t c) { "
                                          "return widths[c - FIRST_CHAR]; }");
        std::tie(size, outside) =
            MessageBoxShown([&] { AskToReplaceSource(nullptr, longPath, beyond); });
        break;
    }
    }
    if (dialog) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        size = dialog->size();
        // ClippedTexts also reports texts too wide for their control; only the entries marked as
        // outside the window matter here.
        outside = DialogTestSupport::ClippedTexts(dialog.get()).filter(QStringLiteral("outside"));
        // Where it stands: on the screen, not beyond its edge.
        const QRect room = dialog->screen()->availableGeometry();
        // geometry() leaves out the window frame, so this covers the dialog's own area; the
        // message gives position and size.
        QVERIFY2(room.contains(dialog->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(dialog->x())
                                                                   .arg(dialog->y())
                                                                   .arg(dialog->width())
                                                                   .arg(dialog->height())));
    }
    // A dialog of 1350x728 just passes; one pixel more in either direction fails.
    QVERIFY2(size.width() + kFrame.width() <= kSmallScreen.width() &&
                 size.height() + kFrame.height() <= kSmallScreen.height(),
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    // Filtered here as well, because the list from a message box arrives with all its entries.
    QVERIFY2(outside.filter(QStringLiteral("outside")).isEmpty(),
             qPrintable(outside.join(QStringLiteral(", "))));
}

QTEST_MAIN(DialogLayoutTest)
#include "DialogLayoutTest.moc"
