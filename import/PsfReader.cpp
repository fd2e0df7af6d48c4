/*
 * Turns the bytes of a PSF 1 or PSF 2 console font into a TPsfFont. ReadPsf picks the version by
 * the leading bytes, reads the header into the same few fields for both, and checks those against
 * the data size before it copies the glyphs. Only then does it walk the character table, if the
 * header announces one, filling GlyphOfCharacter through Remember. Whatever does not fit ends in
 * Damaged, which throws, so a caller gets a complete font or none.
 */
#include "PsfReader.h"

#include "PixmoraError.h"
#include "ResourceStrings.h"

namespace {

const char kPsf1Magic[] = "\x36\x04";
const char kPsf2Magic[] = "\x72\xB5\x4A\x86";
constexpr int kPsf1Has512 = 0x01;
constexpr int kPsf1HasTable = 0x02;
constexpr int kPsf1HasSequences = 0x04;
constexpr quint32 kPsf2HasTable = 0x01;
// The console draws glyphs of up to 64 x 128 pixels; fonts of 256 stand well beyond any use.
constexpr quint32 kMaxPsfSide = 256;
constexpr quint32 kMaxPsfGlyphs = 65536;
constexpr quint32 kPsf2HeaderSize = 32;

[[noreturn]] void Damaged()
{
    throw TPixmoraError(ResourceStrings::DamagedPsfFile());
}

// Builds the value from the highest byte down, so the bytes 20 00 00 00 give 32. The caller must
// make sure that four bytes exist at `at`; ReadPsf does so by requiring the whole 32-byte header
// before its last read at offset 28.
quint32 Le32(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

// An entry already present is kept, so the lowest glyph number wins when several glyphs list one
// character. Values beyond 0x10FFFF, which four UTF-8 bytes can encode, are dropped without an
// error.
void Remember(TPsfFont &font, int character, int glyph)
{
    if (character >= 0 && character <= 0x10FFFF && !font.GlyphOfCharacter.contains(character))
        font.GlyphOfCharacter.insert(character, glyph);
}

// PSF 1 table: per glyph, 16-bit little-endian characters, then 0xFFFE before sequences of
// combined characters (which one code cannot name, so they are skipped), 0xFFFF at the end.
// A table cut short is damage: the characters of the glyphs after the cut would be lost.
void ReadPsf1Table(TPsfFont &font, const QByteArray &bytes, qsizetype at)
{
    for (int glyph = 0; glyph < font.GlyphCount; ++glyph) {
        bool inSequences = false;
        for (;;) {
            if (at + 2 > bytes.size())
                Damaged();
            const int value = quint8(bytes.at(at)) | quint8(bytes.at(at + 1)) << 8;
            at += 2;
            if (value == 0xFFFF)
                break;
            // The flag holds until 0xFFFF ends this glyph's entry, so the rest of the entry is
            // read but not stored.
            if (value == 0xFFFE)
                inSequences = true;
            else if (!inSequences)
                Remember(font, value, glyph);
        }
    }
}

// One UTF-8 character at `at`, or -1 for a malformed one; `at` moves past what was read.
int ReadUtf8(const QByteArray &bytes, qsizetype &at)
{
    // Needs `at` to be inside the data. Each following byte adds six bits: E2 94 80 starts with 2,
    // becomes 0x94 and then 0x2500.
    const int lead = quint8(bytes.at(at++));
    int length = 0;
    int value = 0;
    if (lead < 0x80)
        return lead;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        value = lead & 0x07;
    } else {
        return -1;
    }
    for (int i = 0; i < length; ++i) {
        if (at >= bytes.size() || (quint8(bytes.at(at)) & 0xC0) != 0x80)
            return -1;
        value = value << 6 | (quint8(bytes.at(at++)) & 0x3F);
    }
    return value;
}

// PSF 2 table: per glyph, UTF-8 characters, then 0xFE before sequences, 0xFF at the end; cut
// short or malformed it is damage.
void ReadPsf2Table(TPsfFont &font, const QByteArray &bytes, qsizetype at)
{
    for (int glyph = 0; glyph < font.GlyphCount; ++glyph) {
        bool inSequences = false;
        for (;;) {
            if (at >= bytes.size())
                Damaged();
            const quint8 byte = quint8(bytes.at(at));
            // Both markers must be tested before decoding, since ReadUtf8 rejects 0xFE and 0xFF as
            // lead bytes and the table would count as damaged.
            if (byte == 0xFF) {
                ++at;
                break;
            }
            if (byte == 0xFE) {
                ++at;
                inSequences = true;
                continue;
            }
            // Characters inside sequences are decoded too, because that is what moves `at` on to
            // the next marker.
            const int character = ReadUtf8(bytes, at);
            if (character < 0)
                Damaged();
            if (!inSequences)
                Remember(font, character, glyph);
        }
    }
}

} // namespace

