#include "FontDocument.h"

#include <algorithm>

bool TFontStep::MergeWith(const TFontStep &next)
{
    if (FStroke == 0 || next.FStroke != FStroke || next.FRevisionBefore != FRevisionAfter ||
        !MergeData(next))
        return false;
    FRevisionAfter = next.FRevisionAfter;
    return true;
}

TFontDocument::TFontDocument(QObject *parent) : QObject(parent) {}

qint64 TFontDocument::GlyphSize() const
{
    return ::GlyphSize(FModel.Geometry.XSize, FModel.BytesPerColumn);
}

bool TFontDocument::HasGlyph(qint64 glyph) const
{
    return GlyphInBuffer(FModel.FontData.size(), GlyphSize(), glyph);
}

int TFontDocument::GlyphWidth(int glyph) const
{
    const int xSize = std::max(FModel.Geometry.XSize, 0);
    if (glyph < 0 || glyph >= FModel.Widths.size())
        return xSize;
    return std::clamp(FModel.Widths.at(glyph), 0, xSize);
}

bool TFontDocument::Pixel(int glyph, int x, int y) const
{
    const TFontGeometry &g = FModel.Geometry;
    if (x < 0 || y < 0 || x >= g.XSize || y >= g.YSize || y / 8 >= FModel.BytesPerColumn ||
        !HasGlyph(glyph))
        return false;
    return BitIsSet(
        quint8(FModel.FontData.at(PixelByteIndex(glyph, x, y, g.XSize, FModel.BytesPerColumn))),
        y % 8);
}

void TFontDocument::Reset(TFontModel model)
{
    FModel = std::move(model);
    FRevision = ++FLastRevision;
    FSaved = {FRevision};
    emit FontReset();
    emit RevisionChanged();
}

void TFontDocument::Redo(TFontStep &step)
{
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
