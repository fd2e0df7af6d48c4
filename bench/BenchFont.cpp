/*
 * Builds the benchmark font's bytes from a fixed number sequence and turns them into source text,
 * either directly as hexadecimal lines or through a font layout's writer. Both text functions call
 * BenchFontData afresh and get identical bytes.
 */
#include "BenchFont.h"

#include "FontLayout.h"
#include "PixmoraError.h"

QByteArray BenchFontData()
{
    QByteArray data(qsizetype(kBenchGlyphs) * kBenchXSize * (kBenchYSize / 8), Qt::Uninitialized);
    quint32 state = 0x12345678;
    for (char &byte : data) {
        state = state * 1664525u + 1013904223u; // a fixed sequence, so every run is the same
        // The top byte is taken because the low bits of such a sequence repeat after short
        // periods.
        byte = char(state >> 24);
    }
    return data;
}

QString BenchFontSource()
{
    static const char digits[] = "0123456789ABCDEF";
    const QByteArray data = BenchFontData();
    QString text;
    text.reserve(data.size() * 6 + 64);
    text += QStringLiteral("const unsigned char bench_font[%1] = {\r\n").arg(data.size());
    for (qsizetype i = 0; i < data.size(); ++i) {
        const uchar b = uchar(data[i]);
        text += QLatin1String("0x");
        text += QLatin1Char(digits[b >> 4]);
        text += QLatin1Char(digits[b & 15]);
        if (i + 1 < data.size())
            text += QLatin1Char(',');
        // Sixteen values, one page of a glyph, fill a line, so a glyph takes three lines.
        if ((i + 1) % kBenchXSize == 0 || i + 1 == data.size())
            text += QLatin1String("\r\n");
        else
            text += QLatin1Char(' ');
    }
    text += QLatin1String("};");
    return text;
}

QString BenchLayoutSource(const QString &layout, int *glyphs)
{
    const TFontLayout &l = *FindFontLayout(layout);
    const QByteArray data = BenchFontData();
    const qsizetype glyphSize = qsizetype(kBenchXSize) * (kBenchYSize / 8);
    // Tried from the largest down, so the first count the layout accepts wins: one that holds 300
    // glyphs gets 256.
    for (int count : {kBenchGlyphs, 32768, 16384, 8192, 4096, 2048, 1365, 1024, 512, 256, 255}) {
        TFontModel font = NewFont(QStringLiteral("classic"), QStringLiteral("bench"),
                                  kBenchXSize, kBenchYSize, 0, count);
        font.FontData = data.first(count * glyphSize);
        try {
            const QString source = WriteFontSource(l, font, {}).join(QLatin1String("\r\n"));
            if (glyphs)
                *glyphs = count;
            return source;
        } catch (const TPixmoraError &) {
            // Too many glyphs for the layout: fewer.
        }
    }
    // No count was accepted: the text is empty and glyphs is left unwritten.
    return {};
}
