// The main window as a user meets it: its controls, Open, Save, Show, Help, Close, the status
// bar hints and the options file written at exit.

#include "GuiTestSupport.h"

#include "FontParser.h"
#include "PixmoraError.h"
#include "PixmoraOptions.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QToolBar>
#include <QToolButton>
#include <thread>

namespace {

const QString kFonts = QStringLiteral(PIXMORA_TEST_DATA "/fonts/");

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The settings of a file dialog as a command prepared it.
struct TDialogSeen
{
    QFileDialog::AcceptMode Mode = QFileDialog::AcceptOpen;
    QString Directory;
    QString FileNameText;
    QStringList NameFilters;
    QString SelectedFilter;
    QString DefaultSuffix;
    bool HidesFilterDetails = false;
};

// Runs a command that opens a file dialog, records the dialog's settings and answers it:
// with fileName, or Cancel when fileName is empty. Message boxes (the question before a file is
// replaced, error boxes) are answered with yes and recorded in boxes.
TDialogSeen AnswerFileDialog(TWindowFixture &fixture, const char *command, const QString &fileName,
                             QList<TBoxSeen> *boxes = nullptr)
{
    TDialogSeen seen;
    WithModals([&] { fixture.Trigger(command); },
               [&](QWidget *modal) {
                   if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                       if (boxes)
                           boxes->append({box->windowTitle(), box->text(), box->icon(),
                                          box->standardButtons()});
                       // The question's answer is the button clicked, not the result code.
                       if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                           yes->click();
                       else
                           box->button(QMessageBox::Ok)->click();
                       return;
                   }
                   auto *dialog = qobject_cast<QFileDialog *>(modal);
                   if (!dialog) {
                       modal->close();
                       return;
                   }
                   seen.Mode = dialog->acceptMode();
                   seen.Directory = dialog->directory().absolutePath();
                   const auto *nameEdit =
                       dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                   seen.FileNameText = nameEdit ? nameEdit->text() : QStringLiteral("<none>");
                   seen.NameFilters = dialog->nameFilters();
                   seen.SelectedFilter = dialog->selectedNameFilter();
                   seen.DefaultSuffix = dialog->defaultSuffix();
                   seen.HidesFilterDetails = dialog->testOption(QFileDialog::HideNameFilterDetails);
                   if (fileName.isEmpty()) {
                       dialog->reject();
                   } else {
                       dialog->selectFile(fileName);
                       // QFileDialog hides accept(); the dialog's own check runs all the same.
                       static_cast<QDialog *>(dialog)->accept();
                   }
               });
    return seen;
}

