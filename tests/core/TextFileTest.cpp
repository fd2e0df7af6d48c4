#include "TextFile.h"
#include "FileReader.h"
#include "PixmoraError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QByteArray AllHighBytes()
{
    QByteArray bytes;
    for (int b = 0x80; b < 0x100; ++b)
        bytes.append(char(b));
    return bytes;
}

struct DecodeCase
{
    const char *name;
    QByteArray bytes;
    QStringList lines;
};

const DecodeCase kDecodeCases[] = {
    // An editor shows an empty file as one empty line, and saving that line gives the empty
    // file back.
    {"empty file", "", {""}},
    {"CR LF", "a\r\nb", {"a", "b"}},
    {"LF", "a\nb", {"a", "b"}},
    {"CR", "a\rb", {"a", "b"}},
    {"line separator", "a\u2028b", {"a", "b"}},
    {"break at the end leaves an empty line", "a\r\n", {"a", ""}},
    {"two breaks at the end", "a\n\n", {"a", "", ""}},
    {"only a break", "\r\n", {"", ""}},
    {"CR before CR LF", "a\r\r\nb", {"a", "", "b"}},
    {"LF before CR", "a\n\rb", {"a", "", "b"}},
    {"mixed breaks", "a\r\nb\nc\rd\u2028e", {"a", "b", "c", "d", "e"}},
    {"UTF-8 without mark", "\xD0\xA8\xD1\x80\xD0\xB8\xD1\x84\xD1\x82", {"Шрифт"}},
    {"UTF-8 mark", "\uFEFFЖ\r\n", {"Ж", ""}},
    {"only the mark", "\uFEFF", {""}},
    {"a second mark is text", "\uFEFF\uFEFFa", {QStringLiteral("\uFEFFa")}},
    {"UTF-16 LE", QByteArray::fromHex("fffe16040d000a006100"), {"Ж", "a"}},
    {"UTF-16 BE", QByteArray::fromHex("feff0416000d000a0061"), {"Ж", "a"}},
    {"UTF-16 LE line separator", QByteArray::fromHex("fffe610028206200"), {"a", "b"}},
    // The lone last byte of an odd-length file becomes one replacement character.
    {"UTF-16 LE odd length", QByteArray::fromHex("fffe610062"), {"a\uFFFD"}},
    {"UTF-16 BE odd length", QByteArray::fromHex("feff006100"), {"a\uFFFD"}},
    {"Windows-1251", "\xD8\xF0\xE8\xF4\xF2 8x8", {"Шрифт 8x8"}},
    {"one invalid byte makes all Windows-1251", "\xD0\x96 \xC0", {"Р– А"}},
    {"UTF-8 cut at the end", "0x41 \xD0", {"0x41 Р"}},
};

TEST(TextFile, Decode)
{
    for (const DecodeCase &c : kDecodeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeTextLines(c.bytes), c.lines);
    }
}

// Files of a few megabytes: each repeats one line and ends with a tail of its own.
struct LargeCase
{
    const char *name;
    QByteArray unit; ///< the repeated bytes
    QByteArray tail;
    QStringList unitLines; ///< the lines of one unit as decoded
    QStringList tailLines; ///< the lines that the tail gives after the last break
};

const LargeCase kLargeCases[] = {
    {"UTF-8 with CR LF", "0x41, \xD0\x96\r\n", "};", {U("0x41, Ж")}, {"};"}},
    {"UTF-8 with LF and separators", "0x41\xE2\x80\xA8\n", "", {"0x41", ""}, {""}},
    // One invalid byte at the very end makes the whole file Windows-1251, every block of it.
    {"invalid byte at the end", "0x41, \xD0\x96\r\n", "\xC0", {U("0x41, Р–")}, {U("А")}},
    {"only CR", "ab\r", "c", {"ab"}, {"c"}},
};

