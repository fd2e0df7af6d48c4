#include "GfxFont.h"

#include "FontLayout.h"
#include "GfxBitmap.h"
#include "ResourceStrings.h"

#include <QMap>

#include <algorithm>
#include <limits>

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
    if (gfx.First < 0 || gfx.Last > 0xFFFF || count < 0 || count > gfx.Glyphs.size() ||
        gfx.YAdvance < 0 || gfx.YAdvance > 255)
        LayoutFail(kLayout, ResourceStrings::FontDataError().arg(gfx.Last));
    auto data = std::make_shared<TGfxData>();
    data->Font = gfx;
    for (int i = 0; i < count; ++i) {
        const TGfxGlyphEntry &e = gfx.Glyphs.at(i);
        if (!Fits(e) || e.BitmapOffset + GfxBitmapSize(e.Width, e.Height) > gfx.Bitmaps.size())
            LayoutFail(kLayout, ResourceStrings::FontDataError().arg(e.BitmapOffset));
        data->Glyphs.append({gfx.First + i, BoxFromGfx(e.Width, e.Height, e.XOffset, e.YOffset),
                             e.XAdvance,
                             GfxPixels(gfx.Bitmaps, e.BitmapOffset, e.Width, e.Height)});
    }
    data->AsRead = TGlyphsAsRead(data->Glyphs);
    // The cell holds the line of yAdvance rows, its bottom at the lowest ink (at the baseline
    // where nothing descends), so that a layout without a line advance keeps it as its height.
    int below = 0;
    for (const TBoxedGlyph &glyph : data->Glyphs)
        if (glyph.Box.Width > 0 && glyph.Box.Height > 0)
            below = std::max(below, glyph.Box.YOffset + glyph.Box.Height);
    const TGlyphBox line =
        gfx.YAdvance > 0 ? TGlyphBox{1, gfx.YAdvance, 0, below - gfx.YAdvance} : TGlyphBox{};
    TFontModel font = ModelFromBoxedGlyphs(data->Glyphs, kLayout, line);
    font.Geometry.StartChar = gfx.First;
    font.LineAdvance = gfx.YAdvance;
    // An entry without box and advance stands for a code the font lacks: the table has one for
    // every code from first to last.
    for (int i = 0; i < count; ++i) {
        const TGfxGlyphEntry &e = gfx.Glyphs.at(i);
        if (e.Width == 0 && e.Height == 0 && e.XAdvance == 0) {
            font.Missing.resize(count, false);
            font.Missing[i] = true;
        }
    }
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

    // The glyphs by code: GFX holds every code from first to last, those of missing glyphs too.
    QMap<int, TBoxedGlyph> byCode;
    int lowest = std::numeric_limits<int>::max();
    int highest = std::numeric_limits<int>::min();
    for (int i = 0; i < font.Geometry.CharCount; ++i) {
        lowest = std::min(lowest, GlyphCode(font, i));
        highest = std::max(highest, GlyphCode(font, i));
        if (i < font.Missing.size() && font.Missing.at(i))
            continue;
        const TBoxedGlyph glyph = GlyphForWriting(font, i, asRead);
        // One entry per code: a second glyph of a code would be lost.
        if (byCode.contains(glyph.Code))
            LayoutFail(kLayout, ResourceStrings::LayoutCodeTwice().arg(glyph.Code));
        byCode.insert(glyph.Code, glyph);
    }

    TGfxFont gfx;
    if (data) {
        gfx = data->Font;
        gfx.Glyphs.clear();
    }
    // A font of another layout, or one given a new name, names its bitmaps and glyphs after
    // itself; a font without a C name (read by the classic parser) gets one.
    if (!data || (!font.Name.isEmpty() && font.Name != gfx.FontName)) {
        gfx.FontName = font.Name.isEmpty() ? QStringLiteral("Font") : font.Name;
        gfx.BitmapsName = gfx.FontName + QLatin1String("Bitmaps");
        gfx.GlyphsName = gfx.FontName + QLatin1String("Glyphs");
    }
    gfx.First = font.Geometry.CharCount == 0 ? gfx.First : lowest;
    gfx.Last = font.Geometry.CharCount == 0 ? gfx.First - 1 : highest;
    if (gfx.First < 0 || gfx.Last > 0xFFFF || gfx.YAdvance < 0 || gfx.YAdvance > 255)
        LayoutFail(kLayout, ResourceStrings::GlyphTooLarge().arg(gfx.Last));
    gfx.YAdvance = data || font.LineAdvance > 0 ? font.LineAdvance : font.Geometry.YSize;

    // Every glyph that is not edited keeps its bitmap where it is; an edited one takes the
    // place of the old bitmap of its code when that fits and no other glyph uses it.
    QList<int> readIndex;
    // Bitmaps of a file may overlap: a place is free only when no kept byte lies in it.
    QList<bool> taken(gfx.Bitmaps.size(), false);
    const auto take = [&taken](qint64 from, qint64 size) {
        for (qint64 b = from; b < from + size && b < taken.size(); ++b)
            taken[b] = true;
    };
    const auto isFree = [&taken](qint64 from, qint64 size) {
        for (qint64 b = from; b < from + size && b < taken.size(); ++b)
            if (taken.at(b))
                return false;
        return true;
    };
    for (int code = gfx.First; code <= gfx.Last; ++code) {
        const auto it = byCode.constFind(code);
        int read = -1;
        if (it != byCode.cend()) {
            // The glyph read at this code first: equal glyphs of a file keep their own bytes.
            const int same = code - (data ? data->Font.First : 0);
            const bool atItsCode = data && same >= 0 && same < data->Glyphs.size() &&
                                   data->Glyphs.at(same).Box == it->Box &&
                                   data->Glyphs.at(same).Pixels == it->Pixels;
            read = atItsCode ? same : asRead.IndexOf(it->Box, it->Pixels);
        }
        readIndex.append(read);
        if (read >= 0) {
            const TGfxGlyphEntry &e = data->Font.Glyphs.at(read);
            take(e.BitmapOffset, GfxBitmapSize(e.Width, e.Height));
        }
    }
    for (int code = gfx.First; code <= gfx.Last; ++code) {
        const TBoxedGlyph glyph = byCode.value(code, TBoxedGlyph{code, {}, 0, {}});
        TGfxGlyphEntry e{0,
                         glyph.Box.Width,
                         glyph.Box.Height,
                         glyph.Advance,
                         glyph.Box.XOffset,
                         GfxYOffset(glyph.Box)};
        const int read = readIndex.at(code - gfx.First);
        const int oldIndex = data ? code - data->Font.First : -1;
        const TGfxGlyphEntry *old = oldIndex >= 0 && oldIndex < data->Font.Glyphs.size()
                                        ? &data->Font.Glyphs.at(oldIndex)
                                        : nullptr;
        const QByteArray bytes = GfxBitmapBytes(glyph);
        if (!byCode.contains(code) && old && old->Width == 0 && old->Height == 0 &&
            old->XAdvance == 0) {
            // A code the font lacks keeps the empty entry it was read from.
            e = *old;
        } else if (read >= 0) {
            e.BitmapOffset = data->Font.Glyphs.at(read).BitmapOffset;
        } else if (old && bytes.isEmpty()) {
            e.BitmapOffset = old->BitmapOffset;
        } else if (old && bytes.size() <= GfxBitmapSize(old->Width, old->Height) &&
                   isFree(old->BitmapOffset, bytes.size())) {
            e.BitmapOffset = old->BitmapOffset;
            take(e.BitmapOffset, bytes.size());
            gfx.Bitmaps.replace(e.BitmapOffset, bytes.size(), bytes);
        } else {
            e.BitmapOffset = int(gfx.Bitmaps.size());
            gfx.Bitmaps += bytes;
        }
        if (!Fits(e))
            LayoutFail(kLayout, ResourceStrings::GlyphTooLarge().arg(code));
        gfx.Glyphs.append(e);
    }
    return gfx;
}
