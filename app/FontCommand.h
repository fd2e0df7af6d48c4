#pragma once

// The font's history as the window keeps it: a QUndoStack of thin commands, each carrying one
// step of the core (FontSteps.h) and the view that goes with it. The steps hold the data and
// do the work in the core, which stays QtCore-only; QUndoCommand (QtGui) only adds the stack,
// the step names for the Undo and Redo hints, and the merging of a drag stroke.

#include "FontDocument.h"

#include <QStringList>
#include <QUndoCommand>

#include <functional>
#include <memory>

/// What the window shows with a state of the font, beyond the font: the selected glyph (-1:
/// none) and, for Show, the texts of the four geometry edit boxes (empty: left as they are).
struct TViewState
{
    int Glyph = -1;
    QStringList EditTexts;
};

/// One step of the font's history on the window's undo stack.
class TFontCommand : public QUndoCommand
{
public:
    using TRestore = std::function<void(const TViewState &)>;

    /// step is carried out by the stack's push; restore shows after once it is, and before
    /// once it is taken back.
    TFontCommand(TFontDocument &document, std::unique_ptr<TFontStep> step, TViewState before,
                 TViewState after, TRestore restore);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

    const TFontStep &Step() const { return *FStep; }

private:
    TFontDocument &FDocument;
    std::unique_ptr<TFontStep> FStep;
    TViewState FBefore;
    TViewState FAfter;
    TRestore FRestore;
};
