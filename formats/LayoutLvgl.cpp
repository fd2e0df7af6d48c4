/*
 * Reads and writes a font spread over linked C structures: lv_font_t names a descriptor, which
 * names the bitmaps, glyph entries, character maps and optional kerning. FontOf finds the font
 * from whichever of its declarations was given, TLvglReader follows the names and checks the
 * numbers, and read gathers a TLvglFont that becomes the model. The encode method rebuilds a
 * TLvglFont from the model and writes its arrays so that a name is declared before it is used.
 * Kerning is held by character code in between, because glyph ids may be given anew. The places
 * method relies on encode putting the bitmaps first and the glyph entries second.
 */
#include "LayoutLvgl.h"

#include "GfxBitmap.h"
#include "LvglFont.h"
#include "ResourceStrings.h"

#include <QSet>

#include <algorithm>

namespace {

const QString kLayout = QStringLiteral("lvgl");

bool HasType(const TCDeclaration &d, QLatin1String type)
{
    return d.TypeWords.contains(type);
}

// A field may point to a structure as &name, while the declaration itself is found under the plain
// name.
QString Bare(const QString &name)
{
    return name.startsWith(QLatin1Char('&')) ? name.mid(1) : name;
}

bool InRange(qint64 v, qint64 low, qint64 high)
{
    return v >= low && v <= high;
}

QStringList FieldNames(const TLvglStruct &s)
{
    QStringList names;
    for (const TLvglField &f : s)
        names.append(f.Field);
    return names;
}

// The lv_font_t that is `d` or that reaches `d` through the names in its fields, or nullptr.
const TCDeclaration *FontOf(const TCReadResult &source, const TCDeclaration &d)
{
    for (const TCDeclaration &font : source.Declarations) {
        if (!HasType(font, QLatin1String("lv_font_t")))
            continue;
        // Names already reached are not opened again, so structures that name each other cannot
        // keep the search going for ever.
        QSet<QString> seen{font.Name};
        QList<const TCDeclaration *> open{&font};
        while (!open.isEmpty()) {
            // The font itself is taken first, so a declaration that is the font matches at once.
            // The order of the rest does not matter, as only reachability is asked.
            const TCDeclaration *at = open.takeLast();
            if (at->Name == d.Name)
                return &font;
            const TCValue *values = source.values(*at);
            for (qsizetype i = 0; i < at->ValueCount; ++i) {
                if (!values[i].IsName)
                    continue;
                const QString name = source.Names.value(values[i].Value);
                // Names without a declaration in the source, such as NULL or an enumerator, lead
                // nowhere and are passed over.
                const TCDeclaration *next = source.find(name);
                if (next && !seen.contains(name)) {
                    seen.insert(name);
                    open.append(next);
                }
            }
        }
    }
    return nullptr;
}

// Reading the structures and arrays of one source.
class TLvglReader
{
public:
    // Keeps references to the input and its source, so both must outlive the reader.
    explicit TLvglReader(const TLayoutInput &in) : FIn(in), FSource(*in.Source) {}

    // The fields of values [from, to): by their designators, else in the order of `order`.
    TLvglStruct fields(qsizetype from, qsizetype to, const QStringList &order) const
    {
        TLvglStruct s;
        // Follows C's rule for initializers: a value without a designator takes the field after
        // the previous one. With the order a, b, c, d the values .c = 1, 2 go to c and d.
        qsizetype position = 0;
        for (qsizetype i = from; i < to; ++i) {
            QString field = FSource.fieldAt(i);
            if (field.isEmpty())
                field = order.value(position);
            else
                position = order.indexOf(field);
            ++position;
            const TCValue &v = FSource.Values[std::size_t(i)];
            // For a name, Value is an index into the table of names and not a number, so the
            // field's number is set to 0.
            TLvglField f{field, v.IsName ? 0 : v.Value, {}};
            if (v.IsName) {
                f.Name = FSource.Names.value(v.Value);
                // The table holds the name alone. Whether it was written with & is seen in the
                // text, and is kept so that the field can be written back the same.
                if (FIn.Text.mid(v.Start, v.Length).startsWith(QLatin1Char('&')))
                    f.Name.prepend(QLatin1Char('&'));
            }
            s.append(f);
        }
        return s;
    }

    TLvglStruct whole(const TCDeclaration &d, const QStringList &order) const
    {
        return fields(d.FirstValue, d.FirstValue + d.ValueCount, order);
    }

    // The structures of an array of them, one per brace pair inside the initializer.
    QList<TLvglStruct> entries(const TCDeclaration &d, const QStringList &order) const
    {
        QList<TLvglStruct> list;
        for (qsizetype g = d.FirstGroup; g < d.FirstGroup + d.GroupCount; ++g) {
            const TCGroup &group = FSource.Groups[std::size_t(g)];
            // Takes the brace pairs directly inside the outer one; a deeper pair belongs to a
            // field of an entry and is no entry itself.
            if (group.Depth == 1)
                list.append(fields(group.FirstValue, group.EndValue, order));
        }
        return list;
    }

    // The declaration that field `field` of s names.
    const TCDeclaration &linked(const TLvglStruct &s, const QString &field,
                                const QString &owner) const
    {
        // A field that is absent, holds a number or names something not declared in the source
        // ends here. As fail does not return, d is valid below.
        const TCDeclaration *d = FSource.find(Bare(LvglName(s, field)));
        if (!d)
            fail(field, owner);
        return *d;
    }

