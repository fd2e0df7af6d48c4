/*
 * Builds the main window and hands its commands to helper objects for files, showing, glyph edits,
 * zoom and the link between text and font. A button, menu entry or key triggers a QAction made by
 * NewAction, which runs the handler through RunCommand; the handler calls a helper, and changes to
 * the shared TFontDocument come back as signals. Construction makes the document first, then the
 * actions, then the controls that use them, and the options last. The destructor cuts the
 * connections before it saves the options, because the child objects outlive its body.
 */
#include "UfrmMain.h"

#include "CodeEditor.h"
#include "DocumentPlaces.h"
#include "EditorKeys.h"
#include "EditorText.h"
#include "FileCommands.h"
#include "FontCommand.h"
#include "FontDocument.h"
#include "FontGeometry.h"
#include "FontLayout.h"
#include "FontShow.h"
#include "FontSteps.h"
#include "GlyphCommands.h"
#include "GlyphOperations.h"
#include "GlyphSelection.h"
#include "GlyphViews.h"
#include "HelpOpener.h"
#include "LayoutBox.h"
#include "PixmoraError.h"
#include "PixmoraOptions.h"
#include "SourceDocument.h"
#include "SourceLink.h"
#include "SourceSync.h"
#include "StatusPanels.h"
#include "TextPreview.h"
#include "UfrmAbout.h"
#include "UfrmImportFont.h"
#include "UfrmNewFont.h"
#include "UfrmSettings.h"
#include "ViewZoom.h"
#include "WindowPlacement.h"
#include "WindowStrings.h"
#include "qorGrabSplitter.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// The data of cbFormat's entry that lets the probe find the layout.
const QString kAutoLayout = QStringLiteral("auto");

// The designed window font is Tahoma; Wine ships one with the same metrics outside the
// folders that fontconfig searches.
void RegisterDesignFont()
{
    // The static's initialiser runs at the first call only, so the font is registered once per
    // process however many windows are made. Where the file is absent nothing is registered, and
    // Qt picks a substitute for Tahoma.
    [[maybe_unused]] static const bool registered = [] {
        const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
        return QFile::exists(tahoma) && QFontDatabase::addApplicationFont(tahoma) >= 0;
    }();
}

QLabel *NewLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit *NewEdit(const QString &name, int width, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(width);
    return edit;
}

// Wraps child in a widget with the same border on all four sides. The layout makes the panel the
// parent of child; the panel itself has no parent until the caller puts it in a splitter.
QWidget *NewPanel(const QString &name, QWidget *child, int border)
{
    auto *panel = new QWidget;
    panel->setObjectName(name);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(border, border, border, border);
    layout->setSpacing(0);
    layout->addWidget(child);
    return panel;
}

// The panes cannot be dragged shut: with collapsing off, a splitter stops at the least size of its
// children.
TSplitter *NewSplitter(const QString &name, Qt::Orientation orientation, int handleWidth)
{
    auto *splitter = new TSplitter(orientation);
    splitter->setObjectName(name);
    splitter->setHandleWidth(handleWidth);
    splitter->setChildrenCollapsible(false);
    return splitter;
}

} // namespace

// The order matters. CreateControls adds the actions to the views and the menu, so CreateActions
// runs before it, and FormCreate fills edit boxes that must exist by then. AppOptions is made only
// in FormCreate, so code run while the controls are built cannot count on it.
TfrmMain::TfrmMain(const QString &optionsFileName, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    FDocument = new TFontDocument(this);
    FPlaces = std::make_unique<TDocumentPlaces>(*FDocument);
    FHistory = new QUndoStack(this);
    RegisterDesignFont();
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    CreateActions();
    CreateControls();
    FormCreate(optionsFileName);

    setMinimumSize(744, 640);
    resize(minimumSize());
    // rect().center() is half the window's size, so this gives the top left corner: a 744 pixel
    // wide window has its centre at 371, and on a screen whose centre is at 959 it goes to 588.
    // This is the place for a first run, and Restore comes after it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The size, the splitters and the zooms of the last run, where there was one.
    FPlacement = new TWindowPlacement(optionsFileName, this);
    // FormDestroy captures the same four splitters and both zooms in the same order, so a change
    // to this list belongs there as well.
    FPlacement->Restore(*this, {Splitter1, Splitter2, Splitter3, Splitter4}, FZoom->GridZoom(),
                        FZoom->ListZoom());
    // FormCreate laid out the grid before the saved zooms were known, so the list and the cells
    // are measured again.
    FZoom->SetupCharList();
    FZoom->LayoutGridCells();
}

TfrmMain::~TfrmMain()
{
    // The children are deleted after this body, when the window is no longer a TfrmMain: the
    // history clears itself then, the list's selection changes and the grid's headers ask the
    // model for the shown glyph. None of that may reach the window any more.
    FHistory->disconnect(this);
    // The views, their models and the helpers are all deleted as children of the window, so a
    // signal from one could reach another that is half gone.
    ListBox1->selectionModel()->disconnect(FGlyphs);
    Memo1->disconnect(FSourceLink);
    // FPlaces is a member and is destroyed before the child objects, while FGridModel still holds
    // a pointer to it and a function that reads ListBox1. Without a model the grid has nothing
    // left to ask.
    DrawGrid1->setModel(nullptr);
    // A filter on a view does not see the events of its viewport, so the viewports are listed on
    // their own.
    const QList<QObject *> watched{DrawGrid1, DrawGrid1->viewport(), ListBox1->viewport()};
    for (QObject *object : watched)
        object->removeEventFilter(FZoom);
    // Comes last, with the widgets still alive, because the placement is read from the splitters
    // and from FZoom.
    FormDestroy();
}

