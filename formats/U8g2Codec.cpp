#include "U8g2Codec.h"

#include "FontLayout.h"
#include "ResourceStrings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

const QString kLayout = QStringLiteral("u8g2");
constexpr int kHeaderSize = 23;
// The decoder reads every field into one byte.
constexpr int kMaxBits = 8;
// Glyphs per block of the Unicode jump table: a lookup skips whole blocks, then walks one.
constexpr int kBlockGlyphs = 100;

[[noreturn]] void Damaged(qint64 offset)
{
    LayoutFail(kLayout, ResourceStrings::FontDataError().arg(offset));
}

[[noreturn]] void TooLarge(int code)
{
    LayoutFail(kLayout, ResourceStrings::GlyphTooLarge().arg(code));
}

int Signed8(char byte)
{
    return int(qint8(byte));
}

int Word(const QByteArray &bytes, qint64 at)
{
    if (at + 2 > bytes.size())
        Damaged(at);
    return (quint8(bytes.at(at)) << 8) | quint8(bytes.at(at + 1));
}

// Bits of one glyph record, least significant bit of each byte first; reading past the
// record's end is an error, as the data there belongs to the next record.
class TBitReader
{
public:
    TBitReader(const QByteArray &bytes, qint64 begin, qint64 end)
        : FBytes(reinterpret_cast<const quint8 *>(bytes.constData())), FBit(begin * 8),
          FEnd(end * 8)
    {
    }

    // A field of at most kMaxBits bits spans at most two bytes of the record: both are read
    // at once, as fields are most of the work of reading a font.
    int Unsigned(int count)
    {
        if (count == 0)
            return 0;
        if (FBit + count > FEnd)
            Damaged(FEnd / 8);
        const qint64 byte = FBit / 8;
        const int shift = int(FBit % 8);
        uint bits = FBytes[byte];
        if (shift + count > 8)
            bits |= uint(FBytes[byte + 1]) << 8;
        FBit += count;
        return int((bits >> shift) & ((1u << count) - 1));
    }

    int Signed(int count) { return Unsigned(count) - (1 << (count - 1)); }

private:
    const quint8 *FBytes;
    qint64 FBit;
    qint64 FEnd;
};

class TBitWriter
{
public:
    void Put(int value, int count)
    {
        for (int i = 0; i < count; ++i, ++FBit) {
            if (FBit % 8 == 0)
                FBytes.append('\0');
            if ((value >> i) & 1)
                FBytes.back() = char(FBytes.back() | (1 << (FBit % 8)));
        }
    }
    const QByteArray &Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
    qint64 FBit = 0;
};

TBoxedGlyph DecodeGlyph(TBitReader &in, const TU8g2BitWidths &bits, int code, qint64 at)
{
    TBoxedGlyph glyph;
    glyph.Code = code;
    const int width = in.Unsigned(bits.Width);
    const int height = in.Unsigned(bits.Height);
    const int x = in.Signed(bits.XOffset);
    const int y = in.Signed(bits.YOffset);
    glyph.Advance = in.Signed(bits.Advance);
    // u8g2 keeps the box's bottom above the baseline, y upwards.
    glyph.Box = {width, height, x, -(y + height)};
    if (height == 0)
        return glyph;
    // The library's decoder would never finish a row of no pixels.
    if (width == 0)
        Damaged(at);
    const int total = width * height;
    glyph.Pixels = QByteArray(total, 0);
    char *const pixels = glyph.Pixels.data();
    int pixel = 0;
    while (pixel < total) {
        const int zeros = in.Unsigned(bits.Zero);
        const int ones = in.Unsigned(bits.One);
        do {
            pixel += zeros;
            // Runs past the box's last row draw outside it; the box keeps only its own.
            if (pixel < total)
                std::memset(pixels + pixel, 1, std::size_t(std::min(ones, total - pixel)));
            pixel += ones;
        } while (in.Unsigned(1) != 0);
    }
    return glyph;
}

// A zero run and the one run after it; the repeat bit codes equal pairs in a row.
struct TRunPair
{
    int Zeros = 0;
    int Ones = 0;
    bool operator==(const TRunPair &o) const { return Zeros == o.Zeros && Ones == o.Ones; }
};

