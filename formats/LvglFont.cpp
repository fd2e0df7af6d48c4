/*
 * Converts LVGL fonts to the program's font model and back, at one bit per pixel and without
 * compression. Reading goes from the character maps to code and id pairs, then from each glyph
 * entry to a box with pixels; the font as read is kept in the model's layout data. Writing starts
 * from that kept font, or from default structures, and rebuilds the bitmap and glyph table in code
 * order, so ids run from 1 upwards. The maps as read survive only if they still give exactly those
 * ids; otherwise new ones are built. Structures are ordered lists of named fields, reached through
 * small lookup and set helpers.
 */
#include "LvglFont.h"

#include "FontLayout.h"
#include "GfxBitmap.h"
#include "ResourceStrings.h"

#include <QMap>

#include <algorithm>

namespace {

const QString kLayout = QStringLiteral("lvgl");

// A run of consecutive codes at least this long gets a map of its own: shorter runs cost less
// as entries of a list than as a map each.
constexpr int kOwnRange = 8;
// A map's range and code offsets are uint16, a full map's id offsets uint8.
constexpr int kMaxRange = 0xFFFF;
constexpr int kMaxFullGlyphs = 256;

// The result points into s, so it holds only until s is changed; null means that the field is
// absent.
const TLvglField *Find(const TLvglStruct &s, const QString &field)
{
    for (const TLvglField &f : s)
        if (f.Field == field)
            return &f;
    return nullptr;
}

// Both ends are included. The 64-bit parameters let sums and sizes be checked before they are
// narrowed.
bool InRange(qint64 v, qint64 low, qint64 high)
{
    return v >= low && v <= high;
}

// The map of codes[from, to), all of them ids from firstId in code order.
TLvglCmap MapOf(const QList<int> &codes, qsizetype from, qsizetype to, int firstId)
{
    // The codes must be sorted and distinct and the range not empty: the first and the last code
    // alone give RangeStart and RangeLength, and the comparison with the count below relies on
    // there being no duplicates.
    TLvglCmap map;
    map.RangeStart = codes.at(from);
    map.RangeLength = codes.at(to - 1) - map.RangeStart + 1;
    map.GlyphIdStart = firstId;
    const qsizetype count = to - from;
    if (map.RangeLength == count) {
        map.Type = TLvglCmapType::Format0Tiny;
    } else if (map.RangeLength <= 2 * count && count <= kMaxFullGlyphs) {
        // One byte per code of the range beats two per listed code.
        map.Type = TLvglCmapType::Format0Full;
        // Gaps keep offset 0, which LvglCodeIds reads as no glyph except at the range's first
        // code. Codes 32, 33 and 35 give a range of 4 for 3 glyphs and the offsets 0, 1, 0, 2.
        map.IdOfsList = QList<int>(map.RangeLength, 0);
        for (qsizetype k = from; k < to; ++k)
            map.IdOfsList[codes.at(k) - map.RangeStart] = int(k - from);
    } else {
        map.Type = TLvglCmapType::SparseTiny;
        // The list holds distances from RangeStart, not codes: 176, 181 and 8364 are stored as 0,
        // 5 and 8188. The position in the list gives the id, so the order must stay that of the
        // codes.
        for (qsizetype k = from; k < to; ++k)
            map.UnicodeList.append(codes.at(k) - map.RangeStart);
    }
    return map;
}

// Maps of sorted distinct codes, ids from 1 in code order, ranges not overlapping (LVGL
// takes the first map whose range holds a code): long runs of consecutive codes each a range,
// what lies between them one full map or one list.
QList<TLvglCmap> MapsFor(const QList<int> &codes)
{
    // For the codes 32 to 126, 176, 181 and 8364, the run of 95 becomes one range with ids 1 to
    // 95. The other three are runs of one, gathered into a group that starts at index 95, and end
    // up as a list with ids 96 to 98.
    QList<TLvglCmap> maps;
    // Index of the first code of the short runs still waiting for a shared map, -1 when none wait.
    qsizetype group = -1;
    // Closes the waiting group before index end. A code's id is its index plus 1, because id 0 is
    // the reserved empty glyph.
    const auto flush = [&](qsizetype end) {
        if (group >= 0 && group < end)
            maps.append(MapOf(codes, group, end, int(group) + 1));
        group = -1;
    };
    for (qsizetype run = 0; run < codes.size();) {
        qsizetype end = run + 1;
        // The distance limit splits a very long run, so that its length still fits uint16.
        while (end < codes.size() && codes.at(end) == codes.at(end - 1) + 1 &&
               codes.at(end) - codes.at(run) < kMaxRange)
            ++end;
        if (end - run >= kOwnRange) {
            // The waiting codes all lie below this run. Giving them their map first keeps the maps
            // in code order and stops a group from spanning the run.
            flush(run);
            maps.append(MapOf(codes, run, end, int(run) + 1));
        } else {
            // Taking this run in would stretch the group past a uint16 range, so the group ends
            // before it. With 0xB0 waiting, 0x1F600 is 0x1F550 away and starts a group of its own.
            if (group >= 0 && codes.at(end - 1) - codes.at(group) >= kMaxRange)
                flush(run);
            if (group < 0)
                group = run;
        }
        run = end;
    }
    // Short runs at the end have no long run after them to close their group.
    flush(codes.size());
    return maps;
}

} // namespace