void TfrmMain::FormCreate(const QString &optionsFileName)
{
    setWindowTitle(ResourceStrings::ApplicationTitle());
    // The long hints reach stBar as status tips, which QMainWindow shows with showMessage:
    // the bar then shows that one text instead of its panels.
    AppOptions = new TPixmoraOptions(optionsFileName);
    // Needs the options made just above, and fills the edit boxes before the document gets its
    // geometry.
    ShowFontParams();
    chbReadFromFile->setChecked(AppOptions->ReadFromFile());

    // No font yet, in the geometry that the options hold: undoing the first Show returns to it.
    TFontModel noFont;
    noFont.Geometry = {AppOptions->XSize(), AppOptions->YSize(), AppOptions->StartChar(),
                       AppOptions->CharCount()};
    // Reset comes before the connections, so this empty font does not run DocumentReset; the boxes
    // already show the options' values.
    FDocument->Reset(noFont);
    connect(FDocument, &TFontDocument::FontReset, this, &TfrmMain::DocumentReset);
    connect(FDocument, &TFontDocument::GlyphsChanged, FGlyphs, &TGlyphSelection::GlyphsChanged);
    // QWidget::update has several overloads; the one without arguments repaints the whole preview,
    // since any edit may change a glyph that the text uses.
    connect(FDocument, &TFontDocument::RevisionChanged, pbPreview, qOverload<>(&QWidget::update));
    // Nothing to export until there is a font.
    actExportBdf->setEnabled(false);
    actExportPng->setEnabled(false);
    FZoom->LayoutGridCells();
}

void TfrmMain::FormDestroy()
{
    FPlacement->Capture(*this, {Splitter1, Splitter2, Splitter3, Splitter4}, FZoom->GridZoom(),
                        FZoom->ListZoom());
    // One error at most for a file that cannot be written.
    RunCommand([this] {
        AppOptions->SaveOptions();
        FPlacement->SaveOptions();
    });
    // The widgets live on for a while after this. TTextPreview::sizeHint tests the pointer and
    // falls back to a dot size of 1, so it has to be null and not dangling.
    delete AppOptions;
    AppOptions = nullptr;
}