// The glyph's pixels as runs, not yet split to any bit width.
QList<TRunPair> Runs(const TBoxedGlyph &glyph)
{
    QList<TRunPair> runs;
    const int total = glyph.Box.Width * glyph.Box.Height;
    int i = 0;
    while (i < total) {
        TRunPair run;
        for (; i < total && !PixelSet(glyph.Pixels, i); ++i)
            ++run.Zeros;
        for (; i < total && PixelSet(glyph.Pixels, i); ++i)
            ++run.Ones;
        runs.append(run);
    }
    return runs;
}

// Calls pair(p, repeated) for every pair that codes `runs` with runs of at most maxZeros and
// maxOnes; `repeated` when p equals the pair before, which that one's repeat bit codes.
template <typename Pair>
void ForEachPair(const QList<TRunPair> &runs, int maxZeros, int maxOnes, Pair pair)
{
    TRunPair last{-1, -1};
    const auto next = [&](TRunPair p) {
        pair(p, p == last);
        last = p;
    };
    for (TRunPair run : runs) {
        for (; run.Zeros > maxZeros; run.Zeros -= maxZeros)
            next({maxZeros, 0});
        for (; run.Ones > maxOnes; run.Ones -= maxOnes) {
            next({run.Zeros, maxOnes});
            run.Zeros = 0;
        }
        if (run.Zeros > 0 || run.Ones > 0)
            next(run);
    }
}

// The u8g2 fields of one glyph, y upwards to the box's bottom.
struct TFields
{
    int Width, Height, X, Y, Advance;
};

TFields FieldsOf(const TBoxedGlyph &glyph)
{
    // A box without rows has no pixels whatever its width; one without width loses its rows.
    const int height = glyph.Box.Width > 0 ? glyph.Box.Height : 0;
    return {glyph.Box.Width, height, glyph.Box.XOffset, -glyph.Box.YOffset - height, glyph.Advance};
}

int UnsignedBits(int value)
{
    int bits = 1;
    while ((value >> bits) != 0)
        ++bits;
    return bits;
}

int SignedBits(int value)
{
    int bits = 1;
    while (value < -(1 << (bits - 1)) || value > (1 << (bits - 1)) - 1)
        ++bits;
    return bits;
}

// Bits of the pixels coded with the given run-length widths.
qint64 RunBits(const QList<TRunPair> &runs, int zeroBits, int oneBits)
{
    qint64 bits = 0;
    ForEachPair(runs, (1 << zeroBits) - 1, (1 << oneBits) - 1,
                [&](TRunPair, bool repeated) { bits += repeated ? 1 : zeroBits + oneBits + 1; });
    return bits;
}

void WriteGlyph(TBitWriter &out, const TBoxedGlyph &glyph, const TU8g2BitWidths &bits)
{
    const TFields f = FieldsOf(glyph);
    out.Put(f.Width, bits.Width);
    out.Put(f.Height, bits.Height);
    out.Put(f.X + (1 << (bits.XOffset - 1)), bits.XOffset);
    out.Put(f.Y + (1 << (bits.YOffset - 1)), bits.YOffset);
    out.Put(f.Advance + (1 << (bits.Advance - 1)), bits.Advance);
    if (f.Height == 0)
        return;
    // Each pair is followed by its repeat bit: 1 when the next pair is the same.
    bool first = true;
    ForEachPair(Runs(glyph), (1 << bits.Zero) - 1, (1 << bits.One) - 1,
                [&](TRunPair p, bool repeated) {
                    if (!first)
                        out.Put(repeated ? 1 : 0, 1);
                    first = false;
                    if (!repeated) {
                        out.Put(p.Zeros, bits.Zero);
                        out.Put(p.Ones, bits.One);
                    }
                });
    out.Put(0, 1);
}

int CodeBytes(int code)
{
    return code < 256 ? 1 : 2;
}

void PutWord(QByteArray &bytes, qint64 at, int value)
{
    if (value > 0xFFFF)
        LayoutFail(kLayout, ResourceStrings::FontTooLarge());
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value);
}

} // namespace

