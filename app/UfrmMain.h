#pragma once

// The main window: source editor and geometry fields, glyph list, pixel grid, output editor,
// and the tool bar through which every command starts.

#include "TextFile.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QStatusBar;
class QToolBar;
class QsciScintilla;
class TGlyphGridModel;
class TGlyphListDelegate;
class TGlyphListModel;
class TPixelGridView;
class TSourceLink;
class TSplitter;

/// Every glyph of the shown font, one after the other, in the page layout of FontGeometry.h.
extern QByteArray FontData;
/// One copied glyph: the program's own store, not the desktop's clipboard.
extern QByteArray CharClipboard;
/// Bytes per glyph column of the shown font; 0 until the first successful Show.
extern int BytesPerColumn;

/// Shows text in a modal error box: error icon, OK, captioned with the application title.
void ShowError(const QString &text);

/// Runs a command; an error that leaves it ends the command and is shown in the error box.
void RunCommand(const std::function<void()> &command);

class TfrmMain : public QMainWindow
{
    Q_OBJECT

public:
    /// Creates the window and its options object on optionsFileName, which it loads.
    explicit TfrmMain(const QString &optionsFileName, QWidget *parent = nullptr);
    /// Empties the glyph buffers and writes the options file.
    ~TfrmMain() override;

    /// Loads fileName into the source editor as Open does after its dialog.
    void OpenFile(const QString &fileName);

    /// The selected glyph, -1 when no glyph is selected.
    int CurrentGlyph() const;
    /// The comment-free source lines of the last Show.
    const QStringList &SrcLines() const { return FSrcLines; }
    /// Full path of the last opened file, "Untitled" before the first Open.
    const QString &FileName() const { return FFileName; }
    /// File name of the last opened file without folder and extension.
    const QString &ShortFileName() const { return FShortFileName; }

private:
    void FormCreate(const QString &optionsFileName);
    void FormDestroy();
    void CreateActions();
    void CreateControls();
    QsciScintilla *CreateEditor(const QString &name);

    void btnOpenSrcClick();
    void btnSaveAsClick();
    void btnShowFontClick();
    void btnGenerateClick();
    void btnSettingsClick();
    void btnInsCharClick();
    void btnDelCharClick();
    void btnMoveUpClick();
    void btnMoveDownClick();
    void btnCopyClick();
    void btnPasteClick();
    void btnHelpClick();
    void btnAboutClick();
    void btnCloseClick();
    void actWriteBackClick();
    void actSaveSourceClick();
    void chbReadFromFileClick();
    void ListBox1Click();
    void DrawGrid1MouseDown(const QModelIndex &cell);
    /// The text cursor stands on the value of byte index (-1: on no byte of a glyph).
    void SourceByteChosen(qint64 index);
    /// Marks in the upper editor the value of the byte under the grid's cell.
    void MarkCellByte(const QModelIndex &cell);
    /// Writes the font back into the upper editor's text and reads the map again when the
    /// number of glyphs changed.
    void WriteFontBack();

    /// The Generate command: the options dialog, then the generated source in Memo2.
    void GenerateSource();

    /// The selected glyph and the glyph size for a glyph command; false (the command does
    /// nothing) without a font or a selection.
    bool GlyphCommandTarget(int &glyph, qint64 &glyphSize) const;
    /// After Insert and Delete: the new count in the edit box, the status bar and the list.
    void GlyphCountChanged(int count);
    void SetCharCount(int count);
    void ShowFontParams();
    void FillCharList();
    void SetupCharList();
    /// Selects a glyph from code: no ListBox1Click follows.
    void SelectGlyph(int glyph);
    void RepaintList();
    void RepaintGrid();

    QString FFileName;
    QString FShortFileName;
    QStringList FSrcLines;
    /// How the opened file was written, so that Save source writes it the same way.
    TTextFormat FSourceFormat;
    bool FSelectingFromCode = false;

    QToolBar *tbarMain = nullptr;
    QAction *btnOpenSrc = nullptr;
    QAction *btnSaveAs = nullptr;
    QAction *btnShowFont = nullptr;
    QAction *btnGenerate = nullptr;
    QAction *btnSettings = nullptr;
    QAction *btnInsChar = nullptr;
    QAction *btnDelChar = nullptr;
    QAction *btnMoveUp = nullptr;
    QAction *btnMoveDown = nullptr;
    QAction *btnCopy = nullptr;
    QAction *btnPaste = nullptr;
    QAction *btnHelp = nullptr;
    QAction *btnAbout = nullptr;
    QAction *btnClose = nullptr;
    QAction *actWriteBack = nullptr;
    QAction *actSaveSource = nullptr;

    QLineEdit *edXSize = nullptr;
    QLineEdit *edYSize = nullptr;
    QLineEdit *edStartChar = nullptr;
    QLineEdit *edCharCount = nullptr;
    QCheckBox *chbReadFromFile = nullptr;
    QsciScintilla *Memo1 = nullptr;
    QsciScintilla *Memo2 = nullptr;
    TSourceLink *FSourceLink = nullptr;
    TSplitter *Splitter1 = nullptr;
    TSplitter *Splitter2 = nullptr;
    TSplitter *Splitter3 = nullptr;
    QListView *ListBox1 = nullptr;
    TGlyphListModel *FListModel = nullptr;
    TGlyphListDelegate *FListDelegate = nullptr;
    TPixelGridView *DrawGrid1 = nullptr;
    TGlyphGridModel *FGridModel = nullptr;
    QStatusBar *stBar = nullptr;
    QLabel *FCountPanel = nullptr;
    QLabel *FFilePanel = nullptr;
};