// Makes the toolbar from one table and the glyph transforms from a second, then ties Undo and Redo
// to the history. The list and the grid do not exist yet, so the actions meant for them are only
// collected here and attached in CreateControls.
void TfrmMain::CreateActions()
{
    using TText = ResourceStrings::TCommandText (*)();
    // Where a shortcut works: in the whole window (the text editors keep their own undo), or
    // in the glyph list and the grid, since the same keys edit text in the editors.
    enum TScope
    {
        Window,
        Glyphs
    };
    // One toolbar command. A new one takes a row in the table, a QAction member to hold it and a
    // handler method; the loop below does the rest.
    struct TCommand
    {
        const char *Separator; // the separator before the button, if any
        // A pointer to the member that receives the action, so the other methods can use it by
        // name, as DocumentReset does with actExportBdf.
        QAction *TfrmMain::*Action;
        const char *Name;
        TText Text;
        const char *Icon;
        void (TfrmMain::*Handler)();
        const char *Shortcut; // in QKeySequence's portable form; several separated by "; "
        TScope Scope;
    };
    // The order of the rows is the order of the buttons. Separator names the gap drawn before its
    // row, so moving a row that has one moves the gap with it.
    static const TCommand commands[] = {
        {nullptr, &TfrmMain::btnOpenSrc, "btnOpenSrc", &ResourceStrings::OpenSrcText, "open",
         &TfrmMain::btnOpenSrcClick, "Ctrl+O", Window},
        {nullptr, &TfrmMain::btnSaveAs, "btnSaveAs", &ResourceStrings::SaveAsText, "save",
         &TfrmMain::btnSaveAsClick, "Ctrl+Shift+S", Window},
        {"ToolButton2", &TfrmMain::btnShowFont, "btnShowFont", &ResourceStrings::ShowFontText,
         "show", &TfrmMain::btnShowFontClick, "F5", Window},
        {nullptr, &TfrmMain::actProbe, "actProbe", &ResourceStrings::ProbeText, "probe",
         &TfrmMain::actProbeClick, "F6", Window},
        {"ToolButton1", &TfrmMain::btnGenerate, "btnGenerate", &ResourceStrings::GenerateText,
         "generate", &TfrmMain::btnGenerateClick, "F9", Window},
        {"ToolButton4", &TfrmMain::btnSettings, "btnSettings", &ResourceStrings::SettingsText,
         "settings", &TfrmMain::btnSettingsClick, nullptr, Window},
        {"ToolButton3", &TfrmMain::btnInsChar, "btnInsChar", &ResourceStrings::InsCharText,
         "inschar", &TfrmMain::btnInsCharClick, "Ins", Glyphs},
        {nullptr, &TfrmMain::btnDelChar, "btnDelChar", &ResourceStrings::DelCharText, "delchar",
         &TfrmMain::btnDelCharClick, "Del", Glyphs},
        {nullptr, &TfrmMain::btnMoveUp, "btnMoveUp", &ResourceStrings::MoveUpText, "moveup",
         &TfrmMain::btnMoveUpClick, "Alt+Up", Glyphs},
        {nullptr, &TfrmMain::btnMoveDown, "btnMoveDown", &ResourceStrings::MoveDownText, "movedown",
         &TfrmMain::btnMoveDownClick, "Alt+Down", Glyphs},
        {"ToolButton5", &TfrmMain::btnCopy, "btnCopy", &ResourceStrings::CopyText, "copy",
         &TfrmMain::btnCopyClick, "Ctrl+C", Glyphs},
        {nullptr, &TfrmMain::btnPaste, "btnPaste", &ResourceStrings::PasteText, "paste",
         &TfrmMain::btnPasteClick, "Ctrl+V", Glyphs},
        {"ToolButton9", &TfrmMain::btnHelp, "btnHelp", &ResourceStrings::HelpText, "help",
         &TfrmMain::btnHelpClick, "F1", Window},
        {nullptr, &TfrmMain::btnAbout, "btnAbout", &ResourceStrings::AboutText, "about",
         &TfrmMain::btnAboutClick, nullptr, Window},
        {"ToolButton10", &TfrmMain::btnClose, "btnClose", &ResourceStrings::CloseText, "close",
         &TfrmMain::btnCloseClick, nullptr, Window},
        {"tbsHistory", &TfrmMain::actUndo, "actUndo", &ResourceStrings::UndoText, "undo",
         &TfrmMain::actUndoClick, "Ctrl+Z", Window},
        {nullptr, &TfrmMain::actRedo, "actRedo", &ResourceStrings::RedoText, "redo",
         &TfrmMain::actRedoClick, "Ctrl+Shift+Z; Ctrl+Y", Window},
        {"ToolButton11", &TfrmMain::actWriteBack, "actWriteBack", &ResourceStrings::WriteBackText,
         "writeback", &TfrmMain::actWriteBackClick, nullptr, Window},
        {nullptr, &TfrmMain::actSaveSource, "actSaveSource", &ResourceStrings::SaveSourceText,
         "savesource", &TfrmMain::actSaveSourceClick, "Ctrl+S", Window},
        // Ctrl+I is the glyph's invert in the list and the grid.
        {"tbsFontFiles", &TfrmMain::actNewFont, "actNewFont", &ResourceStrings::NewFontText,
         "newfont", &TfrmMain::actNewFontClick, "Ctrl+N", Window},
        {nullptr, &TfrmMain::actImportFont, "actImportFont", &ResourceStrings::ImportFontText,
         "import", &TfrmMain::actImportFontClick, "Ctrl+Shift+I", Window},
        {nullptr, &TfrmMain::actExportBdf, "actExportBdf", &ResourceStrings::ExportBdfText,
         "exportbdf", &TfrmMain::actExportBdfClick, "Ctrl+E", Window},
        {nullptr, &TfrmMain::actExportPng, "actExportPng", &ResourceStrings::ExportPngText,
         "exportpng", &TfrmMain::actExportPngClick, "Ctrl+Shift+E", Window},
    };

    tbarMain = new QToolBar(this);
    tbarMain->setObjectName(QStringLiteral("tbarMain"));
    tbarMain->setMovable(false);
    tbarMain->setFloatable(false);
    tbarMain->setIconSize(QSize(16, 16));
    tbarMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A right click on a toolbar otherwise opens QMainWindow's own menu, from which the toolbar
    // can be hidden.
    tbarMain->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, tbarMain);

    for (const TCommand &command : commands) {
        if (command.Separator)
            tbarMain->addSeparator()->setObjectName(QLatin1String(command.Separator));
        const auto handler = command.Handler;
        // The icon name is completed to a resource path: "open" becomes ":/icons/open.svg". The
        // lambda keeps its own copy of the member function pointer and calls it on this window.
        QAction *action =
            NewAction(command.Name, command.Text(),
                      QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(command.Icon))),
                      command.Shortcut, [this, handler] { (this->*handler)(); });
        // Such an action keeps its button, which works wherever the focus is; only its keys are
        // narrowed to the list and the grid, in CreateControls.
        if (command.Scope == Glyphs)
            FGlyphActions << action;
        tbarMain->addAction(action);
        this->*command.Action = action;
    }

    // The transforms of the current glyph, and of every glyph for the shifts and flips.
    static const char *const transforms[][4] = {
        {"actShiftLeft", "Ctrl+Left", "actShiftLeftAll", "Ctrl+Shift+Left"},
        {"actShiftRight", "Ctrl+Right", "actShiftRightAll", "Ctrl+Shift+Right"},
        {"actShiftUp", "Ctrl+Up", "actShiftUpAll", "Ctrl+Shift+Up"},
        {"actShiftDown", "Ctrl+Down", "actShiftDownAll", "Ctrl+Shift+Down"},
        {"actFlipHorizontal", "Ctrl+H", "actFlipHorizontalAll", "Ctrl+Shift+H"},
        {"actFlipVertical", "Ctrl+J", "actFlipVerticalAll", "Ctrl+Shift+J"},
        {"actRotateClockwise", "Ctrl+R", nullptr, nullptr},
        {"actRotateCounterclockwise", "Ctrl+L", nullptr, nullptr},
        {"actInvert", "Ctrl+I", nullptr, nullptr},
        {"actClear", "Ctrl+Del", nullptr, nullptr},
    };
    // The row number is used as the TGlyphTransform value and as the index of the captions, so the
    // rows must stay in the order of that enum. Row 4, for example, is actFlipHorizontal and runs
    // TGlyphTransform(4).
    for (int i = 0; i < int(std::size(transforms)); ++i) {
        const auto transform = TGlyphTransform(i);
        // The rotations, the invert and the clear have no second name in their row, so they act on
        // the current glyph only, even with Shift held.
        const bool hasAll = transforms[i][2] != nullptr;
        // The keyboard is read when the action is triggered, so the same menu entry serves one
        // glyph or all of them.
        QAction *action = NewAction(transforms[i][0], ResourceStrings::TransformText(i), QIcon(),
                                    transforms[i][1], [this, transform, hasAll] {
                                        // Shift held while choosing acts on every glyph.
                                        const bool all =
                                            hasAll && QGuiApplication::keyboardModifiers().testFlag(
                                                          Qt::ShiftModifier);
                                        FCommands->Transform(transform, all);
                                    });
        FTransformActions << action;
        FGlyphActions << action;
        if (!hasAll)
            continue;
        // The second action has its own shortcut and always passes true, without looking at the
        // keyboard. It goes to the submenu for all glyphs.
        action = NewAction(transforms[i][2], ResourceStrings::TransformAllText(i), QIcon(),
                           transforms[i][3],
                           [this, transform] { FCommands->Transform(transform, true); });
        FTransformAllActions << action;
        FGlyphActions << action;
    }

    // The history reports each push, undo and redo this way. The direct call that follows sets the
    // state of the still empty history, for which no signal has come.
    connect(FHistory, &QUndoStack::indexChanged, this, &TfrmMain::UpdateUndoActions);
    UpdateUndoActions();
}

