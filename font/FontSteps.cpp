/*
 * Turns the user's actions on a font into steps that can be undone. The glyph builders work on a
 * splice or a copy of the bytes and leave the model they read untouched; it changes when Redo runs
 * on the finished step. TGlyphEdit keeps just the bytes and per-glyph entries it replaces, and its
 * Redo and Undo are one Splice with the two sides exchanged, while TFontReplace swaps whole fonts.
 * A glyph edit stores positions, so it must be redone and undone in history order, on the model
 * state it was built from.
 */
#include "FontSteps.h"

#include "PixmoraError.h"
#include "ResourceStrings.h"

#include <algorithm>
#include <atomic>
#include <numeric>

namespace {

// An empty list means that the font does not hold this kind of entry. The part is then empty too,
// which SpliceList and SwapStep take as the sign to leave that list alone.
template <typename T> QList<T> Part(const QList<T> &list, int first, int count)
{
    return list.isEmpty() ? QList<T>() : list.mid(first, count);
}

// Replaces removed entries from first on by those in added. Each goes in one place after the last,
// so the order is kept: with first 4, two added entries land at 4 and 5. A list that the font does
// not hold stays empty when nothing is to be added.
template <typename T> void SpliceList(QList<T> &list, int first, int removed, const QList<T> &added)
{
    if (list.isEmpty() && added.isEmpty())
        return;
    list.remove(first, removed);
    for (qsizetype k = 0; k < added.size(); ++k)
        list.insert(first + k, added.at(k));
}

// An edit of glyphs first to first + count - 1 in place, bytes from pos: returns nothing when
// it changes no byte. A glyph whose bytes change is no longer missing, since what the user drew
// must not be dropped when the font is written.
std::unique_ptr<TFontStep> InPlaceEdit(QString text, const TFontModel &model, int first, int count,
                                       qint64 pos, QByteArray bytes, int stroke = 0)
{
    // Only the bytes about to be overwritten are compared, so setting a pixel that is already set,
    // or pasting what is already there, leaves no step in the history.
    const QByteArray before = model.FontData.mid(pos, bytes.size());
    if (before == bytes)
        return nullptr;
    TGlyphEntries entries = EntriesOf(model, first, count);
    const qint64 glyphSize = FontGlyphSize(model);
    for (qsizetype k = 0; k < entries.Missing.size(); ++k) {
        // The range of bytes that belongs to glyph first + k, counted from pos and cut to what the
        // edit covers. With three glyphs of 16 bytes edited from pos 0, k = 2 gives from 32 and
        // length 16; a paste of 6 bytes into one such glyph gives from 0 and length 6.
        const qint64 from = std::max<qint64>((first + k) * glyphSize - pos, 0);
        const qint64 length =
            std::min<qint64>((first + k + 1) * glyphSize - pos, bytes.size()) - from;
        if (length > 0 && before.mid(from, length) != bytes.mid(from, length))
            entries.Missing[k] = false;
    }
    // Braces are evaluated from left to right, so bytes.size() is read before bytes is moved away.
    // When no Missing flag was cleared, the entries equal the model's and the constructor drops
    // them.
    auto step = std::make_unique<TGlyphEdit>(std::move(text), model,
                                             TByteSplice{pos, bytes.size(), std::move(bytes)},
                                             first, count, count, std::move(entries));
    step->SetStroke(stroke);
    return step;
}

QString TransformText(TGlyphTransform transform, bool allGlyphs)
{
    return allGlyphs ? ResourceStrings::TransformAllStepText(int(transform))
                     : ResourceStrings::TransformStepText(int(transform));
}

} // namespace

TGlyphEntries EntriesOf(const TFontModel &model, int first, int count)
{
    // The order must be that of the fields of TGlyphEntries: Widths, Codes and Ids have the same
    // type, so the compiler would accept them exchanged.
    return {Part(model.Widths, first, count), Part(model.Codes, first, count),
            Part(model.Missing, first, count), Part(model.Boxes, first, count),
            Part(model.GlyphIds, first, count)};
}

// A list of the right length is kept as it is, so ids given earlier survive; one of another length
// is numbered afresh from 0, all of it. A negative CharCount gives an empty list.
void NumberGlyphs(TFontModel &model)
{
    if (model.GlyphIds.size() == model.Geometry.CharCount)
        return;
    model.GlyphIds.resize(std::max(model.Geometry.CharCount, 0));
    std::iota(model.GlyphIds.begin(), model.GlyphIds.end(), 0);
}