// The desktop's folders of applications and their associations, for the time it lives: a
// folder of its own, with or without an application for PDF documents.
class TDesktop
{
public:
    TDesktop(const QTemporaryDir &folder, bool pdfViewer)
    {
        const QDir root(folder.path());
        const QString data = root.filePath(QStringLiteral("data"));
        const QString config = root.filePath(QStringLiteral("config"));
        QDir().mkpath(data + QStringLiteral("/applications"));
        QDir().mkpath(config);
        if (pdfViewer)
            WriteAll(data + QStringLiteral("/applications/viewer.desktop"),
                     "[Desktop Entry]\nType=Application\nName=Viewer\nExec=sh -c true %f\n"
                     "MimeType=text/plain;application/pdf;\n");
        for (const char *name :
             {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
            FSaved.append({name, qgetenv(name)});
            qputenv(name,
                    QString(QLatin1String(name).contains(QLatin1String("DATA")) ? data : config)
                        .toLocal8Bit());
        }
    }
    ~TDesktop()
    {
        for (const auto &[name, value] : std::as_const(FSaved)) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    TDesktop(const TDesktop &) = delete;
    TDesktop &operator=(const TDesktop &) = delete;

private:
    QList<std::pair<const char *, QByteArray>> FSaved;
};

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

public slots:
    void openUrl(const QUrl &url) { FOpenedUrls << url; }

private:
    /// Presses F1 with the desktop's opener of files caught in FOpenedUrls; returns the message
    /// boxes that it showed.
    QList<TBoxSeen> PressHelp(TWindowFixture &f)
    {
        FOpenedUrls.clear();
        // QDesktopServices names the receiving slot by its name.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
        const QList<TBoxSeen> boxes = BoxesOf([&] { f.Trigger("btnHelp"); });
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        return boxes;
    }

    QList<QUrl> FOpenedUrls;

private slots:
    void controlsAndStartState();
    void startShowsStoredOptions_data();
    void startShowsStoredOptions();
    void toolBarCommands();
    void statusTipsReplaceThePanels();
    void openPreparesDialogAndLoadsFile();
    void openCancelledChangesNothing();
    void openOfUnreadableFileChangesNothing();
    void openOfABinaryFileSaysSo();
    void openDecodesTextFiles_data();
    void openDecodesTextFiles();
    void saveDialogAndExactBytes();
    void saveAppendsDefaultSuffixAndReportsFailure();
    void saveOntoPipeAndDevice();
    void showRealFonts_data();
    void showRealFonts();
    void showParserErrors_data();
    void showParserErrors();
    void failedShowKeepsViewsAndFont();
    void showResetsUnusableEditText();
    void helpOpensDocumentBesideProgram();
    void helpWithoutViewerShowsTheGuideInAWindow();
    void closeWritesOptionsFile();
    void closeReportsUnwritableOptionsFile();
    void errorBoxQuotesTextPlainly();
    void programTakesOneFileArgument();
};

void MainWindowTest::controlsAndStartState()
{
    TWindowFixture f;
    TfrmMain &w = f.Window();
    QCOMPARE(w.windowTitle(), QStringLiteral("Pixmora"));
    QCOMPARE(w.minimumSize(), QSize(744, 640));
    QCOMPARE(w.FileName(), QStringLiteral("Untitled"));
    QVERIFY(w.ShortFileName().isEmpty());

    for (const char *name : {"tbarMain", "pnlTop", "pnlLeft", "pnlMain", "pnlBot", "Bevel1",
                             "Splitter1", "Splitter2", "Splitter3", "gbFontParams", "lblXSize",
                             "lblYSize", "lblStartChar", "lblCharCount", "stBar"}) {
        QVERIFY2(w.findChild<QWidget *>(QLatin1String(name)), name);
    }
    QCOMPARE(w.findChild<QGroupBox *>(QStringLiteral("gbFontParams"))->title(),
             QStringLiteral(" Параметры шрифта: "));
    const QString labels[][2] = {{"lblXSize", "Ширина:"},
                                 {"lblYSize", "Высота:"},
                                 {"lblStartChar", "Начальный:"},
                                 {"lblCharCount", "Количество:"}};
    for (const auto &label : labels) {
        const auto *widget = w.findChild<QLabel *>(label[0]);
        QVERIFY2(widget, qPrintable(label[0]));
        QCOMPARE(widget->text(), label[1]);
        // A label never needs more room than it has: nothing is clipped.
        QVERIFY2(widget->width() >= widget->sizeHint().width(), qPrintable(label[0]));
    }
    auto *check = w.findChild<QCheckBox *>(QStringLiteral("chbReadFromFile"));
    QVERIFY(check);
    QCOMPARE(check->text(), QStringLiteral("Читать из файла"));
    QVERIFY(check->width() >= check->sizeHint().width());
    QVERIFY(!check->isChecked());

    // The stored defaults, the empty views and the empty status bar.
    QCOMPARE(f.Edit("edXSize")->text(), QStringLiteral("5"));
    QCOMPARE(f.Edit("edYSize")->text(), QStringLiteral("7"));
    QCOMPARE(f.Edit("edStartChar")->text(), QStringLiteral("0"));
    QCOMPARE(f.Edit("edCharCount")->text(), QStringLiteral("255"));
    QCOMPARE(f.Panel(0), QString());
    QCOMPARE(f.Panel(1), QString());
    QVERIFY(f.Memo("Memo1")->text().isEmpty());
    QVERIFY(f.Memo("Memo2")->text().isEmpty());
    QCOMPARE(f.List()->model()->rowCount(), 0);
    QCOMPARE(f.Grid()->model()->rowCount(), 4);
    QCOMPARE(f.Grid()->model()->columnCount(), 4);
    QCOMPARE(f.Grid()->model()->index(0, 0).data(), QVariant());
    QCOMPARE(f.Grid()->model()->headerData(0, Qt::Horizontal), QVariant());

    // Square cells of "Ij" height x 94 / 64, the header row and column of the same size:
    // 19 pixels with Tahoma 8 at 96 dpi, at least Qt's own text height otherwise.
    const int cell = f.Grid()->rowHeight(0);
    QCOMPARE(f.Grid()->columnWidth(0), cell);
    QCOMPARE(f.Grid()->horizontalHeader()->height(), cell);
    QCOMPARE(f.Grid()->verticalHeader()->width(), cell);
    QVERIFY(cell >= f.Grid()->fontMetrics().height() * 94 / 64);
    if (QFontInfo(f.Grid()->font()).family() == QStringLiteral("Tahoma") &&
        f.Grid()->logicalDpiY() == 96)
        QCOMPARE(cell, 19);

    // The editors join lines with CR LF and show no margin.
    QsciScintilla *memo = f.Memo("Memo1");
    QCOMPARE(memo->eolMode(), QsciScintilla::EolWindows);
    for (int margin = 0; margin < memo->margins(); ++margin)
        QCOMPARE(memo->marginWidth(margin), 0);
}

void MainWindowTest::startShowsStoredOptions_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<bool>("readFromFile");
    QTest::newRow("only XSize stored")
        << QByteArray("[Options]\nXSize=8\n") << QStringList{"8", "7", "0", "255"} << false;
    QTest::newRow("a 6 x 8 font of 96 glyphs, header mode")
        << QByteArray("[Options]\nXSize=6\nYSize=8\nStartChar=32\nCharCount=96\nReadFromFile=1\n")
        << QStringList{"6", "8", "32", "96"} << true;
    QTest::newRow("negative values are shown as stored")
        << QByteArray("[Options]\nXSize=-3\nYSize=-2147483648\n")
        << QStringList{"-3", "-2147483648", "0", "255"} << false;
}

void MainWindowTest::startShowsStoredOptions()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, edits);
    QFETCH(bool, readFromFile);
    TWindowFixture f(ini);
    const char *names[] = {"edXSize", "edYSize", "edStartChar", "edCharCount"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.Edit(names[i])->text(), edits[i]);
    QCOMPARE(f.Window().findChild<QCheckBox *>(QStringLiteral("chbReadFromFile"))->isChecked(),
             readFromFile);
    // Whatever the file held, the views stay empty and usable until a Show.
    QCOMPARE(f.List()->model()->rowCount(), 0);
    QCOMPARE(f.Grid()->model()->rowCount(), 4);
}