// Makes an action owned by the window and connects it to handler. The connection keeps a copy of
// handler and calls it through RunCommand, so the handlers need no error handling of their own.
// The action is not shown or attached anywhere until the caller adds it to a widget.
QAction *TfrmMain::NewAction(const char *name, const ResourceStrings::TCommandText &text,
                             const QIcon &icon, const char *shortcut,
                             const std::function<void()> &handler)
{
    auto *action = new QAction(icon, text.Caption, this);
    action->setObjectName(QLatin1String(name));
    // The hint's short part is the tool tip, its long part the status bar text.
    action->setToolTip(text.Hint.section(QLatin1Char('|'), 0, 0));
    // A hint of "Open|Opens a source file" gives the tool tip "Open" and the status text "Opens a
    // source file". A hint without a bar is used whole for both.
    action->setStatusTip(
        text.Hint.contains(QLatin1Char('|')) ? text.Hint.section(QLatin1Char('|'), 1) : text.Hint);
    if (shortcut)
        action->setShortcuts(QKeySequence::listFromString(QLatin1String(shortcut)));
    connect(action, &QAction::triggered, this, [handler] { RunCommand(handler); });
    return action;
}

void TfrmMain::UpdateUndoActions()
{
    // The hint names the step: "Отменить: вставка символа".
    const auto update = [](QAction *action, bool enabled, const QString &hint,
                           const QString &step) {
        action->setEnabled(enabled);
        // With nothing to undo or redo there is no step name to put in the hint, so the tool tip
        // falls back to the caption.
        action->setToolTip(enabled ? hint.arg(step) : action->text());
    };
    update(actUndo, FHistory->canUndo(), ResourceStrings::UndoHint(), FHistory->undoText());
    update(actRedo, FHistory->canRedo(), ResourceStrings::RedoHint(), FHistory->redoText());
}

