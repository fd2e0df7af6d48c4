#include "CliCommands.h"

#include "BoxedGlyph.h"
#include "CliErrors.h"
#include "FontLayout.h"
#include "SourceGenerator.h"
#include "TextFile.h"

#include <QStringList>

#include <limits>

QByteArray InfoText(const TCliFont &font)
{
    const qint64 glyphs = font.wholeGlyphs();
    const bool classic = IsClassic(font);
    const qint64 bytes = classic ? font.FontData.size() : font.ValueCount;
    const qint64 trailing =
        classic ? font.FontData.size() - glyphs * font.glyphSize() : font.TrailingCount;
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
        {"bytes", bytes},
        {"trailing", trailing},
    };
    QByteArray text;
    for (const auto &row : rows)
        text += row.Key + QByteArrayLiteral(": ") + QByteArray::number(row.Value) + '\n';
    text += "format: " + font.Model.Layout.toUtf8() + '\n';
    text += QByteArray("proportional: ") + (font.Model.Widths.isEmpty() ? "no" : "yes") + '\n';
    return text;
}

qint64 GlyphOfCode(const TCliFont &font, qint64 code)
{
    if (font.wholeGlyphs() == 0)
        throw TCliMessage(QStringLiteral("no glyph has code %1: the font has no glyphs").arg(code));
    const qint64 glyph = ::GlyphOfCode(font.Model, code);
    if (glyph >= 0 && glyph < font.wholeGlyphs())
        return glyph;
    // A font with a code table (codes with gaps) has no range of codes to name.
    if (!font.Model.Codes.isEmpty())
        throw TCliMessage(QStringLiteral("no glyph has code %1").arg(code));
    throw TCliMessage(QStringLiteral("no glyph has code %1: the font has codes %2 to %3")
                          .arg(code)
                          .arg(GlyphCode(font.Model, 0))
                          .arg(GlyphCode(font.Model, font.wholeGlyphs() - 1)));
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
    const TFontModel &model = font.Model;
    for (qint64 k = from; k < to; ++k) {
        const qint64 code = GlyphCode(model, k);
        text += "glyph " + QByteArray::number(k) + " code " + QByteArray::number(code);
        if (charset && code <= std::numeric_limits<int>::max()) {
            const QString character = CharsetText(*charset, int(code));
            if (!character.isEmpty() && character.at(0).isPrint() && !character.at(0).isSpace())
                text += " char " + character.toUtf8();
        }
        text += '\n';
        // A glyph with its own box shows that box as the file stores it, its y offset as GFX
        // counts it whatever the layout, so that dumps of the layouts compare.
        if (!model.Boxes.isEmpty()) {
            const TBoxedGlyph boxed = StoredGlyph(model, int(k));
            const TGlyphBox &box = boxed.Box;
            text += "box " + QByteArray::number(box.Width) + ' ' + QByteArray::number(box.Height) +
                    " offset " + QByteArray::number(box.XOffset) + ' ' +
                    QByteArray::number(GfxYOffset(box)) + " advance " +
                    QByteArray::number(boxed.Advance) + '\n';
            for (int y = 0; y < box.Height; ++y) {
                for (int x = 0; x < box.Width; ++x)
                    text += PixelSet(boxed.Pixels, qint64(y) * box.Width + x) ? '#' : '.';
                text += '\n';
            }
            text += '\n';
            continue;
        }
        // A proportional glyph shows its own width, not the cell's.
        const int width = GlyphCellWidth(model, k);
        if (!model.Widths.isEmpty())
            text += "width " + QByteArray::number(GlyphAdvance(model, k)) + '\n';
        for (int y = 0; y < ySize; ++y) {
            for (int x = 0; x < width; ++x)
                text += GlyphPixel(model, k, x, y) ? '#' : '.';
            text += '\n';
        }
        text += '\n';
    }
    return text;
}

bool IsClassic(const TCliFont &font)
{
    // Fonts made by import carry no layout: they are written as the window generates.
    return FontLayoutOf(font.Model).usesGeneratorOptions();
}

namespace {

// The window's Generate with the settings of the options file and the command line.
QByteArray GeneratedClassicSource(const TCliFont &font, bool lfLineEnds)
{
    // The window's Generate does nothing for an empty font; a script must hear about it.
    if (font.FontData.isEmpty())
        throw TCliMessage(QStringLiteral("the font has no bytes: nothing to generate"));
    return GenerateSourceBytes(font.generatorInput(), lfLineEnds ? u"\n" : u"\r\n");
}

} // namespace

QByteArray GeneratedSource(const TCliFont &font, bool lfLineEnds)
{
    if (!IsClassic(font))
        return ConvertedSource(font, font.Model.Layout, {}, lfLineEnds);
    return GeneratedClassicSource(font, lfLineEnds);
}

QByteArray ConvertedSource(const TCliFont &font, const QString &layout,
                           const TEncodeOptions &options, bool lfLineEnds)
{
    const TFontLayout &driver = *FindFontLayout(layout);
    // A classic source that reads back needs a declaration of its own.
    TCliFont declared = font;
    GiveDeclaration(declared);
    TSourceOptions source;
    source.Encode = options;
    source.Generator = declared.generatorInput();
    // The window's Generate does nothing for an empty font; a script must hear about it.
    if (driver.usesGeneratorOptions() && font.Model.FontData.isEmpty())
        throw TCliMessage(QStringLiteral("the font has no bytes: nothing to generate"));
    return EncodeTextLines(driver.writeSource(font.Model, source), lfLineEnds ? u"\n" : u"\r\n");
}

QByteArray ProbeText(const TSourceProbe &probe)
{
    QByteArray out;
    for (const TProbeCandidate &c : probe.Candidates) {
        QString line = QStringLiteral("format ") + c.Layout;
        if (c.Proportional)
            line += QStringLiteral(" proportional");
        if (c.HeaderMode)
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