void MainWindowTest::toolBarCommands()
{
    TWindowFixture f;
    const auto *bar = f.Window().findChild<QToolBar *>(QStringLiteral("tbarMain"));
    QVERIFY(bar);
    struct TExpected
    {
        const char *Name;
        const char *ToolTip;
        const char *StatusTip;
        const char *Shortcuts;
    };
    const TExpected expected[] = {
        {"btnOpenSrc", "Открыть...", "Открыть существующий файл шрифта", "Ctrl+O"},
        {"btnSaveAs", "Сохранить...", "Сохранить новый файл шрифта", "Ctrl+Shift+S"},
        {"ToolButton2", nullptr, nullptr, nullptr},
        {"btnShowFont", "Показать символы", "Показать символы шрифта", "F5"},
        {"actProbe", "Определить формат...",
         "Найти раскладку, размеры и первый код массива, в котором стоит курсор (F6)", "F6"},
        {"ToolButton1", nullptr, nullptr, nullptr},
        {"btnGenerate", "Сгенерировать исходник", "Сгенерировать исходник шрифта", "F9"},
        {"ToolButton4", nullptr, nullptr, nullptr},
        {"btnSettings", "Настройки...", "Показать настройки", ""},
        {"ToolButton3", nullptr, nullptr, nullptr},
        {"btnInsChar", "Вставка символа", "Вставка пустого символа перед текущим", "Ins"},
        {"btnDelChar", "Удаление символа", "Удаление текущего символа", "Del"},
        {"btnMoveUp", "Переставить вверх", "Переставить текущий символ вверх", "Alt+Up"},
        {"btnMoveDown", "Переставить вниз", "Переставить текущий символ вниз", "Alt+Down"},
        {"ToolButton5", nullptr, nullptr, nullptr},
        {"btnCopy", "Копировать", "Скопировать текущий символ в память", "Ctrl+C"},
        {"btnPaste", "Вставить", "Вставить скопированный в память символ в текущий символ",
         "Ctrl+V"},
        {"ToolButton9", nullptr, nullptr, nullptr},
        {"btnHelp", "Справка...", "Показать справку", "F1"},
        {"btnAbout", "О программе...", "Показать информацию о программе", ""},
        {"ToolButton10", nullptr, nullptr, nullptr},
        {"btnClose", "Выход", "Выход из программы", ""},
        // The font's history, after the described buttons; disabled with nothing to undo.
        {"tbsHistory", nullptr, nullptr, nullptr},
        {"actUndo", "Отменить", "Отменить последнее изменение шрифта (Ctrl+Z)", "Ctrl+Z"},
        {"actRedo", "Повторить", "Повторить отменённое изменение шрифта (Ctrl+Shift+Z, Ctrl+Y)",
         "Ctrl+Shift+Z; Ctrl+Y"},
        // Writing the font into its source text and saving that text.
        {"ToolButton11", nullptr, nullptr, nullptr},
        {"actWriteBack", "Записать шрифт в исходный текст",
         "Записать шрифт в исходный текст: меняются только значения изменённых байтов", ""},
        {"actSaveSource", "Сохранить исходный текст (Ctrl+S)",
         "Сохранить исходный текст в его файл, в его кодировке и с его переводами строк", "Ctrl+S"},
        // Fonts from elsewhere; the exports disabled without a font.
        {"tbsFontFiles", nullptr, nullptr, nullptr},
        {"actNewFont", "Новый шрифт...", "Создать пустой шрифт заданного размера (Ctrl+N)",
         "Ctrl+N"},
        {"actImportFont", "Импорт шрифта...",
         "Взять шрифт из файла TrueType, OpenType, PCF, BDF, FON или PSF (Ctrl+Shift+I)",
         "Ctrl+Shift+I"},
        {"actExportBdf", "Экспорт в BDF...", "Записать шрифт в файл BDF (Ctrl+E)", "Ctrl+E"},
        {"actExportPng", "Экспорт в PNG...",
         "Записать таблицу всех символов в рисунок PNG (Ctrl+Shift+E)", "Ctrl+Shift+E"},
    };
    // Disabled at the start: nothing to undo or redo, no font to export.
    const QList<QByteArray> disabled{"actUndo", "actRedo", "actExportBdf", "actExportPng"};
    const QList<QAction *> actions = bar->actions();
    QCOMPARE(actions.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const TExpected &e = expected[i];
        QAction *action = actions[i];
        QCOMPARE(action->objectName(), QLatin1String(e.Name));
        QCOMPARE(action->isSeparator(), e.ToolTip == nullptr);
        if (action->isSeparator())
            continue;
        QCOMPARE(action->toolTip(), QString::fromUtf8(e.ToolTip));
        QCOMPARE(action->statusTip(), QString::fromUtf8(e.StatusTip));
        QVERIFY2(!action->icon().pixmap(16, 16).isNull(), e.Name);
        QCOMPARE(QKeySequence::listToString(action->shortcuts()), QLatin1String(e.Shortcuts));
        const QByteArray name(e.Name);
        QCOMPARE(action->isEnabled(), !disabled.contains(name));
        const auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        QVERIFY2(button && button->toolButtonStyle() == Qt::ToolButtonIconOnly, e.Name);
    }
    QCOMPARE(bar->iconSize(), QSize(16, 16));
}

