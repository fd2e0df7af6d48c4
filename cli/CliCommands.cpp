#include "CliCommands.h"

#include "CliErrors.h"
#include "TextFile.h"

#include <QStringList>

#include <limits>

QByteArray InfoText(const TCliFont &font)
{
    const qint64 glyphs = font.wholeGlyphs();
    const struct
    {
        const char *Key;
        qint64 Value;
    } rows[] = {
        {"width", font.Geometry.XSize},
        {"height", font.Geometry.YSize},
        {"first", font.Geometry.StartChar},
        {"glyphs", glyphs},
        {"bytes-per-column", font.BytesPerColumn},
        {"bytes", font.FontData.size()},
        {"trailing", font.FontData.size() - glyphs * font.glyphSize()},
    };
    QByteArray text;
    for (const auto &row : rows)
        text += row.Key + QByteArrayLiteral(": ") + QByteArray::number(row.Value) + '\n';
    return text;
}

qint64 GlyphOfCode(const TCliFont &font, qint64 code)
{
    const qint64 glyph = code - font.Geometry.StartChar;
    if (font.wholeGlyphs() == 0)
        throw TCliMessage(QStringLiteral("no glyph has code %1: the font has no glyphs").arg(code));
    if (glyph < 0 || glyph >= font.wholeGlyphs())
        throw TCliMessage(QStringLiteral("no glyph has code %1: the font has codes %2 to %3")
                              .arg(code)
                              .arg(font.Geometry.StartChar)
                              .arg(font.Geometry.StartChar + font.wholeGlyphs() - 1));
    return glyph;
}

QByteArray DumpText(const TCliFont &font, std::optional<qint64> glyph,
                    std::optional<TCharset> charset)
{
    const qint64 glyphs = font.wholeGlyphs();
    if (glyph && *glyph >= glyphs)
        throw TCliMessage(QStringLiteral("glyph %1 does not exist: the font has %2 glyphs")
                              .arg(*glyph)
                              .arg(glyphs));
    const qint64 from = glyph.value_or(0);
    const qint64 to = glyph ? *glyph + 1 : glyphs;
    const int xSize = font.Geometry.XSize;
    const int ySize = font.Geometry.YSize;

    QByteArray text;
    text.reserve((to - from) * (qint64(xSize + 1) * ySize + 32));
    for (qint64 k = from; k < to; ++k) {
        const qint64 code = qint64(font.Geometry.StartChar) + k;
        text += "glyph " + QByteArray::number(k) + " code " + QByteArray::number(code);
        if (charset && code <= std::numeric_limits<int>::max()) {
            const QString character = CharsetText(*charset, int(code));
            if (!character.isEmpty() && character.at(0).isPrint() && !character.at(0).isSpace())
                text += " char " + character.toUtf8();
        }
        text += '\n';
        for (int y = 0; y < ySize; ++y) {
            for (int x = 0; x < xSize; ++x)
                text += font.pixel(k, x, y) ? '#' : '.';
            text += '\n';
        }
        text += '\n';
    }
    return text;
}

QByteArray GeneratedSource(const TCliFont &font, bool lfLineEnds)
{
    // The window's Generate does nothing for an empty font; a script must hear about it.
    if (font.FontData.isEmpty())
        throw TCliMessage(QStringLiteral("the font has no bytes: nothing to generate"));
    QStringList lines;
    GenerateSourceLines(font.generatorInput(), lines);
    return EncodeTextLines(lines, lfLineEnds ? u"\n" : u"\r\n");
}

QByteArray ProbeText(const TSourceProbe &probe)
{
    QByteArray out;
    for (const TProbeCandidate &c : probe.Candidates) {
        QString line = QStringLiteral("format ") + c.Layout;
        if (c.Proportional)
            line += QStringLiteral(" proportional");
        if (c.Header)
            line += QStringLiteral(" header");
        line += QStringLiteral(" width %1 height %2 first %3 glyphs %4 trailing %5 score %6\n")
                    .arg(c.Geometry.XSize)
                    .arg(c.Geometry.YSize)
                    .arg(c.Geometry.StartChar)
                    .arg(c.Geometry.CharCount)
                    .arg(c.Trailing)
                    .arg(c.Score, 0, 'f', 1);
        out += line.toUtf8();
    }
    return out;
}
