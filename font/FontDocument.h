#pragma once

// The font being edited: one TFontModel that changes only through the steps of its history.
// A step (FontSteps.h) holds what one user action changed; the document carries it out
// forwards or backwards, gives every state of the font a revision number and tells the views
// what changed, so that they repaint from the document alone.

#include "FontModel.h"

#include <QObject>
#include <QSet>
#include <QString>

class TFontDocument;

/// One undoable change of a font document. Derived steps hold only what they change and
/// implement Redo and Undo on the model; only the document calls them, so that every change
/// is signalled and counted. Adding a step: derive from this class, give the step its text,
/// and build it in a function of FontSteps.h that returns nothing when the action is refused.
class TFontStep
{
public:
    explicit TFontStep(QString text) : FText(std::move(text)) {}
    virtual ~TFontStep() = default;
    TFontStep(const TFontStep &) = delete;
    TFontStep &operator=(const TFontStep &) = delete;

    /// The step's name for the Undo and Redo hints ("вставка символа").
    const QString &Text() const { return FText; }
    /// The bytes of memory the step holds, its object included.
    virtual qint64 MemoryUse() const = 0;
    /// Non-zero for the steps of one drag stroke, which merge into one step.
    int Stroke() const { return FStroke; }
    void SetStroke(int stroke) { FStroke = stroke; }
    /// Takes next, which the document has just carried out after this step, into this step;
    /// false when the two cannot be one step.
    bool MergeWith(const TFontStep &next);

protected:
    /// What a step changed: the glyphs First to Last of an unchanged count and geometry, or
    /// (Whole) the count, the geometry or everything.
    struct TChange
    {
        bool Whole = true;
        int First = 0;
        int Last = -1;
    };

    void SetText(QString text) { FText = std::move(text); }
    virtual void Redo(TFontModel &model) = 0;
    virtual void Undo(TFontModel &model) = 0;
    virtual TChange Change() const = 0;
    /// The part of MergeWith that depends on the kind of step.
    virtual bool MergeData(const TFontStep &) { return false; }

private:
    friend class TFontDocument;

    QString FText;
    int FStroke = 0;
    quint64 FRevisionBefore = 0; ///< set when the document first carries the step out
    quint64 FRevisionAfter = 0;
};

/// The font being edited, with its revision and its saved mark.
class TFontDocument : public QObject
{
    Q_OBJECT

public:
    explicit TFontDocument(QObject *parent = nullptr);

    /// The whole font.
    const TFontModel &Model() const { return FModel; }
    const QByteArray &FontData() const { return FModel.FontData; }
    const TFontGeometry &Geometry() const { return FModel.Geometry; }
    int BytesPerColumn() const { return FModel.BytesPerColumn; }
    /// Bytes of one glyph.
    qint64 GlyphSize() const;
    /// True when glyph lies wholly inside FontData.
    bool HasGlyph(qint64 glyph) const;
    /// The glyph's advance within the cell (GlyphCellWidth).
    int GlyphWidth(int glyph) const;
    /// The pixel (x, y) of glyph; false outside the glyph or the buffer.
    bool Pixel(int glyph, int x, int y) const;

    /// Starts over with model: no step, a new revision, counted as saved. The caller empties
    /// the history, whose steps no longer fit.
    void Reset(TFontModel model);
    /// Carries step out (again); the history calls it for a new step and for Redo.
    void Redo(TFontStep &step);
    /// Takes step back; it must be the step that led to the current revision.
    void Undo(TFontStep &step);

    /// A number for the font's state: every change gives a new one, and Undo and Redo return
    /// to the number the state had. Text generated at a revision is up to date while it stays.
    quint64 Revision() const { return FRevision; }
    /// Marks the current state as kept somewhere (saved, or just read from a text).
    void SetSaved();
    /// True when the current state has not been kept anywhere.
    bool IsModified() const { return !FSaved.contains(FRevision); }

signals:
    /// The glyphs first to last changed; count and geometry stayed.
    void GlyphsChanged(int first, int last);
    /// The count, the geometry or the whole font changed.
    void FontReset();
    /// The revision changed (after the views were told what changed).
    void RevisionChanged();

private:
    void Changed(const TFontStep &step);

    TFontModel FModel;
    quint64 FRevision = 0;
    quint64 FLastRevision = 0;
    QSet<quint64> FSaved{0};
};