void MainWindowTest::statusTipsReplaceThePanels()
{
    TWindowFixture f;
    f.Show(SourceOf(PatternBytes(3, 5)), 5, 7);
    auto *bar = f.Window().findChild<QStatusBar *>(QStringLiteral("stBar"));
    auto *panel0 = bar->findChild<QLabel *>(QStringLiteral("stBarPanel0"));
    auto *panel1 = bar->findChild<QLabel *>(QStringLiteral("stBarPanel1"));
    QVERIFY(panel0->isVisible() && panel1->isVisible());

    // The mouse entering and leaving the button, as the desktop reports it.
    QWidget *button = f.Window().findChild<QToolBar *>()->widgetForAction(f.Action("btnShowFont"));
    const QPointF centre = button->rect().center();
    QEnterEvent enter(centre, centre, button->mapToGlobal(centre));
    QCoreApplication::sendEvent(button, &enter);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Показать символы шрифта"));
    QVERIFY(!panel0->isVisible());
    QVERIFY(!panel1->isVisible());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    QVERIFY(bar->currentMessage().isEmpty());
    QVERIFY(panel0->isVisible() && panel1->isVisible());
    QCOMPARE(panel0->text(), QStringLiteral("3"));
}

void MainWindowTest::openPreparesDialogAndLoadsFile()
{
    TWindowFixture f;
    const QString path = f.TempPath(QStringLiteral("small5x7.font.c"));
    WriteAll(path, "// font\r\n{ 0x01 }\r\n");

    const TDialogSeen first = AnswerFileDialog(f, "btnOpenSrc", path);
    QCOMPARE(first.Mode, QFileDialog::AcceptOpen);
    QCOMPARE(first.Directory, QDir(QStringLiteral(PIXMORA_BIN_DIR)).absolutePath());
    QCOMPARE(first.FileNameText, QStringLiteral("Untitled"));
    QCOMPARE(first.NameFilters,
             (QStringList{QStringLiteral("Файлы C (*.h, *.c, *.cpp) (*.h *.c *.cpp)"),
                          QStringLiteral("Текстовые файлы (*.txt) (*.txt)")}));
    // The caption shows as written, its pattern list hidden.
    QCOMPARE(first.SelectedFilter, QStringLiteral("Файлы C (*.h, *.c, *.cpp)"));
    QCOMPARE(first.DefaultSuffix, QStringLiteral("h"));
    QVERIFY(first.HidesFilterDetails);

    // The text is loaded, nothing is parsed; the last break leaves an empty last line.
    QCOMPARE(f.Memo("Memo1")->text(), QStringLiteral("// font\r\n{ 0x01 }\r\n"));
    QCOMPARE(f.Window().FileName(), path);
    QCOMPARE(f.Window().ShortFileName(), QStringLiteral("small5x7.font"));
    QCOMPARE(f.Panel(1), path);
    QCOMPARE(f.List()->model()->rowCount(), 0);
    QVERIFY(f.FontData().isEmpty());

    // The next Open starts in the file's folder with the file preset.
    const TDialogSeen second = AnswerFileDialog(f, "btnOpenSrc", QString());
    QCOMPARE(second.Directory, QFileInfo(path).absolutePath());
    QCOMPARE(second.FileNameText, QFileInfo(path).fileName());
}

void MainWindowTest::openCancelledChangesNothing()
{
    TWindowFixture f;
    f.Memo("Memo1")->setText(QStringLiteral("typed text"));
    AnswerFileDialog(f, "btnOpenSrc", QString());
    QCOMPARE(f.Memo("Memo1")->text(), QStringLiteral("typed text"));
    QCOMPARE(f.Window().FileName(), QStringLiteral("Untitled"));
    QCOMPARE(f.Panel(1), QString());
}

void MainWindowTest::openOfUnreadableFileChangesNothing()
{
    TWindowFixture f;
    const QString good = f.TempPath(QStringLiteral("good.h"));
    WriteAll(good, "{0x01}");
    f.Window().OpenFile(good);

    for (const QString &bad : {f.TempPath(QStringLiteral("missing.h")), f.TempPath(QString())}) {
        const QList<TBoxSeen> boxes =
            BoxesOf([&] { RunCommand([&] { f.Window().OpenFile(bad); }); });
        QCOMPARE(boxes.size(), qsizetype(1));
        QCOMPARE(boxes[0].Title, QStringLiteral("Pixmora"));
        QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY2(boxes[0].Text.contains(bad), qPrintable(boxes[0].Text));
        QCOMPARE(f.Memo("Memo1")->text(), QStringLiteral("{0x01}"));
        QCOMPARE(f.Window().FileName(), good);
        QCOMPARE(f.Window().ShortFileName(), QStringLiteral("good"));
        QCOMPARE(f.Panel(1), good);
    }
}

