/*
 * Checks the u8g2 font codec in both directions: what EncodeU8g2 writes must decode to the same
 * glyphs and header, and damaged or unrepresentable input must end in a TPixmoraError. Two helpers
 * keep the checks independent of the codec: LookUp walks the written bytes from header to record,
 * and RecordBytes works out a record's size from its pixels and the two run widths. The fonts come
 * from the corpus, from seeded noise or from lists of run lengths. Pixels are held one to a byte,
 * 0 or 1, so a box needs Width * Height of them.
 */
#include "U8g2Codec.h"
#include "CorpusBytes.h"
#include "PixmoraError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <utility>

namespace {

// Reads two bytes, high byte first: 0x01 0x2C give 300. The quint8 casts keep a byte of 0x80 or
// more from being sign-extended over the other one.
int Word(const QByteArray &b, qint64 at)
{
    return (quint8(b.at(at)) << 8) | quint8(b.at(at + 1));
}

// The record of `code` as the library's glyph lookup finds it (its offset, or -1): codes
// below 256 from the header's place of 'A' or 'a' onwards, the others through the jump table.
qint64 LookUp(const QByteArray &b, int code)
{
    // Records begin right after the 23-byte header, and the header's words at 17, 19 and 21 count
    // from there, not from the start of the data.
    qint64 pos = 23;
    if (code < 256) {
        if (code >= 'a')
            pos += Word(b, 19);
        else if (code >= 'A')
            pos += Word(b, 17);
        // The second byte of a record is its whole length, so adding it reaches the next record; a
        // length of 0 ends the list.
        for (; quint8(b.at(pos + 1)) != 0; pos += quint8(b.at(pos + 1))) {
            if (quint8(b.at(pos)) == code)
                return pos;
        }
        return -1;
    }
    qint64 table = 23 + Word(b, 21);
    pos = table;
    int last = 0;
    // A table entry is a step and the last code of its block. The steps add up: the first counts
    // from the table's start, each later one from the block before. Nothing else bounds the loop,
    // so the table's final entry must name a code no smaller than the one asked for.
    do {
        pos += Word(b, table);
        last = Word(b, table + 2);
        table += 4;
    } while (last < code);
    // Here the code takes two bytes and the length is the third; a code of 0 ends the walk.
    for (; Word(b, pos) != 0; pos += quint8(b.at(pos + 2))) {
        if (Word(b, pos) == code)
            return pos;
    }
    return -1;
}

// Empty pixels stand for a box of clear ones, so a glyph that matters only for its box or advance
// can leave them out.
TBoxedGlyph Glyph(int code, TGlyphBox box, int advance, QByteArray pixels = {})
{
    if (pixels.isEmpty())
        pixels = QByteArray(qsizetype(box.Width) * box.Height, 0);
    return {code, box, advance, pixels};
}

// A linear congruential generator: unsigned arithmetic wraps by definition, so a seed gives the
// same pixels on every run. Bit 16 is taken because the lowest bits of such a generator repeat
// after short cycles.
QByteArray Noise(int count, unsigned seed)
{
    QByteArray pixels(count, 0);
    for (char &p : pixels) {
        seed = seed * 1103515245u + 12345u;
        p = (seed >> 16) & 1;
    }
    return pixels;
}

// Decoded glyphs come back in ascending code order whatever order they were given in, so expected
// lists have to be sorted before they are compared.
QList<TBoxedGlyph> SortedByCode(QList<TBoxedGlyph> glyphs)
{
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const TBoxedGlyph &a, const TBoxedGlyph &b) { return a.Code < b.Code; });
    return glyphs;
}

// The bytes of a glyph's record with run widths zeroBits and oneBits, counted pixel by pixel
// as the library's decoder reads them back: a pair of runs, each at most its width's largest,
// then a repeat bit per equal pair that follows.
qint64 RecordBytes(const TBoxedGlyph &glyph, int fieldBits, int zeroBits, int oneBits)
{
    const int maxZeros = (1 << zeroBits) - 1, maxOnes = (1 << oneBits) - 1;
    const int total = glyph.Box.Width * glyph.Box.Height;
    qint64 bits = fieldBits;
    QList<std::pair<int, int>> pairs;
    // Each turn takes one pair off the pixels. With widths of 2 bits (largest run 3), five clear
    // pixels and four set ones become (3,0), (2,3), (0,1).
    for (int i = 0; i < total && glyph.Box.Width > 0;) {
        int zeros = 0, ones = 0;
        while (i < total && glyph.Pixels.at(i) == 0 && zeros < maxZeros)
            ++zeros, ++i;
        // Zeros that fill their width go without ones when more zeros follow.
        if (zeros == maxZeros && i < total && glyph.Pixels.at(i) == 0) {
            pairs.append({zeros, 0});
            continue;
        }
        while (i < total && glyph.Pixels.at(i) != 0 && ones < maxOnes)
            ++ones, ++i;
        pairs.append({zeros, ones});
    }
    // A new pair costs both widths and the 0 bit that ends its repeats; an equal neighbour costs a
    // single 1 bit. With widths 2 and 1, three equal pairs take 4 + 1 + 1 = 6 bits.
    for (qsizetype k = 0; k < pairs.size(); ++k)
        bits += k > 0 && pairs.at(k) == pairs.at(k - 1) ? 1 : zeroBits + oneBits + 1;
    // The code takes one byte, or two from 256 on, and the length one more; the bit stream is
    // rounded up to whole bytes.
    return (glyph.Code >= 256 ? 3 : 2) + (bits + 7) / 8;
}