// Builds the widgets and then the helpers that work on them, each after the objects its
// constructor takes. Some lambdas use helpers made further down, such as FShow, FCommands and
// FZoom. They capture the window and read the member when they are called, so none of them may run
// before this method ends.
void TfrmMain::CreateControls()
{
    // Geometry fields at their designed places; the columns grow when a substitute font
    // needs more room, so nothing is clipped.
    auto *gbFontParams = new QGroupBox(ResourceStrings::FontParamsCaption());
    gbFontParams->setObjectName(QStringLiteral("gbFontParams"));
    gbFontParams->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *lblXSize =
        NewLabel(QStringLiteral("lblXSize"), ResourceStrings::XSizeLabel(), gbFontParams);
    edXSize = NewEdit(QStringLiteral("edXSize"), 47, gbFontParams);
    auto *lblYSize =
        NewLabel(QStringLiteral("lblYSize"), ResourceStrings::YSizeLabel(), gbFontParams);
    edYSize = NewEdit(QStringLiteral("edYSize"), 51, gbFontParams);
    auto *lblStartChar =
        NewLabel(QStringLiteral("lblStartChar"), ResourceStrings::StartCharLabel(), gbFontParams);
    edStartChar = NewEdit(QStringLiteral("edStartChar"), 47, gbFontParams);
    auto *lblCharCount =
        NewLabel(QStringLiteral("lblCharCount"), ResourceStrings::CharCountLabel(), gbFontParams);
    edCharCount = NewEdit(QStringLiteral("edCharCount"), 51, gbFontParams);
    chbReadFromFile = new QCheckBox(ResourceStrings::ReadFromFileCaption(), gbFontParams);
    chbReadFromFile->setObjectName(QStringLiteral("chbReadFromFile"));
    // clicked comes only from the user, unlike toggled, so the setChecked in FormCreate does not
    // reach FShow.
    connect(chbReadFromFile, &QCheckBox::clicked, this,
            [this] { RunCommand([this] { FShow->ReadFromFileClicked(); }); });

    auto *params = new QGridLayout(gbFontParams);
    params->setContentsMargins(8, 4, 8, 6);
    params->setHorizontalSpacing(0);
    params->setVerticalSpacing(6);
    // Columns 0 and 3 hold the labels, 1 and 4 the boxes, and 2 is the gap between the pairs.
    // Column 5 stays empty and takes the spare width, so the fields keep to the left.
    params->setColumnMinimumWidth(0, 67);
    params->setColumnMinimumWidth(2, 6);
    params->setColumnMinimumWidth(3, 70);
    params->setColumnStretch(5, 1);
    params->addWidget(lblXSize, 0, 0);
    params->addWidget(edXSize, 0, 1);
    params->addWidget(lblYSize, 0, 3);
    params->addWidget(edYSize, 0, 4);
    params->addWidget(lblStartChar, 1, 0);
    params->addWidget(edStartChar, 1, 1);
    params->addWidget(lblCharCount, 1, 3);
    params->addWidget(edCharCount, 1, 4);
    params->addWidget(chbReadFromFile, 2, 1, 1, 4);

    // The layout that Show reads and Generate writes; the glyph's own width for the fonts
    // that have one.
    auto *lblFormat =
        NewLabel(QStringLiteral("lblFormat"), ResourceStrings::FormatLabel(), gbFontParams);
    cbFormat = new QComboBox(gbFontParams);
    cbFormat->setObjectName(QStringLiteral("cbFormat"));
    AddLayoutItems(cbFormat);
    // The probing entry stands after the layouts and is told apart by its data, not by its caption
    // or position. The first entry is the one chosen at the start.
    cbFormat->addItem(ResourceStrings::AutoLayoutCaption(), kAutoLayout);
    cbFormat->setCurrentIndex(0);
    lblFormat->setBuddy(cbFormat);
    auto *lblGlyphWidth =
        NewLabel(QStringLiteral("lblGlyphWidth"), ResourceStrings::GlyphWidthLabel(), gbFontParams);
    edGlyphWidth = new QSpinBox(gbFontParams);
    edGlyphWidth->setObjectName(QStringLiteral("edGlyphWidth"));
    // One step per value the user settles on, not per key typed.
    edGlyphWidth->setKeyboardTracking(false);
    edGlyphWidth->setEnabled(false);
    lblGlyphWidth->setBuddy(edGlyphWidth);
    params->addWidget(lblFormat, 3, 0);
    params->addWidget(cbFormat, 3, 1, 1, 4);
    params->addWidget(lblGlyphWidth, 4, 0, 1, 3);
    params->addWidget(edGlyphWidth, 4, 3, 1, 2);

    auto *Bevel1 = new QWidget;
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFixedHeight(4);
    Memo1 = NewCodeEditor(QStringLiteral("Memo1"));
    // Each of the next three objects uses the ones before it: FSync reads the text of Memo1, the
    // names from FSource and the value positions from FSourceLink.
    FSource = new TSourceDocument(Memo1, this);
    FSourceLink = new TSourceLink(Memo1, *FPlaces, this);
    FSync = new TSourceSync(Memo1, FSource, FDocument, FSourceLink, this);
    auto *pnlLeft = new QWidget;
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    auto *left = new QVBoxLayout(pnlLeft);
    left->setContentsMargins(2, 2, 2, 2);
    left->setSpacing(0);
    left->addWidget(gbFontParams);
    left->addWidget(Bevel1);
    left->addWidget(Memo1, 1);

    FListModel = new TGlyphListModel(this);
    FListDelegate = new TGlyphListDelegate(FDocument, this);
    ListBox1 = new QListView;
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // The view then measures one row and uses that height for the others, which keeps a long glyph
    // list quick. The delegate must give the same size for every row.
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setModel(FListModel);
    ListBox1->setItemDelegate(FListDelegate);

    // The grid shows the glyph selected in the list. It asks for the row each time through this
    // function, so the model keeps no glyph number that could go stale.
    FGridModel = new TGlyphGridModel(
        FDocument, FPlaces.get(), [list = ListBox1] { return SelectedRow(*list); }, this);
    DrawGrid1 = new TPixelGridView;
    DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
    DrawGrid1->setModel(FGridModel);
    // Cells are never selected, but the grid still has a current cell that the arrow keys move,
    // and the currentChanged connection below depends on it.
    DrawGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DrawGrid1->setCornerButtonEnabled(false);
    DrawGrid1->setWordWrap(false);
    DrawGrid1->setTextElideMode(Qt::ElideNone);
    for (QHeaderView *header : {DrawGrid1->horizontalHeader(), DrawGrid1->verticalHeader()}) {
        // The user cannot drag the sections to another size; they change only from code, as when
        // the zoom changes.
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setTextElideMode(Qt::ElideNone);
    }
    FGlyphs = new TGlyphSelection(FDocument, ListBox1, FListModel, DrawGrid1, FGridModel,
                                  edGlyphWidth, FSourceLink, this);
    connect(FSourceLink, &TSourceLink::ValueChosen, this,
            [this](int glyph, const QList<QPoint> &pixels) {
                RunCommand([this, glyph, &pixels] { FGlyphs->ValueChosen(glyph, pixels); });
            });
    // Pressing the cell that is already current changes no current index, so the value is marked
    // here too and not only through currentChanged.
    connect(DrawGrid1, &TPixelGridView::cellPressed, this, [this](const QModelIndex &cell) {
        RunCommand([this, cell] {
            FGlyphs->MarkCellValue(cell);
            FCommands->PressCell(cell);
        });
    });
    connect(DrawGrid1->selectionModel(), &QItemSelectionModel::currentChanged, FGlyphs,
            &TGlyphSelection::MarkCellValue);
    connect(DrawGrid1, &TPixelGridView::cellDragged, this, [this](const QModelIndex &cell) {
        RunCommand([this, cell] { FCommands->DragCell(cell); });
    });
    connect(DrawGrid1, &TPixelGridView::strokeEnded, this, [this] { FCommands->EndStroke(); });
    connect(DrawGrid1, &TPixelGridView::cellFlipKey, this, [this](const QModelIndex &cell) {
        RunCommand([this, cell] { FCommands->FlipCell(cell); });
    });

    // The text preview below the grid, in a pane of its own.
    edPreview = new QLineEdit;
    edPreview->setObjectName(QStringLiteral("edPreview"));
    edPreview->setPlaceholderText(ResourceStrings::PreviewPlaceholder());
    pbPreview = new TTextPreview(FDocument);
    pbPreview->setObjectName(QStringLiteral("pbPreview"));
    connect(edPreview, &QLineEdit::textChanged, pbPreview, &TTextPreview::SetText);
    auto *pnlPreview = new QWidget;
    pnlPreview->setObjectName(QStringLiteral("pnlPreview"));
    auto *previewLayout = new QVBoxLayout(pnlPreview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(2);
    previewLayout->addWidget(edPreview);
    previewLayout->addWidget(pbPreview, 1);
    Splitter4 = NewSplitter(QStringLiteral("Splitter4"), Qt::Vertical, 4);
    Splitter4->addWidget(DrawGrid1);
    Splitter4->addWidget(pnlPreview);
    // Extra height goes to the grid, while the preview pane keeps its own.
    Splitter4->setStretchFactor(0, 1);

    Splitter2 = NewSplitter(QStringLiteral("Splitter2"), Qt::Horizontal, 6);
    Splitter2->addWidget(ListBox1);
    Splitter2->addWidget(Splitter4);
    Splitter2->setStretchFactor(1, 1);
    // The designed widths of list and grid. They hold for a first run; the constructor restores
    // saved ones later.
    Splitter2->setSizes({145, 400});
    QWidget *pnlMain = NewPanel(QStringLiteral("pnlMain"), Splitter2, 2);

    Splitter3 = NewSplitter(QStringLiteral("Splitter3"), Qt::Horizontal, 4);
    Splitter3->addWidget(pnlLeft);
    Splitter3->addWidget(pnlMain);
    Splitter3->setStretchFactor(1, 1);
    Splitter3->setSizes({297, 427});
    QWidget *pnlTop = NewPanel(QStringLiteral("pnlTop"), Splitter3, 0);

    Memo2 = NewCodeEditor(QStringLiteral("Memo2"));
    QWidget *pnlBot = NewPanel(QStringLiteral("pnlBot"), Memo2, 2);

    Splitter1 = NewSplitter(QStringLiteral("Splitter1"), Qt::Vertical, 4);
    Splitter1->addWidget(pnlTop);
    Splitter1->addWidget(pnlBot);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({332, 200});
    setCentralWidget(Splitter1);

    stBar = new QStatusBar(this);
    stBar->setObjectName(QStringLiteral("stBar"));
    FPanels = new TStatusPanels(stBar, FDocument, this);
    connect(FSource, &TSourceDocument::FileNameChanged, FPanels->FilePanel(), &QLabel::setText);
    FFiles = new TFileCommands(this, FSource, FDocument, FSync, Memo2, stBar);
    // The caption is escaped because the label reads its text as HTML. The link target is not
    // looked at: a click on it triggers actProbe, so the offer does the same as the button and F6.
    lblProbeOffer = NewLabel(QStringLiteral("lblProbeOffer"),
                             QStringLiteral("<a href=\"probe\">%1</a>")
                                 .arg(ResourceStrings::ProbeOffer().toHtmlEscaped()),
                             stBar);
    lblProbeOffer->setTextFormat(Qt::RichText);
    lblProbeOffer->hide();
    connect(lblProbeOffer, &QLabel::linkActivated, this, [this] { actProbe->trigger(); });
    // A permanent widget stays visible while the bar shows a temporary message, which hides the
    // ordinary panels.
    stBar->addPermanentWidget(lblProbeOffer);
    setStatusBar(stBar);
    // FCommands restores a view state through this function: the texts of the edit boxes first,
    // then the glyph. In return, FShow below pushes its steps through FCommands, so the two work
    // together without knowing each other's type.
    FCommands = new TGlyphCommands(
        FDocument, FHistory, FGlyphs,
        [this](const TViewState &state) {
            FShow->SetEditTexts(state.EditTexts);
            FGlyphs->Restore(state.Glyph);
        },
        stBar, this);
    connect(FGlyphs, &TGlyphSelection::WidthTyped, this,
            [this](int width) { RunCommand([this, width] { FCommands->SetGlyphWidth(width); }); });
    // FShow gets functions for the current glyph and for pushing a step, so a Show lands in the
    // same history as the glyph edits and is undone with them.
    FShow = new TFontShow(
        {Memo1, edXSize, edYSize, edStartChar, edCharCount, chbReadFromFile, cbFormat,
         lblProbeOffer, stBar},
        FDocument, FSync, [this] { return CurrentGlyph(); },
        [this](std::unique_ptr<TFontStep> step, const TViewState &before, const TViewState &after) {
            FCommands->PushStep(std::move(step), before, after);
        },
        this);

    // The glyph commands' shortcuts work where the glyphs have the focus.
    for (QAction *action : std::as_const(FGlyphActions)) {
        // With this context a shortcut works only in a widget that owns the action and has the
        // focus, so each action is added to both views. In the editors, Del and Ctrl+C keep their
        // usual meaning.
        action->setShortcutContext(Qt::WidgetShortcut);
        ListBox1->addAction(action);
        DrawGrid1->addAction(action);
    }
    // Zoom keys of the views, and Ctrl+wheel over the glyph views (the editors have their own);
    // the grid's cells follow its size.
    struct TZoom
    {
        const char *Name;
        const char *Keys;
        int Direction;
    };
    // Ctrl+= is there for keyboards where plus needs Shift. The direction picks the caption and is
    // passed on to ZoomClick: 1 is in, -1 is out and 0 is back to the normal size.
    static const TZoom zooms[] = {{"actZoomIn", "Ctrl++; Ctrl+=", 1},
                                  {"actZoomOut", "Ctrl+-", -1},
                                  {"actZoomReset", "Ctrl+0", 0}};
    for (const TZoom &zoom : zooms) {
        const int direction = zoom.Direction;
        QAction *action = NewAction(zoom.Name, ResourceStrings::ZoomText(direction), QIcon(),
                                    zoom.Keys, [this, direction] { FZoom->ZoomClick(direction); });
        action->setShortcutContext(Qt::WidgetShortcut);
        // These actions have neither a button nor a menu entry, so adding them to the four views
        // is what makes their keys work.
        for (QWidget *view : {static_cast<QWidget *>(ListBox1), static_cast<QWidget *>(DrawGrid1),
                              static_cast<QWidget *>(Memo1), static_cast<QWidget *>(Memo2)})
            view->addAction(action);
    }
    // Made after the views, the models and the delegate, because it takes all of them.
    FZoom = new TViewZoom(FDocument, ListBox1, FListModel, FListDelegate, DrawGrid1, FGridModel,
                          {Memo1, Memo2}, this);
    // The editors keep their own Undo and Redo keys; no shortcut types into them.
    new TEditorKeys({Memo1, Memo2}, {actUndo, actRedo}, this);
    CreateGlyphMenu();
}

// Builds the context menu of the list from the actions that the toolbar and the shortcuts use, so
// a disabled Undo is grey here as well. The transforms have no buttons, which makes this menu the
// place where they can be seen.
void TfrmMain::CreateGlyphMenu()
{
    pmGlyphs = new QMenu(this);
    pmGlyphs->setObjectName(QStringLiteral("pmGlyphs"));
    pmGlyphs->addActions({btnInsChar, btnDelChar, btnMoveUp, btnMoveDown});
    pmGlyphs->addSeparator();
    pmGlyphs->addActions({btnCopy, btnPaste});
    pmGlyphs->addSeparator();
    pmGlyphs->addActions(FTransformActions);
    QMenu *all = pmGlyphs->addMenu(ResourceStrings::AllGlyphsMenu());
    all->setObjectName(QStringLiteral("pmAllGlyphs"));
    all->addActions(FTransformAllActions);
    pmGlyphs->addSeparator();
    pmGlyphs->addActions({actUndo, actRedo});
    // Without this policy the view does not send the signal connected next. Its position is in
    // viewport coordinates, hence the mapping through viewport() and not through the list itself.
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmGlyphs->popup(ListBox1->viewport()->mapToGlobal(pos)); });
}