    // A field that is absent, a field that holds a name and a value out of range all fail alike.
    // The range is tested on the 64-bit value, before it is narrowed to int.
    int number(const TLvglStruct &s, const QString &field, const QString &owner, qint64 low,
               qint64 high) const
    {
        for (const TLvglField &f : s)
            if (f.Field == field && f.Name.isEmpty() && InRange(f.Value, low, high))
                return int(f.Value);
        fail(field, owner);
    }

    // The first `count` values of an array of integers from low to high.
    QList<int> numbers(const TCDeclaration &d, qint64 count, qint64 low, qint64 high) const
    {
        // An array may be longer than count, and the surplus is ignored. One that is too short is
        // reported with the number of values it has.
        if (count > d.ValueCount)
            fail(QStringLiteral("[%1]").arg(d.ValueCount), d.Name);
        QList<int> list;
        list.reserve(count);
        const TCValue *values = FSource.values(d);
        for (qsizetype i = 0; i < count; ++i) {
            // The Value of a name would be an index, so a name inside an integer array is refused
            // rather than taken as a number.
            if (values[i].IsName || !InRange(values[i].Value, low, high))
                fail(QStringLiteral("[%1]").arg(i), d.Name);
            list.append(int(values[i].Value));
        }
        return list;
    }

    QByteArray bytes(const TCDeclaration &d) const
    {
        // DeclarationBytes works on the declaration that the input points to, so a copy of the
        // input is pointed at d.
        TLayoutInput in = FIn;
        in.Declaration = &d;
        QByteArray result;
        for (quint8 byte : DeclarationBytes(in))
            result.append(char(byte));
        return result;
    }

