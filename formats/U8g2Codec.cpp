#include "U8g2Codec.h"

#include "FontLayout.h"
#include "ResourceStrings.h"

#include <QtAlgorithms>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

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

// Bits appended to a byte array least significant bit first, a byte at a time.
class TBitWriter
{
public:
    explicit TBitWriter(QByteArray &bytes) : FBytes(bytes) {}

    // At most 24 bits.
    void Put(uint value, int count)
    {
        FBits |= quint64(value & ((1u << count) - 1)) << FCount;
        for (FCount += count; FCount >= 8; FCount -= 8, FBits >>= 8)
            FBytes.append(char(FBits));
    }

    void Ones(int count)
    {
        for (; count > 24; count -= 24)
            Put(0xFFFFFF, 24);
        Put((1u << count) - 1, count);
    }

    // Completes the last byte with clear bits.
    void Flush()
    {
        if (FCount > 0)
            FBytes.append(char(FBits));
        FBits = 0;
        FCount = 0;
    }

private:
    QByteArray &FBytes;
    quint64 FBits = 0;
    int FCount = 0;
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

// A zero run and the one run after it, as a glyph's pixels hold them (at most 255 x 255).
struct TRun
{
    quint16 Zeros = 0;
    quint16 Ones = 0;
};

// Appends the glyph's pixels as runs, not yet split to any bit width.
void AppendRuns(const TBoxedGlyph &glyph, std::vector<TRun> &runs)
{
    const qsizetype total = qsizetype(glyph.Box.Width) * glyph.Box.Height;
    // Pixels past the stored ones are clear.
    const qsizetype stored = std::min(total, glyph.Pixels.size());
    const char *const pixels = glyph.Pixels.constData();
    qsizetype i = 0;
    while (i < total) {
        const qsizetype zerosFrom = i;
        while (i < stored && pixels[i] == 0)
            ++i;
        if (i == stored)
            i = total;
        const qsizetype onesFrom = i;
        while (i < stored && pixels[i] != 0)
            ++i;
        runs.push_back({quint16(onesFrom - zerosFrom), quint16(i - onesFrom)});
    }
}

// Splits runs into the pairs that widths of at most maxZeros and maxOnes hold and calls
// pair(zeros, ones, copies) for `copies` equal pairs in a row; the repeat bit codes a pair
// equal to the one before it.
template <typename Pair>
void SplitRuns(const TRun *begin, const TRun *end, int maxZeros, int maxOnes, Pair pair)
{
    for (const TRun *run = begin; run != end; ++run) {
        int zeros = run->Zeros;
        int ones = run->Ones;
        if (zeros > maxZeros) {
            const int whole = (zeros - 1) / maxZeros;
            pair(maxZeros, 0, whole);
            zeros -= whole * maxZeros;
        }
        if (ones > maxOnes) {
            const int whole = (ones - 1) / maxOnes;
            pair(zeros, maxOnes, 1);
            if (whole > 1)
                pair(0, maxOnes, whole - 1);
            ones -= whole * maxOnes;
            zeros = 0;
        }
        if (zeros > 0 || ones > 0)
            pair(zeros, ones, 1);
    }
}

// Bits of one glyph's runs coded with the given widths: each pair with its repeat bit, a
// pair equal to the one before with the repeat bit alone.
qint64 RunBits(const TRun *begin, const TRun *end, int zeroBits, int oneBits)
{
    qint64 bits = 0;
    int lastZeros = -1, lastOnes = -1;
    SplitRuns(begin, end, (1 << zeroBits) - 1, (1 << oneBits) - 1,
              [&](int zeros, int ones, int copies) {
                  const bool repeated = zeros == lastZeros && ones == lastOnes;
                  bits += (repeated ? 1 : zeroBits + oneBits + 1) + (copies - 1);
                  lastZeros = zeros;
                  lastOnes = ones;
              });
    return bits;
}

int BitsOf(int value)
{
    return value == 0 ? 0 : 32 - qCountLeadingZeroBits(quint32(value));
}

// What the runs of a whole font code to for every pair of widths, from one pass over them:
// a pair of runs codes alike for every width that holds both unsplit, and the few ways a
// split run codes depend on its length alone. Every glyph's first run without zeros and its
// last without ones split differently, so they are counted apart.
class TRunTotals
{
public:
    explicit TRunTotals(const std::vector<TRun> &runs, const std::vector<qsizetype> &glyphStarts)
    {
        int longest = 0;
        for (const TRun &r : runs)
            longest = std::max({longest, int(r.Zeros), int(r.Ones)});
        FZeros.assign(std::size_t(longest) + 1, 0);
        FOnes = FLeadingOnes = FTrailingZeros = FZeros;
        // The widths w whose longest run 2^w - 1 divides d: a split zero run whose rest equals
        // the next run's zeros.
        std::vector<quint16> dividing(std::size_t(longest) + 1, 0);
        for (int d = 0; d <= longest; ++d)
            for (int w = 1; w <= kMaxBits; ++w)
                if (d % ((1 << w) - 1) == 0)
                    dividing[std::size_t(d)] |= quint16(1u << w);

        for (std::size_t g = 0; g + 1 < glyphStarts.size(); ++g) {
            const TRun *const first = runs.data() + glyphStarts[g];
            const TRun *const end = runs.data() + glyphStarts[g + 1];
            for (const TRun *r = first; r != end; ++r) {
                if (r->Zeros == 0)
                    ++FLeadingOnes[r->Ones];
                else if (r->Ones == 0)
                    ++FTrailingZeros[r->Zeros];
                else {
                    ++FZeros[r->Zeros];
                    ++FOnes[r->Ones];
                }
                if (r + 1 != end)
                    countRepeat(*r, r[1], dividing);
            }
        }
    }

