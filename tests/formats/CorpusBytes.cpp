/*
 * Turns the font files of the corpus, and BDF files to compare them with, into values that tests
 * can check. A corpus file name becomes a path, then text joined by LF, and that text goes either
 * to the C reader for raw bytes or through a font request to a layout for a font model. BDF files
 * take a separate path through a small line parser that shares no code with the layouts. The cell
 * helpers at the end draw or change a font model directly in its column bytes.
 */
#include "CorpusBytes.h"

#include "CReader.h"
#include "FontLayout.h"
#include "TextFile.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Order matters: a test that wants one font per layout takes the first row naming it.
const QList<TCorpusFont> &CorpusFonts()
{
    static const QList<TCorpusFont> fonts = {
        {"adafruit_glcdfont_5x8.c", "classic", 5, 8, 0},
        {"tinusaur_font6x8.h", "classic", 6, 8, 32},
        {"tinusaur_font8x16.h", "classic", 8, 16, 32},
        {"nopnop_font8x8_basic_tr.h", "classic", 8, 8, 0},
        {"lexus2k_ssd1306_fonts.c", "lcdgfx", 0, 0, 0},
        {"ssd1306ascii_font8x8.h", "glcd", 0, 0, 0},
        {"ssd1306ascii_fixed_bold10x15.h", "glcd", 0, 0, 0},
        {"ssd1306ascii_lcdnums14x24.h", "glcd", 0, 0, 0},
        {"ssd1306ascii_Verdana12.h", "glcd", 0, 0, 0},
        {"ssd1306ascii_Callibri15.h", "glcd", 0, 0, 0},
        {"mikroe_Liberation_Sans11x14_Numbers.h", "mikroe", 11, 14, 46},
        {"mikroe_Bebas_Neue18x36_Numbers.h", "mikroe", 18, 36, 46},
        {"thingpulse_Dialog_plain_6.h", "thingpulse", 0, 0, 0},
        {"u8x8_font_5x7_r.c", "u8x8", 0, 0, 0},
        {"u8x8_font_8x13_1x2_n.c", "u8x8", 0, 0, 0},
        {"dhepper_font8x8_basic.h", "rows-lsb", 8, 8, 0},
        {"adafruitgfx_FreeSans9pt7b.h", "gfx", 0, 0, 0},
        {"adafruitgfx_TomThumb.h", "gfx", 0, 0, 0},
        {"u8g2_font_5x7_tr.c", "u8g2", 0, 0, 0},
        {"lvgl_lvgl_unscii_8.c", "lvgl", 0, 0, 0},
        {"lvgl_sirzenith_pixel_operator_mono.c", "lvgl", 0, 0, 0},
    };
    return fonts;
}

TParseInput EditBoxes(int width, int height, int first)
{
    TParseInput given;
    // The braces are evaluated before the assignment, so CharCount keeps the default it had in a
    // new TParseInput.
    given.Current = {width, height, first, given.Current.CharCount};
    given.XSizeText = QString::number(width);
    given.YSizeText = QString::number(height);
    given.StartCharText = QString::number(first);
    return given;
}

QString CorpusPath(const char *file)
{
    // The macro must be a string literal, since it is joined to "/fonts/" at compile time.
    return QStringLiteral(PIXMORA_TEST_DATA "/fonts/") + QLatin1String(file);
}

QString CorpusText(const char *file)
{
    return ReadTextFile(CorpusPath(file)).join(QLatin1Char('\n'));
}

QByteArray CorpusArrayBytes(const char *file)
{
    const QString text = CorpusText(file);
    const TCReadResult source = ReadCSource(text);
    QByteArray bytes;
    if (source.Declarations.isEmpty())
        return bytes;
    const TCDeclaration &d = source.Declarations.constFirst();
    // Only the low eight bits of a value are kept: 0x1FF would come out as 0xFF.
    for (qsizetype i = 0; i < d.ValueCount; ++i)
        bytes.append(char(source.values(d)[i].Value));
    return bytes;
}

TFontModel ReadCorpusFont(const char *file, const QString &layout)
{
    // Given stays at its defaults here, so this overload suits layouts whose files hold their own
    // geometry.
    TFontRequest request;
    const QString text = CorpusText(file);
    request.Text = text;
    request.Layout = layout;
    return ReadFont(request).Font;
}

TFontModel ReadCorpusFont(const TCorpusFont &font)
{
    TFontRequest request;
    const QString text = CorpusText(font.File);
    request.Text = text;
    request.Layout = QString::fromLatin1(font.Layout);
    request.Given = EditBoxes(font.Width, font.Height, font.First);
    return ReadFont(request).Font;
}