void MainWindowTest::openOfABinaryFileSaysSo()
{
    TWindowFixture f;
    const QString good = f.TempPath(QStringLiteral("good.h"));
    WriteAll(good, "{0x01}");
    f.Window().OpenFile(good);

    const struct
    {
        const char *Name;
        QByteArray Bytes;
        const char *Reason;
    } files[] = {
        {"picture.png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20),
         "в нём есть нулевые байты"},
        {"font.ttf", QByteArray("\0\x01\0\0\0\x0F\0\x80\0\x03\0pGDEF", 16),
         "в нём есть нулевые байты"},
        {"broken.h", QByteArray("\xEF\xBB\xBF{0x01}\xC0\xC0"),
         "его байты не читаются ни в одной из кодировок UTF-8, UTF-16 и Windows-1251"},
    };
    for (const auto &file : files) {
        const QString path = f.TempPath(QLatin1String(file.Name));
        WriteAll(path, file.Bytes);
        QList<TBoxSeen> boxes;
        AnswerFileDialog(f, "btnOpenSrc", path, &boxes);
        QCOMPARE(boxes.size(), qsizetype(1));
        QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].Text, QStringLiteral("Файл \"%1\" не текстовый: %2.")
                                    .arg(path, QString::fromUtf8(file.Reason)));
        QCOMPARE(f.Memo("Memo1")->text(), QStringLiteral("{0x01}"));
        QCOMPARE(f.Window().FileName(), good);
        QCOMPARE(f.Panel(1), good);
    }
}

void MainWindowTest::openDecodesTextFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8 mark dropped, LF lines")
        << QByteArray("\xEF\xBB\xBF// \xD0\xB0\n{0x01}") << QStringLiteral("// а\r\n{0x01}");
    QTest::newRow("Windows-1251 without a mark, CR lines")
        << QByteArray("// \xE0\xE1\r{0x01}\r") << QStringLiteral("// аб\r\n{0x01}\r\n");
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE{\0x\0}\0", 8) << QStringLiteral("{x}");
    QTest::newRow("ASCII, LF and CR LF lines")
        << QByteArray("// a\n{0x01, // b\r\n0x02}\n")
        << QStringLiteral("// a\r\n{0x01, // b\r\n0x02}\r\n");
}

void MainWindowTest::openDecodesTextFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    TWindowFixture f;
    const QString path = f.TempPath(QStringLiteral("font.h"));
    WriteAll(path, bytes);
    // What was typed before cannot be brought back by undo into the opened file's text.
    f.Memo("Memo1")->setText(QStringLiteral("typed"));
    f.Memo("Memo1")->insert(QStringLiteral("more "));
    f.Window().OpenFile(path);
    QCOMPARE(f.Memo("Memo1")->text(), text);
    QVERIFY(!f.Memo("Memo1")->isUndoAvailable());
    // Show keeps the comment-free lines of the text, read without decoding when it is ASCII.
    BoxesOf([&] { f.Trigger("btnShowFont"); });
    QCOMPARE(f.Window().SrcLines(), StripComments(text));
}

void MainWindowTest::saveDialogAndExactBytes()
{
    TWindowFixture f;
    f.Memo("Memo2")->setText(QStringLiteral("first\r\nвторая\r\nthird"));

    // Before any Open: the program's folder and an empty name.
    const TDialogSeen untitled = AnswerFileDialog(f, "btnSaveAs", QString());
    QCOMPARE(untitled.Mode, QFileDialog::AcceptSave);
    QCOMPARE(untitled.Directory, QDir(QStringLiteral(PIXMORA_BIN_DIR)).absolutePath());
    QCOMPARE(untitled.FileNameText, QString());
    QCOMPARE(untitled.NameFilters, QStringList{QStringLiteral("Заголовочные файлы C (*.h) (*.h)")});
    QCOMPARE(untitled.DefaultSuffix, QStringLiteral("h"));
    QVERIFY(untitled.HidesFilterDetails);

    // After an Open the source's folder and name are proposed, and replacing the source asks.
    const QString source = f.TempPath(QStringLiteral("small5x7.c"));
    WriteAll(source, "{0x01}");
    f.Window().OpenFile(source);
    QList<TBoxSeen> questions;
    const TDialogSeen proposed = AnswerFileDialog(f, "btnSaveAs", source, &questions);
    QCOMPARE(proposed.Directory, QFileInfo(source).absolutePath());
    QCOMPARE(proposed.FileNameText, QStringLiteral("small5x7.c"));
    QCOMPARE(questions.size(), qsizetype(1));
    QVERIFY2(questions[0].Text.contains(QStringLiteral("small5x7.c")),
             qPrintable(questions[0].Text));
    QCOMPARE(ReadAll(source), QByteArray("first\r\n\xD0\xB2\xD1\x82\xD0\xBE\xD1\x80\xD0\xB0\xD1\x8F"
                                         "\r\nthird"));
    QCOMPARE(f.Window().FileName(), source);

    // An empty last line gives a final CR LF; the upper editor is not what is saved.
    f.Memo("Memo2")->setText(QStringLiteral("a\r\n"));
    AnswerFileDialog(f, "btnSaveAs", source);
    QCOMPARE(ReadAll(source), QByteArray("a\r\n"));
}

void MainWindowTest::saveAppendsDefaultSuffixAndReportsFailure()
{
    TWindowFixture f;
    f.Memo("Memo2")->setText(QStringLiteral("x"));
    AnswerFileDialog(f, "btnSaveAs", f.TempPath(QStringLiteral("out")));
    QCOMPARE(ReadAll(f.TempPath(QStringLiteral("out.h"))), QByteArray("x"));

    // A folder that does not exist: the error box names the file, and nothing is written.
    const QString unwritable = f.TempPath(QStringLiteral("no folder/out.h"));
    QList<TBoxSeen> boxes;
    AnswerFileDialog(f, "btnSaveAs", unwritable, &boxes);
    QCOMPARE(boxes.size(), qsizetype(1));
    QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].Title, QStringLiteral("Pixmora"));
    QVERIFY2(boxes[0].Text.contains(unwritable), qPrintable(boxes[0].Text));
    QVERIFY(!QFile::exists(unwritable));
}