    // Bits of all runs of the font coded with these widths.
    qint64 bits(int zeroBits, int oneBits) const
    {
        const int maxZeros = (1 << zeroBits) - 1;
        const int maxOnes = (1 << oneBits) - 1;
        const qint64 full = zeroBits + oneBits + 1;
        qint64 total = 0;
        for (std::size_t n = 1; n < FZeros.size(); ++n) {
            const int length = int(n);
            const int zeroSplits = (length - 1) / maxZeros;
            const bool zeroRestFull = length - zeroSplits * maxZeros == maxZeros;
            const int oneSplits = (length - 1) / maxOnes;
            const bool oneRestFull = length - oneSplits * maxOnes == maxOnes;
            // Zeros before ones: pairs of full zeros alone, each after the first a repeat.
            if (zeroSplits > 0)
                total += FZeros[n] * (full + zeroSplits - 1);
            // Ones after zeros: the rest of the zeros with full ones, pairs of full ones alone
            // (repeats after the first) and the rest of the ones, a repeat when full too.
            if (oneSplits == 0)
                total += FOnes[n] * full;
            else if (oneSplits == 1)
                total += FOnes[n] * 2 * full;
            else
                total += FOnes[n] * (2 * full + oneSplits - 2 + (oneRestFull ? 1 : full));
            // A glyph's first run, of ones alone: its pairs of full ones repeat after the first.
            total += FLeadingOnes[n] *
                     (oneSplits == 0 ? full : full + oneSplits - 1 + (oneRestFull ? 1 : full));
            // A glyph's last run, of zeros alone: the same with zeros.
            total += FTrailingZeros[n] *
                     (zeroSplits == 0 ? full : full + zeroSplits - 1 + (zeroRestFull ? 1 : full));
        }
        qint64 repeats = FSplitFull[zeroBits][oneBits];
        for (int z = 0; z <= zeroBits; ++z) {
            repeats += FSameFull[z][oneBits];
            for (int o = 0; o <= oneBits; ++o)
                repeats += FSame[z][o];
        }
        for (int o = 0; o <= oneBits; ++o)
            repeats += FSplit[zeroBits][o];
        return total - repeats * (full - 1);
    }

private:
    // Run b's first pair repeats the last pair of run a before it when a's ones and b's zeros
    // are unsplit, the rest of a's zeros equals b's zeros, and a's ones equal b's ones or b's
    // first full ones. Counted by the widths that allow it.
    void countRepeat(TRun a, TRun b, const std::vector<quint16> &dividing)
    {
        const int zeroBits = BitsOf(b.Zeros);
        const int oneBits = BitsOf(a.Ones);
        if (b.Zeros == 0 || a.Zeros < b.Zeros || zeroBits > kMaxBits || oneBits > kMaxBits)
            return;
        const bool sameOnes = a.Ones == b.Ones;
        if (!sameOnes && !(a.Ones < b.Ones && a.Ones == (1 << oneBits) - 1))
            return;
        if (a.Zeros == b.Zeros) {
            ++(sameOnes ? FSame : FSameFull)[zeroBits][oneBits];
            return;
        }
        const quint16 widths = dividing[std::size_t(a.Zeros - b.Zeros)];
        for (int w = zeroBits; w <= kMaxBits; ++w)
            if ((widths >> w) & 1)
                ++(sameOnes ? FSplit : FSplitFull)[w][oneBits];
    }

