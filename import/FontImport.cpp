/*
 * Reads desktop font files, describes them and draws the asked codes into a font model. ImportFont
 * unpacks gzip data and then takes one of two paths: a PSF font goes through RasterFromPsf,
 * anything else through OpenFace and RasterFromFace. Both paths end in a TRasterFont with one
 * entry per asked code, in the order of the codes, and LayOut pairs the two lists by index while
 * placing the glyphs in one common cell. InspectFont shares the unpacking and opening steps but
 * draws nothing. Failures leave as TPixmoraError, and the FreeType and zlib handles are held by
 * owners that release them on a throw too.
 */
#include "FontImport.h"

#include "FileReader.h"
#include "PixmoraError.h"
#include "PsfReader.h"
#include "ResourceStrings.h"

#include <QFile>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_FONT_FORMATS_H

#include <zlib.h>

#include <algorithm>
#include <memory>

namespace {

/// One glyph as the font file holds it, before it is placed in the cell.
struct TRasterGlyph
{
    int Width = 0;
    int Rows = 0;
    int Left = 0;    ///< columns from the cursor to the box's left edge
    int Top = 0;     ///< rows from the baseline up to the box's top edge
    int Advance = 0; ///< columns from this glyph's cursor to the next one's
    // Starts as true, so an entry that a reader appends and then skips stays marked as missing.
    bool Missing = true;
    QByteArray Bits; ///< Rows rows of (Width + 7) / 8 bytes, most significant bit first

    bool pixel(int x, int y) const
    {
        // Pixel 10 of a row is in byte 1, shifted right by 5. There is no range check here: x must
        // be below Width and y below Rows.
        return (quint8(Bits.at(qsizetype(y) * ((Width + 7) / 8) + x / 8)) >> (7 - x % 8)) & 1;
    }
};

/// The glyphs of the asked codes and the font's own vertical measures.
struct TRasterFont
{
    int Ascent = 0;
    int Descent = 0;
    int LineAdvance = 0;
    // When false, LayOut reports a baseline of -1 unless the options name one.
    bool HasBaseline = true;
    // True when the codes were looked up as the font's own codes, without going through the
    // charset.
    bool FontCodes = false;
    // One entry per asked code, missing ones included; dropping one would shift the glyphs after
    // it to wrong codes.
    QList<TRasterGlyph> Glyphs;
};

[[noreturn]] void TooLarge(qint64 width, qint64 height, qint64 glyphs)
{
    throw TPixmoraError(ResourceStrings::ImportedFontTooLarge().arg(width).arg(height).arg(glyphs));
}

// The whole output of a gzip stream, at most kMaxFontFileSize bytes.
QByteArray Gunzip(const QByteArray &packed)
{
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header, not a zlib one.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw TPixmoraError(
            ResourceStrings::NotAFontFile().arg(ResourceStrings::FontOutOfMemory()));
    // Made after inflateInit2 has succeeded, so inflateEnd runs on return and on each throw below.
    std::unique_ptr<z_stream, decltype(&inflateEnd)> guard(&stream, &inflateEnd);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    // The whole input is handed over at once and not refilled.
    stream.avail_in = uInt(packed.size());
    QByteArray result;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // A small packed file can unpack to a huge one, so the limit is tested before the buffer
        // grows. Output that reaches the limit without the end of the stream being reported is
        // refused as well.
        if (result.size() >= kMaxFontFileSize)
            throw TPixmoraError(ResourceStrings::FontFileTooLarge().arg(kMaxFontFileSize));
        const qsizetype done = result.size();
        // The buffer starts at 64 KB and doubles as it fills, which keeps the number of rounds
        // small for large fonts.
        const qsizetype chunk = std::max<qsizetype>(64 * 1024, done);
        result.resize(std::min<qsizetype>(done + chunk, kMaxFontFileSize));
        stream.next_out = reinterpret_cast<Bytef *>(result.data() + done);
        stream.avail_out = uInt(result.size() - done);
        // For input that stops early, a call that can make no progress returns Z_BUF_ERROR. That
        // is neither of the accepted results, so the loop ends with the message for a damaged
        // pack.
        status = inflate(&stream, Z_NO_FLUSH);
        // avail_out is the part of the chunk left unused; cutting it off makes the size the count
        // of real bytes, which the next round starts from.
        result.resize(result.size() - stream.avail_out);
        if (status != Z_OK && status != Z_STREAM_END)
            throw TPixmoraError(
                ResourceStrings::NotAFontFile().arg(ResourceStrings::FontPackDamaged()));
    }
    return result;
}

