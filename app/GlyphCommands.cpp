/*
 * Turns actions on the selected glyph into steps on the undo stack. A command takes the selected
 * row, has a step built from the document's model, and hands it to PushStep, which wraps it with
 * the view states for Undo and Redo; the push itself then changes the font. Copy stays outside the
 * history and only fills the store that Paste reads. PressCell, DragCell and EndStroke share the
 * stroke number and the state being painted, so a drag has an effect only after a press on a
 * pixel.
 */
#include "GlyphCommands.h"

#include "CommandFeedback.h"
#include "FontDocument.h"
#include "FontSteps.h"
#include "GlyphSelection.h"
#include "WindowStrings.h"

#include <QModelIndex>
#include <QStatusBar>
#include <QUndoStack>

TGlyphCommands::TGlyphCommands(TFontDocument *document, QUndoStack *history,
                               const TGlyphSelection *selection, TFontCommand::TRestore restore,
                               QStatusBar *statusBar, QObject *parent)
    : QObject(parent), FDocument(document), FHistory(history), FSelection(selection),
      FRestore(std::move(restore)), FStatusBar(statusBar)
{
}

int TGlyphCommands::CurrentGlyph() const
{
    return FSelection->CurrentGlyph();
}

void TGlyphCommands::PushStep(std::unique_ptr<TFontStep> step, int glyphAfter)
{
    // The selection is read here, before the push, because carrying the step out may already move
    // it.
    PushStep(std::move(step), TViewState{CurrentGlyph(), {}}, TViewState{glyphAfter, {}});
}

void TGlyphCommands::PushStep(std::unique_ptr<TFontStep> step, const TViewState &before,
                              const TViewState &after)
{
    // A refused action must not reach the stack: a push would discard the steps that Redo could
    // still bring back.
    if (!step)
        return;
    // The stack carries the step out as it takes it.
    FHistory->push(new TFontCommand(*FDocument, std::move(step), before, after, FRestore));
}

void TGlyphCommands::ReplaceFont(std::unique_ptr<TFontStep> step, const TFontGeometry &geometry,
                                 const QStringList &editTexts)
{
    // The texts follow the order of TFontShow::EditTexts: width, height, first code, count.
    const TViewState after{-1,
                           {QString::number(geometry.XSize), QString::number(geometry.YSize),
                            QString::number(geometry.StartChar),
                            QString::number(geometry.CharCount)}};
    PushStep(std::move(step), TViewState{CurrentGlyph(), editTexts}, after);
}

void TGlyphCommands::InsertGlyph()
{
    // The refilled list has no selection, so the grid shows no glyph.
    const int glyph = CurrentGlyph();
    // With no selection the row is -1 and the command does nothing.
    if (glyph >= 0)
        PushStep(InsertGlyphStep(FDocument->Model(), glyph), -1);
}

void TGlyphCommands::DeleteGlyph()
{
    const int glyph = CurrentGlyph();
    if (glyph >= 0)
        PushStep(DeleteGlyphStep(FDocument->Model(), glyph), -1);
}

void TGlyphCommands::MoveUp()
{
    // The selection follows the glyph, so the grid still shows the same bytes.
    const int glyph = CurrentGlyph();
    // For glyph 3 the view after is row 2, and Undo selects row 3 again.
    if (glyph >= 0)
        PushStep(MoveGlyphUpStep(FDocument->Model(), glyph), glyph - 1);
}

void TGlyphCommands::MoveDown()
{
    const int glyph = CurrentGlyph();
    if (glyph >= 0)
        PushStep(MoveGlyphDownStep(FDocument->Model(), glyph), glyph + 1);
}

void TGlyphCommands::Copy()
{
    // A glyph that does not lie whole inside the font leaves the copied one.
    const int glyph = CurrentGlyph();
    if (glyph >= 0 && FDocument->HasGlyph(glyph))
        FClipboard = GlyphBytes(FDocument->Model(), glyph);
}

void TGlyphCommands::Paste()
{
    const int glyph = CurrentGlyph();
    // FClipboard outlives a change of font, so the bytes may be empty or come from a glyph of
    // another size.
    if (glyph >= 0)
        PushStep(PasteGlyphStep(FDocument->Model(), glyph, FClipboard), glyph);
}

void TGlyphCommands::Transform(TGlyphTransform transform, bool allGlyphs)
{
    if (allGlyphs) {
        // All glyphs need no selection; whatever is selected, even nothing, stays so.
        PushStep(TransformAllGlyphsStep(FDocument->Model(), transform), CurrentGlyph());
        return;
    }
    const int glyph = CurrentGlyph();
    if (glyph < 0 || !FDocument->HasGlyph(glyph))
        return;
    const int width = FDocument->GlyphWidth(glyph);
    const int height = FDocument->Geometry().YSize;
    // The glyph's own width counts, not the font's: a glyph 6 wide in an 8 by 8 font is refused
    // for such a transform.
    if (NeedsSquareGlyph(transform) && width != height) {
        FStatusBar->showMessage(ResourceStrings::NeedsSquareGlyph().arg(width).arg(height),
                                kNoteTimeout);
        return;
    }
    PushStep(TransformGlyphStep(FDocument->Model(), glyph, transform), glyph);
}

void TGlyphCommands::SetGlyphWidth(int width)
{
    const int glyph = CurrentGlyph();
    if (glyph >= 0)
        PushStep(GlyphWidthStep(FDocument->Model(), glyph, width), glyph);
}

void TGlyphCommands::PressCell(const QModelIndex &cell)
{
    // Cleared first, so that a press beside the pixels leaves DragCell nothing to continue.
    FStroke = 0;
    if (!FSelection->IsPixel(cell))
        return;
    const int glyph = CurrentGlyph();
    // Read before the push, which changes this very pixel.
    FStrokeOn = !FDocument->Pixel(glyph, cell.column(), cell.row());
    // FLastStroke only grows, so a new press gets a number different from the stroke before it,
    // even on the same cell.
    FStroke = ++FLastStroke;
    PushStep(SetPixelStep(FDocument->Model(), glyph, cell.column(), cell.row(), FStrokeOn, FStroke),
             glyph);
}

void TGlyphCommands::DragCell(const QModelIndex &cell)
{
    if (FStroke == 0 || !FSelection->IsPixel(cell))
        return;
    const int glyph = CurrentGlyph();
    // Sets the stroke's state instead of flipping, so a cell crossed twice keeps it.
    PushStep(SetPixelStep(FDocument->Model(), glyph, cell.column(), cell.row(), FStrokeOn, FStroke),
             glyph);
}

void TGlyphCommands::FlipCell(const QModelIndex &cell)
{
    if (!FSelection->IsPixel(cell))
        return;
    const int glyph = CurrentGlyph();
    // No stroke number goes along, so this flip belongs to no drag.
    PushStep(SetPixelStep(FDocument->Model(), glyph, cell.column(), cell.row(),
                          !FDocument->Pixel(glyph, cell.column(), cell.row())),
             glyph);
}