TEST(TextFile, LargeFiles)
{
    for (const LargeCase &c : kLargeCases) {
        SCOPED_TRACE(c.name);
        const qsizetype repeat = (qsizetype(3) << 19) / c.unit.size() + 1; // 1.5 MB
        const QByteArray bytes = c.unit.repeated(repeat) + c.tail;
        ASSERT_GT(bytes.size(), 1 << 20);
        const QStringList lines = DecodeTextLines(bytes);
        const qsizetype lineCount = repeat * c.unitLines.size();
        ASSERT_EQ(lines.size(), lineCount + c.tailLines.size());
        EXPECT_EQ(lines.mid(lineCount), c.tailLines);
        for (qsizetype i = 0; i < lineCount; ++i) {
            if (lines[i] != c.unitLines[i % c.unitLines.size()]) {
                ADD_FAILURE() << "line " << i << ": " << qPrintable(lines[i]);
                break;
            }
        }
    }
}

struct EncodeCase
{
    const char *name;
    QStringList lines;
    QByteArray bytes;
};

const EncodeCase kEncodeCases[] = {
    {"no lines", {}, ""},
    {"one empty line", {""}, ""},
    {"one line", {"a"}, "a"},
    {"CR LF between lines, none after the last", {"a", "b"}, "a\r\nb"},
    {"empty last line gives a final break", {"a", ""}, "a\r\n"},
    {"UTF-8 without mark", {"Ж"}, "\xD0\x96"},
};

TEST(TextFile, Encode)
{
    for (const EncodeCase &c : kEncodeCases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = EncodeTextLines(c.lines);
        EXPECT_EQ(bytes, c.bytes);
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(DecodeTextLines(bytes), c.lines);
        }
    }
}

// Encoded line by line, the bytes are those of the joined text, lone surrogates at a line's
// end or start included, with either line break.
TEST(TextFile, EncodeIsTheJoinedText)
{
    const QStringList lines = {
        U("Шрифт"), QString(QChar(0xD800)), QString(QChar(0xDC00)) + U("x"), U("😀"), QString(),
        U("end")};
    for (const QString lineBreak : {U("\r\n"), U("\n")}) {
        EXPECT_EQ(EncodeTextLines(lines, lineBreak), lines.join(lineBreak).toUtf8());
        EXPECT_EQ(EncodeTextLines(lines.mid(0, 1), lineBreak), lines.first().toUtf8());
        EXPECT_EQ(EncodeTextLines({}, lineBreak), QByteArray());
    }
}

TEST(TextFile, WriteThenRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("font.h"));
    const QStringList lines = {U("// Шрифт"), U("{0x01}"), QString()};
    WriteTextFile(name, lines);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("// \xD0\xA8\xD1\x80\xD0\xB8\xD1\x84\xD1\x82\r\n{0x01}\r\n"));
    file.close();
    EXPECT_EQ(ReadTextFile(name), lines);

    // Writing again replaces the whole old content.
    WriteTextFile(name, {U("x")});
    EXPECT_EQ(ReadTextFile(name), QStringList{U("x")});
}

// The message of the error that fn throws, or an empty text.
template <typename Fn> QString ErrorOf(Fn fn)
{
    try {
        fn();
    } catch (const TPixmoraError &e) {
        return e.message();
    }
    return QString();
}

TEST(TextFile, ReadErrorsNameTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.h"));
    EXPECT_EQ(ErrorOf([&] { ReadTextFile(missing); }),
              U("Cannot open file \"%1\". No such file or directory").arg(missing));
    EXPECT_EQ(ErrorOf([&] { ReadTextFile(dir.path()); }),
              U("Cannot open file \"%1\". file to open is a directory").arg(dir.path()));
}