int TfrmMain::CurrentGlyph() const
{
    return FGlyphs->CurrentGlyph();
}

const QByteArray &TfrmMain::CharClipboard() const
{
    return FCommands->Clipboard();
}

const QString &TfrmMain::FileName() const
{
    return FSource->FileName();
}

const QString &TfrmMain::ShortFileName() const
{
    return FSource->ShortFileName();
}

// Called directly and not through RunCommand, so an error thrown while opening goes on to the
// caller.
void TfrmMain::OpenFile(const QString &fileName)
{
    // A file that cannot be read leaves editor, names and status bar alone.
    FSource->Open(fileName);
}

void TfrmMain::btnOpenSrcClick()
{
    FFiles->Open();
}

void TfrmMain::btnSaveAsClick()
{
    FFiles->SaveOutputAs();
}

// New and Import pass false, because Undo can bring the replaced font back. Closing ends the
// history too, so here the font's changes count as well.
bool TfrmMain::CloseQuery()
{
    return FFiles->MayDropWork(true);
}

// Counts the font and the text of the upper editor. Generated text in Memo2 is not part of the
// answer.
bool TfrmMain::HasUnsavedWork() const
{
    return FDocument->IsModified() || FSource->IsModified();
}

// The Close button ends up here as well, through close(), so the question about unsaved work is
// asked in one place. Ignoring the event keeps the window open.
void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (CloseQuery())
        event->accept();
    else
        event->ignore();
}

