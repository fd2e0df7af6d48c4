/*
 * Checks that a text taken into the editor and written out again keeps its file's encoding,
 * byte-order mark and line breaks. Decoding gives CR LF text and fills a TTextFormat, and encoding
 * needs that same format to get back to the file's bytes, so each case decodes before it encodes.
 * The first two tests work on bytes in memory. The last one goes through a real file, because it
 * also checks that a refused write leaves the old content in place.
 */
#include "PixmoraError.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TEncoding = TTextFormat::TEncoding;

// The text as the upper editor holds it: the file's lines joined by CR LF.
QString EditorText(const QByteArray &bytes, TTextFormat &format)
{
    // The join hides which breaks the file had: "a\nb\n" and "a\r\nb\r\n" both become
    // "a\r\nb\r\n". Only format still tells them apart.
    return DecodeTextLines(bytes, &format).join(QLatin1String("\r\n"));
}

// Splits each code unit by shifts, so the bytes don't depend on the machine's own order: Ж
// (U+0416) gives 16 04 in little endian and 04 16 in big endian. No mark is added; cases that want
// one put it in front.
QByteArray Utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char lo = char(c.unicode() & 0xFF);
        const char hi = char(c.unicode() >> 8);
        bytes.append(littleEndian ? lo : hi);
        bytes.append(littleEndian ? hi : lo);
    }
    return bytes;
}

struct FormatCase
{
    const char *name;
    QByteArray bytes;
    TEncoding encoding;
    // Kept apart from the encoding, since UTF-16 is also recognised without a mark and must then
    // be written back without one.
    bool mark;
};

// The mixed breaks and the line separator can't be restored from a single break per file, so these
// cases fail if the format keeps only one. The Windows-1251 bytes are not valid UTF-8, which is
// what selects that code page.
const FormatCase kFormatCases[] = {
    {"empty file", "", TEncoding::Utf8, false},
    {"UTF-8, LF, final break", "// font\n{0x01}\n", TEncoding::Utf8, false},
    {"UTF-8, CR LF, no final break", "// Шрифт\r\n{0x01}", TEncoding::Utf8, false},
    {"UTF-8 mark, CR", "\xEF\xBB\xBF// ä\r{0x01}\r", TEncoding::Utf8, true},
    {"only the mark", "\xEF\xBB\xBF", TEncoding::Utf8, true},
    {"a second mark is text", "\xEF\xBB\xBF\xEF\xBB\xBF{}\n", TEncoding::Utf8, true},
    {"mixed breaks", "a\r\nb\nc\rd\r\n\r\ne\n", TEncoding::Utf8, false},
    {"line separator as a break", "a\xE2\x80\xA8{0x01}\n", TEncoding::Utf8, false},
    {"UTF-16 LE", "\xFF\xFE" + Utf16(QStringLiteral("// Ж\n{0x01}\n"), true), TEncoding::Utf16LE,
     true},
    {"UTF-16 BE", "\xFE\xFF" + Utf16(QStringLiteral("// Ж\r\n{0x01}"), false), TEncoding::Utf16BE,
     true},
    {"UTF-16 LE without a mark", Utf16(QStringLiteral("// font\n{0x01}"), true), TEncoding::Utf16LE,
     false},
    {"UTF-16 BE without a mark", Utf16(QStringLiteral("{0x01}\r\n"), false), TEncoding::Utf16BE,
     false},
    {"Windows-1251", "// \xD8\xF0\xE8\xF4\xF2\r\n{0x01}\r\n", TEncoding::Windows1251, false},
    {"Windows-1251 with LF and every letter", "\xC0\xE0\xDF\xFF\xA8\xB8\xB9\n",
     TEncoding::Windows1251, false},
};

// What was read is written back to the same bytes, and the format says what was detected.
TEST(TextFormat, WritesBackWhatItRead)
{
    for (const FormatCase &c : kFormatCases) {
        SCOPED_TRACE(c.name);
        TTextFormat format;
        const QString text = EditorText(c.bytes, format);
        EXPECT_EQ(format.Encoding, c.encoding);
        EXPECT_EQ(format.ByteOrderMark, c.mark);
        QByteArray bytes;
        TUnencodable unencodable;
        // An assertion, because the bytes compared next mean nothing after a refusal.
        ASSERT_TRUE(EncodeText(text, format, bytes, unencodable));
        EXPECT_EQ(bytes, c.bytes);
    }
}

// Lines that the user adds take the break of the lines around them.
TEST(TextFormat, NewLinesTakeTheFilesBreak)
{
    // Each edited text has more breaks than its file had. The last file has none to copy, so CR LF
    // is expected there.
    struct
    {
        const char *name;
        QByteArray bytes;
        const char *edited; ///< the editor's text after the edit
        QByteArray expected;
    } const cases[] = {
        {"LF file", "a\nb\n", "a\r\nnew\r\nb\r\n\r\nmore", "a\nnew\nb\n\nmore"},
        {"CR file", "a\rb", "a\r\nb\r\nc", "a\rb\rc"},
        {"one line takes CR LF", "a", "a\r\nb", "a\r\nb"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTextFormat format;
        // Called only to fill format; the edited text takes the place of the one returned.
        EditorText(c.bytes, format);
        QByteArray bytes;
        TUnencodable unencodable;
        ASSERT_TRUE(EncodeText(QString::fromUtf8(c.edited), format, bytes, unencodable));
        EXPECT_EQ(bytes, c.expected);
    }
}

// A character that the file's encoding cannot hold: nothing is written, and the message names
// the character and its line.
TEST(TextFormat, RefusesUnencodableCharacters)
{
    // Lines are counted from 1 in the edited text, and a surrogate pair is reported as one
    // character. A lone D8 before a break is invalid UTF-8, so the first two files are read as
    // Windows-1251.
    struct
    {
        const char *name;
        QByteArray bytes;
        QString edited;
        QString message;
    } const cases[] = {
        {"Latin letter in Windows-1251", "\xD8\r\n{0x01}\r\n",
         QString::fromUtf8("\xD0\xA8\r\n{0x01} // ä\r\n"),
         QStringLiteral("Символ «ä» (U+00E4) в строке 2 нельзя записать в кодировке файла "
                        "Windows-1251. Файл не записан")},
        {"character beyond the basic plane", "\xD8\n\n", QString::fromUtf8("Ш\r\n\r\n😀"),
         QStringLiteral("Символ «😀» (U+1F600) в строке 3 нельзя записать в кодировке файла "
                        "Windows-1251. Файл не записан")},
        {"half a surrogate pair in UTF-8", "a\n", QStringLiteral("a\r\nb") + QChar(0xD800),
         QStringLiteral("Символ «") + QChar(0xD800) +
             QStringLiteral("» (U+D800) в строке 2 нельзя записать в кодировке файла UTF-8. Файл "
                            "не записан")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = dir.filePath(QStringLiteral("font.h"));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Flushes the buffered bytes, so that the read below finds them in the file.
        file.close();
        TTextFormat format;
        ReadTextFile(name, &format);
        // Stays empty if nothing is thrown, and the comparison then fails.
        QString message;
        try {
            WriteTextFile(name, c.edited, format);
        } catch (const TPixmoraError &error) {
            message = error.message();
        }
        EXPECT_EQ(message, c.message);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Raw bytes are compared, since decoded lines would not show a changed encoding or break.
        EXPECT_EQ(file.readAll(), c.bytes);
        file.close();
    }
}

} // namespace
