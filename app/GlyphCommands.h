#pragma once

// The commands that edit the font's glyphs (insert, delete, move, copy and paste, the
// transforms, a glyph's width, the pixels of the grid), and the one way by which a step of
// the font reaches the history: with the view that Undo and Redo bring back.

#include "FontCommand.h"
#include "GlyphOperations.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

class QModelIndex;
class QStatusBar;
class QUndoStack;
class TFontDocument;
class TFontStep;
class TGlyphSelection;
struct TFontGeometry;

class TGlyphCommands : public QObject
{
    Q_OBJECT

public:
    /// The steps go to history, which carries them out on document; restore shows a view
    /// state again; statusBar takes the notes of a command refused.
    TGlyphCommands(TFontDocument *document, QUndoStack *history, const TGlyphSelection *selection,
                   TFontCommand::TRestore restore, QStatusBar *statusBar,
                   QObject *parent = nullptr);

    void InsertGlyph();
    void DeleteGlyph();
    void MoveUp();
    void MoveDown();
    void Copy();
    void Paste();
    /// A transform of the selected glyph, or of every glyph.
    void Transform(TGlyphTransform transform, bool allGlyphs);
    /// The selected glyph's own width.
    void SetGlyphWidth(int width);

    /// A press on the grid's cell: flips its pixel and starts a stroke that sets every cell it
    /// passes to the first cell's new state; the whole stroke is one step.
    void PressCell(const QModelIndex &cell);
    /// The stroke under way reaches cell.
    void DragCell(const QModelIndex &cell);
    /// The button was released: the next press starts a new step.
    void EndStroke() { FStroke = 0; }
    /// Space or Enter on the grid's cell: flips its pixel.
    void FlipCell(const QModelIndex &cell);

    /// Hands step (none: the action was refused) to the history, which carries it out; the
    /// glyph selected before and glyphAfter come back with Undo and Redo.
    void PushStep(std::unique_ptr<TFontStep> step, int glyphAfter);
    void PushStep(std::unique_ptr<TFontStep> step, const TViewState &before,
                  const TViewState &after);
    /// Hands a step that replaces the whole font to the history: no glyph is selected after
    /// it, and the edit boxes show the new font's geometry; Undo brings back editTexts, what
    /// they showed before.
    void ReplaceFont(std::unique_ptr<TFontStep> step, const TFontGeometry &geometry,
                     const QStringList &editTexts);

    /// One copied glyph: the program's own store, not the desktop's clipboard.
    const QByteArray &Clipboard() const { return FClipboard; }

private:
    int CurrentGlyph() const;

    TFontDocument *FDocument;
    QUndoStack *FHistory;
    const TGlyphSelection *FSelection;
    TFontCommand::TRestore FRestore;
    QStatusBar *FStatusBar;
    QByteArray FClipboard;
    /// The drag stroke under way (0: none) and the state its cells are set to.
    int FStroke = 0;
    int FLastStroke = 0;
    bool FStrokeOn = false;
};