// A file that is no text (a picture, a program, a font file) is refused when it is read, with
// the reason; text in any encoding that reading knows is read, however odd its bytes.
TEST(TextFile, WhatIsNoText)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        TNotText expected;
    };
    const Case cases[] = {
        {"empty", "", TNotText::None},
        {"Windows-1251, every byte above ASCII", AllHighBytes(), TNotText::None},
        {"UTF-8 mark", "\xEF\xBB\xBF{0x01}", TNotText::None},
        {"UTF-16 LE with a surrogate pair", QByteArray::fromHex("fffe3dd800de7b00"),
         TNotText::None},
        {"UTF-16 without mark", QByteArray("{\0" "0\0x\0" "1\0}\0", 10), TNotText::None},
        // A cut UTF-16 text still reads: its last byte is a replacement character.
        {"UTF-16 odd length", QByteArray::fromHex("fffe610062"), TNotText::None},
        {"PNG picture", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), TNotText::NulBytes},
        {"one NUL after a font", QByteArray("{0x01, 0x02}\0", 13), TNotText::NulBytes},
        {"NUL character in UTF-16", QByteArray::fromHex("fffe610000006200"), TNotText::NulBytes},
        {"UTF-8 mark before invalid bytes", "\xEF\xBB\xBF{0x01}\xC0\xFF", TNotText::Undecodable},
        {"UTF-16 BE lone high surrogate", QByteArray::fromHex("feffd8000061"),
         TNotText::Undecodable},
        {"UTF-16 LE lone low surrogate", QByteArray::fromHex("fffe00dc6100"),
         TNotText::Undecodable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindNotText(c.bytes), c.expected);
    }

    // Reading refuses it, naming the file and the reason; the text reads as before.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.h"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cases[6].bytes);
    file.close();
    const QString message = U("Файл \"%1\" не текстовый: в нём есть нулевые байты").arg(path);
    EXPECT_EQ(ErrorOf([&] { ReadEditorText(path); }), message);
    EXPECT_EQ(ErrorOf([&] { ReadTextFile(path); }), message);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cases[1].bytes);
    file.close();
    EXPECT_EQ(ReadEditorText(path), DecodeEditorText(cases[1].bytes));
}

// A source read mapped (as the command-line tool reads it) or read gives the same bytes for
// every kind of file, and the same refusals.
TEST(TextFile, SourceFileMappedOrRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return file.fileName();
    };
    const QByteArray font = "{0x01, 0x02}\r\n" + QByteArray(100000, 'x');
    const QString regular = write("font.h", font);
    const QString empty = write("empty.h", {});
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const bool mapped : {false, true}) {
        SCOPED_TRACE(mapped ? "mapped" : "read");
        EXPECT_EQ(TSourceFile(regular, mapped).bytes(), font);
        EXPECT_EQ(TSourceFile(empty, mapped).bytes(), QByteArray());
        // A FIFO has no size to map: it is read to its end.
        std::thread writer([&] { write("fifo", font); });
        EXPECT_EQ(TSourceFile(fifo, mapped).bytes(), font);
        writer.join();
    }

    const QString huge = dir.filePath(QStringLiteral("huge.h"));
    {
        QFile file(huge); // sparse: no disk space is taken
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(kMaxSourceBytes + 1));
    }
    const QString missing = dir.filePath(QStringLiteral("missing.h"));
    const struct
    {
        QString file;
        QString message;
    } refusals[] = {
        {huge, FileTooLargeMessage(huge, kMaxSourceBytes)},
        {missing, U("Cannot open file \"%1\". No such file or directory").arg(missing)},
        {dir.path(), U("Cannot open file \"%1\". file to open is a directory").arg(dir.path())},
    };
    for (const auto &r : refusals) {
        for (const bool mapped : {false, true}) {
            SCOPED_TRACE(r.file.toStdString() + (mapped ? " mapped" : " read"));
            EXPECT_EQ(ErrorOf([&] { TSourceFile(r.file, mapped); }), r.message);
        }
    }
}

TEST(TextFile, WriteErrorsNameTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString inMissingFolder = dir.filePath(QStringLiteral("no/font.h"));
    EXPECT_EQ(ErrorOf([&] { WriteTextFile(inMissingFolder, {U("x")}); }),
              U("Cannot create file \"%1\". No such file or directory").arg(inMissingFolder));
    EXPECT_EQ(ErrorOf([&] { WriteTextFile(dir.path(), {U("x")}); }),
              U("Cannot create file \"%1\". Is a directory").arg(dir.path()));
}

// Lowers the largest size that this process may write to a file, so that a write fails as on
// a full disk (permissions cannot make it fail for root). Restores the limit on destruction.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        FActive = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    bool active() const { return FActive; }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
    bool FActive = false;
};