// 1F 8B is the gzip signature. Other bytes pass unchanged.
QByteArray Unpacked(const QByteArray &fileBytes)
{
    return fileBytes.startsWith("\x1F\x8B") ? Gunzip(fileBytes) : fileBytes;
}

// ---- PSF

TRasterFont RasterFromPsf(const TPsfFont &psf, const TImportOptions &options)
{
    // The file has one height, so an asked size must equal it; 0 or less accepts whatever the file
    // has.
    if (options.PixelSize > 0 && options.PixelSize != psf.Height)
        throw TPixmoraError(
            ResourceStrings::SizeNotAvailable().arg(options.PixelSize).arg(psf.Height));
    TRasterFont raster;
    // A console font has no baseline: its glyphs fill the cell, all above the bottom line.
    raster.Ascent = psf.Height;
    raster.LineAdvance = psf.Height;
    raster.HasBaseline = false;
    // Without a character table the asked codes serve directly as glyph numbers.
    raster.FontCodes = psf.GlyphOfCharacter.isEmpty();
    const qsizetype glyphBytes = qsizetype(psf.Height) * psf.rowBytes();
    raster.Glyphs.reserve(options.Codes.size());
    for (int code : options.Codes) {
        int glyph = code;
        if (!raster.FontCodes)
            glyph = psf.GlyphOfCharacter.value(CharsetToUnicode(options.Charset, code), -1);
        // Added before the range test, so a code without a glyph still keeps its place in the
        // list.
        TRasterGlyph &out = raster.Glyphs.emplace_back();
        if (glyph < 0 || glyph >= psf.GlyphCount)
            continue;
        out.Missing = false;
        out.Width = psf.Width;
        out.Rows = psf.Height;
        // Puts the bottom of the box on the baseline. A glyph 16 high then fills rows 0 to 15, as
        // LayOut takes the ascent of 16 for the baseline when none is asked for.
        out.Top = psf.Height;
        out.Advance = psf.Width;
        // The rows are copied as they are, so psf.rowBytes() has to agree with the (Width + 7) / 8
        // that pixel uses.
        out.Bits = psf.Glyphs.mid(glyph * glyphBytes, glyphBytes);
    }
    return raster;
}

// ---- FreeType