TU8g2Font DecodeU8g2(const QByteArray &bytes)
{
    if (bytes.size() < kHeaderSize)
        Damaged(bytes.size());
    TU8g2Font font;
    TU8g2BitWidths &bits = font.Bits;
    const auto at = [&bytes](int i) { return int(quint8(bytes.at(i))); };
    bits = {at(2), at(3), at(4), at(5), at(6), at(7), at(8)};
    for (int i = 2; i <= 8; ++i) {
        if (at(i) > kMaxBits || (i >= 6 && at(i) == 0))
            Damaged(i);
    }
    font.Header = {at(1),
                   at(9),
                   at(10),
                   Signed8(bytes.at(11)),
                   Signed8(bytes.at(12)),
                   Signed8(bytes.at(13)),
                   Signed8(bytes.at(14)),
                   Signed8(bytes.at(15)),
                   Signed8(bytes.at(16))};

    // Codes below 256: a record whose jump is 0 ends them.
    qint64 pos = kHeaderSize;
    for (;;) {
        if (pos + 2 > bytes.size())
            Damaged(pos);
        const int jump = at(pos + 1);
        if (jump == 0)
            break;
        if (pos + jump > bytes.size())
            Damaged(pos);
        TBitReader in(bytes, pos + 2, pos + jump);
        font.Glyphs.append(DecodeGlyph(in, bits, at(pos), pos));
        pos += jump;
    }

    // Codes from 256: the jump table's first entry leads to the first record; the code 0
    // ends them.
    const qint64 table = kHeaderSize + qint64(Word(bytes, 21));
    pos = table + Word(bytes, table);
    for (;;) {
        const int code = Word(bytes, pos);
        if (code == 0)
            break;
        if (pos + 3 > bytes.size())
            Damaged(pos);
        const int jump = at(pos + 2);
        if (jump < 3 || pos + jump > bytes.size())
            Damaged(pos);
        TBitReader in(bytes, pos + 3, pos + jump);
        font.Glyphs.append(DecodeGlyph(in, bits, code, pos));
        pos += jump;
    }
    return font;
}