TU8g2Font CorpusFont()
{
    return DecodeU8g2(CorpusArrayBytes("u8g2_font_5x7_tr.c"));
}

TEST(U8g2Codec, CorpusGlyphsAreTheBdfGlyphs)
{
    const TU8g2Font font = CorpusFont();
    const QMap<int, TBoxedGlyph> bdf = BdfGlyphs(CorpusPath("misc-fixed_5x7.bdf"));
    ASSERT_EQ(font.Glyphs.size(), 95);
    // The corpus font holds the codes 32 to 126 without a gap, so index and code differ by 32
    // throughout.
    for (int i = 0; i < font.Glyphs.size(); ++i) {
        const TBoxedGlyph &glyph = font.Glyphs.at(i);
        SCOPED_TRACE(glyph.Code);
        EXPECT_EQ(glyph.Code, 32 + i);
        ASSERT_TRUE(bdf.contains(glyph.Code));
        EXPECT_EQ(InkPlaces(glyph), InkPlaces(bdf.value(glyph.Code)));
        EXPECT_EQ(glyph.Advance, bdf.value(glyph.Code).Advance);
    }
    // 'A' is cropped to its ink: 4 x 6 standing on the baseline.
    EXPECT_EQ(font.Glyphs.at('A' - 32).Box, (TGlyphBox{4, 6, 0, -6}));
    const TU8g2Header expected{0, 5, 7, 0, -1, 6, -1, 6, 0};
    EXPECT_EQ(font.Header, expected);
}

TEST(U8g2Codec, CorpusFontWrittenReadsBackIdenticalAndNoLarger)
{
    const QByteArray original = CorpusArrayBytes("u8g2_font_5x7_tr.c");
    const TU8g2Font font = DecodeU8g2(original);
    const QByteArray written = EncodeU8g2(font);
    const TU8g2Font again = DecodeU8g2(written);
    EXPECT_EQ(again.Glyphs, font.Glyphs);
    EXPECT_EQ(again.Header, font.Header);
    EXPECT_LE(written.size(), original.size());
    std::cout << "u8g2_font_5x7_tr: original " << original.size() << " bytes (run lengths "
              << font.Bits.Zero << "/" << font.Bits.One << " bits), written " << written.size()
              << " bytes (" << again.Bits.Zero << "/" << again.Bits.One << " bits)\n";
    // Finding each glyph by LookUp shows that the header's offsets fit the written records, which
    // a round trip through the codec alone would not.
    for (const TBoxedGlyph &glyph : font.Glyphs)
        EXPECT_EQ(quint8(written.at(LookUp(written, glyph.Code))), glyph.Code);
    // Its coding was already the smallest: the same widths give the same bytes.
    EXPECT_EQ(written, original);
}

