#pragma once

// The main window: source editor and geometry fields, glyph list, pixel grid, output editor,
// and the tool bar through which every command starts.

#include "CommandFeedback.h"
#include "TextFile.h"
#include "WindowStrings.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QIcon;
class QMenu;
class QUndoStack;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QLabel;
class QLineEdit;
class QListView;
class QStatusBar;
class QToolBar;
class QsciScintilla;
class TGlyphCommands;
class TGlyphGridModel;
class TGlyphListDelegate;
class TGlyphListModel;
class TGlyphSelection;
class TDocumentPlaces;
class TFileCommands;
class TFontDocument;
class TFontLayout;
class TFontShow;
class TPixelGridView;
class TSourceDocument;
class TSourceLink;
class TSourceSync;
class TSplitter;
class TStatusPanels;
class TTextPreview;
class TViewZoom;
class TWindowPlacement;

class TfrmMain : public QMainWindow
{
    Q_OBJECT

public:
    /// Creates the window and its options object on optionsFileName, which it loads.
    explicit TfrmMain(const QString &optionsFileName, QWidget *parent = nullptr);
    /// Empties the glyph buffers and writes the options file.
    ~TfrmMain() override;

    /// Loads fileName into the source editor as Open does after its dialog and its question.
    void OpenFile(const QString &fileName);

    /// The close question: true when the window may close (nothing unsaved, or the user saved
    /// it or answered that it may be dropped). Every way of closing the window asks through it.
    bool CloseQuery();
    /// True when closing would drop work: a changed font, or text that its file does not hold.
    bool HasUnsavedWork() const;

    /// The selected glyph, -1 when no glyph is selected.
    int CurrentGlyph() const;
    /// The comment-free source lines of the last Show.
    /// The comment-free lines of the source that Show read last (none before a Show).
    QStringList SrcLines() const;
    /// The font being edited.
    const TFontDocument &Document() const { return *FDocument; }
    /// One copied glyph: the program's own store, not the desktop's clipboard.
    const QByteArray &CharClipboard() const;
    /// Full path of the upper editor's file, "Untitled" before the first Open.
    const QString &FileName() const;
    /// File name of the upper editor's file without folder and extension.
    const QString &ShortFileName() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate(const QString &optionsFileName);
    void FormDestroy();
    void CreateActions();
    void CreateControls();
    void CreateGlyphMenu();
    /// An action with its objectName, caption, hints and shortcuts, running handler through
    /// RunCommand.
    QAction *NewAction(const char *name, const ResourceStrings::TCommandText &text,
                       const QIcon &icon, const char *shortcut,
                       const std::function<void()> &handler);

    void btnOpenSrcClick();
    void btnSaveAsClick();
    void btnShowFontClick();
    /// The probe of the array at the text cursor; the reading chosen fills the edit boxes
    /// and is shown.
    void actProbeClick();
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
    void actUndoClick();
    void actRedoClick();
    void actNewFontClick();
    void actImportFontClick();
    void actExportBdfClick();
    void actExportPngClick();

    /// The count, the geometry or the whole font changed: options, edit box, list and grid.
    void DocumentReset();
    /// The Undo and Redo actions' state and hints after a change of the history.
    void UpdateUndoActions();

    void SetCharCount(int count);
    void ShowFontParams();

    TFontDocument *FDocument = nullptr;
    std::unique_ptr<TDocumentPlaces> FPlaces;
    QUndoStack *FHistory = nullptr;
    TGlyphSelection *FGlyphs = nullptr;
    TGlyphCommands *FCommands = nullptr;

    QToolBar *tbarMain = nullptr;
    QAction *btnOpenSrc = nullptr;
    QAction *btnSaveAs = nullptr;
    QAction *btnShowFont = nullptr;
    QAction *actProbe = nullptr;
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
    QAction *actUndo = nullptr;
    QAction *actRedo = nullptr;
    QAction *actNewFont = nullptr;
    QAction *actImportFont = nullptr;
    QAction *actExportBdf = nullptr;
    QAction *actExportPng = nullptr;
    /// The actions whose shortcuts work where the glyph list or the grid has the focus.
    QList<QAction *> FGlyphActions;
    QList<QAction *> FTransformActions;
    QList<QAction *> FTransformAllActions;
    QMenu *pmGlyphs = nullptr;
    QAction *actWriteBack = nullptr;
    QAction *actSaveSource = nullptr;

    QLineEdit *edXSize = nullptr;
    QLineEdit *edYSize = nullptr;
    QLineEdit *edStartChar = nullptr;
    QLineEdit *edCharCount = nullptr;
    QCheckBox *chbReadFromFile = nullptr;
    QComboBox *cbFormat = nullptr;
    QSpinBox *edGlyphWidth = nullptr;
    QsciScintilla *Memo1 = nullptr;
    QsciScintilla *Memo2 = nullptr;
    TSourceLink *FSourceLink = nullptr;
    TSourceSync *FSync = nullptr;
    TFileCommands *FFiles = nullptr;
    TFontShow *FShow = nullptr;
    TSourceDocument *FSource = nullptr;
    TWindowPlacement *FPlacement = nullptr;
    TViewZoom *FZoom = nullptr;
    TSplitter *Splitter1 = nullptr;
    TSplitter *Splitter2 = nullptr;
    TSplitter *Splitter3 = nullptr;
    TSplitter *Splitter4 = nullptr;
    QLineEdit *edPreview = nullptr;
    TTextPreview *pbPreview = nullptr;
    QListView *ListBox1 = nullptr;
    TGlyphListModel *FListModel = nullptr;
    TGlyphListDelegate *FListDelegate = nullptr;
    TPixelGridView *DrawGrid1 = nullptr;
    TGlyphGridModel *FGridModel = nullptr;
    QStatusBar *stBar = nullptr;
    TStatusPanels *FPanels = nullptr;
    /// Shown after a Show that failed or whose glyphs look wrong: a link to the probe.
    QLabel *lblProbeOffer = nullptr;
};