    // Runs by their length: the zeros and the ones of runs with both, the ones of a glyph's
    // first run without zeros, the zeros of its last run without ones.
    std::vector<qint64> FZeros, FOnes, FLeadingOnes, FTrailingZeros;
    // Repeats by [zero bits][one bits] of the two runs. Equal zeros: equal ones repeat for all
    // wider widths, full ones before split ones for that one width alone. A's zeros split to
    // b's: for that zero width alone, with equal ones or with full ones before split ones.
    qint64 FSame[kMaxBits + 1][kMaxBits + 1] = {};
    qint64 FSameFull[kMaxBits + 1][kMaxBits + 1] = {};
    qint64 FSplit[kMaxBits + 1][kMaxBits + 1] = {};
    qint64 FSplitFull[kMaxBits + 1][kMaxBits + 1] = {};
};

void WriteGlyph(TBitWriter &out, const TFields &f, const TRun *begin, const TRun *end,
                const TU8g2BitWidths &bits)
{
    out.Put(uint(f.Width), bits.Width);
    out.Put(uint(f.Height), bits.Height);
    out.Put(uint(f.X + (1 << (bits.XOffset - 1))), bits.XOffset);
    out.Put(uint(f.Y + (1 << (bits.YOffset - 1))), bits.YOffset);
    out.Put(uint(f.Advance + (1 << (bits.Advance - 1))), bits.Advance);
    if (f.Height == 0)
        return;
    // Each pair is followed by its repeat bit: 1 when the next pair is the same.
    int lastZeros = -1, lastOnes = -1;
    SplitRuns(begin, end, (1 << bits.Zero) - 1, (1 << bits.One) - 1,
              [&](int zeros, int ones, int copies) {
                  const bool repeated = zeros == lastZeros && ones == lastOnes;
                  if (lastZeros >= 0)
                      out.Put(repeated ? 1 : 0, 1);
                  if (!repeated) {
                      out.Put(uint(zeros), bits.Zero);
                      out.Put(uint(ones), bits.One);
                  }
                  out.Ones(copies - 1);
                  lastZeros = zeros;
                  lastOnes = ones;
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

    // The records counted first by their jumps alone, so that the glyphs are placed once.
    qsizetype records = 0;
    for (qint64 pos = kHeaderSize; pos + 2 <= bytes.size() && at(pos + 1) != 0; pos += at(pos + 1))
        ++records;
    const qint64 unicode = kHeaderSize + ((qint64(at(21)) << 8) | at(22));
    if (unicode + 2 <= bytes.size()) {
        qint64 pos = unicode + ((qint64(at(unicode)) << 8) | at(unicode + 1));
        for (; pos + 3 <= bytes.size() && (at(pos) | at(pos + 1)) != 0 && at(pos + 2) >= 3;
             pos += at(pos + 2))
            ++records;
    }
    font.Glyphs.reserve(records);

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
    std::vector<const TBoxedGlyph *> glyphs;
    glyphs.reserve(std::size_t(font.Glyphs.size()));
    for (const TBoxedGlyph &glyph : font.Glyphs)
        glyphs.push_back(&glyph);
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const TBoxedGlyph *a, const TBoxedGlyph *b) { return a->Code < b->Code; });

    TU8g2BitWidths bits{1, 1, 1, 1, 1, 1, 1};
    std::vector<TRun> runs;
    std::vector<qsizetype> glyphStarts{0};
    glyphStarts.reserve(glyphs.size() + 1);
    qint64 fixedBytes = 0;
    for (const TBoxedGlyph *glyph : glyphs) {
        if (glyph->Code < 0 || glyph->Code > 0xFFFF)
            TooLarge(glyph->Code);
        const TFields f = FieldsOf(*glyph);
        const std::array<int, 5> widths{UnsignedBits(f.Width), UnsignedBits(f.Height),
                                        SignedBits(f.X), SignedBits(f.Y), SignedBits(f.Advance)};
        if (f.Width < 0 || f.Height < 0 ||
            *std::max_element(widths.begin(), widths.end()) > kMaxBits)
            TooLarge(glyph->Code);
        bits.Width = std::max(bits.Width, widths[0]);
        bits.Height = std::max(bits.Height, widths[1]);
        bits.XOffset = std::max(bits.XOffset, widths[2]);
        bits.YOffset = std::max(bits.YOffset, widths[3]);
        bits.Advance = std::max(bits.Advance, widths[4]);
        if (f.Height > 0)
            AppendRuns(*glyph, runs);
        glyphStarts.push_back(qsizetype(runs.size()));
        fixedBytes += 1 + CodeBytes(glyph->Code);
    }

    // The run-length widths that make the font smallest while every record stays within the
    // 255 bytes its jump can span. The totals of the runs give each pair of widths a size
    // that its records, each rounded up to whole bytes, reach or exceed; only pairs whose
    // such size could beat the best are coded glyph by glyph. Of equal sizes the narrowest
    // zero width wins, then the narrowest one width.
    const int fieldBits = bits.Width + bits.Height + bits.XOffset + bits.YOffset + bits.Advance;
    const qint64 glyphCount = qint64(glyphs.size());
    const TRunTotals totals(runs, glyphStarts);
    struct TCandidate
    {
        qint64 AtLeast;
        int Zero, One;
    };
    std::vector<TCandidate> candidates;
    for (int zero = 1; zero <= kMaxBits; ++zero)
        for (int one = 1; one <= kMaxBits; ++one)
            candidates.push_back(
                {fixedBytes + (glyphCount * fieldBits + totals.bits(zero, one) + 7) / 8, zero, one});
    std::sort(candidates.begin(), candidates.end(), [](const TCandidate &a, const TCandidate &b) {
        return std::tie(a.AtLeast, a.Zero, a.One) < std::tie(b.AtLeast, b.Zero, b.One);
    });
    constexpr qint64 kNone = std::numeric_limits<qint64>::max();
    qint64 best = kNone;
    for (const TCandidate &c : candidates) {
        if (c.AtLeast > best)
            break;
        // A size equal to the best wins only for narrower widths.
        const bool narrower = std::tie(c.Zero, c.One) < std::tie(bits.Zero, bits.One);
        const qint64 limit = best == kNone ? kNone : narrower ? best + 1 : best;
        if (c.AtLeast >= limit)
            continue;
        qint64 size = 0;
        for (std::size_t g = 0; g < glyphs.size() && size < limit; ++g) {
            const qint64 record =
                1 + CodeBytes(glyphs[g]->Code) +
                (fieldBits +
                 RunBits(runs.data() + glyphStarts[g], runs.data() + glyphStarts[g + 1], c.Zero,
                         c.One) +
                 7) / 8;
            size = record > 255 ? kNone : size + record;
        }
        if (size < limit) {
            best = size;
            bits.Zero = c.Zero;
            bits.One = c.One;
        }
    }
    if (best == kNone)
        TooLarge(glyphs.empty() ? 0 : glyphs.front()->Code);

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
    const qsizetype firstUnicode =
        std::lower_bound(glyphs.begin(), glyphs.end(), 256,
                         [](const TBoxedGlyph *g, int code) { return g->Code < code; }) -
        glyphs.begin();
    const qsizetype blocks =
        std::max<qsizetype>(1, (qsizetype(glyphs.size()) - firstUnicode + kBlockGlyphs - 1) /
                                   kBlockGlyphs);
    QByteArray bytes(kHeaderSize, 0);
    bytes.reserve(kHeaderSize + best + 2 + 4 * blocks + 2);
    const std::array<int, 17> fields{
        int(glyphs.size()), h.BoxMode,    bits.Zero,    bits.One,      bits.Width,    bits.Height,
        bits.XOffset,       bits.YOffset, bits.Advance, h.FontWidth,   h.FontHeight,  h.FontXOffset,
        h.FontYOffset,      h.AscentA,    h.DescentG,   h.AscentParen, h.DescentParen};
    for (int i = 0; i < int(fields.size()); ++i)
        bytes[i] = char(fields[i]);

    // Each record: its code, the jump to the next record, the glyph's bits.
    TBitWriter out(bytes);
    const auto record = [&](std::size_t g) {
        const TBoxedGlyph &glyph = *glyphs[g];
        const qsizetype start = bytes.size();
        if (glyph.Code >= 256)
            bytes.append(char(glyph.Code >> 8));
        bytes.append(char(glyph.Code));
        const qsizetype jump = bytes.size();
        bytes.append('\0');
        WriteGlyph(out, FieldsOf(glyph), runs.data() + glyphStarts[g],
                   runs.data() + glyphStarts[g + 1], bits);
        out.Flush();
        bytes[jump] = char(bytes.size() - start);
        if (records)
            records->append({start, glyph.Code, bytes.size() - start});
    };

    qsizetype i = 0;
    qint64 upperA = -1, lowerA = -1;
    for (; i < firstUnicode; ++i) {
        if (upperA < 0 && glyphs[std::size_t(i)]->Code >= 'A')
            upperA = bytes.size() - kHeaderSize;
        if (lowerA < 0 && glyphs[std::size_t(i)]->Code >= 'a')
            lowerA = bytes.size() - kHeaderSize;
        record(std::size_t(i));
    }
    const qint64 end8 = bytes.size() - kHeaderSize;
    PutWord(bytes, 17, int(upperA < 0 ? end8 : upperA));
    PutWord(bytes, 19, int(lowerA < 0 ? end8 : lowerA));
    bytes.append(2, '\0');

    // The jump table: per block the distance from the previous block's start (the first from
    // the table's own start) and the block's last code; the last block's code is 0xFFFF.
    PutWord(bytes, 21, int(bytes.size() - kHeaderSize));
    const qsizetype table = bytes.size();
    bytes.append(4 * blocks, '\0');
    qsizetype blockStart = table;
    for (qsizetype b = 0; b < blocks; ++b) {
        PutWord(bytes, table + 4 * b, int(bytes.size() - blockStart));
        blockStart = bytes.size();
        for (qsizetype k = 0; k < kBlockGlyphs && i < qsizetype(glyphs.size()); ++k, ++i)
            record(std::size_t(i));
        PutWord(bytes, table + 4 * b + 2,
                b + 1 == blocks ? 0xFFFF : glyphs[std::size_t(i - 1)]->Code);
    }
    bytes.append(2, '\0');
    return bytes;
}