    // Does not return, which is why number can end in a call of it without a return value. Being
    // static, it also serves the functions outside the class.
    [[noreturn]] static void fail(const QString &field, const QString &owner)
    {
        LayoutFail(kLayout, ResourceStrings::LvglBadField().arg(field, owner));
    }

private:
    const TLayoutInput &FIn;
    const TCReadResult &FSource;
};

// Reads one character map. The lists are read only where the map's type uses them, and with the
// element range that this type allows.
TLvglCmap ReadCmap(const TLvglReader &r, const TLvglStruct &s, const QString &owner)
{
    TLvglCmap map;
    map.RangeStart = r.number(s, QStringLiteral("range_start"), owner, 0, 0x10FFFF);
    map.RangeLength = r.number(s, QStringLiteral("range_length"), owner, 0, 0xFFFF);
    map.GlyphIdStart = r.number(s, QStringLiteral("glyph_id_start"), owner, 0, 0xFFFF);
    const int listLength = r.number(s, QStringLiteral("list_length"), owner, 0, 0xFFFF);
    const QString type = LvglName(s, QStringLiteral("type"));
    bool known = false;
    for (TLvglCmapType t : {TLvglCmapType::Format0Full, TLvglCmapType::SparseFull,
                            TLvglCmapType::Format0Tiny, TLvglCmapType::SparseTiny}) {
        // The type may be written as an enumerator or as its number. A missing type gives -1 and
        // matches none of the four, so known stays false.
        if (type.isEmpty() ? LvglNumber(s, QStringLiteral("type"), -1) == int(t)
                           : type == LvglCmapTypeName(t)) {
            map.Type = t;
            known = true;
        }
    }
    if (!known)
        TLvglReader::fail(QStringLiteral("type"), owner);
    // A list field holds a name, or NULL (a name too, or 0 where stddef.h defines it).
    const auto list = [&](const QString &field, qint64 high, QString &name) {
        // For NULL or 0 the name stays empty as well, so encode can tell a list that had a name
        // from one that needs a new one.
        const QString linked = LvglName(s, field);
        if (linked.isEmpty() || linked == QLatin1String("NULL"))
            return QList<int>();
        name = Bare(linked);
        return r.numbers(r.linked(s, field, owner), listLength, 0, high);
    };
    const bool sparse =
        map.Type == TLvglCmapType::SparseTiny || map.Type == TLvglCmapType::SparseFull;
    if (sparse)
        map.UnicodeList = list(QStringLiteral("unicode_list"), 0xFFFF, map.UnicodeListName);
    // The offsets are one byte in a Format0Full map and two in a SparseFull one; encode picks the
    // element type by the same rule.
    if (map.Type == TLvglCmapType::Format0Full || map.Type == TLvglCmapType::SparseFull)
        map.IdOfsList = list(QStringLiteral("glyph_id_ofs_list"),
                             map.Type == TLvglCmapType::Format0Full ? 0xFF : 0xFFFF,
                             map.IdOfsListName);
    // A sparse map finds its glyphs through the code list. With list_length 12 and a NULL list the
    // sizes are 0 and 12, and the map is refused.
    if (sparse && map.UnicodeList.size() != listLength)
        TLvglReader::fail(QStringLiteral("unicode_list"), owner);
    return map;
}

// Turns kerning by glyph id into kerning by character code, in one of two forms: pairs, or classes
// with a table of values. The glyphs and character maps must have been read before, as they give
// the code of each id.
TLvglKerning ReadKerning(const TLvglReader &r, const TLvglFont &lvgl, const TCDeclaration &d)
{
    TLvglKerning k;
    k.StructName = d.Name;
    k.Classes = LvglNumber(lvgl.Dsc, QStringLiteral("kern_classes"), 0) != 0;
    // No field order is given, so only fields written with designators get their names here.
    k.Struct = r.whole(d, {});
    QList<int> codeOf(lvgl.Glyphs.size(), -1);
    // Several codes may share a glyph; the first one in the list stands for it.
    for (const auto &[code, id] : LvglCodeIds(lvgl))
        if (codeOf.at(id) < 0)
            codeOf[id] = code;
    // An id in the pairs may be up to 0xFFFF and so lie beyond the glyphs. It then gives -1, like
    // a glyph without a code, instead of an index out of range.
    const auto code = [&codeOf](int id) { return id >= 0 && id < codeOf.size() ? codeOf[id] : -1; };
    if (!k.Classes) {
        // The upper limit keeps 2 * count, and so the index 2 * p + 1 below, within an int: 2 *
        // 0x3FFFFFFF is 2147483646.
        const int count = r.number(k.Struct, QStringLiteral("pair_cnt"), d.Name, 0, 0x3FFFFFFF);
        // Pair p has its left glyph at 2 * p and its right glyph at 2 * p + 1, so this list is
        // twice as long as the values.
        const QList<int> ids =
            r.numbers(r.linked(k.Struct, QStringLiteral("glyph_ids"), d.Name), 2 * qint64(count),
                      0, 0xFFFF);
        const QList<int> values = r.numbers(r.linked(k.Struct, QStringLiteral("values"), d.Name),
                                            count, -128, 127);
        // A pair of a glyph that no code reaches cannot be written again.
        for (int p = 0; p < count; ++p)
            if (code(ids.at(2 * p)) >= 0 && code(ids.at(2 * p + 1)) >= 0)
                k.Pairs.append({code(ids.at(2 * p)), code(ids.at(2 * p + 1)), values.at(p)});
        return k;
    }
    k.LeftClassCount = r.number(k.Struct, QStringLiteral("left_class_cnt"), d.Name, 0, 255);
    k.RightClassCount = r.number(k.Struct, QStringLiteral("right_class_cnt"), d.Name, 0, 255);
    // A table with one row per left class and one column per right class: 3 left and 4 right
    // classes need 12 values.
    k.ClassValues =
        r.numbers(r.linked(k.Struct, QStringLiteral("class_pair_values"), d.Name),
                  qint64(k.LeftClassCount) * k.RightClassCount, -128, 127);
    const qint64 ids = lvgl.Glyphs.size();
    // Both mappings are indexed by glyph id and include the reserved id 0, so they must be as long
    // as the glyph table.
    const QList<int> left = r.numbers(
        r.linked(k.Struct, QStringLiteral("left_class_mapping"), d.Name), ids, 0, 255);
    const QList<int> right = r.numbers(
        r.linked(k.Struct, QStringLiteral("right_class_mapping"), d.Name), ids, 0, 255);
    // Id 0 is reserved and has no character. It is skipped here, and encode writes class 0 for it.
    for (int id = 1; id < ids; ++id) {
        if (code(id) < 0)
            continue;
        k.LeftClass.insert(code(id), left.at(id));
        k.RightClass.insert(code(id), right.at(id));
    }
    return k;
}

TEncodedLine Line(qsizetype count, const QString &comment = {}, QList<TEncodedField> fields = {})
{
    return TEncodedLine{count, comment, std::move(fields)};
}

// A field that a complete source writes for the versions of LVGL that have it where the
// structure lacks it (as a reader that knows no version reads it): after field After, as the
// converter orders them (at the end where the structure lacks After too).
struct TVersionField
{
    QString Field;
    QString After;
    // The value as C text, such as -1, NULL or the address of another object; it is written as it
    // stands.
    QString Text;
};

// A structure written one field a line, its numbers its values, a field of some versions of
// LVGL only within its `#if`; the fields of `added` that s lacks as text.
TEncodedArray StructArray(const QString &name, const QString &opening, const TLvglStruct &s,
                          const QList<TVersionField> &added = {})
{
    TEncodedArray a;
    a.Name = name;
    a.Opening = opening;
    a.Decimal = true;
    const QStringList fields = FieldNames(s);
    QStringList written;
    // The line counts 0 values, since its text is complete and takes nothing from the array's
    // Values.
    const auto addText = [&](const TVersionField &v) {
        written.append(v.Field);
        a.Lines.append(TEncodedLine{0,
                                    {},
                                    {},
                                    LvglFieldCondition(v.Field),
                                    QLatin1Char('.') + v.Field + QLatin1String(" = ") + v.Text});
    };
    // The fields added after `field`, and those after them.
    const auto addAfter = [&](QString field) {
        // Each field added becomes the one to continue from, so a chain is written in one go:
        // after subpx comes underline_position, then underline_thickness, then static_bitmap. The
        // list of written fields keeps any from being added twice, which also ends the loop.
        for (bool more = true; more;) {
            more = false;
            for (const TVersionField &v : added) {
                if (v.After == field && !fields.contains(v.Field) && !written.contains(v.Field)) {
                    addText(v);
                    field = v.Field;
                    more = true;
                }
            }
        }
    };
    for (const TLvglField &f : s) {
        // Only numbers go into Values; a name travels in the line's field. The line's count of 1
        // or 0 must match this, or the later lines would take the wrong values.
        if (f.Name.isEmpty())
            a.Values.push_back(f.Value);
        TEncodedLine line = Line(f.Name.isEmpty() ? 1 : 0, {}, {{f.Field, f.Name}});
        line.Condition = LvglFieldCondition(f.Field);
        a.Lines.append(line);
        addAfter(f.Field);
    }
    // What remains are fields whose After stands neither in s nor among the fields added.
    for (const TVersionField &v : added)
        if (!fields.contains(v.Field) && !written.contains(v.Field))
            addText(v);
    return a;
}

// An array of integers, `perLine` a line.
TEncodedArray ListArray(const QString &name, const QString &opening, const QList<int> &values,
                        int perLine, bool decimal)
{
    TEncodedArray a;
    a.Name = name;
    a.Opening = opening;
    a.Decimal = decimal;
    for (int v : values)
        a.Values.push_back(v);
    // The last line takes the rest: 20 values at 8 a line give lines of 8, 8 and 4.
    for (qsizetype at = 0; at < values.size(); at += perLine)
        a.Lines.append(Line(std::min<qsizetype>(perLine, values.size() - at)));
    return a;
}

QString CodeComment(int code)
{
    // At least four hexadecimal digits: 65 gives U+0041, and 0x1F600 gives U+1F600.
    QString comment = QStringLiteral("U+%1").arg(code, 4, 16, QLatin1Char('0')).toUpper();
    // No backslash: it would continue a line comment on the next line.
    if (code > 32 && code < 127 && code != '\\')
        comment += QStringLiteral(" '%1'").arg(QChar(code));
    return comment;
}

// The glyph id of every glyph of the model that the font written holds (-1 for a missing one),
// as LvglFontFromModel numbers them: in code order from 1.
QList<int> GlyphIds(const TFontModel &font, const TLvglFont &lvgl)
{
    QHash<int, int> idOf;
    for (const auto &[code, id] : LvglCodeIds(lvgl))
        idOf.insert(code, id);
    QList<int> ids;
    for (int i = 0; i < font.Geometry.CharCount; ++i) {
        const bool missing = i < font.Missing.size() && font.Missing.at(i);
        // A glyph whose code the written font does not map gets -1 too, and places then treats it
        // like a missing one.
        ids.append(missing ? -1 : idOf.value(GlyphCode(font, i), -1));
    }
    return ids;
}

} // namespace