// Must run before the model is changed, since the bytes and entries to restore are read from it
// here. The inserted bytes are taken over, not copied.
TGlyphEdit::TGlyphEdit(QString text, const TFontModel &model, TByteSplice splice, int first,
                       int glyphsBefore, int glyphsAfter, TGlyphEntries entriesAfter)
    : TFontStep(std::move(text)), FPos(splice.Pos),
      FBytesBefore(model.FontData.mid(splice.Pos, splice.Removed)),
      FBytesAfter(std::move(splice.Inserted)), FFirst(first), FGlyphsBefore(glyphsBefore),
      FGlyphsAfter(glyphsAfter)
{
    TGlyphEntries before = EntriesOf(model, first, glyphsBefore);
    // Different glyph counts keep the entries even if both sides are empty. So a null FEntries
    // implies that the number of glyphs stays the same, which IsEmpty, Splice and MergeData build
    // on.
    if (glyphsBefore != glyphsAfter || !(before == entriesAfter))
        FEntries = std::make_unique<TEntriesChange>(
            TEntriesChange{std::move(before), std::move(entriesAfter)});
}

qint64 TGlyphEdit::MemoryUse() const
{
    // Capacities are counted rather than sizes, since they are what the lists have allocated. The
    // text counts twice its capacity because a QChar takes two bytes.
    const auto entries = [](const TGlyphEntries &e) {
        return qint64(e.Widths.capacity() * sizeof(int) + e.Codes.capacity() * sizeof(int) +
                      e.Missing.capacity() * sizeof(bool) + e.Boxes.capacity() * sizeof(TGlyphBox) +
                      e.Ids.capacity() * sizeof(int));
    };
    return qint64(sizeof(*this)) + FBytesBefore.capacity() + FBytesAfter.capacity() +
           (FEntries ? qint64(sizeof(TEntriesChange)) + entries(FEntries->Before) +
                           entries(FEntries->After)
                     : 0) +
           Text().capacity() * 2;
}

bool TGlyphEdit::IsEmpty() const
{
    // An insertion or deletion has FEntries set, so it does not count as empty even in a font
    // without per-glyph lists.
    return !FEntries && FBytesBefore == FBytesAfter;
}

// Carries out both directions: Redo passes the bytes before as removed and those after as added,
// Undo the reverse. The bytes, the per-glyph lists and CharCount change together, so that they go
// on describing the same glyphs.
void TGlyphEdit::Splice(TFontModel &model, qint64 pos, qint64 removed, const QByteArray &bytes,
                        int first, int glyphsRemoved, int glyphsAdded, const TGlyphEntries &entries)
{
    ApplySplice(model.FontData, {pos, removed, bytes});
    // Without FEntries the callers pass empty entries, meaning "unchanged". Going on would make
    // SpliceList remove the glyphs' entries and put nothing in their place. An insertion or
    // deletion does go on, since CharCount must follow.
    if (glyphsRemoved == glyphsAdded && entries.Widths.isEmpty() && entries.Codes.isEmpty() &&
        entries.Missing.isEmpty() && entries.Boxes.isEmpty() && entries.Ids.isEmpty())
        return;
    SpliceList(model.Widths, first, glyphsRemoved, entries.Widths);
    SpliceList(model.Codes, first, glyphsRemoved, entries.Codes);
    SpliceList(model.Missing, first, glyphsRemoved, entries.Missing);
    SpliceList(model.Boxes, first, glyphsRemoved, entries.Boxes);
    SpliceList(model.GlyphIds, first, glyphsRemoved, entries.Ids);
    model.Geometry.CharCount += glyphsAdded - glyphsRemoved;
}

void TGlyphEdit::Redo(TFontModel &model)
{
    Splice(model, FPos, FBytesBefore.size(), FBytesAfter, FFirst, FGlyphsBefore, FGlyphsAfter,
           FEntries ? FEntries->After : TGlyphEntries());
}

void TGlyphEdit::Undo(TFontModel &model)
{
    Splice(model, FPos, FBytesAfter.size(), FBytesBefore, FFirst, FGlyphsAfter, FGlyphsBefore,
           FEntries ? FEntries->Before : TGlyphEntries());
}

TFontStep::TChange TGlyphEdit::Change() const
{
    // With a changed glyph count every later glyph has moved, so no range of glyphs is named.
    // Otherwise the range includes its last glyph: an edit of glyph 5 alone gives 5 to 5.
    if (FGlyphsBefore != FGlyphsAfter)
        return {};
    return {false, FFirst, FFirst + FGlyphsAfter - 1};
}