TEST(U8g2Codec, WrittenFontsDecodeToTheSameGlyphs)
{
    QList<TBoxedGlyph> unicode;
    // Only even codes, 0x400 to 0x5F2, are used, which leaves 0x401 free for the failed lookup
    // below.
    for (int i = 0; i < 250; ++i)
        unicode.append(Glyph(0x400 + 2 * i, {3, 4, 0, -4}, 4, Noise(12, i + 1)));
    // Appended out of code order; 0xFFFF is the largest code two bytes can hold, so the jump table
    // has to reach it.
    unicode.append(Glyph('A', {3, 3, 0, -3}, 4, Noise(9, 7)));
    unicode.append(Glyph(0xFFFF, {1, 1, 0, -1}, 2, QByteArray(1, 1)));

    struct Case
    {
        const char *name;
        QList<TBoxedGlyph> glyphs;
    };
    // At 8 bits a run holds at most 255 pixels: the 1599 clear ones need six full pairs and a rest
    // of 69, and the 256 set ones spill a single pixel into a second pair.
    const Case cases[] = {
        {"runs longer than any width",
         {Glyph('a', {40, 40, 0, -40}, 41, QByteArray(1599, 0) + QByteArray(1, 1)),
          Glyph('b', {16, 16, 0, -16}, 17, QByteArray(256, 1))}},
        {"boxes without pixels keep their offsets",
         {Glyph(' ', {0, 0, 0, -6}, 5), Glyph('_', {4, 0, 1, 1}, 5), Glyph('.', {1, 1, 2, -1}, 5)}},
        {"offsets on every side of the cursor, advances below zero",
         {Glyph('j', {3, 5, -2, -2}, -1, Noise(15, 3)), Glyph('y', {5, 2, 4, 3}, 0, Noise(10, 4))}},
        {"codes out of order and a glyph 0",
         {Glyph('z', {2, 2, 0, -2}, 3, Noise(4, 5)), Glyph(0, {2, 2, 0, -2}, 3, Noise(4, 6)),
          Glyph('B', {2, 2, 0, -2}, 3, Noise(4, 8))}},
        {"Unicode codes over several blocks of the jump table", unicode},
        {"no glyph from 'A' on", {Glyph('1', {2, 3, 0, -3}, 3, Noise(6, 9))}},
        {"no glyph", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TU8g2Font font;
        // These measures don't match the glyphs on purpose: the codec has to carry the header as
        // given, not work it out anew.
        font.Header = {2, 9, 9, -1, -2, 7, -2, 8, -2};
        font.Glyphs = c.glyphs;
        QList<TU8g2Record> records;
        const QByteArray bytes = EncodeU8g2(font, &records);
        const TU8g2Font again = DecodeU8g2(bytes);
        ASSERT_EQ(records.size(), c.glyphs.size());
        // The start reported for each record must be the place where a lookup in the bytes
        // arrives.
        for (const TU8g2Record &r : records)
            EXPECT_EQ(r.Start, LookUp(bytes, r.Code));
        EXPECT_EQ(again.Glyphs, SortedByCode(c.glyphs));
        EXPECT_EQ(again.Header, font.Header);
        for (const TBoxedGlyph &glyph : c.glyphs)
            EXPECT_GE(LookUp(bytes, glyph.Code), 0) << glyph.Code;
        // Absent codes must end the search too. Even a font without glyphs therefore needs end
        // marks where 'A' and the jump table lead.
        EXPECT_EQ(LookUp(bytes, 'Z'), -1);
        EXPECT_EQ(LookUp(bytes, 0x401), -1);
    }
}

TEST(U8g2Codec, RunWidthsAreTheSmallestOfAllPairs)
{
    // Runs that split for some widths and not for others, at and beside the widths' largest
    // values, equal neighbours before and after a split, and fonts of scattered pixels.
    const auto runs = [](std::initializer_list<int> lengths) {
        // Runs alternate, beginning with clear pixels; a first length of 0 makes the glyph begin
        // with set ones.
        QByteArray pixels;
        char pixel = 0;
        for (int length : lengths) {
            pixels += QByteArray(length, pixel);
            pixel = char(1 - pixel);
        }
        return pixels;
    };
    // Rows of at most 200 pixels, the last filled up with clear ones.
    const auto glyph = [](int code, QByteArray pixels) {
        // The third font below has 1219 pixels: width 200, height 7, and 181 clear pixels added,
        // which lengthen its last clear run from 200 to 381.
        const int width = int(std::min<qsizetype>(pixels.size(), 200));
        const int height = int((pixels.size() + width - 1) / width);
        pixels += QByteArray(qsizetype(width) * height - pixels.size(), 0);
        return Glyph(code, {width, height, 0, -height}, 1, pixels);
    };
    QList<QList<QByteArray>> fonts{
        {runs({3, 3, 3, 3, 3, 3}), runs({0, 7, 7, 7, 8, 1}), runs({15, 1, 15, 1, 30, 1, 16})},
        {runs({10, 3, 3, 3, 4, 3, 3, 7, 10, 7}), runs({0, 1, 1, 1, 1, 2, 2, 2, 2, 9})},
        {runs({31, 31, 31, 32, 1, 1, 63, 64, 127, 128, 255, 255, 200})},
        {runs({6, 1, 3, 1, 9, 1, 2, 15, 2, 16, 2, 17, 5, 3, 1, 3, 1})},
        {runs({1, 2, 1, 2, 8, 2, 15, 2, 22, 2, 7, 2, 14, 2})},
    };
    for (int density = 1; density <= 7; density += 2) {
        QList<QByteArray> scattered;
        unsigned seed = unsigned(density);
        for (int g = 0; g < 40; ++g) {
            QByteArray pixels(96, 0);
            for (char &p : pixels) {
                seed = seed * 1103515245u + 12345u;
                // A density of 3 sets a pixel for the remainders 0, 1 and 2, about three in eight.
                p = ((seed >> 16) % 8) < unsigned(density) ? 1 : 0;
            }
            scattered.append(pixels);
        }
        fonts.append(scattered);
    }
    for (const QList<QByteArray> &glyphs : fonts) {
        TU8g2Font font;
        // Codes run 0x60, 0xE0, 0x160 and on, so the scattered fonts mix records with one-byte and
        // two-byte codes. They ascend, so the decoded list needs no sorting.
        for (qsizetype g = 0; g < glyphs.size(); ++g)
            font.Glyphs.append(glyph(int(0x60 + g * 0x80), glyphs.at(g)));
        const TU8g2Font written = DecodeU8g2(EncodeU8g2(font));
        ASSERT_EQ(written.Glyphs, font.Glyphs);
        const TU8g2BitWidths &b = written.Bits;
        const int fieldBits = b.Width + b.Height + b.XOffset + b.YOffset + b.Advance;
        const auto size = [&](int zeroBits, int oneBits) {
            qint64 bytes = 0;
            for (const TBoxedGlyph &g : font.Glyphs) {
                // An oversized record counts as a 1024th of the largest qint64: enough to lose
                // against any widths that fit, while 40 of them still add up without overflow.
                const qint64 record = RecordBytes(g, fieldBits, zeroBits, oneBits);
                // A record's jump spans at most 255 bytes.
                bytes += record > 255 ? std::numeric_limits<qint64>::max() / 1024 : record;
            }
            return bytes;
        };
        // All 64 pairs of widths are tried. Sizes are compared, not widths, so a different pair of
        // equal size passes.
        qint64 smallest = std::numeric_limits<qint64>::max();
        for (int zeroBits = 1; zeroBits <= 8; ++zeroBits)
            for (int oneBits = 1; oneBits <= 8; ++oneBits)
                smallest = std::min(smallest, size(zeroBits, oneBits));
        EXPECT_EQ(size(b.Zero, b.One), smallest) << glyphs.first().size();
    }
}

TEST(U8g2Codec, RefusesWhatTheFormatCannotHold)
{
    // Each font breaks a limit: 300 does not fit 8 bits, -200 is below the signed minimum of -128,
    // the noise needs far more than a record's 255 bytes, and 0x10000 is past a two-byte code.
    const QList<TBoxedGlyph> cases[] = {
        {Glyph('W', {300, 1, 0, -1}, 300)},
        {Glyph('W', {4, 4, 0, -200}, 5)},
        {Glyph('N', {120, 120, 0, -120}, 121, Noise(14400, 11))},
        {Glyph(0x10000, {1, 1, 0, -1}, 2, QByteArray(1, 1))},
    };
    for (const QList<TBoxedGlyph> &glyphs : cases) {
        TU8g2Font font;
        font.Glyphs = glyphs;
        // Caught by hand instead of with EXPECT_THROW because the message has to name the format
        // as well.
        try {
            EncodeU8g2(font);
            ADD_FAILURE() << "written: " << glyphs.first().Box.Width;
        } catch (const TPixmoraError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("u8g2"))) << e.what();
        }
    }
}