bool TLvglLayout::accepts(const TLayoutInput &in) const
{
    // Every declaration of an LVGL font, also one that cannot be read (another depth): reading
    // it then says why.
    return FontOf(*in.Source, *in.Declaration) != nullptr;
}

// Follows the names from the font to the descriptor and on to its arrays, and fails at the first
// field that does not fit. The glyphs and character maps come before the kerning, which needs both
// to turn ids into codes.
TFontModel TLvglLayout::read(const TLayoutInput &in) const
{
    // The declaration given may be any array of the font. Starting from the lv_font_t gives the
    // same model for each of them.
    const TCDeclaration *fontDecl = FontOf(*in.Source, *in.Declaration);
    if (!fontDecl)
        LayoutFail(name(), ResourceStrings::LvglNotLinked());
    const TLvglReader r(in);
    TLvglFont lvgl;
    lvgl.FontName = fontDecl->Name;
    lvgl.Font = r.whole(*fontDecl, LvglFontFields());
    const TCDeclaration &dsc = r.linked(lvgl.Font, QStringLiteral("dsc"), fontDecl->Name);
    lvgl.DscName = dsc.Name;
    lvgl.Dsc = r.whole(dsc, LvglDscFields());
    RequireLvglBitmapsRead(lvgl.Dsc);
    // The line is the font's: numbers that the model keeps.
    r.number(lvgl.Font, QStringLiteral("line_height"), fontDecl->Name, 0, 0x7FFF);
    r.number(lvgl.Font, QStringLiteral("base_line"), fontDecl->Name, -0x8000, 0x7FFF);

    lvgl.Bitmap = r.bytes(r.linked(lvgl.Dsc, QStringLiteral("glyph_bitmap"), dsc.Name));
    const TCDeclaration &glyphs = r.linked(lvgl.Dsc, QStringLiteral("glyph_dsc"), dsc.Name);
    const QList<TLvglStruct> entries = r.entries(glyphs, LvglGlyphFields());
    for (const TLvglStruct &s : entries) {
        TLvglGlyphEntry e;
        const QString &owner = glyphs.Name;
        e.BitmapIndex = r.number(s, QStringLiteral("bitmap_index"), owner, 0, 0xFFFFF);
        e.AdvW = r.number(s, QStringLiteral("adv_w"), owner, 0, 0xFFFF);
        e.BoxW = r.number(s, QStringLiteral("box_w"), owner, 0, 0xFFFF);
        e.BoxH = r.number(s, QStringLiteral("box_h"), owner, 0, 0xFFFF);
        e.OfsX = r.number(s, QStringLiteral("ofs_x"), owner, -0x8000, 0x7FFF);
        e.OfsY = r.number(s, QStringLiteral("ofs_y"), owner, -0x8000, 0x7FFF);
        lvgl.Glyphs.append(e);
    }
    // The fields in the file's order, as write-back compares them.
    lvgl.GlyphFields = entries.isEmpty() ? LvglGlyphFields() : FieldNames(entries.first());
    // Every row is written as six values, and places finds row id at 6 * id, so an entry with more
    // or fewer fields cannot be kept.
    if (lvgl.GlyphFields.size() != 6)
        TLvglReader::fail(QStringLiteral("bitmap_index"), glyphs.Name);

    const TCDeclaration &cmaps = r.linked(lvgl.Dsc, QStringLiteral("cmaps"), dsc.Name);
    const QList<TLvglStruct> maps = r.entries(cmaps, LvglCmapFields());
    // Limited by the entries present, so maps.at(m) below stays in range. A smaller number is
    // allowed and leaves the last maps unread.
    const int cmapNum = r.number(lvgl.Dsc, QStringLiteral("cmap_num"), dsc.Name, 0, maps.size());
    for (int m = 0; m < cmapNum; ++m)
        lvgl.Cmaps.append(ReadCmap(r, maps.at(m), cmaps.Name));
    lvgl.CmapFields = maps.isEmpty() ? LvglCmapFields() : FieldNames(maps.first());
    // The encode method fills a row field by field from this list and takes a name it does not
    // know for the type, so the row must have exactly its seven fields.
    if (lvgl.CmapFields.size() != 7)
        TLvglReader::fail(QStringLiteral("range_start"), cmaps.Name);

    // A field that is absent, 0 or NULL means a font without kerning, which is no error.
    const QString kern = Bare(LvglName(lvgl.Dsc, QStringLiteral("kern_dsc")));
    if (!kern.isEmpty() && kern != QLatin1String("NULL"))
        lvgl.Kerning =
            ReadKerning(r, lvgl, r.linked(lvgl.Dsc, QStringLiteral("kern_dsc"), dsc.Name));
    return LvglFontToModel(lvgl);
}