// A field that holds a name instead of a number gives the fallback too, just as an absent one
// does.
qint64 LvglNumber(const TLvglStruct &s, const QString &field, qint64 fallback)
{
    const TLvglField *f = Find(s, field);
    return f && f->Name.isEmpty() ? f->Value : fallback;
}

// An empty result means either that the field is absent or that it holds a plain number.
QString LvglName(const TLvglStruct &s, const QString &field)
{
    const TLvglField *f = Find(s, field);
    return f ? f->Name : QString();
}

// Replaces the number and the name together, so nothing of the old value stays behind. An existing
// field keeps its place in the structure; a new one goes to the end.
void SetLvglField(TLvglStruct &s, const QString &field, qint64 value, const QString &name)
{
    for (TLvglField &f : s) {
        if (f.Field == field) {
            f.Value = value;
            f.Name = name;
            return;
        }
    }
    s.append(TLvglField{field, value, name});
}

// The switch has no default, so a compiler can warn when a type is added to the enumeration. The
// empty string is left for a value outside it.
QString LvglCmapTypeName(TLvglCmapType type)
{
    switch (type) {
    case TLvglCmapType::Format0Full:
        return QStringLiteral("LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL");
    case TLvglCmapType::SparseFull:
        return QStringLiteral("LV_FONT_FMT_TXT_CMAP_SPARSE_FULL");
    case TLvglCmapType::Format0Tiny:
        return QStringLiteral("LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY");
    case TLvglCmapType::SparseTiny:
        return QStringLiteral("LV_FONT_FMT_TXT_CMAP_SPARSE_TINY");
    }
    return {};
}

// The members in the order of LVGL's own glyph structure; LvglFontFromModel gives this list to a
// font that was not read from LVGL text.
QStringList LvglGlyphFields()
{
    return {QStringLiteral("bitmap_index"), QStringLiteral("adv_w"), QStringLiteral("box_w"),
            QStringLiteral("box_h"),        QStringLiteral("ofs_x"), QStringLiteral("ofs_y")};
}

QStringList LvglCmapFields()
{
    return {QStringLiteral("range_start"),       QStringLiteral("range_length"),
            QStringLiteral("glyph_id_start"),    QStringLiteral("unicode_list"),
            QStringLiteral("glyph_id_ofs_list"), QStringLiteral("list_length"),
            QStringLiteral("type")};
}

QStringList LvglDscFields()
{
    return {QStringLiteral("glyph_bitmap"),  QStringLiteral("glyph_dsc"),
            QStringLiteral("cmaps"),         QStringLiteral("kern_dsc"),
            QStringLiteral("kern_scale"),    QStringLiteral("cmap_num"),
            QStringLiteral("bpp"),           QStringLiteral("kern_classes"),
            QStringLiteral("bitmap_format"), QStringLiteral("cache")};
}

QStringList LvglFontFields()
{
    return {QStringLiteral("get_glyph_dsc"),
            QStringLiteral("get_glyph_bitmap"),
            QStringLiteral("line_height"),
            QStringLiteral("base_line"),
            QStringLiteral("subpx"),
            QStringLiteral("underline_position"),
            QStringLiteral("underline_thickness"),
            QStringLiteral("dsc"),
            QStringLiteral("fallback"),
            QStringLiteral("user_data")};
}