TEST(U8g2Codec, DamagedDataIsAnErrorNotAHang)
{
    // The lengths 23 and 12 are spelled out because the literals contain zero bytes, at which a
    // plain conversion would stop.
    const QByteArray corpus = CorpusArrayBytes("u8g2_font_5x7_tr.c");
    // A font of one glyph 'a' whose box has a row but no column: the library would loop.
    const QByteArray noColumn = QByteArray("\1\0\1\1\1\1\1\1\1\5\7\0\0\0\0\0\0\0\0\0\0\0\6", 23) +
                                QByteArray("a\4\x1E\0\0\0\0\4\377\377\0\0", 12);
    struct Case
    {
        const char *name;
        std::function<QByteArray()> bytes;
    };
    // replace() changes its array in place, so each case damages a copy. Byte 24 is the length of
    // the first record, at 23: 0xF0 leads to 263, past the 200 bytes kept, and 1 is less than the
    // record's own two leading bytes.
    const Case cases[] = {
        {"header cut short", [&] { return corpus.left(10); }},
        {"records cut short", [&] { return corpus.left(300); }},
        {"jump past the end", [&] { return QByteArray(corpus).replace(24, 1, "\xF0").left(200); }},
        {"run length of 9 bits", [&] { return QByteArray(corpus).replace(2, 1, "\x09"); }},
        {"signed field of 0 bits", [&] { return QByteArray(corpus).replace(6, 1, "\0", 1); }},
        {"jump table past the end", [&] { return QByteArray(corpus).replace(21, 2, "\xFF\xF0"); }},
        {"first block past the end", [&] { return QByteArray(corpus).replace(799, 1, "\x60"); }},
        {"box with a row and no column", [&] { return noColumn; }},
        {"jump of 1", [&] { return QByteArray(corpus).replace(24, 1, "\x01"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(DecodeU8g2(c.bytes()), TPixmoraError);
    }
}

} // namespace