struct TLibraryDone
{
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct TFaceDone
{
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using TLibrary = std::unique_ptr<std::remove_pointer_t<FT_Library>, TLibraryDone>;
using TFace = std::unique_ptr<std::remove_pointer_t<FT_Face>, TFaceDone>;

// FreeType's error in words: its codes in the groups that tell the user what is wrong.
QString ErrorText(FT_Error error)
{
    // FreeType can put a module number in the high bits of an error; the base part is what the
    // constants below are compared with.
    switch (FT_ERROR_BASE(error)) {
    case FT_Err_Unknown_File_Format:
        return ResourceStrings::FontUnknownFormat();
    case FT_Err_Invalid_File_Format:
    case FT_Err_Invalid_Version:
    case FT_Err_Syntax_Error:
    case FT_Err_Stack_Underflow:
    case FT_Err_Corrupted_Font_Header:
    case FT_Err_Corrupted_Font_Glyphs:
    case FT_Err_Missing_Startfont_Field:
    case FT_Err_Missing_Font_Field:
    case FT_Err_Missing_Size_Field:
    case FT_Err_Missing_Fontboundingbox_Field:
    case FT_Err_Missing_Chars_Field:
    case FT_Err_Missing_Startchar_Field:
    case FT_Err_Missing_Encoding_Field:
    case FT_Err_Missing_Bbx_Field:
    case FT_Err_Bbx_Too_Big:
        return ResourceStrings::FontDamaged();
    case FT_Err_Invalid_Table:
    case FT_Err_Invalid_Offset:
    case FT_Err_Invalid_Horiz_Metrics:
    case FT_Err_Invalid_Vert_Metrics:
    case FT_Err_Invalid_CharMap_Format:
    case FT_Err_Invalid_Post_Table_Format:
    case FT_Err_Invalid_Post_Table:
    case FT_Err_Invalid_Character_Code:
    case FT_Err_Invalid_Glyph_Index:
        return ResourceStrings::FontTableDamaged();
    case FT_Err_Table_Missing:
    case FT_Err_Horiz_Header_Missing:
    case FT_Err_Locations_Missing:
    case FT_Err_Name_Table_Missing:
    case FT_Err_CMap_Table_Missing:
    case FT_Err_Hmtx_Table_Missing:
    case FT_Err_Post_Table_Missing:
        return ResourceStrings::FontTableMissing();
    case FT_Err_Cannot_Open_Stream:
    case FT_Err_Invalid_Stream_Seek:
    case FT_Err_Invalid_Stream_Skip:
    case FT_Err_Invalid_Stream_Read:
    case FT_Err_Invalid_Stream_Operation:
    case FT_Err_Invalid_Frame_Operation:
    case FT_Err_Nested_Frame_Access:
    case FT_Err_Invalid_Frame_Read:
        return ResourceStrings::FontCut();
    case FT_Err_Out_Of_Memory:
    case FT_Err_Array_Too_Large:
        return ResourceStrings::FontOutOfMemory();
    case FT_Err_Invalid_Glyph_Format:
    case FT_Err_Cannot_Render_Glyph:
    case FT_Err_Invalid_Outline:
    case FT_Err_Invalid_Composite:
    case FT_Err_Too_Many_Hints:
    case FT_Err_Glyph_Too_Big:
    case FT_Err_Invalid_Opcode:
    case FT_Err_Too_Few_Arguments:
    case FT_Err_Stack_Overflow:
    case FT_Err_Code_Overflow:
    case FT_Err_Bad_Argument:
    case FT_Err_Divide_By_Zero:
    case FT_Err_Invalid_Reference:
    case FT_Err_Execution_Too_Long:
        return ResourceStrings::FontGlyphDamaged();
    case FT_Err_Missing_Bitmap:
        return ResourceStrings::FontNoBitmap();
    case FT_Err_Invalid_Pixel_Size:
    case FT_Err_Invalid_PPem:
        return ResourceStrings::FontSizeUnsupported();
    case FT_Err_Unimplemented_Feature:
        return ResourceStrings::FontFeatureUnknown();
    default:
        return ResourceStrings::FontUnreadable();
    }
}

quint32 Be32(const QByteArray &bytes, qsizetype at)
{
    // The bytes are widened before the shift, since a byte of 0x80 or more moved up by 24 bits
    // would not fit an int. The caller must have checked that four bytes exist at this place.
    return quint32(quint8(bytes.at(at))) << 24 | quint32(quint8(bytes.at(at + 1))) << 16 |
           quint32(quint8(bytes.at(at + 2))) << 8 | quint8(bytes.at(at + 3));
}

quint32 Le32(const QByteArray &bytes, qsizetype at)
{
    return quint32(quint8(bytes.at(at + 3))) << 24 | quint32(quint8(bytes.at(at + 2))) << 16 |
           quint32(quint8(bytes.at(at + 1))) << 8 | quint8(bytes.at(at));
}

[[noreturn]] void Cut()
{
    throw TPixmoraError(ResourceStrings::NotAFontFile().arg(ResourceStrings::FontCut()));
}

// True when `count` entries of `entrySize` bytes from `at` lie in the bytes.
bool EntriesInside(const QByteArray &bytes, qint64 at, qint64 count, qint64 entrySize)
{
    // Computed in 64 bits: a count of 4294967295 read from a file, times 16, still fits, where 32
    // bits would wrap and let it pass.
    return at >= 0 && at + count * entrySize <= bytes.size();
}

// The tables of an SFNT font (TrueType, OpenType, OTB) at `at`: its directory, then each
// table inside the file.
void RequireSfntTables(const QByteArray &bytes, qint64 at)
{
    // The header is 12 bytes with the table count at offset 4, followed by 16-byte records. Each
    // part is checked before it is read.
    if (!EntriesInside(bytes, at, 1, 12))
        Cut();
    const qint64 tables = quint8(bytes.at(at + 4)) << 8 | quint8(bytes.at(at + 5));
    if (!EntriesInside(bytes, at + 12, tables, 16))
        Cut();
    for (qint64 i = 0; i < tables; ++i) {
        const qint64 entry = at + 12 + 16 * i;
        // The record holds the table's offset at +8 and its length at +12. In 32 bits 0xFFFFFFF0 +
        // 0x20 would wrap to 0x10 and look valid.
        if (qint64(Be32(bytes, entry + 8)) + Be32(bytes, entry + 12) > bytes.size())
            Cut();
    }
}

// FreeType opens a font whose tables run past the end of the file and reads what is missing
// as empty glyphs: a file cut short has to be told from a font by its own table of contents.
void RequireTablesInside(const QByteArray &bytes)
{
    // This signature contains zero bytes, and a plain C string would end at the first one; the
    // literal keeps its full length. Formats without a branch here go on to FreeType without this
    // check.
    if (bytes.startsWith(QByteArrayLiteral("\x00\x01\x00\x00")) || bytes.startsWith("OTTO") ||
        bytes.startsWith("true")) {
        RequireSfntTables(bytes, 0);
    } else if (bytes.startsWith("ttcf")) {
        if (!EntriesInside(bytes, 0, 1, 12))
            Cut();
        // A collection lists the place of each face's directory. Table offsets inside them count
        // from the start of the file too, so the same check serves single fonts and collections.
        const qint64 faces = Be32(bytes, 8);
        if (!EntriesInside(bytes, 12, faces, 4))
            Cut();
        for (qint64 i = 0; i < faces; ++i)
            RequireSfntTables(bytes, Be32(bytes, 12 + 4 * i));
    } else if (bytes.startsWith(QByteArrayLiteral("\x01"
                                                  "fcp"))) {
        // PCF: a count, then per table its type, format, size and offset. The X11 tools write
        // a last table shorter than its size says, which FreeType reads: that one only has to
        // start inside the file.
        if (!EntriesInside(bytes, 0, 1, 8))
            Cut();
        const qint64 tables = Le32(bytes, 4);
        if (!EntriesInside(bytes, 8, tables, 16))
            Cut();
        qint64 lastStart = 0;
        // Found in a pass of its own, because the tables need not be listed in the order of their
        // offsets.
        for (qint64 i = 0; i < tables; ++i)
            lastStart = std::max<qint64>(lastStart, Le32(bytes, 8 + 16 * i + 12));
        for (qint64 i = 0; i < tables; ++i) {
            const qint64 entry = 8 + 16 * i;
            const qint64 start = Le32(bytes, entry + 12);
            // In a file of 200 bytes, a table at 100 with size 50 ends at 150 and fits. The last
            // one, at 152 with size 80, passes because its start alone is compared.
            const qint64 end = start == lastStart ? start : start + Le32(bytes, entry + 8);
            if (end > bytes.size())
                Cut();
        }
    }
}

/// A face opened from bytes that outlive it.
struct TFreeTypeFace
{
    // Declared before Face so that it is destroyed after it: FT_Done_FreeType also frees the
    // library's faces, and closing a face after that would touch freed memory.
    TLibrary Library;
    TFace Face;
};

TFreeTypeFace OpenFace(const QByteArray &bytes, int faceIndex)
{
    // Runs ahead of FreeType, which would open a file cut short without an error.
    RequireTablesInside(bytes);
    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library))
        throw TPixmoraError(ResourceStrings::NotAFontFile().arg(ErrorText(error)));
    // The library gets its owner before a face is opened, so the throws below release it.
    TFreeTypeFace result{TLibrary(library), nullptr};
    // Face 0 first: it tells how many faces there are, for the message on a wrong index.
    FT_Face face = nullptr;
    if (const FT_Error error =
            FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(bytes.constData()),
                               FT_Long(bytes.size()), 0, &face))
        throw TPixmoraError(ResourceStrings::NotAFontFile().arg(ErrorText(error)));
    result.Face.reset(face);
    if (faceIndex == 0)
        return result;
    // Read before the reset, which frees the face that holds the number.
    const FT_Long faces = face->num_faces;
    // A negative index must not reach FreeType, which takes it as a question about the number of
    // faces.
    if (faceIndex < 0 || faceIndex >= faces)
        throw TPixmoraError(ResourceStrings::NoSuchFace().arg(faceIndex).arg(faces));
    result.Face.reset();
    if (const FT_Error error =
            FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(bytes.constData()),
                               FT_Long(bytes.size()), faceIndex, &face))
        throw TPixmoraError(ResourceStrings::NotAFontFile().arg(ErrorText(error)));
    result.Face.reset(face);
    return result;
}