bool TGlyphEdit::MergeData(const TFontStep &next)
{
    // The steps of a stroke each hold the whole glyph, so the first one's bytes before and the
    // last one's bytes after make the stroke.
    const auto *edit = dynamic_cast<const TGlyphEdit *>(&next);
    // Both steps must cover the same bytes of the same glyphs and leave count and entries alone. A
    // first pixel that clears a Missing flag therefore stays a step of its own, and the later ones
    // merge among themselves. Only sizes are compared, so next must be the step that directly
    // follows this one.
    if (!edit || edit->FPos != FPos || edit->FBytesBefore.size() != FBytesAfter.size() ||
        edit->FFirst != FFirst || edit->FGlyphsBefore != FGlyphsAfter ||
        edit->FGlyphsAfter != FGlyphsAfter || FEntries || edit->FEntries)
        return false;
    // FBytesBefore stays, so one Undo goes back to the glyph as it was before the first merged
    // step.
    FBytesAfter = edit->FBytesAfter;
    SetText(ResourceStrings::StrokeStepText());
    return true;
}

TFontReplace::TFontReplace(QString text, TFontModel model)
    : TFontStep(std::move(text)), FOther(std::move(model))
{
    // Ids are given before the font can enter the document, so that a later insertion finds a list
    // to add its own id to.
    NumberGlyphs(FOther);
}

qint64 TFontReplace::MemoryUse() const
{
    // The figure can change with each Redo or Undo, since FOther then holds the other of the two
    // fonts.
    return qint64(sizeof(*this)) + FOther.FontData.capacity() +
           FOther.Widths.capacity() * qint64(sizeof(int)) +
           FOther.Codes.capacity() * qint64(sizeof(int)) + FOther.Missing.capacity() +
           FOther.Boxes.capacity() * qint64(sizeof(TGlyphBox)) +
           FOther.GlyphIds.capacity() * qint64(sizeof(int));
}

void TFontReplace::Redo(TFontModel &model)
{
    // No glyph bytes are copied. Redo and Undo are the same exchange, so they must alternate: a
    // second Redo in a row would bring the old font back.
    std::swap(model, FOther);
}

void TFontReplace::Undo(TFontModel &model)
{
    std::swap(model, FOther);
}

std::unique_ptr<TFontStep> ShowFontStep(TFontModel model)
{
    return std::make_unique<TFontReplace>(ResourceStrings::ShowStepText(), std::move(model));
}

std::unique_ptr<TFontStep> NewFontStep(const TFontGeometry &geometry)
{
    const auto inRange = [](int value, int low, int high) { return value >= low && value <= high; };
    // The sides are checked first, so the size computed below comes from sides of 1 to 256.
    if (!inRange(geometry.XSize, 1, kMaxNewFontSide) ||
        !inRange(geometry.YSize, 1, kMaxNewFontSide))
        throw TPixmoraError(
            ResourceStrings::CharSizeError().arg(geometry.XSize).arg(geometry.YSize));
    const qint64 bytes =
        GlyphSize(geometry.XSize, BytesPerColumnFor(geometry.YSize)) * geometry.CharCount;
    // The byte limit can bite well before the glyph limit: at eight pixels a byte, a 256 by 256
    // glyph takes 8192 bytes, so kMaxNewFontBytes is reached at 8192 glyphs.
    if (!inRange(geometry.CharCount, 1, kMaxNewFontGlyphs) || bytes > kMaxNewFontBytes)
        throw TPixmoraError(ResourceStrings::ImportedFontTooLarge()
                                .arg(geometry.XSize)
                                .arg(geometry.YSize)
                                .arg(geometry.CharCount));
    // The lists of widths, codes, missing flags and boxes stay empty, as a font of uniform glyphs
    // needs none; TFontReplace adds the ids.
    TFontModel font;
    font.Geometry = geometry;
    font.BytesPerColumn = BytesPerColumnFor(geometry.YSize);
    font.FontData = QByteArray(bytes, '\0');
    return std::make_unique<TFontReplace>(ResourceStrings::NewFontStepText(), std::move(font));
}

std::unique_ptr<TFontStep> ImportFontStep(TFontModel model)
{
    return std::make_unique<TFontReplace>(ResourceStrings::ImportStepText(), std::move(model));
}