// Start values for a font without LVGL data. LvglFontFromModel replaces the three array names with
// prefixed ones and sets cmap_num once the maps are final.
TLvglStruct LvglNewDsc()
{
    return {{QStringLiteral("glyph_bitmap"), 0, QStringLiteral("glyph_bitmap")},
            {QStringLiteral("glyph_dsc"), 0, QStringLiteral("glyph_dsc")},
            {QStringLiteral("cmaps"), 0, QStringLiteral("cmaps")},
            {QStringLiteral("kern_dsc"), 0, QStringLiteral("NULL")},
            {QStringLiteral("kern_scale"), 0, {}},
            {QStringLiteral("cmap_num"), 0, {}},
            {QStringLiteral("bpp"), 1, {}},
            {QStringLiteral("kern_classes"), 0, {}},
            {QStringLiteral("bitmap_format"), 0, {}}};
}

// The dsc name and the line metrics are only placeholders here; LvglFontFromModel fills them in
// from the model.
TLvglStruct LvglNewFont()
{
    return {{QStringLiteral("get_glyph_dsc"), 0, QStringLiteral("lv_font_get_glyph_dsc_fmt_txt")},
            {QStringLiteral("get_glyph_bitmap"), 0, QStringLiteral("lv_font_get_bitmap_fmt_txt")},
            {QStringLiteral("line_height"), 0, {}},
            {QStringLiteral("base_line"), 0, {}},
            {QStringLiteral("subpx"), 0, QStringLiteral("LV_FONT_SUBPX_NONE")},
            {QStringLiteral("dsc"), 0, QStringLiteral("&font_dsc")},
            {QStringLiteral("user_data"), 0, QStringLiteral("NULL")}};
}

// The preprocessor condition under which LVGL has the field, empty for a field that needs none.
QString LvglFieldCondition(const QString &field)
{
    // As the converter writes them: LV_VERSION_CHECK(x, y, z) holds from x.y.z on within
    // major version x only.
    if (field == QLatin1String("subpx"))
        return QStringLiteral("!(LVGL_VERSION_MAJOR == 6 && LVGL_VERSION_MINOR == 0)");
    if (field == QLatin1String("underline_position") ||
        field == QLatin1String("underline_thickness"))
        return QStringLiteral("LV_VERSION_CHECK(7, 4, 0) || LVGL_VERSION_MAJOR >= 8");
    if (field == QLatin1String("static_bitmap") || field == QLatin1String("stride"))
        return QStringLiteral("LV_VERSION_CHECK(9, 3, 0)");
    if (field == QLatin1String("fallback"))
        return QStringLiteral("LV_VERSION_CHECK(8, 2, 0) || LVGL_VERSION_MAJOR >= 9");
    if (field == QLatin1String("cache"))
        return QStringLiteral("LVGL_VERSION_MAJOR == 8");
    return {};
}

// Pairs of code and glyph id, each code once and in ascending order, since the map sorts by key.
// Glyphs that no character map reaches do not appear. A range, list or id that does not fit the
// glyph table fails with the index of the map.
QList<std::pair<int, int>> LvglCodeIds(const TLvglFont &lvgl)
{
    // LVGL takes the first map whose range holds a code.
    QMap<int, int> ids;
    const qsizetype glyphs = lvgl.Glyphs.size();
    for (qsizetype m = 0; m < lvgl.Cmaps.size(); ++m) {
        const TLvglCmap &map = lvgl.Cmaps.at(m);
        const auto fail = [m] { LayoutFail(kLayout, ResourceStrings::LvglBadCmap().arg(m)); };
        const auto add = [&](qint64 offset, qint64 id) {
            // Id 0 is refused along with ids past the table, because it is the reserved glyph that
            // stands for no character.
            if (offset < 0 || offset >= map.RangeLength || id <= 0 || id >= glyphs)
                fail();
            if (!ids.contains(map.RangeStart + int(offset)))
                ids.insert(map.RangeStart + int(offset), int(id));
        };
        switch (map.Type) {
        case TLvglCmapType::Format0Tiny:
            // Checked before the loop, in 64 bits so that the sum cannot overflow. A first id of 1
            // and a range of 95 need a table of at least 96 entries.
            if (map.RangeLength > 0 && qint64(map.GlyphIdStart) + map.RangeLength > glyphs)
                fail();
            for (int r = 0; r < map.RangeLength; ++r)
                add(r, map.GlyphIdStart + r);
            break;
        case TLvglCmapType::Format0Full:
            if (map.IdOfsList.size() < map.RangeLength)
                fail();
            // An offset 0 past the range's first code: the code has no glyph.
            for (int r = 0; r < map.RangeLength; ++r)
                if (r == 0 || map.IdOfsList.at(r) != 0)
                    add(r, qint64(map.GlyphIdStart) + map.IdOfsList.at(r));
            break;
        case TLvglCmapType::SparseTiny:
            // Each listed distance takes the next id, so the third entry of a map that starts at
            // id 96 is glyph 98.
            for (qsizetype n = 0; n < map.UnicodeList.size(); ++n)
                add(map.UnicodeList.at(n), map.GlyphIdStart + n);
            break;
        case TLvglCmapType::SparseFull:
            if (map.IdOfsList.size() < map.UnicodeList.size())
                fail();
            // The two lists run in parallel. An offset of 0 is a real glyph here, since codes
            // without a glyph are simply not listed.
            for (qsizetype n = 0; n < map.UnicodeList.size(); ++n)
                add(map.UnicodeList.at(n), qint64(map.GlyphIdStart) + map.IdOfsList.at(n));
            break;
        }
    }
    QList<std::pair<int, int>> result;
    result.reserve(ids.size());
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        result.append({it.key(), it.value()});
    return result;
}