int RoundPixels(FT_Pos value26_6)
{
    // FreeType counts in 64ths of a pixel; adding 32 rounds halves up. 800 (12.5 pixels) gives 13,
    // and -224 (-3.5) gives -3.
    return int((value26_6 + 32) >> 6);
}

// The list keeps the order of available_sizes, because SetSize passes a position in it to
// FT_Select_Size.
QList<int> StrikeSizes(FT_Face face)
{
    QList<int> sizes;
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        sizes.append(RoundPixels(face->available_sizes[i].y_ppem));
    return sizes;
}

void SetSize(FT_Face face, int pixelSize)
{
    if (FT_IS_SCALABLE(face)) {
        // Outlines can be drawn at any size up to the limit; 0 or less takes the default.
        const int size = pixelSize > 0 ? pixelSize : kDefaultPixelSize;
        if (size > kMaxPixelSize)
            throw TPixmoraError(ResourceStrings::InvalidPixelSize().arg(size).arg(kMaxPixelSize));
        if (const FT_Error error = FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)))
            throw TPixmoraError(ResourceStrings::NotAFontFile().arg(ErrorText(error)));
        return;
    }
    const QList<int> sizes = StrikeSizes(face);
    // Without an asked size the first strike is taken. An unknown size gives -1, and a font with
    // no strikes fails the upper bound, so both reach the message that lists the sizes.
    qsizetype strike = pixelSize > 0 ? sizes.indexOf(pixelSize) : 0;
    if (strike < 0 || strike >= sizes.size()) {
        QStringList names;
        for (int size : sizes)
            names.append(QString::number(size));
        throw TPixmoraError(ResourceStrings::SizeNotAvailable().arg(pixelSize).arg(
            names.join(QStringLiteral(", "))));
    }
    if (const FT_Error error = FT_Select_Size(face, FT_Int(strike)))
        throw TPixmoraError(ResourceStrings::NotAFontFile().arg(ErrorText(error)));
}