bool IsPsfData(const QByteArray &bytes)
{
    // The explicit lengths leave out the terminating zero of the literals.
    return bytes.startsWith(QByteArrayView(kPsf1Magic, 2)) ||
           bytes.startsWith(QByteArrayView(kPsf2Magic, 4));
}

TPsfFont ReadPsf(const QByteArray &bytes)
{
    TPsfFont font;
    qsizetype glyphsAt = 0;
    bool hasTable = false;
    if (bytes.startsWith(QByteArrayView(kPsf1Magic, 2))) {
        if (bytes.size() < 4)
            Damaged();
        const int mode = quint8(bytes.at(2));
        font.Version = 1;
        font.Width = 8;
        font.Height = quint8(bytes.at(3));
        font.GlyphCount = (mode & kPsf1Has512) ? 512 : 256;
        glyphsAt = 4;
        // Either bit means that a table follows the glyphs.
        hasTable = mode & (kPsf1HasTable | kPsf1HasSequences);
    } else if (bytes.startsWith(QByteArrayView(kPsf2Magic, 4))) {
        if (bytes.size() < qsizetype(kPsf2HeaderSize))
            Damaged();
        const quint32 headerSize = Le32(bytes, 8);
        const quint32 flags = Le32(bytes, 12);
        const quint32 count = Le32(bytes, 16);
        const quint32 glyphBytes = Le32(bytes, 20);
        const quint32 height = Le32(bytes, 24);
        const quint32 width = Le32(bytes, 28);
        // The side limits come before the size product, so `width + 7` cannot wrap. A glyph of 12
        // x 24 pixels needs 2 bytes a row and so 48 in all.
        if (headerSize < kPsf2HeaderSize || width > kMaxPsfSide || height > kMaxPsfSide ||
            count > kMaxPsfGlyphs || quint64(glyphBytes) != quint64(height) * ((width + 7) / 8))
            Damaged();
        font.Version = 2;
        font.Width = int(width);
        font.Height = int(height);
        font.GlyphCount = int(count);
        // Glyphs start where the header says it ends, which may be beyond the 32 bytes read here.
        glyphsAt = headerSize;
        hasTable = flags & kPsf2HasTable;
    } else {
        Damaged();
    }
    if (font.Width < 1 || font.Height < 1 || font.GlyphCount < 1)
        Damaged();
    const qint64 glyphsSize = qint64(font.GlyphCount) * font.Height * font.rowBytes();
    // The first test keeps the subtraction in the second from going negative.
    if (glyphsAt > bytes.size() || glyphsSize > bytes.size() - glyphsAt)
        Damaged();
    font.Glyphs = bytes.mid(glyphsAt, glyphsSize);
    if (hasTable) {
        if (font.Version == 1)
            ReadPsf1Table(font, bytes, glyphsAt + glyphsSize);
        else
            ReadPsf2Table(font, bytes, glyphsAt + glyphsSize);
    }
    return font;
}