// The test for __has_include stands on a line of its own, because a preprocessor that lacks it
// could not parse the call if both were in one condition.
QStringList TLvglLayout::preamble() const
{
    // As the converter includes LVGL: "lvgl.h" where the compiler finds it, else the library's
    // folder.
    return {QStringLiteral("#ifdef __has_include"),
            QStringLiteral("#if __has_include(\"lvgl.h\")"),
            QStringLiteral("#ifndef LV_LVGL_H_INCLUDE_SIMPLE"),
            QStringLiteral("#define LV_LVGL_H_INCLUDE_SIMPLE"),
            QStringLiteral("#endif"),
            QStringLiteral("#endif"),
            QStringLiteral("#endif"),
            QString(),
            QStringLiteral("#ifdef LV_LVGL_H_INCLUDE_SIMPLE"),
            QStringLiteral("#include \"lvgl.h\""),
            QStringLiteral("#else"),
            QStringLiteral("#include \"lvgl/lvgl.h\""),
            QStringLiteral("#endif")};
}

TLayoutLimits TLvglLayout::limits() const
{
    // A character map of any Unicode code; each glyph's fields are checked as it is made.
    TLayoutLimits limits;
    limits.Codes = true;
    limits.MaxLast = 0x10FFFF;
    return limits;
}

