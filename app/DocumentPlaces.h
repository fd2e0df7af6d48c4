#pragma once

// The places of the edited font's pixels in the values of its layout (FontPlaces.h), asked of
// the layout once per state of the font: the link between the grid and the upper editor, and
// the grid's numbers, read them for every mark and every paint.

#include "FontPlaces.h"

#include <QtGlobal>

class TFontDocument;

class TDocumentPlaces
{
public:
    explicit TDocumentPlaces(const TFontDocument &document) : FDocument(document) {}

    /// The places of the document's font as its layout writes it; none for a font that its
    /// layout cannot write.
    const TFontPlaces &Places() const;

private:
    const TFontDocument &FDocument;
    mutable TFontPlaces FPlaces;
    /// The revision that FPlaces belong to; a state of the font keeps its revision number
    /// through Undo and Redo.
    mutable quint64 FRevision = 0;
    mutable bool FKnown = false;
};
