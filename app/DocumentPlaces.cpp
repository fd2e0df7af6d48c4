#include "DocumentPlaces.h"

#include "FontDocument.h"
#include "FontLayout.h"
#include "PixmoraError.h"

const TFontPlaces &TDocumentPlaces::Places() const
{
    if (FKnown && FRevision == FDocument.Revision())
        return FPlaces;
    FKnown = true;
    FRevision = FDocument.Revision();
    const TFontModel &font = FDocument.Model();
    try {
        FPlaces = font.FontData.isEmpty() ? TFontPlaces()
                                          : FontLayoutOf(font).places(font, TEncodeOptions());
    } catch (const TPixmoraError &) {
        // A font its layout refuses (an edit beyond what the layout holds) links no values.
        FPlaces = TFontPlaces();
    }
    return FPlaces;
}