// The bitmap of the loaded glyph in one bit per pixel. A font may hold grey bitmaps even when
// one bit is asked for (embedded strikes): a pixel is set from half the grey range up.
void TakeBitmap(FT_Library library, FT_GlyphSlot slot, TRasterGlyph &out)
{
    const FT_Bitmap &source = slot->bitmap;
    // An empty glyph (a space) may come without a buffer.
    if (source.buffer == nullptr || source.width == 0 || source.rows == 0)
        return;
    // Checked before memory is taken for the rows, as the dimensions come from the font.
    if (source.width > unsigned(kMaxPixelSize * 4) || source.rows > unsigned(kMaxPixelSize * 4))
        TooLarge(source.width, source.rows, 1);
    // Owns the converted bitmap, so its buffer is freed on each way out of the function.
    struct TConverted
    {
        FT_Library Library;
        FT_Bitmap Bitmap;
        ~TConverted() { FT_Bitmap_Done(Library, &Bitmap); }
    } converted{library, {}};
    FT_Bitmap_Init(&converted.Bitmap);
    const bool mono = source.pixel_mode == FT_PIXEL_MODE_MONO;
    const FT_Bitmap *bitmap = &source;
    // One-bit and grey bitmaps are read where they are. Other modes are first converted to one
    // byte per pixel, with rows aligned to 1 byte.
    if (!mono && source.pixel_mode != FT_PIXEL_MODE_GRAY) {
        if (FT_Bitmap_Convert(library, &source, &converted.Bitmap, 1) != 0)
            return;
        bitmap = &converted.Bitmap;
    }
    // With 256 levels a pixel is set from 128 up, with 4 levels from 2 up. The lower bound of 2
    // matters for a count of 0, with which all pixels would pass the test.
    const int grays = std::max(2, int(bitmap->num_grays));
    out.Width = int(bitmap->width);
    out.Rows = int(bitmap->rows);
    const int rowBytes = (out.Width + 7) / 8;
    // The distance between the font's rows, which may be larger than rowBytes; the copy below
    // drops such padding.
    const int pitch = std::abs(bitmap->pitch);
    out.Bits = QByteArray(qsizetype(rowBytes) * out.Rows, '\0');
    for (int y = 0; y < out.Rows; ++y) {
        // A negative pitch stores the rows bottom first.
        const unsigned char *row =
            bitmap->buffer + qsizetype(bitmap->pitch >= 0 ? y : out.Rows - 1 - y) * pitch;
        char *target = out.Bits.data() + qsizetype(y) * rowBytes;
        if (mono) {
            // The bit order is already that of Bits, so whole bytes are copied. Stray bits in the
            // last byte are masked off after the loop: a width of 10 keeps its top two bits, mask
            // 0xC0.
            std::copy(row, row + rowBytes, target);
            continue;
        }
        for (int x = 0; x < out.Width; ++x)
            if (row[x] * 2 >= grays)
                target[x / 8] = char(target[x / 8] | (0x80 >> (x % 8)));
    }
    // Bits past the width stay clear, whatever the font's rows held there.
    if (mono && out.Width % 8 != 0)
        for (int y = 0; y < out.Rows; ++y)
            out.Bits[qsizetype(y) * rowBytes + rowBytes - 1] &= char(0xFF00 >> (out.Width % 8));
}

