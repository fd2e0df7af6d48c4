#pragma once

// The steps of a font's history and the functions that build them from the user's actions.
// A builder reads the document's model, applies the rules of its action and returns the step,
// or nothing when the action is refused or would change nothing; the caller hands the step to
// the history, which carries it out through the document.

#include "FontDocument.h"
#include "GlyphOperations.h"

#include <memory>

/// The per-glyph entries of a run of glyphs: one list for each per-glyph list that the model
/// holds (the others stay empty).
struct TGlyphEntries
{
    QList<int> Widths;
    QList<int> Codes;
    QList<bool> Missing;
    QList<TGlyphBox> Boxes;
    QList<int> Ids;

    bool operator==(const TGlyphEntries &o) const
    {
        return Widths == o.Widths && Codes == o.Codes && Missing == o.Missing && Boxes == o.Boxes &&
               Ids == o.Ids;
    }
};

/// The entries of glyphs first to first + count - 1 of the model.
TGlyphEntries EntriesOf(const TFontModel &model, int first, int count);

/// Gives the glyphs of model the ids of a font just read (0 to CharCount - 1) unless each
/// has one already.
void NumberGlyphs(TFontModel &model);

/// A change of some glyphs: a splice of FontData, and glyphs [First, First + GlyphsBefore)
/// with their entries replaced by GlyphsAfter glyphs with the entries given. Holds the bytes
/// and entries before and after, nothing else of the font.
class TGlyphEdit : public TFontStep
{
public:
    /// The bytes and entries before are read from model, which the step is for.
    TGlyphEdit(QString text, const TFontModel &model, TByteSplice splice, int first,
               int glyphsBefore, int glyphsAfter, TGlyphEntries entriesAfter);

    qint64 MemoryUse() const override;
    /// True when the step changes nothing.
    bool IsEmpty() const;

protected:
    void Redo(TFontModel &model) override;
    void Undo(TFontModel &model) override;
    TChange Change() const override;
    bool MergeData(const TFontStep &next) override;

private:
    static void Splice(TFontModel &model, qint64 pos, qint64 removed, const QByteArray &bytes,
                       int first, int glyphsRemoved, int glyphsAdded, const TGlyphEntries &entries);

    qint64 FPos;
    QByteArray FBytesBefore;
    QByteArray FBytesAfter;
    int FFirst;
    int FGlyphsBefore;
    int FGlyphsAfter;
    /// The entries before and after; none where they stay as they are, as for most edits,
    /// whose steps then hold their bytes and little else.
    struct TEntriesChange
    {
        TGlyphEntries Before;
        TGlyphEntries After;
    };
    std::unique_ptr<TEntriesChange> FEntries;
};

/// The whole font replaced by another (Show, and every other way of loading a font). It holds
/// the font that is not the document's at the moment: the new one until it is carried out,
/// then the previous one.
class TFontReplace : public TFontStep
{
public:
    TFontReplace(QString text, TFontModel model);

    qint64 MemoryUse() const override;

protected:
    void Redo(TFontModel &model) override;
    void Undo(TFontModel &model) override;
    TChange Change() const override { return {}; }

private:
    TFontModel FOther;
};

/// The largest cell side of a new font.
inline constexpr int kMaxNewFontSide = 256;
/// The most glyphs of a new font.
inline constexpr int kMaxNewFontGlyphs = 65536;
/// The most bytes of glyph data of a new font (as for an imported one).
inline constexpr qint64 kMaxNewFontBytes = qint64(64) << 20;

/// Show: the font read from the source text replaces the document's.
std::unique_ptr<TFontStep> ShowFontStep(TFontModel model);
/// New font: an empty font of geometry (every glyph present, a full cell wide) replaces the
/// document's. Throws TPixmoraError for a side outside 1 to kMaxNewFontSide, a count outside
/// 1 to kMaxNewFontGlyphs or more than kMaxNewFontBytes of data.
std::unique_ptr<TFontStep> NewFontStep(const TFontGeometry &geometry);
/// Import: a font read from a font file replaces the document's.
std::unique_ptr<TFontStep> ImportFontStep(TFontModel model);
/// Insert: an empty glyph before glyph index.
std::unique_ptr<TFontStep> InsertGlyphStep(const TFontModel &model, int index);
/// Delete: glyph index.
std::unique_ptr<TFontStep> DeleteGlyphStep(const TFontModel &model, int index);
/// Move up: glyph index exchanged with the one before it.
std::unique_ptr<TFontStep> MoveGlyphUpStep(const TFontModel &model, int index);
/// Move down: glyph index exchanged with the one after it.
std::unique_ptr<TFontStep> MoveGlyphDownStep(const TFontModel &model, int index);
/// Paste: clipboard over the first bytes of glyph index.
std::unique_ptr<TFontStep> PasteGlyphStep(const TFontModel &model, int index,
                                          const QByteArray &clipboard);
/// A pixel of glyph set to on (a flip when on is its opposite); stroke: see TFontStep::Stroke.
std::unique_ptr<TFontStep> SetPixelStep(const TFontModel &model, int glyph, int x, int y, bool on,
                                        int stroke = 0);
/// The width (advance) of a glyph of a font with per-glyph widths set to width, which stays
/// within the cell right of the cursor (0 to XSize - OriginX).
std::unique_ptr<TFontStep> GlyphWidthStep(const TFontModel &model, int glyph, int width);
/// A transform of glyph within its own width.
std::unique_ptr<TFontStep> TransformGlyphStep(const TFontModel &model, int glyph,
                                              TGlyphTransform transform);
/// A transform of every whole glyph, as one step.
std::unique_ptr<TFontStep> TransformAllGlyphsStep(const TFontModel &model,
                                                  TGlyphTransform transform);