// Rebuilds the structures from the model and writes them as arrays. C needs a name declared before
// its use, so the lists come before the maps, the kerning's arrays before its structure, the
// descriptor after all of these and the font last. The bitmaps must stay at index 0 and the glyph
// entries at index 1, where places points.
QList<TEncodedArray> TLvglLayout::encode(const TFontModel &font, const TEncodeOptions &) const
{
    RequireHoldable(*this, font);
    const TLvglFont lvgl = LvglFontFromModel(font);
    const QList<std::pair<int, int>> codeIds = LvglCodeIds(lvgl);
    // The first code that reaches an id stands for it, both in the comments and when the kerning
    // classes are looked up.
    QList<int> codeOf(lvgl.Glyphs.size(), -1);
    for (const auto &[code, id] : codeIds)
        if (codeOf.at(id) < 0)
            codeOf[id] = code;
    // Keeps the name an array had in the source, without its &, and falls back to the field's own
    // name for a font that had none.
    const auto named = [&lvgl](const QString &field) {
        const QString name = Bare(LvglName(lvgl.Dsc, field));
        return name.isEmpty() ? field : name;
    };
    QList<TEncodedArray> arrays;

    TEncodedArray bitmap;
    bitmap.Name = named(QStringLiteral("glyph_bitmap"));
    bitmap.Opening = QStringLiteral("static LV_ATTRIBUTE_LARGE_CONST const uint8_t %1[] = {");
    for (char byte : lvgl.Bitmap)
        bitmap.Values.push_back(quint8(byte));
    // Id 0 is reserved and gets no line of its own. The lines divide the bytes in id order.
    for (qsizetype id = 1; id < lvgl.Glyphs.size(); ++id) {
        const TLvglGlyphEntry &e = lvgl.Glyphs.at(id);
        bitmap.Lines.append(Line(GfxBitmapSize(e.BoxW, e.BoxH), CodeComment(codeOf.at(id))));
    }
    // C has no empty initializer: a font without pixels keeps one byte.
    if (bitmap.Values.empty()) {
        bitmap.Values.push_back(0);
        bitmap.Lines.append(Line(1));
    }
    arrays.append(bitmap);

    TEncodedArray glyphs;
    glyphs.Name = named(QStringLiteral("glyph_dsc"));
    glyphs.Opening = QStringLiteral("static const lv_font_fmt_txt_glyph_dsc_t %1[] = {");
    glyphs.RowBraces = true;
    glyphs.Decimal = true;
    QList<TEncodedField> glyphFields;
    for (const QString &field : lvgl.GlyphFields)
        glyphFields.append({field, {}});
    for (qsizetype id = 0; id < lvgl.Glyphs.size(); ++id) {
        const TLvglGlyphEntry &e = lvgl.Glyphs.at(id);
        // The values follow the order of the fields as read, so the rows can be compared with
        // those of the source.
        for (const QString &field : lvgl.GlyphFields) {
            const int value = field == QLatin1String("bitmap_index") ? e.BitmapIndex
                              : field == QLatin1String("adv_w")      ? e.AdvW
                              : field == QLatin1String("box_w")      ? e.BoxW
                              : field == QLatin1String("box_h")      ? e.BoxH
                              : field == QLatin1String("ofs_x")      ? e.OfsX
                                                                     : e.OfsY;
            glyphs.Values.push_back(value);
        }
        glyphs.Lines.append(
            Line(6, id == 0 ? QStringLiteral("id = 0 reserved") : QString(), glyphFields));
    }
    arrays.append(glyphs);

    TEncodedArray cmaps;
    cmaps.Name = named(QStringLiteral("cmaps"));
    cmaps.Opening = QStringLiteral("static const lv_font_fmt_txt_cmap_t %1[] = {");
    cmaps.RowBraces = true;
    cmaps.Decimal = true;
    // The lists of each map are appended inside this loop and the table of maps after it, as the
    // table names them.
    for (qsizetype m = 0; m < lvgl.Cmaps.size(); ++m) {
        const TLvglCmap &map = lvgl.Cmaps.at(m);
        // An empty list is written as NULL and gets no array, since C has no array without
        // elements.
        QString unicodeName = QStringLiteral("NULL");
        QString ofsName = QStringLiteral("NULL");
        if (!map.IdOfsList.isEmpty()) {
            // A list without a name from the source is numbered by its map, so the second map gets
            // glyph_id_ofs_list_1 after the prefix.
            ofsName = map.IdOfsListName.isEmpty()
                          ? lvgl.ListPrefix + QStringLiteral("glyph_id_ofs_list_%1").arg(m)
                          : map.IdOfsListName;
            // The element type must match the map's type: two bytes for SparseFull, one byte for
            // Format0Full.
            const bool wide = map.Type == TLvglCmapType::SparseFull;
            arrays.append(ListArray(ofsName,
                                    wide ? QStringLiteral("static const uint16_t %1[] = {")
                                         : QStringLiteral("static const uint8_t %1[] = {"),
                                    map.IdOfsList, 8, true));
        }
        if (!map.UnicodeList.isEmpty()) {
            unicodeName = map.UnicodeListName.isEmpty()
                              ? lvgl.ListPrefix + QStringLiteral("unicode_list_%1").arg(m)
                              : map.UnicodeListName;
            arrays.append(ListArray(unicodeName, QStringLiteral("static const uint16_t %1[] = {"),
                                    map.UnicodeList, 8, true));
        }
        const bool sparse =
            map.Type == TLvglCmapType::SparseTiny || map.Type == TLvglCmapType::SparseFull;
        // Taken from the lists as they are now and not from a stored length. A sparse map counts
        // its codes, another its offsets, which gives 0 for a map without a list.
        const qsizetype listLength = sparse ? map.UnicodeList.size() : map.IdOfsList.size();
        QList<TEncodedField> fields;
        // Counts the fields that put a number into Values. With seven different fields there are
        // four: range_start, range_length, glyph_id_start and list_length. The other three are
        // names.
        qsizetype numbers = 0;
        for (const QString &field : lvgl.CmapFields) {
            QString nameValue;
            qint64 value = 0;
            if (field == QLatin1String("range_start"))
                value = map.RangeStart;
            else if (field == QLatin1String("range_length"))
                value = map.RangeLength;
            else if (field == QLatin1String("glyph_id_start"))
                value = map.GlyphIdStart;
            else if (field == QLatin1String("list_length"))
                value = listLength;
            else if (field == QLatin1String("unicode_list"))
                nameValue = unicodeName;
            else if (field == QLatin1String("glyph_id_ofs_list"))
                nameValue = ofsName;
            else
                nameValue = LvglCmapTypeName(map.Type);
            // An empty name marks a numeric field. NULL is a name here, so an absent list does not
            // turn into a number.
            if (nameValue.isEmpty()) {
                cmaps.Values.push_back(value);
                ++numbers;
            }
            fields.append({field, nameValue});
        }
        cmaps.Lines.append(Line(numbers, {}, fields));
    }
    arrays.append(cmaps);

    if (lvgl.Kerning) {
        const TLvglKerning &k = *lvgl.Kerning;
        // The way back from codes to ids, with the ids of the font as it is now being written.
        QHash<int, int> idOf;
        for (const auto &[code, id] : codeIds)
            idOf.insert(code, id);
        // A copy, in which the array names and counts are set anew; fields that are not touched
        // below stay as they were read.
        TLvglStruct s = k.Struct;
        const auto arrayName = [&s](const QString &field, const QString &fallback) {
            const QString name = Bare(LvglName(s, field));
            return name.isEmpty() ? fallback : name;
        };
        if (!k.Classes) {
            QList<int> ids;
            QList<int> values;
            for (const TLvglKerning::TPair &p : k.Pairs) {
                // A pair is dropped if the font no longer holds one of its glyphs. The ids and the
                // value are added together, so the two lists stay in step.
                if (!idOf.contains(p.Left) || !idOf.contains(p.Right))
                    continue;
                ids.append({idOf.value(p.Left), idOf.value(p.Right)});
                values.append(p.Value);
            }
            // One id above 255 widens the whole list: 12 and 300 need uint16_t, while 12 and 200
            // fit uint8_t. The field glyph_ids_size below must say the same, or the ids would be
            // read at the wrong width.
            const bool wide = std::any_of(ids.cbegin(), ids.cend(), [](int id) { return id > 255; });
            const QString idsName =
                arrayName(QStringLiteral("glyph_ids"), lvgl.ListPrefix + QStringLiteral("kern_pair_glyph_ids"));
            const QString valuesName =
                arrayName(QStringLiteral("values"), lvgl.ListPrefix + QStringLiteral("kern_pair_values"));
            // Two values a line, so that each line is one pair.
            arrays.append(ListArray(idsName,
                                    wide ? QStringLiteral("static const uint16_t %1[] = {")
                                         : QStringLiteral("static const uint8_t %1[] = {"),
                                    ids, 2, true));
            arrays.append(ListArray(valuesName, QStringLiteral("static const int8_t %1[] = {"),
                                    values, 8, true));
            SetLvglField(s, QStringLiteral("glyph_ids"), 0, idsName);
            SetLvglField(s, QStringLiteral("values"), 0, valuesName);
            // Counted after the pairs of absent glyphs were dropped, so it may be lower than the
            // number of pairs in the model.
            SetLvglField(s, QStringLiteral("pair_cnt"), values.size());
            SetLvglField(s, QStringLiteral("glyph_ids_size"), wide ? 1 : 0);
            arrays.append(StructArray(
                k.StructName, QStringLiteral("static const lv_font_fmt_txt_kern_pair_t %1 = {"), s));
        } else {
            // Index 0 belongs to the reserved glyph. With it in place, the class of glyph id
            // stands at index id, as ReadKerning expects.
            QList<int> left{0};
            QList<int> right{0};
            for (qsizetype id = 1; id < lvgl.Glyphs.size(); ++id) {
                // A glyph that the kerning does not know, such as one added since reading, gets
                // class 0.
                left.append(k.LeftClass.value(codeOf.at(id), 0));
                right.append(k.RightClass.value(codeOf.at(id), 0));
            }
            const QString valuesName = arrayName(QStringLiteral("class_pair_values"),
                                                 lvgl.ListPrefix + QStringLiteral("kern_class_values"));
            const QString leftName = arrayName(QStringLiteral("left_class_mapping"),
                                               lvgl.ListPrefix + QStringLiteral("kern_left_class_mapping"));
            const QString rightName = arrayName(QStringLiteral("right_class_mapping"),
                                                lvgl.ListPrefix + QStringLiteral("kern_right_class_mapping"));
            arrays.append(ListArray(leftName, QStringLiteral("static const uint8_t %1[] = {"),
                                    left, 8, true));
            arrays.append(ListArray(rightName, QStringLiteral("static const uint8_t %1[] = {"),
                                    right, 8, true));
            // One line per left class. The minimum of 1 is there because ListArray advances by
            // this number and a step of 0 would not move on.
            arrays.append(ListArray(valuesName, QStringLiteral("static const int8_t %1[] = {"),
                                    k.ClassValues, std::max(1, k.RightClassCount), true));
            SetLvglField(s, QStringLiteral("class_pair_values"), 0, valuesName);
            SetLvglField(s, QStringLiteral("left_class_mapping"), 0, leftName);
            SetLvglField(s, QStringLiteral("right_class_mapping"), 0, rightName);
            SetLvglField(s, QStringLiteral("left_class_cnt"), k.LeftClassCount);
            SetLvglField(s, QStringLiteral("right_class_cnt"), k.RightClassCount);
            arrays.append(StructArray(
                k.StructName, QStringLiteral("static const lv_font_fmt_txt_kern_classes_t %1 = {"),
                s));
        }
    }

    // As the converter writes the descriptors: constant from LVGL 8 on (LVGL 7 keeps its
    // cache in the font descriptor and declares fonts without const), LVGL 8's cache of the
    // last glyph found, the fields of some versions within their #if.
    QString cache = Bare(LvglName(lvgl.Dsc, QStringLiteral("cache")));
    // Named after the font descriptor, as the converter's "cache" beside "font_dsc": a reader
    // does not see it, and the source read again names it the same.
    const QLatin1String dscName("font_dsc");
    // The descriptor my_font_dsc gives my_cache, and roboto gives roboto_cache.
    if (cache.isEmpty())
        cache = lvgl.DscName.endsWith(dscName)
                    ? lvgl.DscName.chopped(dscName.size()) + QStringLiteral("cache")
                    : lvgl.DscName + QStringLiteral("_cache");
    // If the structure has no bitmap_format either, StructArray puts the cache field at its end.
    TEncodedArray dsc = StructArray(
        lvgl.DscName, QStringLiteral("static const lv_font_fmt_txt_dsc_t %1 = {"), lvgl.Dsc,
        {{QStringLiteral("cache"), QStringLiteral("bitmap_format"), QLatin1Char('&') + cache}});
    dsc.OpeningCondition = QStringLiteral("LVGL_VERSION_MAJOR >= 8");
    dsc.OpeningElse = QStringLiteral("static lv_font_fmt_txt_dsc_t %1 = {");
    // The cache is declared before the descriptor, which takes its address, and under the same
    // condition as the field. A field that is NULL needs no such object.
    if (cache != QLatin1String("NULL"))
        dsc.Before = {QStringLiteral("#if ") + LvglFieldCondition(QStringLiteral("cache")),
                      QStringLiteral("static lv_font_fmt_txt_glyph_cache_t %1;").arg(cache),
                      QStringLiteral("#endif"), QString()};
    arrays.append(dsc);

    // The first three fields form a chain, each naming the one before it as After, and fallback
    // follows dsc on its own. Fields that the font already has keep their values and are not
    // written again.
    TEncodedArray fontArray = StructArray(
        lvgl.FontName, QStringLiteral("const lv_font_t %1 = {"), lvgl.Font,
        {{QStringLiteral("underline_position"), QStringLiteral("subpx"), QStringLiteral("-1")},
         {QStringLiteral("underline_thickness"), QStringLiteral("underline_position"),
          QStringLiteral("1")},
         // The bitmaps are constant.
         {QStringLiteral("static_bitmap"), QStringLiteral("underline_thickness"),
          QStringLiteral("1")},
         {QStringLiteral("fallback"), QStringLiteral("dsc"), QStringLiteral("NULL")}});
    fontArray.OpeningCondition = dsc.OpeningCondition;
    fontArray.OpeningElse = QStringLiteral("lv_font_t %1 = {");
    arrays.append(fontArray);

    // The converter's guard: the font is left out where its macro is defined 0. A name in
    // capitals would be replaced by that macro, so its guard gets a word more.
    QString guard = lvgl.FontName.toUpper();
    // The font my_font gets the guard MY_FONT, while FONT8 is its own capital form and gets
    // FONT8_FONT.
    if (guard == lvgl.FontName)
        guard += QStringLiteral("_FONT");
    // Opened before the first array and closed after the last, so this must come once all the
    // arrays are in the list.
    arrays.first().Before = {
        QStringLiteral("#ifndef ") + guard, QStringLiteral("#define %1 1").arg(guard),
        QStringLiteral("#endif"),           QString(),
        QStringLiteral("#if ") + guard,     QString()};
    arrays.last().After = {QString(), QStringLiteral("#endif /*#if %1*/").arg(guard)};
    return arrays;
}