TRasterFont RasterFromFace(const TFreeTypeFace &opened, const TImportOptions &options)
{
    FT_Face face = opened.Face.get();
    // Must come first: the metrics and the glyph images below belong to the selected size.
    SetSize(face, options.PixelSize);
    TRasterFont raster;
    // Fonts without a Unicode map (symbol fonts, some Windows and X11 fonts) are read by the
    // codes of their first map.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        // From here on the codes skip the charset. In a font with no map at all the lookup gives
        // 0, so the codes come out as missing.
        raster.FontCodes = true;
        if (face->num_charmaps > 0)
            FT_Set_Charmap(face, face->charmaps[0]);
    }
    const FT_Size_Metrics &metrics = face->size->metrics;
    raster.Ascent = std::clamp(RoundPixels(metrics.ascender), 0, kMaxPixelSize);
    // FreeType gives the descender as negative below the baseline: -256 becomes 4 rows. The clamps
    // keep odd values in the file from producing a negative or huge cell.
    raster.Descent = std::clamp(-RoundPixels(metrics.descender), 0, kMaxPixelSize);
    raster.LineAdvance = std::clamp(RoundPixels(metrics.height), 0, kMaxPixelSize * 4);
    raster.Glyphs.reserve(options.Codes.size());
    for (int code : options.Codes) {
        TRasterGlyph &out = raster.Glyphs.emplace_back();
        const int character = raster.FontCodes ? code : CharsetToUnicode(options.Charset, code);
        const FT_UInt index = character < 0 ? 0 : FT_Get_Char_Index(face, FT_ULong(character));
        if (index == 0)
            continue;
        // A glyph that the font maps but that does not load comes from a damaged file: cut
        // tables read as blank glyphs would pass for a font.
        if (const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
            throw TPixmoraError(ResourceStrings::NotAFontFile().arg(
                ResourceStrings::GlyphNotLoaded().arg(code).arg(ErrorText(error))));
        const FT_GlyphSlot slot = face->glyph;
        // Has to copy the image now, because the next FT_Load_Glyph reuses the slot.
        TakeBitmap(opened.Library.get(), slot, out);
        // Set even when no bitmap was taken, so a space counts as present and keeps its advance.
        out.Missing = false;
        out.Left = slot->bitmap_left;
        out.Top = slot->bitmap_top;
        out.Advance = std::clamp(RoundPixels(slot->advance.x), 0, kMaxPixelSize * 4);
    }
    return raster;
}