// Refuses glyph data that the pixel reader would take for something else. An absent field counts
// as the plain case: one bit per pixel, no compression, no row stride.
void RequireLvglBitmapsRead(const TLvglStruct &dsc)
{
    const qint64 bpp = LvglNumber(dsc, QStringLiteral("bpp"), 1);
    if (bpp != 1)
        LayoutFail(kLayout, ResourceStrings::LvglDepth().arg(bpp));
    const qint64 format = LvglNumber(dsc, QStringLiteral("bitmap_format"), 0);
    if (format != 0)
        LayoutFail(kLayout, ResourceStrings::LvglCompressed().arg(format));
    const qint64 stride = LvglNumber(dsc, QStringLiteral("stride"), 0);
    if (stride != 0)
        LayoutFail(kLayout, ResourceStrings::LvglStride().arg(stride));
}

TFontModel LvglFontToModel(const TLvglFont &lvgl)
{
    // Comes before any bitmap access, because the size check and the unpacking below assume packed
    // rows of one bit per pixel.
    RequireLvglBitmapsRead(lvgl.Dsc);
    const qint64 line = LvglNumber(lvgl.Font, QStringLiteral("line_height"), 0);
    const qint64 base = LvglNumber(lvgl.Font, QStringLiteral("base_line"), 0);
    if (!InRange(line, 0, 0x7FFF) || !InRange(base, -0x8000, 0x7FFF))
        LayoutFail(kLayout, ResourceStrings::LvglBadField().arg(QStringLiteral("line_height"),
                                                                lvgl.FontName));

    auto data = std::make_shared<TLvglData>();
    // The whole font is kept, so that fields the model has no place for can be written back.
    data->Font = lvgl;
    QList<TBoxedGlyph> glyphs;
    for (const auto &[code, id] : LvglCodeIds(lvgl)) {
        const TLvglGlyphEntry &e = lvgl.Glyphs.at(id);
        // The glyph's bits must lie wholly inside the bitmap before GfxPixels takes them out.
        if (!InRange(e.BoxW, 0, 255) || !InRange(e.BoxH, 0, 255) || e.BitmapIndex < 0 ||
            e.BitmapIndex + GfxBitmapSize(e.BoxW, e.BoxH) > lvgl.Bitmap.size())
            LayoutFail(kLayout, ResourceStrings::FontDataError().arg(e.BitmapIndex));
        // LVGL measures ofs_y from the baseline up to the bottom of the box, the model from the
        // baseline down to its top. A box 7 high with ofs_y -2 gets the offset -5: five rows above
        // the baseline, two below. For the advance, 120 sixteenths (7.5 pixels) become 8 and 119
        // become 7.
        glyphs.append({code,
                       {e.BoxW, e.BoxH, e.OfsX, -(e.OfsY + e.BoxH)},
                       // LVGL rounds 1/16 pixel halves up.
                       (e.AdvW + 8) >> 4,
                       GfxPixels(lvgl.Bitmap, e.BitmapIndex, e.BoxW, e.BoxH)});
        // The rounding loses the fraction, so the exact advance is kept by code for writing.
        data->AdvW.insert(code, e.AdvW);
    }
    data->AsRead = TGlyphsAsRead(glyphs);
    // The cell holds the line: line_height rows, base_line of them below the baseline.
    const TGlyphBox frame =
        line > 0 ? TGlyphBox{1, int(line), 0, int(base - line)} : TGlyphBox{};
    // With line_height 20 and base_line 4 the frame starts at row -16: 16 rows above the baseline
    // and 4 below. A line height of 0 gives an empty frame.
    TFontModel font = ModelFromBoxedGlyphs(glyphs, kLayout, frame);
    font.LineAdvance = int(line);
    font.Name = lvgl.FontName;
    font.LayoutData = std::move(data);
    return font;
}

