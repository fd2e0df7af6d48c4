#pragma once

// Helpers for the window tests: a main window on its own options file, its controls by
// objectName, font sources built from bytes, and the answering of modal dialogs.

#include "FontDocument.h"
#include "UfrmMain.h"

#include <QByteArray>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QListView;
class QTableView;
class QsciScintilla;

/// What a message box showed.
struct TBoxSeen
{
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
};

/// Runs action; every modal widget that it opens is handed to answer, which has to close it.
void WithModals(const std::function<void()> &action, const std::function<void(QWidget *)> &answer);

/// Runs action, closing every message box it shows with its default button; returns them.
QList<TBoxSeen> BoxesOf(const std::function<void()> &action);

/// A C array of the bytes, with an optional four-value header, lines joined by CR LF.
QString SourceOf(const QByteArray &bytes, const QByteArray &header = QByteArray());

/// The text that indicator covers first in editor ("" when it covers nothing); start: where
/// that text begins (editor position), when given.
QString Marked(QsciScintilla *editor, int indicator, long *start = nullptr);

/// Puts the editor's cursor on position (an editor position); the editor tells of the move
/// once it has updated its view.
void PutCursorAt(QsciScintilla *editor, long position);

/// count glyphs of glyphSize bytes; byte j of glyph i is (i * 16 + j + 1) mod 256.
QByteArray PatternBytes(int count, int glyphSize);

/// A main window on a fresh options file in its own folder, shown offscreen.
class TWindowFixture
{
public:
    /// iniText: the options file's content before the window starts (none when empty).
    explicit TWindowFixture(const QByteArray &iniText = QByteArray());
    ~TWindowFixture();

    TfrmMain &Window() { return *FWindow; }
    /// The font bytes of the window's document.
    const QByteArray &FontData() const;
    QString IniPath() const;
    QString TempPath(const QString &name) const;
    /// Destroys the window (writing its options file).
    void Close();

    QAction *Action(const char *name) const;
    QsciScintilla *Memo(const char *name) const;
    QLineEdit *Edit(const char *name) const;
    QListView *List() const;
    QTableView *Grid() const;
    QString Panel(int index) const;

    /// Puts the source into Memo1, the geometry into the edit boxes and runs Show; returns the
    /// message boxes it showed.
    QList<TBoxSeen> Show(const QString &source, int xSize, int ySize, int startChar = 0);
    /// Selects a glyph as the user does: a click on its item.
    void ClickGlyph(int glyph);
    /// Triggers a tool bar command.
    void Trigger(const char *name);

private:
    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FWindow;
};