std::unique_ptr<TFontStep> InsertGlyphStep(const TFontModel &model, int index)
{
    // InsertGlyph decides whether the action is allowed; the entries below are added only to lists
    // that the font holds, so their lengths keep matching the glyph count.
    const std::optional<TByteSplice> splice =
        InsertGlyph(model.FontData, FontGlyphSize(model), model.Geometry.CharCount, index);
    if (!splice)
        return nullptr;
    // The new glyph: empty, a full cell wide, the code after the previous glyph's, present.
    TGlyphEntries entries;
    if (!model.Widths.isEmpty())
        entries.Widths = {model.Geometry.XSize};
    // Inserting at index 3 after a glyph with code 67 gives code 68; at index 0 there is no glyph
    // before, so the font's StartChar is used. The other glyphs keep their codes.
    if (!model.Codes.isEmpty())
        entries.Codes = {index > 0 ? int(GlyphCode(model, index - 1)) + 1
                                   : model.Geometry.StartChar};
    if (!model.Missing.isEmpty())
        entries.Missing = {false};
    if (!model.Boxes.isEmpty())
        entries.Boxes = {TGlyphBox()};
    // An id that no glyph read from a text has (those count up from 0) and no other inserted
    // glyph has: the glyph has no lines in the text yet.
    static std::atomic<int> nextInsertedId{-1};
    // The counter runs down, -1, -2 and so on, for all fonts in the process. The id is stored in
    // the step, so undoing and redoing the insertion gives the glyph the same id again.
    if (!model.GlyphIds.isEmpty())
        entries.Ids = {nextInsertedId--};
    return std::make_unique<TGlyphEdit>(ResourceStrings::InsertStepText(), model, *splice, index, 0,
                                        1, std::move(entries));
}

std::unique_ptr<TFontStep> DeleteGlyphStep(const TFontModel &model, int index)
{
    const std::optional<TByteSplice> splice =
        DeleteGlyph(model.FontData, FontGlyphSize(model), model.Geometry.CharCount, index);
    if (!splice)
        return nullptr;
    // The constructor reads the deleted glyph's bytes and entries from the model, so Undo brings
    // back its width, code and id as well as its pixels.
    return std::make_unique<TGlyphEdit>(ResourceStrings::DeleteStepText(), model, *splice, index, 1,
                                        0, TGlyphEntries());
}

namespace {

// Glyphs first and first + 1 exchanged with their entries.
std::unique_ptr<TFontStep> SwapStep(QString text, const TFontModel &model, int first,
                                    const TByteSplice &splice)
{
    // Each list holds two entries, or none where the font lacks it, hence the size checks. Code
    // and id travel with the glyph, so it remains the same character in its new place.
    TGlyphEntries entries = EntriesOf(model, first, 2);
    for (auto *list : {&entries.Widths, &entries.Codes})
        if (list->size() == 2)
            list->swapItemsAt(0, 1);
    if (entries.Missing.size() == 2)
        entries.Missing.swapItemsAt(0, 1);
    if (entries.Boxes.size() == 2)
        entries.Boxes.swapItemsAt(0, 1);
    if (entries.Ids.size() == 2)
        entries.Ids.swapItemsAt(0, 1);
    return std::make_unique<TGlyphEdit>(std::move(text), model, splice, first, 2, 2,
                                        std::move(entries));
}

} // namespace

std::unique_ptr<TFontStep> MoveGlyphUpStep(const TFontModel &model, int index)
{
    const std::optional<TByteSplice> splice =
        MoveGlyphUp(model.FontData, FontGlyphSize(model), index);
    if (!splice)
        return nullptr;
    // The pair starts at the glyph above. MoveGlyphUp has refused an index below 1, so index - 1
    // is a valid glyph.
    return SwapStep(ResourceStrings::MoveUpStepText(), model, index - 1, *splice);
}

std::unique_ptr<TFontStep> MoveGlyphDownStep(const TFontModel &model, int index)
{
    const std::optional<TByteSplice> splice =
        MoveGlyphDown(model.FontData, FontGlyphSize(model), model.Geometry.CharCount, index);
    if (!splice)
        return nullptr;
    return SwapStep(ResourceStrings::MoveDownStepText(), model, index, *splice);
}

std::unique_ptr<TFontStep> PasteGlyphStep(const TFontModel &model, int index,
                                          const QByteArray &clipboard)
{
    const std::optional<TByteSplice> splice =
        PasteGlyph(model.FontData, FontGlyphSize(model), index, clipboard);
    if (!splice)
        return nullptr;
    // A clipboard shorter than the glyph replaces its first bytes and leaves the others. Only
    // pixels are pasted, not width or code, and an empty clipboard gives no step because nothing
    // differs.
    return InPlaceEdit(ResourceStrings::PasteStepText(), model, index, 1, splice->Pos,
                       splice->Inserted);
}

