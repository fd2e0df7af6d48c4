#pragma once

// LVGL fonts as values, as LVGL's font converter writes them: the glyph bitmaps (each glyph's
// box, rows one after the other, the most significant bit first, as GFX stores them), one
// descriptor per glyph id (id 0 reserved), the maps from codes to glyph ids, the kerning, the
// font descriptor and the lv_font_t. Read into the font model and made from it, so that a font
// written back keeps what was not edited: the exact advances in 1/16 pixel, the maps while the
// codes stay, the kerning, the fields of the structures in the file's order.

#include "BoxedGlyph.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/// One field of a structure as a file writes it, `.Field = value`: a number, or a name (an
/// address without its "&", a constant, NULL).
struct TLvglField
{
    QString Field;
    qint64 Value = 0;
    QString Name;
};

/// The fields of one structure in their order.
using TLvglStruct = QList<TLvglField>;

/// The number in field `field` of s; fallback where s lacks it or holds a name there.
qint64 LvglNumber(const TLvglStruct &s, const QString &field, qint64 fallback = 0);
/// The name in field `field` of s; empty where s lacks it or holds a number there.
QString LvglName(const TLvglStruct &s, const QString &field);
/// Sets field `field` of s to a number, or to a name when name is not empty; a field s lacks
/// is added at its end.
void SetLvglField(TLvglStruct &s, const QString &field, qint64 value, const QString &name = {});

/// lv_font_fmt_txt_glyph_dsc_t.
struct TLvglGlyphEntry
{
    int BitmapIndex = 0;
    /// The advance in 1/16 pixel.
    int AdvW = 0;
    int BoxW = 0;
    int BoxH = 0;
    int OfsX = 0;
    /// From the baseline up to the box's bottom row.
    int OfsY = 0;
};

/// lv_font_fmt_txt_cmap_type_t, by the values of LVGL's enumeration.
enum class TLvglCmapType
{
    Format0Full = 0,
    SparseFull = 1,
    Format0Tiny = 2,
    SparseTiny = 3,
};

/// The C constant of a map type.
QString LvglCmapTypeName(TLvglCmapType type);

/// lv_font_fmt_txt_cmap_t.
struct TLvglCmap
{
    int RangeStart = 0;
    int RangeLength = 0;
    int GlyphIdStart = 0;
    TLvglCmapType Type = TLvglCmapType::Format0Tiny;
    /// The code offsets of a sparse map.
    QList<int> UnicodeList;
    /// The glyph id offsets of a full map (one per code of the range, or per listed code).
    QList<int> IdOfsList;
    /// The C names of the two lists (empty: the names the converter gives).
    QString UnicodeListName;
    QString IdOfsListName;
};

/// The kerning of a font, by code so that it survives glyphs added or deleted.
struct TLvglKerning
{
    struct TPair
    {
        int Left = 0;
        int Right = 0;
        int Value = 0;
    };

    /// Class tables (lv_font_fmt_txt_kern_classes_t), else pairs (lv_font_fmt_txt_kern_pair_t).
    bool Classes = false;
    QString StructName;
    /// The fields of the kerning structure as read (the names of its arrays).
    TLvglStruct Struct;
    QList<TPair> Pairs;
    /// Classes: the left and right class of each code that has one, the class table.
    QHash<int, int> LeftClass;
    QHash<int, int> RightClass;
    QList<int> ClassValues;
    int LeftClassCount = 0;
    int RightClassCount = 0;
};

/// An LVGL font: its declarations' names and values.
struct TLvglFont
{
    QString FontName;
    QString DscName = QStringLiteral("font_dsc");
    /// The fields of lv_font_t and lv_font_fmt_txt_dsc_t in the file's order.
    TLvglStruct Font;
    TLvglStruct Dsc;
    /// The field order of one glyph descriptor and of one map.
    QStringList GlyphFields;
    QStringList CmapFields;
    QByteArray Bitmap;
    /// By glyph id, entry 0 (reserved) included.
    QList<TLvglGlyphEntry> Glyphs;
    QList<TLvglCmap> Cmaps;
    std::optional<TLvglKerning> Kerning;
    /// Before the names of the code lists written anew: empty for a font read as LVGL (whose
    /// arrays are named as the converter names them), the font's name and "_" for one named
    /// anew.
    QString ListPrefix;
};

/// The converter's field orders (of lv_font_fmt_txt_dsc_t and lv_font_t those of LVGL 8, for
/// initializers without designators) and the fields of a font made anew: those that every
/// version of LVGL from 6.1 on reads.
QStringList LvglGlyphFields();
QStringList LvglCmapFields();
QStringList LvglDscFields();
QStringList LvglFontFields();
TLvglStruct LvglNewDsc();
TLvglStruct LvglNewFont();

/// The condition of `#if` under which the converter writes a field of lv_font_t or
/// lv_font_fmt_txt_dsc_t that only some versions of LVGL have; empty for the others. A reader
/// that knows no version (its macros 0) takes of them subpx only.
QString LvglFieldCondition(const QString &field);

/// The glyph ids of every code the maps hold, in code order; throws TPixmoraError for a map
/// whose lists or ids lie outside the font.
QList<std::pair<int, int>> LvglCodeIds(const TLvglFont &lvgl);

/// What writing an LVGL font back needs: the font as read and its glyphs.
class TLvglData : public TLayoutData
{
public:
    TLvglFont Font;
    TGlyphsAsRead AsRead;
    /// The advance in 1/16 pixel of every code as read.
    QHash<int, int> AdvW;
};

/// Throws TPixmoraError unless the font descriptor's fields say 1 bit a pixel, uncompressed,
/// rows not padded: the only bitmaps read.
void RequireLvglBitmapsRead(const TLvglStruct &dsc);

/// The font model of an LVGL font (glyphs in code order, the cell holding the line of
/// line_height rows, base_line of them below the baseline); throws TPixmoraError for a depth
/// other than 1 bit, a compressed bitmap, padded rows or data outside its arrays.
TFontModel LvglFontToModel(const TLvglFont &lvgl);

/// The LVGL font of a model (its missing glyphs left out, ids in code order). A font read as
/// LVGL keeps its names, fields, maps while its codes stay, kerning and exact advances of
/// glyphs whose advance was not changed; a font of another layout, or one given a new name,
/// names every declaration after itself. Throws TPixmoraError when a value does not fit its
/// field.
TLvglFont LvglFontFromModel(const TFontModel &font);
