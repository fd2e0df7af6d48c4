/*
 * Turns a font model into BDF text, built in one byte array and returned whole. BdfText first
 * settles the cell, the baseline and the cursor column, then goes over the glyphs twice. The first
 * pass counts the present ones and sums their advances, because the header states both figures
 * ahead of the glyphs. The second writes one block per present glyph, with HexRow giving its
 * bitmap lines. Both passes must use the same test for a present glyph, or the CHARS line would
 * disagree with the blocks below it.
 */
#include "BdfWriter.h"

#include "PixmoraError.h"
#include "ResourceStrings.h"

#include <algorithm>

namespace {

// XLFD fields are separated by "-": a name keeps letters, digits and spaces of the others.
QByteArray XlfdField(const QString &name)
{
    QByteArray field;
    for (QChar c : name)
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            field += char(c.unicode());
    return field.isEmpty() ? QByteArrayLiteral("Pixmora") : field;
}

// One cell row as BDF stores it: bytes in hexadecimal, the leftmost pixel in the top bit.
QByteArray HexRow(const TFontModel &font, qint64 glyph, int y)
{
    const int xSize = font.Geometry.XSize;
    // Rows are padded to whole bytes. A cell 10 wide takes 2 bytes, and its pixel 9 sets 0x40 in
    // the second one.
    QByteArray bits((xSize + 7) / 8, '\0');
    for (int x = 0; x < xSize; ++x)
        if (GlyphPixel(font, glyph, x, y))
            bits[x / 8] = char(bits.at(x / 8) | 0x80 >> (x % 8));
    return bits.toHex().toUpper();
}

} // namespace

QByteArray BdfText(const TFontModel &font, TCharset charset)
{
    const TFontGeometry &g = font.Geometry;
    // The data may hold fewer glyphs than CharCount says, so the smaller number counts. The lower
    // bound of 1 avoids a division by zero for an empty cell.
    const qint64 glyphs = std::min<qint64>(
        g.CharCount, font.FontData.size() / std::max<qint64>(1, FontGlyphSize(font)));
    if (glyphs <= 0 || g.XSize <= 0 || g.YSize <= 0)
        throw TPixmoraError(ResourceStrings::NothingToExport());
    // With YSize 16 and Baseline 12 the ascent is 12 and the descent 4, so the box starts at row
    // -4. A negative Baseline puts the whole cell above the line.
    const int ascent = font.Baseline >= 0 ? std::min(font.Baseline, g.YSize) : g.YSize;
    const int descent = g.YSize - ascent;
    const int originX = std::clamp(font.OriginX, 0, g.XSize);
    const bool proportional = !font.Widths.isEmpty();
    auto code = [&](qint64 i) { return int(GlyphCode(font, i)); };
    auto advance = [&](qint64 i) { return GlyphAdvance(font, i); };
    // Missing may be empty or shorter than the glyph list; a glyph past its end counts as present.
    auto present = [&](qint64 i) { return i >= font.Missing.size() || !font.Missing.at(i); };

    qint64 written = 0;
    qint64 widthSum = 0;
    for (qint64 i = 0; i < glyphs; ++i)
        if (present(i)) {
            ++written;
            widthSum += advance(i);
        }
    // In tenths of a pixel, rounded: advances 5, 6 and 6 give (170 + 1) / 3 = 57.
    const qint64 averageWidth = written > 0 ? (widthSum * 10 + written / 2) / written : 0;
    const QByteArray size = QByteArray::number(g.YSize);
    const QByteArray spacing = proportional ? "P" : "C";
    const QByteArray box = QByteArray::number(g.XSize) + ' ' + size + ' ' +
                           QByteArray::number(-originX) + ' ' + QByteArray::number(-descent);

    QByteArray text;
    text.reserve(written * (64 + qint64(g.YSize) * ((g.XSize + 7) / 8 * 2 + 1)) + 1024);
    text += "STARTFONT 2.1\n";
    // At 72 dots per inch a pixel is one point, so the size in tenths of a point is YSize * 10.
    text += "FONT -Pixmora-" + XlfdField(font.Name) + "-Medium-R-Normal--" + size + '-' +
            QByteArray::number(qint64(g.YSize) * 10) + "-72-72-" + spacing + '-' +
            QByteArray::number(averageWidth) + "-ISO10646-1\n";
    text += "SIZE " + size + " 72 72\n";
    text += "FONTBOUNDINGBOX " + box + '\n';
    text += "STARTPROPERTIES 10\n";
    text += "FAMILY_NAME \"" + XlfdField(font.Name) + "\"\n";
    text += "PIXEL_SIZE " + size + '\n';
    text += "POINT_SIZE " + QByteArray::number(qint64(g.YSize) * 10) + '\n';
    text += "RESOLUTION_X 72\nRESOLUTION_Y 72\n";
    text += "SPACING \"" + spacing + "\"\n";
    text += "AVERAGE_WIDTH " + QByteArray::number(averageWidth) + '\n';
    text += "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n";
    text += "FONT_ASCENT " + QByteArray::number(ascent) + '\n';
    text += "FONT_DESCENT " + QByteArray::number(descent) + '\n';
    text += "ENDPROPERTIES\n";
    text += "CHARS " + QByteArray::number(written) + '\n';
    for (qint64 i = 0; i < glyphs; ++i) {
        if (!present(i))
            continue;
        // A negative result means that the code has no character. Otherwise the name takes it in
        // hexadecimal and ENCODING in decimal: 0x41 gives uni0041 and 65.
        const int character = CharsetToUnicode(charset, code(i));
        const QByteArray hex = QByteArray::number(std::max(character, 0), 16).toUpper();
        text += "STARTCHAR " +
                (character >= 0 ? "uni" + hex.rightJustified(4, '0')
                                : "code" + QByteArray::number(code(i))) +
                '\n';
        text += character >= 0 ? "ENCODING " + QByteArray::number(character) + '\n'
                               : "ENCODING -1 " + QByteArray::number(code(i)) + '\n';
        // SWIDTH is in thousandths of the font size, rounded: an advance of 6 in a cell 16 high
        // gives 6008 / 16 = 375.
        text += "SWIDTH " +
                QByteArray::number((qint64(advance(i)) * 1000 + g.YSize / 2) / g.YSize) + " 0\n";
        text += "DWIDTH " + QByteArray::number(advance(i)) + " 0\n";
        text += "BBX " + box + "\nBITMAP\n";
        for (int y = 0; y < g.YSize; ++y)
            text += HexRow(font, i, y) + '\n';
        text += "ENDCHAR\n";
    }
    text += "ENDFONT\n";
    return text;
}