// A named pipe or a device named as the file to save is written into, never replaced by a
// regular file: the reader at the pipe gets the text, and a device's error is reported.
void MainWindowTest::saveOntoPipeAndDevice()
{
    TWindowFixture f;
    f.Memo("Memo2")->setText(QStringLiteral("x\r\ny"));
    const QString pipe = f.TempPath(QStringLiteral("pipe.h"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QByteArray received;
    std::thread reader([&pipe, &received] {
        QFile in(pipe);
        if (in.open(QIODevice::ReadOnly))
            received = in.readAll();
    });
    QList<TBoxSeen> boxes;
    AnswerFileDialog(f, "btnSaveAs", pipe, &boxes);
    // A save that missed the pipe would leave the reader waiting for a writer for ever.
    const int unblock = open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
    if (unblock >= 0)
        close(unblock);
    reader.join();
    QCOMPARE(received, QByteArray("x\r\ny"));
    // Only the question whether to replace the existing file, no error.
    QCOMPARE(boxes.size(), qsizetype(1));
    QVERIFY(boxes[0].Buttons.testFlag(QMessageBox::Yes));
    struct stat info = {};
    QCOMPARE(lstat(QFile::encodeName(pipe).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));

    // Through a link to a full device: the system's message, and the link stays a link.
    const QString full = f.TempPath(QStringLiteral("full.h"));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), full));
    boxes.clear();
    AnswerFileDialog(f, "btnSaveAs", full, &boxes);
    QCOMPARE(boxes.size(), qsizetype(2));
    QCOMPARE(boxes[1].Icon, QMessageBox::Critical);
    QVERIFY2(boxes[1].Text.contains(QStringLiteral("No space left on device")),
             qPrintable(boxes[1].Text));
    QCOMPARE(QFileInfo(full).symLinkTarget(), QStringLiteral("/dev/full"));
}

void MainWindowTest::showRealFonts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("xSize");
    QTest::addColumn<int>("ySize");
    QTest::addColumn<int>("startChar");
    QTest::addColumn<bool>("header");
    QTest::addColumn<int>("glyphs");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("message");
    const QString sizeZero = QStringLiteral("Неверный размер символа [0, 0]");
    const QString conversion = QStringLiteral("'0x0,' is not a valid integer value.");
    QTest::newRow("adafruit 5x8") << "adafruit_glcdfont_5x8.c" << 5 << 8 << 0 << false << 256
                                  << 1280 << QString();
    QTest::newRow("tinusaur 6x8") << "tinusaur_font6x8.h" << 6 << 8 << 32 << false << 92 << 552
                                  << QString();
    QTest::newRow("nopnop 8x8, nested braces")
        << "nopnop_font8x8_basic_tr.h" << 8 << 8 << 0 << false << 128 << 1024 << QString();
    QTest::newRow("tinusaur 8x16, two pages")
        << "tinusaur_font8x16.h" << 8 << 16 << 32 << false << 95 << 1520 << QString();
    QTest::newRow("lexus2k, trailing bytes")
        << "lexus2k_ssd1306_fonts.c" << 6 << 8 << 32 << false << 96 << 581 << QString();
    QTest::newRow("adafruit in header mode")
        << "adafruit_glcdfont_5x8.c" << 5 << 8 << 0 << true << -1 << -1 << sizeZero;
    QTest::newRow("lexus2k in header mode")
        << "lexus2k_ssd1306_fonts.c" << 6 << 8 << 32 << true << -1 << -1
        << QStringLiteral("Неверный размер символа [0, 6]");
    QTest::newRow("ssd1306ascii 8x8, one-digit value")
        << "ssd1306ascii_font8x8.h" << 8 << 8 << 32 << false << -1 << -1 << conversion;
    QTest::newRow("ssd1306ascii 10x15 in header mode")
        << "ssd1306ascii_fixed_bold10x15.h" << 10 << 15 << 32 << true << -1 << -1 << conversion;
    QTest::newRow("ssd1306ascii 14x24")
        << "ssd1306ascii_lcdnums14x24.h" << 13 << 24 << 43 << false << -1 << -1 << conversion;
}