std::unique_ptr<TFontStep> SetPixelStep(const TFontModel &model, int glyph, int x, int y, bool on,
                                        int stroke)
{
    const TFontGeometry &g = model.Geometry;
    // The test on y / 8 refuses a pixel whose byte row the font does not store, even if YSize
    // would allow it.
    if (x < 0 || y < 0 || x >= g.XSize || y >= g.YSize || y / 8 >= model.BytesPerColumn ||
        !HasWholeGlyph(model, glyph))
        return nullptr;
    const qint64 glyphSize = FontGlyphSize(model);
    const qint64 start = glyphSize * glyph;
    // The whole glyph, so that the steps of a stroke merge into one.
    QByteArray bytes = GlyphBytes(model, glyph);
    // The index is taken for glyph 0 because bytes holds this one glyph alone. Each byte is eight
    // pixels of a column with the top one in bit 0: y = 10 lies in the second byte row, with mask
    // 1 << 2 = 4.
    const qint64 at = PixelByteIndex(0, x, y, g.XSize, model.BytesPerColumn);
    const int mask = 1 << (y % 8);
    bytes[at] = char(on ? (quint8(bytes.at(at)) | mask) : (quint8(bytes.at(at)) & ~mask));
    return InPlaceEdit(ResourceStrings::PixelStepText(), model, glyph, 1, start, std::move(bytes),
                       stroke);
}

std::unique_ptr<TFontStep> GlyphWidthStep(const TFontModel &model, int glyph, int width)
{
    // The test against Widths.size() also refuses a font without per-glyph widths. With XSize 16
    // and OriginX 2, widths of 0 to 14 are accepted.
    if (glyph < 0 || glyph >= model.Widths.size() || !HasWholeGlyph(model, glyph) || width < 0 ||
        width > model.Geometry.XSize - model.OriginX || width == model.Widths.at(glyph))
        return nullptr;
    TGlyphEntries entries = EntriesOf(model, glyph, 1);
    entries.Widths[0] = width;
    // No byte changes: the pixels past the new width stay, shown shaded, and come back in use
    // when the glyph is widened again.
    return std::make_unique<TGlyphEdit>(ResourceStrings::WidthStepText(), model,
                                        TByteSplice{FontGlyphSize(model) * glyph, 0, {}}, glyph, 1,
                                        1, std::move(entries));
}

std::unique_ptr<TFontStep> TransformGlyphStep(const TFontModel &model, int glyph,
                                              TGlyphTransform transform)
{
    if (!HasWholeGlyph(model, glyph))
        return nullptr;
    const qint64 glyphSize = FontGlyphSize(model);
    QByteArray bytes = GlyphBytes(model, glyph);
    // The work is done on a copy, so a refusal, such as rotating a glyph that is not square,
    // leaves nothing to take back.
    if (!TransformGlyph(bytes, model.Geometry.XSize, model.Geometry.YSize,
                        GlyphCellWidth(model, glyph), transform))
        return nullptr;
    return InPlaceEdit(TransformText(transform, false), model, glyph, 1, glyphSize * glyph,
                       std::move(bytes));
}

std::unique_ptr<TFontStep> TransformAllGlyphsStep(const TFontModel &model,
                                                  TGlyphTransform transform)
{
    const qint64 glyphSize = FontGlyphSize(model);
    if (glyphSize <= 0)
        return nullptr;
    // Only glyphs that are both counted and wholly stored take part: 100 bytes of 16-byte glyphs
    // hold 6, so with a CharCount of 10 the count is 6 and the last 4 bytes stay as they are.
    const int count =
        int(std::min<qint64>(model.Geometry.CharCount, model.FontData.size() / glyphSize));
    if (count <= 0)
        return nullptr;
    QByteArray bytes = model.FontData.left(glyphSize * count);
    char *const data = bytes.data();
    for (int i = 0; i < count; ++i) {
        // One refused glyph refuses the whole action, so a font with mixed widths is not left with
        // some glyphs rotated and others not.
        if (!TransformGlyphAt(data + glyphSize * i, model.Geometry.XSize, model.Geometry.YSize,
                              GlyphCellWidth(model, i), transform))
            return nullptr;
    }
    return InPlaceEdit(TransformText(transform, true), model, 0, count, 0, std::move(bytes));
}
