#include "CorpusBytes.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

namespace {

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QString CorpusPath(const char *file)
{
    return QStringLiteral(PIXMORA_TEST_DATA "/fonts/") + QLatin1String(file);
}

QByteArray StringLiteralBytes(const QString &path)
{
    const QByteArray text = FileBytes(path);
    QByteArray bytes;
    qsizetype i = text.indexOf('=');
    for (; i < text.size() && text.at(i) != ';'; ++i) {
        if (text.at(i) != '"')
            continue;
        for (++i; text.at(i) != '"'; ++i) {
            if (text.at(i) != '\\') {
                bytes.append(text.at(i));
                continue;
            }
            ++i;
            if (text.at(i) >= '0' && text.at(i) <= '7') {
                int value = 0;
                for (int n = 0; n < 3 && text.at(i) >= '0' && text.at(i) <= '7'; ++n, ++i)
                    value = value * 8 + (text.at(i) - '0');
                --i;
                bytes.append(char(value));
            } else {
                bytes.append(text.at(i) == 'n' ? '\n' : text.at(i) == 't' ? '\t' : text.at(i));
            }
        }
    }
    bytes.append('\0');
    return bytes;
}

QList<int> BraceListNumbers(const QString &path, const QString &name)
{
    const QString text = QString::fromUtf8(FileBytes(path));
    const qsizetype begin = text.indexOf(QLatin1Char('{'), text.indexOf(name));
    const qsizetype end = text.indexOf(QLatin1String("};"), begin);
    QString list = text.mid(begin, end - begin);
    list.remove(QRegularExpression(QStringLiteral("//[^\n]*")));
    QList<int> numbers;
    const QRegularExpression number(QStringLiteral("(?<!\\w)-?(0x[0-9A-Fa-f]+|\\d+)(?!\\w)"));
    for (auto it = number.globalMatch(list); it.hasNext();)
        numbers.append(it.next().captured().toInt(nullptr, 0));
    return numbers;
}

QMap<int, TBoxedGlyph> BdfGlyphs(const QString &path)
{
    QMap<int, TBoxedGlyph> glyphs;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return glyphs;
    QTextStream in(&file);
    TBoxedGlyph glyph;
    int row = -1;
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        if (f[0] == QLatin1String("ENCODING")) {
            glyph = TBoxedGlyph();
            glyph.Code = f[1].toInt();
        } else if (f[0] == QLatin1String("DWIDTH")) {
            glyph.Advance = f[1].toInt();
        } else if (f[0] == QLatin1String("BBX")) {
            const int w = f[1].toInt(), h = f[2].toInt();
            glyph.Box = {w, h, f[3].toInt(), -(f[4].toInt() + h)};
            glyph.Pixels = QByteArray(w * h, 0);
        } else if (f[0] == QLatin1String("BITMAP")) {
            row = 0;
        } else if (f[0] == QLatin1String("ENDCHAR")) {
            glyphs.insert(glyph.Code, glyph);
            row = -1;
        } else if (row >= 0 && row < glyph.Box.Height) {
            const uint bits = f[0].toUInt(nullptr, 16);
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
    std::sort(places.begin(), places.end());
    return places;
}

TGfxFont GfxCorpusFont(const char *file, const QString &name)
{
    const QString path = CorpusPath(file);
    TGfxFont gfx;
    gfx.FontName = name;
    gfx.BitmapsName = name + QLatin1String("Bitmaps");
    gfx.GlyphsName = name + QLatin1String("Glyphs");
    for (int value : BraceListNumbers(path, gfx.BitmapsName + QLatin1String("[]")))
        gfx.Bitmaps.append(char(value));
    const QList<int> table = BraceListNumbers(path, gfx.GlyphsName + QLatin1String("[]"));
    for (int i = 0; i + 5 < table.size(); i += 6)
        gfx.Glyphs.append(
            {table[i], table[i + 1], table[i + 2], table[i + 3], table[i + 4], table[i + 5]});
    const QList<int> fields = BraceListNumbers(path, QLatin1String("GFXfont ") + name);
    // (uint8_t *) and (GFXglyph *) hold no numbers: first, last, yAdvance remain.
    gfx.First = fields.value(0);
    gfx.Last = fields.value(1);
    gfx.YAdvance = fields.value(2);
    return gfx;
}

QStringList CellDrawing(const TFontModel &font, int glyph)
{
    QStringList rows;
    for (int y = 0; y < font.Geometry.YSize; ++y) {
        QString row;
        for (int x = 0; x < font.Geometry.XSize; ++x) {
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
    const char bit = char(1 << (y % 8));
    font.FontData[i] = on ? char(font.FontData.at(i) | bit) : char(font.FontData.at(i) & ~bit);
}
