#include "GfxFont.h"

#include "GfxBitmap.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"

#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

const QString kLayout = QStringLiteral("gfx");

bool Fits(const TGfxGlyphEntry &e)
{
    const auto inRange = [](int v, int low, int high) { return v >= low && v <= high; };
    return inRange(e.BitmapOffset, 0, 0xFFFF) && inRange(e.Width, 0, 255) &&
           inRange(e.Height, 0, 255) && inRange(e.XAdvance, 0, 255) &&
           inRange(e.XOffset, -128, 127) && inRange(e.YOffset, -128, 127);
}

} // namespace

TFontModel GfxFontToModel(const TGfxFont &gfx)
{
    const int count = gfx.Last - gfx.First + 1;
    if (gfx.First < 0 || gfx.Last > 0xFFFF || count < 0 || count > gfx.Glyphs.size())
        throw TPixmoraError(ResourceStrings::FontDataError().arg(kLayout).arg(gfx.Last));
    auto data = std::make_shared<TGfxData>();
    data->Font = gfx;
    for (int i = 0; i < count; ++i) {
        const TGfxGlyphEntry &e = gfx.Glyphs.at(i);
        if (!Fits(e) || e.BitmapOffset + GfxBitmapSize(e.Width, e.Height) > gfx.Bitmaps.size())
            throw TPixmoraError(ResourceStrings::FontDataError().arg(kLayout).arg(e.BitmapOffset));
        data->Glyphs.append({gfx.First + i,
                             {e.Width, e.Height, e.XOffset, e.YOffset},
                             e.XAdvance,
                             GfxPixels(gfx.Bitmaps, e.BitmapOffset, e.Width, e.Height)});
    }
    data->AsRead = TGlyphsAsRead(data->Glyphs);
    TFontModel font = ModelFromBoxedGlyphs(data->Glyphs);
    font.Geometry.StartChar = gfx.First;
    font.LineAdvance = gfx.YAdvance;
    font.Layout = kLayout;
    font.Name = gfx.FontName;
    font.LayoutData = std::move(data);
    return font;
}

TGfxFont GfxFontFromModel(const TFontModel &font)
{
    const auto *data = dynamic_cast<const TGfxData *>(font.LayoutData.get());
    const TGlyphsAsRead noGlyphs;
    const TGlyphsAsRead &asRead = data ? data->AsRead : noGlyphs;

    // The glyphs by code: GFX holds every code from first to last.
    QMap<int, TBoxedGlyph> byCode;
    for (int i = 0; i < font.Geometry.CharCount; ++i) {
        if (i < font.Missing.size() && font.Missing.at(i))
            continue;
        const TBoxedGlyph glyph = GlyphForWriting(font, i, asRead);
        if (!byCode.contains(glyph.Code))
            byCode.insert(glyph.Code, glyph);
    }

    TGfxFont gfx;
    if (data) {
        gfx = data->Font;
        gfx.Glyphs.clear();
    } else {
        gfx.FontName = font.Name;
        gfx.BitmapsName = font.Name + QLatin1String("Bitmaps");
        gfx.GlyphsName = font.Name + QLatin1String("Glyphs");
    }
    gfx.First = byCode.isEmpty() ? gfx.First : byCode.firstKey();
    gfx.Last = byCode.isEmpty() ? gfx.First - 1 : byCode.lastKey();
    if (gfx.First < 0 || gfx.Last > 0xFFFF)
        throw TPixmoraError(ResourceStrings::GlyphTooLarge().arg(kLayout).arg(gfx.Last));
    gfx.YAdvance = font.LineAdvance > 0 ? font.LineAdvance : font.Geometry.YSize;

    // Every glyph that is not edited keeps its bitmap where it is; an edited one takes the
    // place of the old bitmap of its code when that fits and no other glyph uses it.
    QList<int> readIndex;
    QSet<int> taken;
    for (int code = gfx.First; code <= gfx.Last; ++code) {
        const auto it = byCode.constFind(code);
        const int read = it != byCode.cend() ? asRead.IndexOf(it->Box, it->Pixels) : -1;
        readIndex.append(read);
        if (read >= 0)
            taken.insert(data->Font.Glyphs.at(read).BitmapOffset);
    }
    for (int code = gfx.First; code <= gfx.Last; ++code) {
        const TBoxedGlyph glyph = byCode.value(code, TBoxedGlyph{code, {}, 0, {}});
        TGfxGlyphEntry e{0,
                         glyph.Box.Width,
                         glyph.Box.Height,
                         glyph.Advance,
                         glyph.Box.XOffset,
                         glyph.Box.YOffset};
        const int read = readIndex.at(code - gfx.First);
        const int oldIndex = data ? code - data->Font.First : -1;
        const TGfxGlyphEntry *old = oldIndex >= 0 && oldIndex < data->Font.Glyphs.size()
                                        ? &data->Font.Glyphs.at(oldIndex)
                                        : nullptr;
        const QByteArray bytes = GfxBitmapBytes(glyph);
        if (read >= 0) {
            e.BitmapOffset = data->Font.Glyphs.at(read).BitmapOffset;
        } else if (old && bytes.isEmpty()) {
            e.BitmapOffset = old->BitmapOffset;
        } else if (old && !taken.contains(old->BitmapOffset) &&
                   bytes.size() <= GfxBitmapSize(old->Width, old->Height)) {
            e.BitmapOffset = old->BitmapOffset;
            taken.insert(e.BitmapOffset);
            gfx.Bitmaps.replace(e.BitmapOffset, bytes.size(), bytes);
        } else {
            e.BitmapOffset = int(gfx.Bitmaps.size());
            gfx.Bitmaps += bytes;
        }
        if (!Fits(e))
            throw TPixmoraError(ResourceStrings::GlyphTooLarge().arg(kLayout).arg(code));
        gfx.Glyphs.append(e);
    }
    return gfx;
}