// ---- The cell

TImportResult LayOut(const TRasterFont &raster, const TImportOptions &options)
{
    // The font's own measures are the minimum; the loop enlarges them for glyphs that reach
    // further, so that accents and tails stay inside the cell.
    int ascent = raster.Ascent;
    int descent = raster.Descent;
    qint64 minLeft = 0;
    for (const TRasterGlyph &glyph : raster.Glyphs) {
        if (glyph.Missing || glyph.Width == 0 || glyph.Rows == 0)
            continue;
        ascent = std::max(ascent, glyph.Top);
        // A box of 10 rows whose top is 7 above the baseline has 3 rows below it.
        descent = std::max(descent, glyph.Rows - glyph.Top);
        minLeft = std::min<qint64>(minLeft, glyph.Left);
    }
    // Cell column of the cursor. As minLeft starts at 0, this is 0 or more, and a glyph reaching 1
    // column left of the cursor moves the others right by 1.
    const qint64 originX = -minLeft;
    qint64 xSize = 1;
    // The cell must hold both the advance and the drawn box. With originX 1, Left -1, Width 7 and
    // Advance 6 both ends come to 7.
    for (const TRasterGlyph &glyph : raster.Glyphs)
        if (!glyph.Missing)
            xSize = std::max({xSize, originX + glyph.Advance,
                              originX + glyph.Left + (glyph.Rows > 0 ? glyph.Width : 0)});
    if (options.Baseline < -1 || options.Baseline > kMaxPixelSize)
        throw TPixmoraError(ResourceStrings::InvalidBaseline().arg(options.Baseline));
    // An asked baseline replaces the computed ascent. One smaller than the ascent can cut the tops
    // of tall glyphs, which the last loop counts.
    const int baseline = options.Baseline >= 0 ? options.Baseline : ascent;
    const qint64 ySize = std::max<qint64>(1, qint64(baseline) + descent);
    const qint64 count = raster.Glyphs.size();
    // Tested while the sizes are still 64-bit, before they are narrowed to int and before the font
    // data is allocated.
    if (xSize > kMaxPixelSize * 4 || ySize > kMaxPixelSize * 4 || count == 0)
        TooLarge(xSize, ySize, count);

    TImportResult result;
    result.FontCodes = raster.FontCodes;
    TFontModel &font = result.Font;
    font.Geometry = {int(xSize), int(ySize), options.Codes.value(0), int(count)};
    font.BytesPerColumn = BytesPerColumnFor(int(ySize));
    const qint64 glyphSize = GlyphSize(int(xSize), font.BytesPerColumn);
    if (glyphSize * count > kMaxFontFileSize)
        TooLarge(xSize, ySize, count);
    // All pixels start clear, so the loop below sets ink alone and missing glyphs stay blank.
    font.FontData = QByteArray(glyphSize * count, '\0');
    // -1 stands for no baseline, the case of a PSF font when the options name none.
    font.Baseline = raster.HasBaseline || options.Baseline >= 0 ? baseline : -1;
    font.OriginX = int(originX);
    font.LineAdvance = raster.LineAdvance;
    result.Advances.reserve(count);
    // Codes 32, 33, 34 are fully described by the start character and the count. For 32, 33, 40,
    // or for repeated or falling codes, the list itself has to be stored.
    bool contiguous = true;
    for (qsizetype i = 1; i < options.Codes.size(); ++i)
        contiguous = contiguous && options.Codes.at(i) == options.Codes.at(i - 1) + 1;
    if (!contiguous)
        font.Codes = options.Codes;

    for (qsizetype i = 0; i < count; ++i) {
        const TRasterGlyph &glyph = raster.Glyphs.at(i);
        if (glyph.Missing) {
            result.MissingCodes.append(options.Codes.at(i));
            // Stays empty while all glyphs are found; the first gap creates it at full length, so
            // it can be indexed like the glyphs.
            if (font.Missing.isEmpty())
                font.Missing = QList<bool>(count, false);
            font.Missing[i] = true;
        }
        // Missing glyphs get width 0. The others already fit, as xSize was taken over their
        // advances.
        result.Advances.append(glyph.Missing ? 0 : int(std::min<qint64>(glyph.Advance, xSize)));
        bool clipped = false;
        for (int y = 0; y < glyph.Rows; ++y) {
            // With baseline 10 and Top 12 the first two rows land on -2 and -1, outside the cell.
            const int row = baseline - glyph.Top + y;
            for (int x = 0; x < glyph.Width; ++x) {
                if (!glyph.pixel(x, y))
                    continue;
                // The one side where ink can fall out: xSize, originX and descent were computed
                // from these same boxes. Blank pixels were skipped above, so a glyph that loses
                // empty rows is not counted as clipped.
                if (row < 0) {
                    clipped = true;
                    continue;
                }
                SetGlyphPixel(font, i, int(originX) + glyph.Left + x, row, true);
            }
        }
        // Adds at most 1 per glyph, however many pixels were lost.
        result.ClippedGlyphs += clipped;
    }
    // The advances are reported in either case; the font gets them as widths only on request, and
    // empty Widths mean a fixed-width font.
    if (options.Proportional)
        font.Widths = result.Advances;
    return result;
}

} // namespace

