/*
 * Pairs a font step with the views before and after it: undo and redo change the document first,
 * then restore the matching view.
 */
#include "FontCommand.h"

namespace {
// The commands that may merge: the steps of a drag stroke.
constexpr int kStrokeId = 1;
} // namespace

// The base is initialised first, so step->Text() is read before step is moved from.
TFontCommand::TFontCommand(TFontDocument &document, std::unique_ptr<TFontStep> step,
                           TViewState before, TViewState after, TRestore restore)
    : QUndoCommand(step->Text()), FDocument(document), FStep(std::move(step)),
      FBefore(std::move(before)), FAfter(std::move(after)), FRestore(std::move(restore))
{
}

void TFontCommand::undo()
{
    FDocument.Undo(*FStep);
    FRestore(FBefore);
}

void TFontCommand::redo()
{
    FDocument.Redo(*FStep);
    FRestore(FAfter);
}

int TFontCommand::id() const
{
    return FStep->Stroke() != 0 ? kStrokeId : -1;
}

bool TFontCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const TFontCommand *>(other);
    if (!FStep->MergeWith(*next->FStep))
        return false;
    // FBefore stays, so one undo returns to the view before the stroke's first step.
    FAfter = next->FAfter;
    setText(FStep->Text());
    return true;
}