void TfrmMain::btnShowFontClick()
{
    FShow->Show();
}

void TfrmMain::actProbeClick()
{
    FShow->Probe();
}

QStringList TfrmMain::SrcLines() const
{
    return FShow->SrcLines();
}

void TfrmMain::btnGenerateClick()
{
    FFiles->Generate(FShow->ChosenFontLayout());
}

void TfrmMain::btnSettingsClick()
{
    if (!ExecuteSettings(this))
        return;
    // Also when only a colour changed: both views paint in the new colours at once.
    FZoom->SetupCharList();
    FGlyphs->Repaint();
    // The preview's size hint depends on the dot size, which the dialog may have changed, so the
    // layout has to ask for it again before the repaint.
    pbPreview->updateGeometry();
    pbPreview->update();
}

// Brings the options, the panels and the views in line with a font that has replaced the whole
// document, be it by a Show, a new or imported font, or the undo of one. Changes to single glyphs
// take another way, through GlyphsChanged.
void TfrmMain::DocumentReset()
{
    const TFontGeometry &geometry = FDocument->Geometry();
    AppOptions->setXSize(geometry.XSize);
    AppOptions->setYSize(geometry.YSize);
    AppOptions->setStartChar(geometry.StartChar);
    // Also rewrites the count's edit box. The texts of the other three are left alone here; a
    // restored view state sets them through FShow.
    SetCharCount(geometry.CharCount);
    FPanels->ShowByteCounts();
    FZoom->SetupCharList();
    // Nothing to export without a font.
    const bool noFont = FDocument->FontData().isEmpty();
    actExportBdf->setEnabled(!noFont);
    actExportPng->setEnabled(!noFont);
    FGlyphs->FontReset();
    FZoom->LayoutGridCells();
}