QByteArray ReadFontFile(const QString &fileName)
{
    // Read up to the limit and one byte more, a pipe or device as well as a regular file.
    QFile file(fileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        switch (ReadAtMost(file, kMaxFontFileSize, bytes)) {
        case TReadStatus::Ok:
            return bytes;
        case TReadStatus::TooLarge:
            throw TPixmoraError(ResourceStrings::FontFileTooLarge().arg(kMaxFontFileSize));
        case TReadStatus::Failed:
            // A read that fails midway joins a failed open at the throw below, where the file's
            // own error text is added.
            break;
        }
    }
    throw TPixmoraError(ResourceStrings::CannotOpenFile().arg(fileName, file.errorString()));
}

TFontFileInfo InspectFont(const QByteArray &fileBytes, int faceIndex)
{
    const QByteArray bytes = Unpacked(fileBytes);
    TFontFileInfo info;
    // PSF has its own reader and is tested first; faceIndex plays no part on this path.
    if (IsPsfData(bytes)) {
        const TPsfFont psf = ReadPsf(bytes);
        info.Kind = QStringLiteral("PSF %1").arg(psf.Version);
        info.Glyphs = psf.GlyphCount;
        info.Sizes = {psf.Height};
        return info;
    }
    // FreeType reads from bytes without copying them, so bytes must stay declared before this and
    // outlive it. The strings put into info are copies and remain valid after the face is closed.
    const TFreeTypeFace opened = OpenFace(bytes, faceIndex);
    const FT_Face face = opened.Face.get();
    info.Kind = QString::fromLatin1(FT_Get_Font_Format(face));
    info.Family = QString::fromUtf8(face->family_name);
    info.Style = QString::fromUtf8(face->style_name);
    info.Faces = int(face->num_faces);
    info.Glyphs = int(face->num_glyphs);
    info.Scalable = FT_IS_SCALABLE(face);
    // An outline font has no fixed list, so Sizes is left alone for it.
    if (!info.Scalable)
        info.Sizes = StrikeSizes(face);
    return info;
}

TImportResult ImportFont(const QByteArray &fileBytes, const TImportOptions &options)
{
    // Refused before the file is unpacked or opened, since there would be no glyph to lay out.
    if (options.Codes.isEmpty())
        throw TPixmoraError(ResourceStrings::InvalidCodeRange().arg(QString()));
    // Kept in a local for the whole call, because the opened face reads its glyphs from this
    // memory.
    const QByteArray bytes = Unpacked(fileBytes);
    if (IsPsfData(bytes))
        return LayOut(RasterFromPsf(ReadPsf(bytes), options), options);
    // The temporary face lives until the end of this statement. The raster holds its own copies of
    // the bitmaps, so LayOut does not depend on the face.
    return LayOut(RasterFromFace(OpenFace(bytes, options.FaceIndex), options), options);
}
