#include "FontGeometry.h"
#include "FontParser.h"
#include "TextFile.h"
#include "WriteBack.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

QByteArray ReadBytes(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString FontsDir()
{
    return QStringLiteral(PIXMORA_TEST_DATA "/fonts");
}

// One way of writing a file: encoding, mark, line break, final break.
struct TVariant
{
    const char *Name;
    const char *Encoding;
    QByteArray Mark;
    const char *Break;
    bool FinalBreak;
};

const TVariant kVariants[] = {
    {"UTF-8, LF", "UTF-8", "", "\n", true},
    {"UTF-8, CR LF", "UTF-8", "", "\r\n", true},
    {"UTF-8, no final break", "UTF-8", "", "\n", false},
    {"UTF-8 with mark, CR LF, no final break", "UTF-8", "\xEF\xBB\xBF", "\r\n", false},
    {"UTF-8, CR", "UTF-8", "", "\r", true},
    {"UTF-16 LE", "UTF-16LE", "\xFF\xFE", "\r\n", true},
    {"UTF-16 BE, LF", "UTF-16BE", "\xFE\xFF", "\n", false},
    {"Windows-1251, CR LF", "windows-1251", "", "\r\n", true},
    {"Windows-1251, LF, no final break", "windows-1251", "", "\n", false},
};

// Open, Show and Save source with no edit give back every byte of every font of the corpus,
// in every encoding and line-break style that the font's characters allow.
TEST(SaveSource, EveryCorpusFontInEveryFormatComesBackByteForByte)
{
    const QStringList names = QDir(FontsDir()).entryList(QDir::Files);
    ASSERT_GE(names.size(), 20);
    for (const QString &name : names) {
        QStringList lines = DecodeTextLines(ReadBytes(QDir(FontsDir()).filePath(name)));
        if (lines.size() > 1 && lines.constLast().isEmpty())
            lines.removeLast();
        for (const TVariant &variant : kVariants) {
            SCOPED_TRACE((name + QLatin1String(": ") + QLatin1String(variant.Name)).toStdString());
            const QString content =
                lines.join(QLatin1String(variant.Break)) +
                (variant.FinalBreak ? QLatin1String(variant.Break) : QLatin1String(""));
            QStringEncoder encoder(variant.Encoding);
            const QByteArray bytes = variant.Mark + QByteArray(encoder.encode(content));
            if (encoder.hasError())
                continue; // a character that the encoding does not hold (ä in Windows-1251)
            TTextFormat format;
            const QString text = DecodeTextLines(bytes, &format).join(QLatin1String("\r\n"));

            // Show, then write back with nothing changed.
            TParseInput input = ParseInputFor({8, 8, 0, 0});
            input.RecordSourceMap = true;
            const TParseResult shown = ParseFont(text, input);
            if (shown.Status == TParseStatus::Ok) {
                TWriteBackInput unchanged;
                unchanged.OldData = unchanged.NewData = shown.FontData;
                unchanged.GlyphSize = 8;
                unchanged.OldCount = unchanged.NewCount = shown.Geometry.CharCount;
                const TWriteBackResult result = WriteBack(text, shown.SourceMap, unchanged);
                EXPECT_TRUE(result.Ok);
                EXPECT_TRUE(result.Edits.isEmpty());
            }

            QByteArray written;
            TUnencodable unencodable;
            ASSERT_TRUE(EncodeText(text, format, written, unencodable));
            EXPECT_TRUE(written == bytes);
        }
    }
}

// One pixel of lexus2k_ssd1306_fonts.c edited, written back and saved: exactly one line
// differs, and only inside the four characters of one value; the other thirteen arrays, the
// licence and every comment stay as they were.
TEST(SaveSource, OnePixelOfARealFontChangesOneValue)
{
    const QByteArray original =
        ReadBytes(QDir(FontsDir()).filePath(QStringLiteral("lexus2k_ssd1306_fonts.c")));
    TTextFormat format;
    const QString text = DecodeTextLines(original, &format).join(QLatin1String("\r\n"));
    TParseInput input = ParseInputFor({6, 8, 32, 0});
    input.RecordSourceMap = true;
    const TParseResult shown = ParseFont(text, input);
    ASSERT_EQ(shown.Status, TParseStatus::Ok);
    ASSERT_EQ(shown.Geometry.CharCount, 96);
    ASSERT_EQ(shown.FontData.size(), 581);

    // Pixel (2, 3) of the glyph read as 'A' (code 65, after the four header bytes read as
    // data the glyphs are shifted, but any glyph serves).
    TWriteBackInput edit;
    edit.OldData = edit.NewData = shown.FontData;
    edit.GlyphSize = 6;
    edit.OldCount = edit.NewCount = 96;
    const qint64 byte = PixelByteIndex(65 - 32, 2, 3, 6, 1);
    edit.NewData[byte] = char(ToggleBit(uchar(edit.NewData[byte]), 3));
    const TWriteBackResult result = WriteBack(text, shown.SourceMap, edit);
    ASSERT_TRUE(result.Ok);
    QString written = text;
    ApplyTextEdits(written, result.Edits);
    QByteArray saved;
    TUnencodable unencodable;
    ASSERT_TRUE(EncodeText(written, format, saved, unencodable));

    ASSERT_EQ(saved.size(), original.size());
    const QList<QByteArray> before = original.split('\n');
    const QList<QByteArray> after = saved.split('\n');
    ASSERT_EQ(before.size(), after.size());
    int changedLines = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] == after[i])
            continue;
        ++changedLines;
        qsizetype first = 0;
        while (before[i][first] == after[i][first])
            ++first;
        qsizetype last = before[i].size() - 1;
        while (before[i][last] == after[i][last])
            --last;
        // The differing characters lie inside one "0x.." value.
        const qsizetype value = before[i].lastIndexOf("0x", first);
        ASSERT_GE(value, 0);
        EXPECT_LE(last, value + 3) << before[i].constData();
    }
    EXPECT_EQ(changedLines, 1);
    // And the value holds the new byte.
    const TParseResult again = ParseFont(written, input);
    EXPECT_EQ(again.FontData, edit.NewData);
}

} // namespace
