/*
 * Moves the font between numbered states: Redo and Undo let a step alter the model, set the
 * revision that belongs to the result, then signal through Changed, while Reset swaps the model
 * without a step.
 */
#include "FontDocument.h"

bool TFontStep::MergeWith(const TFontStep &next)
{
    // MergeData comes last, so a step's data is touched only once stroke and revisions fit: 4 to 5
    // takes in 5 to 6 and becomes 4 to 6.
    if (FStroke == 0 || next.FStroke != FStroke || next.FRevisionBefore != FRevisionAfter ||
        !MergeData(next))
        return false;
    FRevisionAfter = next.FRevisionAfter;
    return true;
}

TFontDocument::TFontDocument(QObject *parent) : QObject(parent) {}

qint64 TFontDocument::GlyphSize() const
{
    return FontGlyphSize(FModel);
}

bool TFontDocument::HasGlyph(qint64 glyph) const
{
    return HasWholeGlyph(FModel, glyph);
}

int TFontDocument::GlyphWidth(int glyph) const
{
    return GlyphCellWidth(FModel, glyph);
}

bool TFontDocument::Pixel(int glyph, int x, int y) const
{
    return GlyphPixel(FModel, glyph, x, y);
}

void TFontDocument::Reset(TFontModel model)
{
    FModel = std::move(model);
    // The counter is not restarted, so a number from before the reset cannot come back.
    FRevision = ++FLastRevision;
    FSaved = {FRevision};
    emit FontReset();
    emit RevisionChanged();
}

void TFontDocument::Redo(TFontStep &step)
{
    // Zero marks a step not yet carried out; a repeated Redo keeps its numbers, so saved marks
    // still match.
    if (step.FRevisionAfter == 0) {
        step.FRevisionBefore = FRevision;
        step.FRevisionAfter = ++FLastRevision;
    }
    step.Redo(FModel);
    FRevision = step.FRevisionAfter;
    Changed(step);
}

void TFontDocument::Undo(TFontStep &step)
{
    step.Undo(FModel);
    FRevision = step.FRevisionBefore;
    Changed(step);
}

void TFontDocument::SetSaved()
{
    FSaved.insert(FRevision);
}

void TFontDocument::Changed(const TFontStep &step)
{
    const TFontStep::TChange change = step.Change();
    if (change.Whole)
        emit FontReset();
    else
        emit GlyphsChanged(change.First, change.Last);
    emit RevisionChanged();
}