TEST(TextFile, FailedWriteLeavesTheOldFile)
{
    const QStringList old = {U("const unsigned char f[] = {"), U("0x01"), U("};")};
    const QString line = U("0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,");
    // A text that one write cuts short, and one that many writes carry past the limit.
    for (const qsizetype lineCount : {150, 20000}) {
        SCOPED_TRACE(lineCount);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString name = dir.filePath(QStringLiteral("font.h"));
        WriteTextFile(name, old);
        QString message;
        {
            FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.active());
            message = ErrorOf([&] { WriteTextFile(name, QStringList(lineCount, line)); });
        }
        EXPECT_EQ(message, U("Cannot create file \"%1\". File too large").arg(name));
        EXPECT_EQ(ReadTextFile(name), old);
        // No temporary file is left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{U("font.h")});
    }
}

} // namespace

// UTF-16 without a byte-order mark is known by its zero high bytes, in either order; text with
// no such bytes stays UTF-8 or the 8-bit code page.
TEST(TextFile, Utf16WithoutMark)
{
    const QString text = U("// Шрифт 5x7\r\nconst unsigned char f[] = {0x7C, 0x12};\n");
    const QByteArray le(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QByteArray be = le;
    for (qsizetype i = 0; i + 1 < be.size(); i += 2)
        std::swap(be[i], be[i + 1]);
    const QStringList lines = {U("// Шрифт 5x7"), U("const unsigned char f[] = {0x7C, 0x12};"),
                               QString()};
    EXPECT_EQ(DecodeTextLines(le), lines);
    EXPECT_EQ(DecodeTextLines(be), lines);
    // A single character is enough to tell.
    EXPECT_EQ(DecodeTextLines(QByteArray("{\0", 2)), QStringList{U("{")});
    // Text of one byte per character, and bytes with zeros at no fixed place, are not UTF-16.
    EXPECT_EQ(DecodeTextLines("{0x01}"), QStringList{U("{0x01}")});
    EXPECT_EQ(DecodeTextLines(QByteArray("{\0\0x\0", 5)).size(), 1);
    EXPECT_EQ(DecodeTextLines(QByteArray("{\0\0x\0", 5)).constFirst().size(), 5);
}

// The editor's text is made without the list of lines, and is exactly that list joined by
// CR LF, for every encoding and kind of break, across the blocks of a large file too; the format
// found on the way is the one that reading the lines finds.
TEST(TextFile, EditorTextIsTheJoinedLines)
{
    const QByteArray large = QByteArray("0x01, 0x02,\n").repeated(100000) + "\r\n\r" +
                             QByteArray("0x03\r\n").repeated(200000) + "\xE2\x80\xA8" "end";
    const QString utf16Text = U("a\r\nb\nc\rd\u2028e");
    const QByteArray bytes[] = {
        "",
        "a",
        "a\n",
        "a\r\nb\rc\n\nd",
        "\r\r\n\n\r",
        "line\xE2\x80\xA8separated",
        "\xEF\xBB\xBF// mark\r\n{0x01}",
        "// \xF8\xF0\xE8\xF4\xF2\n{0x01}\r",
        "\xFF\xFE" +
            QByteArray(reinterpret_cast<const char *>(utf16Text.utf16()), utf16Text.size() * 2),
        QByteArray(reinterpret_cast<const char *>(utf16Text.utf16()), utf16Text.size() * 2),
        large,
        large + "\xF8",
        // Blocks of ASCII after one that is not, in UTF-8 and in Windows-1251.
        "\xD0\x96\r\n" + large,
        "\xF8\n" + large,
    };
    for (const QByteArray &b : bytes) {
        SCOPED_TRACE(b.left(40).toStdString());
        TTextFormat linesFormat;
        TTextFormat textFormat;
        EXPECT_EQ(DecodeEditorText(b, &textFormat),
                  DecodeTextLines(b, &linesFormat).join(U("\r\n")));
        EXPECT_EQ(textFormat.Encoding, linesFormat.Encoding);
        EXPECT_EQ(textFormat.ByteOrderMark, linesFormat.ByteOrderMark);
        EXPECT_EQ(textFormat.Breaks, linesFormat.Breaks);
    }
}