QByteArray EncodeU8g2(const TU8g2Font &font, QList<TU8g2Record> *records)
{
    // The library finds a glyph by walking forward from a known place: records in code order.
    QList<TBoxedGlyph> glyphs = font.Glyphs;
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const TBoxedGlyph &a, const TBoxedGlyph &b) { return a.Code < b.Code; });

    TU8g2BitWidths bits{1, 1, 1, 1, 1, 1, 1};
    QList<QList<TRunPair>> runs;
    for (const TBoxedGlyph &glyph : glyphs) {
        if (glyph.Code < 0 || glyph.Code > 0xFFFF)
            TooLarge(glyph.Code);
        const TFields f = FieldsOf(glyph);
        const std::array<int, 5> widths{UnsignedBits(f.Width), UnsignedBits(f.Height),
                                        SignedBits(f.X), SignedBits(f.Y), SignedBits(f.Advance)};
        if (f.Width < 0 || f.Height < 0 ||
            *std::max_element(widths.begin(), widths.end()) > kMaxBits)
            TooLarge(glyph.Code);
        bits.Width = std::max(bits.Width, widths[0]);
        bits.Height = std::max(bits.Height, widths[1]);
        bits.XOffset = std::max(bits.XOffset, widths[2]);
        bits.YOffset = std::max(bits.YOffset, widths[3]);
        bits.Advance = std::max(bits.Advance, widths[4]);
        runs.append(f.Height > 0 ? Runs(glyph) : QList<TRunPair>());
    }

    // The run-length widths that make the font smallest while every record stays within
    // the 255 bytes its jump can span.
    const int fieldBits = bits.Width + bits.Height + bits.XOffset + bits.YOffset + bits.Advance;
    qint64 best = std::numeric_limits<qint64>::max();
    for (int zero = 1; zero <= kMaxBits; ++zero) {
        for (int one = 1; one <= kMaxBits; ++one) {
            qint64 size = 0;
            for (int i = 0; i < glyphs.size() && size < best; ++i) {
                const qint64 record = 1 + CodeBytes(glyphs.at(i).Code) +
                                      (fieldBits + RunBits(runs.at(i), zero, one) + 7) / 8;
                size = record > 255 ? best : size + record;
            }
            if (size < best) {
                best = size;
                bits.Zero = zero;
                bits.One = one;
            }
        }
    }
    if (best == std::numeric_limits<qint64>::max())
        TooLarge(glyphs.isEmpty() ? 0 : glyphs.first().Code);

    const TU8g2Header &h = font.Header;
    for (int value : {h.BoxMode, h.FontWidth, h.FontHeight}) {
        if (value < 0 || value > 255)
            LayoutFail(kLayout, ResourceStrings::FontTooLarge());
    }
    for (int value :
         {h.FontXOffset, h.FontYOffset, h.AscentA, h.DescentG, h.AscentParen, h.DescentParen}) {
        if (value < -128 || value > 127)
            LayoutFail(kLayout, ResourceStrings::FontTooLarge());
    }
    QByteArray bytes(kHeaderSize, 0);
    const std::array<int, 17> fields{
        int(glyphs.size()), h.BoxMode,    bits.Zero,    bits.One,      bits.Width,    bits.Height,
        bits.XOffset,       bits.YOffset, bits.Advance, h.FontWidth,   h.FontHeight,  h.FontXOffset,
        h.FontYOffset,      h.AscentA,    h.DescentG,   h.AscentParen, h.DescentParen};
    for (int i = 0; i < int(fields.size()); ++i)
        bytes[i] = char(fields[i]);

    const auto record = [&bits](const TBoxedGlyph &glyph) {
        TBitWriter out;
        WriteGlyph(out, glyph, bits);
        QByteArray r;
        if (glyph.Code >= 256)
            r.append(char(glyph.Code >> 8));
        r.append(char(glyph.Code));
        r.append(char(r.size() + 1 + out.Bytes().size()));
        return r + out.Bytes();
    };

    int i = 0;
    qint64 upperA = -1, lowerA = -1;
    for (; i < glyphs.size() && glyphs.at(i).Code < 256; ++i) {
        if (upperA < 0 && glyphs.at(i).Code >= 'A')
            upperA = bytes.size() - kHeaderSize;
        if (lowerA < 0 && glyphs.at(i).Code >= 'a')
            lowerA = bytes.size() - kHeaderSize;
        const QByteArray r = record(glyphs.at(i));
        if (records)
            records->append({bytes.size(), glyphs.at(i).Code, r.size()});
        bytes += r;
    }
    const qint64 end8 = bytes.size() - kHeaderSize;
    PutWord(bytes, 17, int(upperA < 0 ? end8 : upperA));
    PutWord(bytes, 19, int(lowerA < 0 ? end8 : lowerA));
    bytes.append(2, '\0');

    // The jump table: per block the distance from the previous block's start (the first from
    // the table's own start) and the block's last code; the last block's code is 0xFFFF.
    QList<QByteArray> blocks{QByteArray()};
    QList<int> lastCodes{0xFFFF};
    QList<QList<TU8g2Record>> blockRecords{{}};
    for (int inBlock = 0; i < glyphs.size(); ++i, ++inBlock) {
        if (inBlock == kBlockGlyphs) {
            blocks.append(QByteArray());
            lastCodes.append(0xFFFF);
            blockRecords.append(QList<TU8g2Record>());
            inBlock = 0;
        }
        const QByteArray r = record(glyphs.at(i));
        blockRecords.back().append({blocks.back().size(), glyphs.at(i).Code, r.size()});
        blocks.back() += r;
        lastCodes.back() = glyphs.at(i).Code;
    }
    lastCodes.back() = 0xFFFF;
    PutWord(bytes, 21, int(bytes.size() - kHeaderSize));
    const qint64 table = bytes.size();
    bytes.append(4 * blocks.size(), '\0');
    qint64 distance = 4 * blocks.size();
    for (int b = 0; b < blocks.size(); ++b) {
        PutWord(bytes, table + 4 * b, int(distance));
        PutWord(bytes, table + 4 * b + 2, lastCodes.at(b));
        distance = blocks.at(b).size();
        for (const TU8g2Record &r : blockRecords.at(b))
            if (records)
                records->append({bytes.size() + r.Start, r.Code, r.Length});
        bytes += blocks.at(b);
    }
    bytes.append(2, '\0');
    return bytes;
}