// Must undo what LvglFontToModel does: the same offsets turned round, the exact advances where
// they still apply, and the fields as read wherever the model does not decide them.
TLvglFont LvglFontFromModel(const TFontModel &font)
{
    const auto *data = dynamic_cast<const TLvglData *>(font.LayoutData.get());
    const TGlyphsAsRead noGlyphs;
    TLvglFont lvgl;
    if (data) {
        lvgl = data->Font;
    } else {
        lvgl.Font = LvglNewFont();
        lvgl.Dsc = LvglNewDsc();
        lvgl.GlyphFields = LvglGlyphFields();
        lvgl.CmapFields = LvglCmapFields();
    }
    // A font that was read and keeps its name, or has an empty one, keeps all its C names. A new
    // or renamed font gets every name from its own prefix: "Foo" leads to Foo_glyph_bitmap and
    // Foo_font_dsc.
    if (!data || (!font.Name.isEmpty() && font.Name != lvgl.FontName)) {
        lvgl.FontName = font.Name.isEmpty() ? QStringLiteral("font") : font.Name;
        // Static names of the converter would clash with a second font of the same file.
        lvgl.ListPrefix = lvgl.FontName + QLatin1Char('_');
        for (const char *array : {"glyph_bitmap", "glyph_dsc", "cmaps"})
            SetLvglField(lvgl.Dsc, QLatin1String(array), 0, lvgl.ListPrefix + QLatin1String(array));
        // Only a font that already refers to a cache gets a renamed one; an absent or NULL cache
        // stays as it is.
        const QString cache = LvglName(lvgl.Dsc, QStringLiteral("cache"));
        if (!cache.isEmpty() && cache != QLatin1String("NULL"))
            SetLvglField(lvgl.Dsc, QStringLiteral("cache"), 0,
                         QLatin1Char('&') + lvgl.ListPrefix + QLatin1String("cache"));
        lvgl.DscName = lvgl.ListPrefix + QLatin1String("font_dsc");
        SetLvglField(lvgl.Font, QStringLiteral("dsc"), 0, QLatin1Char('&') + lvgl.DscName);
        // The old list names belong to the font that was read, so they are dropped with its other
        // names.
        for (TLvglCmap &map : lvgl.Cmaps)
            map.UnicodeListName = map.IdOfsListName = QString();
        if (lvgl.Kerning) {
            TLvglKerning &k = *lvgl.Kerning;
            k.StructName = lvgl.ListPrefix + (k.Classes ? QLatin1String("kern_classes")
                                                        : QLatin1String("kern_pairs"));
            // Only fields that refer to an array by name are renamed; those that hold numbers
            // stay.
            for (TLvglField &f : k.Struct)
                if (!f.Name.isEmpty())
                    f.Name = lvgl.ListPrefix + f.Field;
            SetLvglField(lvgl.Dsc, QStringLiteral("kern_dsc"), 0,
                         QLatin1Char('&') + k.StructName);
        }
    }

    // Sorted by code, because MapsFor needs ascending codes and the ids below follow this order.
    QMap<int, TBoxedGlyph> byCode;
    for (int i = 0; i < font.Geometry.CharCount; ++i) {
        // Missing may be shorter than the glyph count; glyphs past its end count as present.
        if (i < font.Missing.size() && font.Missing.at(i))
            continue;
        const TBoxedGlyph glyph = GlyphForWriting(font, i, data ? data->AsRead : noGlyphs);
        // A code can lead to one glyph only, so a second glyph with the same code is an error, not
        // a replacement.
        if (byCode.contains(glyph.Code))
            LayoutFail(kLayout, ResourceStrings::LayoutCodeTwice().arg(glyph.Code));
        byCode.insert(glyph.Code, glyph);
    }
    // With the reserved entry, 0xFFFE glyphs use the ids up to 0xFFFE, which still fit uint16.
    if (byCode.size() >= 0xFFFF)
        LayoutFail(kLayout, ResourceStrings::LayoutValueTooLarge()
                                .arg(QStringLiteral("glyphs"))
                                .arg(byCode.size())
                                .arg(0xFFFE));

    lvgl.Bitmap.clear();
    // Entry 0 is the reserved empty glyph. It has to come first, so that the position of each
    // glyph added below is its id.
    lvgl.Glyphs = {TLvglGlyphEntry{}};
    QList<int> codes;
    for (const TBoxedGlyph &glyph : byCode) {
        const int code = glyph.Code;
        if (code < 0 || code > 0x10FFFF)
            LayoutFail(kLayout, ResourceStrings::GlyphTooLarge().arg(code));
        // The exact advance as read while the glyph's whole pixels stay that advance.
        const int read = data ? data->AdvW.value(code, -1) : -1;
        TLvglGlyphEntry e;
        // Taken before the glyph's own bytes are appended, so it is the offset where they begin.
        e.BitmapIndex = int(lvgl.Bitmap.size());
        // An advance read as 120 and still 8 pixels is written as 120 again; changed to 9 pixels
        // it becomes 144.
        e.AdvW = read >= 0 && (read + 8) >> 4 == glyph.Advance ? read : glyph.Advance * 16;
        e.BoxW = glyph.Box.Width;
        e.BoxH = glyph.Box.Height;
        e.OfsX = glyph.Box.XOffset;
        e.OfsY = -(glyph.Box.YOffset + glyph.Box.Height);
        // The limits are the widths of LVGL's ordinary glyph fields: 20 bits of bitmap index, 12
        // bits of advance, one byte for each of the others. An advance of 255 pixels (4080) fits,
        // 256 (4096) does not.
        if (!InRange(e.BitmapIndex, 0, 0xFFFFF) || !InRange(e.AdvW, 0, 0xFFF) ||
            !InRange(e.BoxW, 0, 255) || !InRange(e.BoxH, 0, 255) || !InRange(e.OfsX, -128, 127) ||
            !InRange(e.OfsY, -128, 127))
            LayoutFail(kLayout, ResourceStrings::GlyphTooLarge().arg(code));
        lvgl.Bitmap += GfxBitmapBytes(glyph);
        lvgl.Glyphs.append(e);
        codes.append(code);
    }

    // The maps as read while the codes stay those read, in the order of their ids.
    bool keepMaps = false;
    if (data) {
        const QList<std::pair<int, int>> read = LvglCodeIds(data->Font);
        keepMaps = read.size() == codes.size();
        // The same codes are not enough: each must also have the id it gets in the new table. If
        // the font that was read gave the first code id 2 and the second id 1, its old maps would
        // now show the wrong glyphs.
        for (qsizetype k = 0; keepMaps && k < read.size(); ++k)
            keepMaps = read.at(k).first == codes.at(k) && read.at(k).second == k + 1;
    }
    if (!keepMaps)
        lvgl.Cmaps = MapsFor(codes);

    // Set only now, since the number of maps is not final before the choice above.
    SetLvglField(lvgl.Dsc, QStringLiteral("cmap_num"), lvgl.Cmaps.size());
    SetLvglField(lvgl.Dsc, QStringLiteral("bpp"), 1);
    // A model without a line advance uses the height of its cell as the line height.
    const int line = font.LineAdvance > 0 ? font.LineAdvance : font.Geometry.YSize;
    // A cell of 16 rows with the baseline at 13 leaves 3 rows below it; a negative baseline means
    // none is known and gives 0.
    const int below = font.Baseline >= 0 ? std::max(0, font.Geometry.YSize - font.Baseline) : 0;
    SetLvglField(lvgl.Font, QStringLiteral("line_height"), line);
    // A font that was read keeps its own base_line; the value from the cell is only for new fonts.
    if (!data)
        SetLvglField(lvgl.Font, QStringLiteral("base_line"), below);
    return lvgl;
}