void MainWindowTest::showRealFonts()
{
    QFETCH(QString, file);
    QFETCH(int, xSize);
    QFETCH(int, ySize);
    QFETCH(int, startChar);
    QFETCH(bool, header);
    QFETCH(int, glyphs);
    QFETCH(int, bytes);
    QFETCH(QString, message);

    TWindowFixture f;
    f.Window().OpenFile(kFonts + file);
    if (header)
        QTest::mouseClick(f.Window().findChild<QCheckBox *>(QStringLiteral("chbReadFromFile")),
                          Qt::LeftButton);
    QCOMPARE(AppOptions->ReadFromFile(), header);
    f.Edit("edXSize")->setText(QString::number(xSize));
    f.Edit("edYSize")->setText(QString::number(ySize));
    f.Edit("edStartChar")->setText(QString::number(startChar));
    const QList<TBoxSeen> boxes = BoxesOf([&] { f.Trigger("btnShowFont"); });
    QVERIFY(!QGuiApplication::overrideCursor());

    if (!message.isEmpty()) {
        QCOMPARE(boxes.size(), qsizetype(1));
        QCOMPARE(boxes[0].Text, message);
        QCOMPARE(boxes[0].Title, QStringLiteral("Pixmora"));
        QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
        QVERIFY(f.FontData().isEmpty());
        QCOMPARE(f.List()->model()->rowCount(), 0);
        QCOMPARE(f.Grid()->model()->rowCount(), 4);
        return;
    }
    QVERIFY(boxes.isEmpty());
    QCOMPARE(f.FontData().size(), qsizetype(bytes));
    QCOMPARE(AppOptions->CharCount(), glyphs);
    QCOMPARE(f.Edit("edCharCount")->text(), QString::number(glyphs));
    QCOMPARE(f.Panel(0), QString::number(glyphs));
    QCOMPARE(f.List()->model()->rowCount(), glyphs);
    QCOMPARE(f.Grid()->model()->columnCount(), xSize);
    QCOMPARE(f.Grid()->model()->rowCount(), ySize);
    QCOMPARE(f.Window().CurrentGlyph(), -1);
    QVERIFY(!f.Window().SrcLines().isEmpty());
}

void MainWindowTest::showParserErrors_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("header");
    QTest::addColumn<int>("xSize");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty editor") << QString() << false << 5
                                  << QStringLiteral("Ошибка массива символов {");
    QTest::newRow("no closing brace") << QStringLiteral("{ 0x01, 0x02") << false << 5
                                      << QStringLiteral("Ошибка массива символов }");
    QTest::newRow("width 0") << QStringLiteral("{0x01}") << false << 0
                             << QStringLiteral("Неверный размер символа [0, 7]");
    QTest::newRow("negative width") << QStringLiteral("{0x01}") << false << -4
                                    << QStringLiteral("Неверный размер символа [-4, 7]");
    QTest::newRow("header count differs")
        << QStringLiteral("{0x05, 0x07, 0x20, 0x03, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, "
                          "0x08, 0x09, 0x0A}")
        << true << 5 << QStringLiteral("Ошибка количества символов [2, 3]");
    QTest::newRow("one-digit value inside")
        << QStringLiteral("{0x5, 0x10}") << false << 5
        << QStringLiteral("'0x5,' is not a valid integer value.");
}

void MainWindowTest::showParserErrors()
{
    QFETCH(QString, source);
    QFETCH(bool, header);
    QFETCH(int, xSize);
    QFETCH(QString, message);
    TWindowFixture f(header ? QByteArray("[Options]\nReadFromFile=1\n") : QByteArray());
    const QList<TBoxSeen> boxes = f.Show(source, xSize, 7);
    QCOMPARE(boxes.size(), qsizetype(1));
    QCOMPARE(boxes[0].Text, message);
    QCOMPARE(boxes[0].Title, QStringLiteral("Pixmora"));
    QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(f.FontData().isEmpty());
    QCOMPARE(f.Window().Document().BytesPerColumn(), 0);
}

void MainWindowTest::failedShowKeepsViewsAndFont()
{
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(3, 5)), 5, 7, 32).isEmpty());
    const QByteArray font = f.FontData();
    f.ClickGlyph(1);

    // Each failure after a good Show: the list, the grid, the font and its geometry stay.
    const QString failing[][2] = {{QStringLiteral("{0x01, 0x02"), QStringLiteral("8")},
                                  {SourceOf(PatternBytes(4, 8)), QStringLiteral("0")},
                                  {QStringLiteral("{0x01, 0x1, 0x02}"), QStringLiteral("8")}};
    for (const auto &fail : failing) {
        f.Memo("Memo1")->setText(fail[0]);
        f.Edit("edXSize")->setText(fail[1]);
        QCOMPARE(BoxesOf([&] { f.Trigger("btnShowFont"); }).size(), qsizetype(1));
        QCOMPARE(f.FontData(), font);
        QCOMPARE(AppOptions->XSize(), 5);
        QCOMPARE(AppOptions->CharCount(), 3);
        QCOMPARE(f.Window().Document().BytesPerColumn(), 1);
        QCOMPARE(f.List()->model()->rowCount(), 3);
        QCOMPARE(f.Grid()->model()->columnCount(), 5);
        QCOMPARE(f.Window().CurrentGlyph(), 1);
        QCOMPARE(f.Grid()->model()->index(0, 0).data().toString(), QStringLiteral("11"));
    }
    // The comment-free text of the failed Show is kept all the same.
    QCOMPARE(f.Window().SrcLines(), QStringList{QStringLiteral("{0x01, 0x1, 0x02}")});
}

void MainWindowTest::showResetsUnusableEditText()
{
    TWindowFixture f;
    QVERIFY(f.Show(SourceOf(PatternBytes(2, 5)), 5, 7).isEmpty());
    f.Edit("edXSize")->setText(QStringLiteral("abc"));
    f.Edit("edYSize")->setText(QStringLiteral("0x08"));
    QVERIFY(BoxesOf([&] { f.Trigger("btnShowFont"); }).isEmpty());
    QCOMPARE(f.Edit("edXSize")->text(), QStringLiteral("5"));
    QCOMPARE(f.Edit("edYSize")->text(), QStringLiteral("0x08"));
    QCOMPARE(AppOptions->YSize(), 8);
    QCOMPARE(f.Grid()->model()->rowCount(), 8);
}