// Gives an empty map when the file cannot be opened. When a code occurs twice, the later glyph
// replaces the earlier one.
QMap<int, TBoxedGlyph> BdfGlyphs(const QString &path)
{
    QMap<int, TBoxedGlyph> glyphs;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return glyphs;
    QTextStream in(&file);
    TBoxedGlyph glyph;
    // The bitmap row expected next, or -1 outside a bitmap, where lines with other keywords are
    // passed over.
    int row = -1;
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        if (f[0] == QLatin1String("ENCODING")) {
            // Starting afresh keeps the last glyph's box and advance from leaking in, so ENCODING
            // has to come before DWIDTH and BBX.
            glyph = TBoxedGlyph();
            glyph.Code = f[1].toInt();
        } else if (f[0] == QLatin1String("DWIDTH")) {
            glyph.Advance = f[1].toInt();
        } else if (f[0] == QLatin1String("BBX")) {
            const int w = f[1].toInt(), h = f[2].toInt();
            // BDF gives the bottom edge with y upwards, while the box wants the top edge with y
            // downwards. For "BBX 5 7 0 -1" the top is -(-1 + 7) = -6, so the rows run from -6 to
            // 0.
            glyph.Box = {w, h, f[3].toInt(), -(f[4].toInt() + h)};
            glyph.Pixels = QByteArray(w * h, 0);
        } else if (f[0] == QLatin1String("BITMAP")) {
            row = 0;
        } else if (f[0] == QLatin1String("ENDCHAR")) {
            glyphs.insert(glyph.Code, glyph);
            row = -1;
        } else if (row >= 0 && row < glyph.Box.Height) {
            const uint bits = f[0].toUInt(nullptr, 16);
            // Rows are padded on the right to whole bytes, so the leftmost pixel is the top bit of
            // the digits, not of the width. With width 5, "A8" has 8 bits, and shifts 7 to 3 give
            // 1, 0, 1, 0, 1.
            const int used = int(f[0].size()) * 4;
            for (int c = 0; c < glyph.Box.Width; ++c)
                glyph.Pixels[row * glyph.Box.Width + c] = (bits >> (used - 1 - c)) & 1;
            ++row;
        }
    }
    return glyphs;
}

QList<QPair<int, int>> InkPlaces(const TBoxedGlyph &glyph)
{
    QList<QPair<int, int>> places;
    for (int r = 0; r < glyph.Box.Height; ++r)
        for (int c = 0; c < glyph.Box.Width; ++c)
            if (PixelSet(glyph.Pixels, r * glyph.Box.Width + c))
                places.append({glyph.Box.XOffset + c, glyph.Box.YOffset + r});
    // The scan runs row by row; sorting orders the places by x, then y. Being relative to the
    // cursor, they match for equal ink even if one box has blank margins.
    std::sort(places.begin(), places.end());
    return places;
}

TGfxFont GfxCorpusFont(const char *file)
{
    const TFontModel font = ReadCorpusFont(file, QStringLiteral("gfx"));
    // The cast throws std::bad_cast if the layout data is of another type. The font is returned by
    // value, as the model holding it ends here.
    return dynamic_cast<const TGfxData &>(*font.LayoutData).Font;
}

QStringList CellDrawing(const TFontModel &font, int glyph)
{
    QStringList rows;
    for (int y = 0; y < font.Geometry.YSize; ++y) {
        QString row;
        for (int x = 0; x < font.Geometry.XSize; ++x) {
            // One byte holds eight pixels of a column, the top one in bit 0: y = 9 tests bit 1 of
            // the byte found for it.
            const qint64 i = PixelByteIndex(glyph, x, y, font.Geometry.XSize, font.BytesPerColumn);
            row +=
                BitIsSet(quint8(font.FontData.at(i)), y % 8) ? QLatin1Char('#') : QLatin1Char('.');
        }
        rows.append(row);
    }
    return rows;
}

void SetCellPixel(TFontModel &font, int glyph, int x, int y, bool on)
{
    const qint64 i = PixelByteIndex(glyph, x, y, font.Geometry.XSize, font.BytesPerColumn);
    // For y % 8 = 7 this may be negative as a char, but narrowing the result back to char keeps
    // the other seven bits intact.
    const char bit = char(1 << (y % 8));
    font.FontData[i] = on ? char(font.FontData.at(i) | bit) : char(font.FontData.at(i) & ~bit);
}
