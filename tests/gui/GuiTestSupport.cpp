/*
 * Drives a real main window from a test and reads back what it shows. Each TWindowFixture owns a
 * temporary folder and a window whose options file lies in it, and finds controls by object name,
 * so renaming a control breaks lookups only at run time. Commands run synchronously: one that
 * opens a dialog blocks until a timer armed beforehand answers it, which is why such calls go
 * through BoxesOf or WithModals.
 */
#include "GuiTestSupport.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QTest>
#include <QTimer>

void WithModals(const std::function<void()> &action, const std::function<void(QWidget *)> &answer)
{
    // A chain of single shots: the next one is armed before answer runs, so that a modal
    // widget opened while answering (a question of a file dialog) is answered too. A timer is
    // never delivered again while its own handler runs. The context ends the chain.
    QObject context;
    std::function<void()> poll = [&] {
        QTimer::singleShot(5, &context, poll);
        if (QWidget *modal = QApplication::activeModalWidget())
            answer(modal);
    };
    QTimer::singleShot(5, &context, poll);
    // A dialog opened here runs its own event loop, which delivers the polls. On return, context
    // dies with any pending shot, so the by-reference captures are not used afterwards.
    action();
}

QList<TBoxSeen> BoxesOf(const std::function<void()> &action)
{
    QList<TBoxSeen> boxes;
    WithModals(action, [&boxes](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Other modal widgets are closed but not recorded, so the result counts message boxes
        // alone.
        if (!box) {
            modal->close();
            return;
        }
        // Read before the box is dismissed, as its owner may destroy it once its loop ends.
        boxes.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
    });
    return boxes;
}

QString SourceOf(const QByteArray &bytes, const QByteArray &header)
{
    QStringList values;
    // The cast keeps bytes above 0x7F from turning negative where char is signed: '\xFF' gives
    // 0xff.
    for (char byte : header + bytes)
        values << QStringLiteral("0x%1").arg(quint8(byte), 2, 16, QLatin1Char('0'));
    QStringList lines{QStringLiteral("const unsigned char font[] = {")};
    // Ten values give lines of 8 and 2; the comma after the last one is legal in a C initializer.
    for (qsizetype i = 0; i < values.size(); i += 8)
        lines << values.mid(i, 8).join(QStringLiteral(", ")) + QLatin1Char(',');
    lines << QStringLiteral("};");
    return lines.join(QStringLiteral("\r\n"));
}

QString Marked(QsciScintilla *editor, int indicator, long *start)
{
    const long length = editor->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    for (long p = 0; p < length; ++p) {
        if (!editor->SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, indicator, p))
            continue;
        const long end = editor->SendScintilla(QsciScintilla::SCI_INDICATOREND, indicator, p);
        // Positions count bytes, not characters, so end - p is the buffer size and decoding waits
        // until the whole run is read.
        QByteArray bytes(end - p, '\0');
        editor->SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, p, end);
        editor->SendScintilla(QsciScintilla::SCI_GETTARGETTEXT, 0UL, bytes.data());
        if (start)
            *start = p;
        return QString::fromUtf8(bytes);
    }
    return QString();
}

void PutCursorAt(QsciScintilla *editor, long position)
{
    editor->SendScintilla(QsciScintilla::SCI_GOTOPOS, position);
    // Paints at once instead of queueing, so the view is updated before this returns.
    editor->viewport()->repaint();
    QCoreApplication::processEvents();
}

QByteArray PatternBytes(int count, int glyphSize)
{
    QByteArray bytes(qsizetype(count) * glyphSize, '\0');
    // Byte 3 of glyph 2 is 2 * 16 + 3 + 1 = 36. Glyphs 16 apart are identical, since 16 * 16 wraps
    // to 0.
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < glyphSize; ++j)
            bytes[qsizetype(i) * glyphSize + j] = char((i * 16 + j + 1) & 0xFF);
    return bytes;
}

TWindowFixture::TWindowFixture(const QByteArray &iniText)
{
    // The inner scope closes and flushes the file before the window is given its path.
    if (!iniText.isEmpty()) {
        QFile ini(IniPath());
        if (ini.open(QIODevice::WriteOnly))
            ini.write(iniText);
    }
    FWindow = std::make_unique<TfrmMain>(IniPath());
    FWindow->show();
    QApplication::setActiveWindow(FWindow.get());
}

TWindowFixture::~TWindowFixture()
{
    Close();
}

QString TWindowFixture::IniPath() const
{
    return TempPath(QStringLiteral("pixmora.ini"));
}

QString TWindowFixture::TempPath(const QString &name) const
{
    return FDir.filePath(name);
}

// Afterwards only the path methods may be used; the others dereference the window.
void TWindowFixture::Close()
{
    FWindow.reset();
}

QAction *TWindowFixture::Action(const char *name) const
{
    return FWindow->findChild<QAction *>(QLatin1String(name));
}

QsciScintilla *TWindowFixture::Memo(const char *name) const
{
    return FWindow->findChild<QsciScintilla *>(QLatin1String(name));
}

QLineEdit *TWindowFixture::Edit(const char *name) const
{
    return FWindow->findChild<QLineEdit *>(QLatin1String(name));
}

QListView *TWindowFixture::List() const
{
    return FWindow->findChild<QListView *>(QStringLiteral("ListBox1"));
}

QTableView *TWindowFixture::Grid() const
{
    return FWindow->findChild<QTableView *>(QStringLiteral("DrawGrid1"));
}

QString TWindowFixture::Panel(int index) const
{
    const auto *panel = FWindow->findChild<QLabel *>(QStringLiteral("stBarPanel%1").arg(index));
    return panel ? panel->text() : QStringLiteral("<no panel>");
}

QList<TBoxSeen> TWindowFixture::Show(const QString &source, int xSize, int ySize, int startChar)
{
    Memo("Memo1")->setText(source);
    Edit("edXSize")->setText(QString::number(xSize));
    Edit("edYSize")->setText(QString::number(ySize));
    Edit("edStartChar")->setText(QString::number(startChar));
    return BoxesOf([this] { Trigger("btnShowFont"); });
}

void TWindowFixture::ClickGlyph(int glyph)
{
    QListView *list = List();
    const QModelIndex index = list->model()->index(glyph, 0);
    // Must precede visualRect(), which gives viewport coordinates: an item scrolled out of view
    // would be clicked outside the viewport.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(index).center());
}

void TWindowFixture::Trigger(const char *name)
{
    Action(name)->trigger();
}

// The bytes belong to the window, so copy them to compare across commands or after Close().
const QByteArray &TWindowFixture::FontData() const
{
    return FWindow->Document().FontData();
}