void MainWindowTest::helpOpensDocumentBesideProgram()
{
    // A desktop with a viewer of PDF documents, and nothing else.
    QTemporaryDir desktop;
    const TDesktop viewer(desktop, true);
    TWindowFixture f;
    QVERIFY(PressHelp(f).isEmpty());
    QCOMPARE(FOpenedUrls,
             QList<QUrl>{QUrl::fromLocalFile(
                 QDir(QStringLiteral(PIXMORA_BIN_DIR)).filePath(QStringLiteral("help.pdf")))});
}

void MainWindowTest::helpWithoutViewerShowsTheGuideInAWindow()
{
    QTemporaryDir desktop;
    const TDesktop noViewer(desktop, false);
    TWindowFixture f;
    QVERIFY(PressHelp(f).isEmpty());
    QVERIFY(FOpenedUrls.isEmpty());

    // The guide's text and its pictures in a window of the program beside the main window.
    auto *help = f.Window().findChild<QDialog *>(QStringLiteral("frmHelp"));
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(!help->isModal());
    auto *guide = help->findChild<QTextBrowser *>(QStringLiteral("tbGuide"));
    QVERIFY(guide);
    const QString text = guide->toPlainText();
    QVERIFY2(text.startsWith(QStringLiteral("Pixmora — справка")), qPrintable(text.left(80)));
    // The shortcut table that the build puts in place.
    QVERIFY(text.contains(QStringLiteral("Ctrl+Shift+S")));
    QStringList pictures;
    for (QTextBlock block = guide->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures << it.fragment().charFormat().toImageFormat().name();
    QVERIFY(pictures.contains(QStringLiteral("step-show.png")));
    for (const QString &picture : std::as_const(pictures)) {
        const QImage image = guide->document()
                                 ->resource(QTextDocument::ImageResource, QUrl(picture))
                                 .value<QImage>();
        QVERIFY2(!image.isNull(), qPrintable(picture));
    }

    // F1 again brings the same window forward.
    f.Trigger("btnHelp");
    QCOMPARE(f.Window().findChildren<QDialog *>(QStringLiteral("frmHelp")).size(), qsizetype(1));
}

void MainWindowTest::closeWritesOptionsFile()
{
    TWindowFixture f;
    QVERIFY(!QFile::exists(f.IniPath()));
    QVERIFY(f.Show(SourceOf(PatternBytes(96, 6)), 6, 8, 32).isEmpty());
    QTest::mouseClick(f.Window().findChild<QCheckBox *>(QStringLiteral("chbReadFromFile")),
                      Qt::LeftButton);
    f.Trigger("btnClose");
    QVERIFY(!f.Window().isVisible());
    f.Close();

    QStringList lines;
    for (const QByteArray &line : ReadAll(f.IniPath()).split('\n')) {
        if (!line.trimmed().isEmpty())
            lines << QString::fromUtf8(line.trimmed());
    }
    // The options, then the window's own state in a section of its own.
    const qsizetype window = lines.indexOf(QStringLiteral("[Window]"));
    QVERIFY(window > 0);
    QCOMPARE(lines.mid(0, window),
             (QStringList{"[Options]", "DotSize=1", "DotColor=255", "BgColor=65280", "XSize=6",
                          "YSize=8", "StartChar=32", "CharCount=96", "ReadFromFile=1",
                          "DstFileHeader=", "DstFileFooter=", "DstFileArrayDecl=",
                          "DstFileDefOnce=1", "Charset=unicode"}));
    QStringList keys;
    for (const QString &line : lines.mid(window + 1))
        keys << line.section(QLatin1Char('='), 0, 0);
    QCOMPARE(keys, (QStringList{"Width", "Height", "Maximized", "Splitter1", "Splitter2",
                                "Splitter3", "Splitter4", "GridZoom", "ListZoom"}));
    QVERIFY(!AppOptions);
}

void MainWindowTest::closeReportsUnwritableOptionsFile()
{
    // A folder where the options file should be: the error box at exit, and the window goes.
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("pixmora.ini"));
    QVERIFY(QDir().mkpath(ini));
    auto window = std::make_unique<TfrmMain>(ini);
    window->show();
    const QList<TBoxSeen> boxes = BoxesOf([&] { window.reset(); });
    QCOMPARE(boxes.size(), qsizetype(1));
    QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].Text, QStringLiteral("Unable to write to %1.").arg(ini));
    QVERIFY(!AppOptions);
}

void MainWindowTest::errorBoxQuotesTextPlainly()
{
    TWindowFixture f;
    const QList<TBoxSeen> boxes =
        BoxesOf([] { RunCommand([] { throw TPixmoraError(QStringLiteral("<b>bold</b>")); }); });
    QCOMPARE(boxes.size(), qsizetype(1));
    QCOMPARE(boxes[0].Text, QStringLiteral("<b>bold</b>."));
}

void MainWindowTest::programTakesOneFileArgument()
{
    QProcess program;
    program.start(QStringLiteral(PIXMORA_BIN_DIR "/pixmora"),
                  {QStringLiteral("one.h"), QStringLiteral("two.h")});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    QVERIFY2(program.readAllStandardError().contains("Usage: pixmora [FILE]"), "no usage message");
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