void TfrmMain::btnInsCharClick()
{
    FCommands->InsertGlyph();
}

void TfrmMain::btnDelCharClick()
{
    FCommands->DeleteGlyph();
}

void TfrmMain::btnMoveUpClick()
{
    FCommands->MoveUp();
}

void TfrmMain::btnMoveDownClick()
{
    FCommands->MoveDown();
}

void TfrmMain::btnCopyClick()
{
    FCommands->Copy();
}

void TfrmMain::btnPasteClick()
{
    FCommands->Paste();
}

// Only moves the history. The window follows through the document's signals and the restore
// function given to FCommands, and indexChanged renews the two hints.
void TfrmMain::actUndoClick()
{
    FHistory->undo();
}

void TfrmMain::actRedoClick()
{
    FHistory->redo();
}

// geometry goes into the dialog as its first values and comes out as the user's choice. The dialog
// runs before the question about unsaved text, so cancelling it asks nothing.
void TfrmMain::actNewFontClick()
{
    // The dialog starts from the font shown, or from the edit boxes' geometry before the first.
    TFontGeometry geometry = FDocument->Geometry();
    // The font replaced comes back with Undo; the text that no file holds is asked about.
    if (ExecuteNewFont(this, geometry) && FFiles->MayDropWork(false))
        FCommands->ReplaceFont(NewFontStep(geometry), geometry, FShow->EditTexts());
}

void TfrmMain::actImportFontClick()
{
    QFileDialog dialog(this);
    PrepareFileDialog(dialog, QFileDialog::AcceptOpen, ResourceStrings::FontFilesFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    TImportResult imported;
    // Both ways out leave the present font as it was: the import is only held in imported until
    // ReplaceFont is called.
    if (!ExecuteImportFont(this, dialog.selectedFiles().constFirst(), imported) ||
        !FFiles->MayDropWork(false))
        return;
    // Copied, like the layout name below, because the font is moved into its step in the same call
    // that passes the geometry.
    const TFontGeometry geometry = imported.Font.Geometry;
    // The layout the font was imported for is the one that Generate and write-back use.
    const QString layout = imported.Font.Layout;
    FCommands->ReplaceFont(ImportFontStep(std::move(imported.Font)), geometry, FShow->EditTexts());
    FShow->ChooseLayout(layout);
}

void TfrmMain::actExportBdfClick()
{
    FFiles->ExportBdf();
}

void TfrmMain::actExportPngClick()
{
    FFiles->ExportPng();
}

void TfrmMain::btnHelpClick()
{
    OpenHelp(this, ProgramFolder());
}

void TfrmMain::btnAboutClick()
{
    ShowAbout(this);
}

void TfrmMain::btnCloseClick()
{
    close();
}

// Without a font there is nothing to write. WriteFontBack throws when the text no longer fits the
// font or does not read back to it; the error passes through here to the RunCommand around the
// action.
void TfrmMain::actWriteBackClick()
{
    if (FDocument->BytesPerColumn() <= 0)
        return;
    FSync->WriteFontBack();
}

void TfrmMain::actSaveSourceClick()
{
    FFiles->SaveSource();
}

// Keeps the option, the edit box and the status panel at one count. The panel reads the option
// back, so it shows what the options hold after the call.
void TfrmMain::SetCharCount(int count)
{
    AppOptions->setCharCount(count);
    edCharCount->setText(QString::number(count));
    FPanels->ShowCount(AppOptions->CharCount());
}

void TfrmMain::ShowFontParams()
{
    edXSize->setText(QString::number(AppOptions->XSize()));
    edYSize->setText(QString::number(AppOptions->YSize()));
    edStartChar->setText(QString::number(AppOptions->StartChar()));
    edCharCount->setText(QString::number(AppOptions->CharCount()));
}
