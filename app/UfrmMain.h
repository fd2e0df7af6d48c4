#pragma once

// The main window: source editor and geometry fields, glyph list, pixel grid, output editor,
// and the tool bar through which every command starts.

#include "CommandFeedback.h"
#include "GlyphOperations.h"
#include "GlyphViews.h"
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
class QModelIndex;
class QStatusBar;
class QToolBar;
class QsciScintilla;
class TGlyphGridModel;
class TGlyphListDelegate;
class TGlyphListModel;
class TDocumentPlaces;
class TFileCommands;
class TFontDocument;
class TFontLayout;
class TFontShow;
class TFontStep;
class TPixelGridView;
class TSourceDocument;
class TSourceLink;
class TSourceSync;
class TSplitter;
class TTextPreview;
class TViewZoom;
class TWindowPlacement;
struct TFontGeometry;
struct TViewState;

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
    const QByteArray &CharClipboard() const { return FCharClipboard; }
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
    /// The width box: the selected glyph's width for a font with widths, else disabled.
    void UpdateGlyphWidth();
    void edGlyphWidthChange(int width);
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
    void ListBox1Click();
    void DrawGrid1MouseDown(const QModelIndex &cell);
    void DrawGrid1MouseDrag(const QModelIndex &cell);
    void DrawGrid1KeyFlip(const QModelIndex &cell);
    /// A transform of the current glyph, or of every glyph.
    void TransformClick(TGlyphTransform transform, bool allGlyphs);
    void actUndoClick();
    void actRedoClick();
    void actNewFontClick();
    void actImportFontClick();
    void actExportBdfClick();
    void actExportPngClick();

    /// Hands a step that replaces the whole font to the history: no glyph is selected after
    /// it, and the edit boxes show the new font's geometry (Undo brings back what they showed).
    void ReplaceFont(std::unique_ptr<TFontStep> step, const TFontGeometry &geometry);

    /// Hands step (none: the action was refused) to the history, which carries it out; the
    /// glyph selected before and glyphAfter come back with Undo and Redo.
    void PushStep(std::unique_ptr<TFontStep> step, int glyphAfter);
    void PushStep(std::unique_ptr<TFontStep> step, const TViewState &before,
                  const TViewState &after);
    /// Shows what the window shows with a state of the font: selection and edit boxes.
    void RestoreView(const TViewState &state);
    /// The count, the geometry or the whole font changed: options, edit box, list and grid.
    void DocumentReset();
    /// Glyphs first to last changed: their items, and the grid when it shows one of them.
    void DocumentGlyphsChanged(int first, int last);
    /// The Undo and Redo actions' state and hints after a change of the history.
    void UpdateUndoActions();
    /// The text cursor stands on a value of glyph (-1: of no glyph) that holds pixels.
    void SourceValueChosen(int glyph, const QList<QPoint> &pixels);
    /// Marks in the upper editor the value that holds the pixel of the grid's cell.
    void MarkCellValue(const QModelIndex &cell);

    /// The Generate command: the options dialog, then the generated source in Memo2.
    void GenerateSource();

    void SetCharCount(int count);
    /// The byte count and the trailing bytes of the font in the status bar.
    void ShowByteCounts();
    void ShowFontParams();
    /// Selects a glyph from code: no ListBox1Click follows.
    void SelectGlyph(int glyph);
    void RepaintList();
    void RepaintGrid();

    bool FSelectingFromCode = false;
    TFontDocument *FDocument = nullptr;
    std::unique_ptr<TDocumentPlaces> FPlaces;
    QUndoStack *FHistory = nullptr;
    QByteArray FCharClipboard;
    /// The drag stroke under way (0: none) and the state its cells are set to.
    int FStroke = 0;
    int FLastStroke = 0;
    bool FStrokeOn = false;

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
    bool FUpdatingWidth = false;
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
    QLabel *FCountPanel = nullptr;
    QLabel *FFilePanel = nullptr;
    /// The font's byte count and the bytes after its last glyph.
    QLabel *FBytesPanel = nullptr;
    /// Shown after a Show that failed or whose glyphs look wrong: a link to the probe.
    QLabel *lblProbeOffer = nullptr;
};