// Starts from the same TLvglFont that encode builds, so the ids and bitmap indexes are those of
// the arrays written.
TFontPlaces TLvglLayout::places(const TFontModel &font, const TEncodeOptions &) const
{
    const TLvglFont lvgl = LvglFontFromModel(font);
    const QList<int> ids = GlyphIds(font, lvgl);
    // A box's place in the cell: relative to the cursor on the baseline, as the cell's own.
    const TGlyphBox cell = CellFrame(font);
    QList<TGlyphPlaces> glyphs;
    glyphs.reserve(font.Geometry.CharCount);
    for (int i = 0; i < font.Geometry.CharCount; ++i) {
        TGlyphPlaces glyph;
        const int id = ids.at(i);
        // A missing glyph has -1 and id 0 is reserved; neither has pixels, and the place stays as
        // it was made.
        if (id > 0) {
            const TLvglGlyphEntry &e = lvgl.Glyphs.at(id);
            glyph.Kind = TGlyphPlaces::TKind::BitStream;
            // The first number is the index of the array in encode's list: 0 for the bitmaps, 1
            // for the glyph entries.
            glyph.Pixels = {0, e.BitmapIndex, GfxBitmapSize(e.BoxW, e.BoxH)};
            // Counts values and not bytes: the entry of id 3 is values 18 to 23.
            glyph.Other = {1, 6 * qint64(id), 6};
            glyph.Left = e.OfsX - cell.XOffset;
            // The field ofs_y runs upward from the baseline to the bottom of the box, while the
            // cell counts downward to its top, hence the sign. A box 7 high with ofs_y -2 in a
            // cell whose YOffset is -9 starts in row -(-2 + 7) + 9 = 4.
            glyph.Top = -(e.OfsY + e.BoxH) - cell.YOffset;
            glyph.Width = e.BoxW;
            glyph.Height = e.BoxH;
        }
        glyphs.append(glyph);
    }
    return TFontPlaces(std::move(glyphs));
}
