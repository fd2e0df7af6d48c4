// Options files as users and other tools leave them: garbage lines, duplicate sections and keys,
// mixed line breaks, no break at the end, binary bytes, values out of every range. Loading takes
// what it can and keeps the defaults for the rest; saving rewrites only the keys' own lines.

#include "PixmoraOptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <climits>

#include <gtest/gtest.h>

namespace {

// A failed open gives empty bytes. No expected content in the table below is empty, so a file that
// is missing after saving fails the comparison.
QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT macros need a function that returns void, and a failing one leaves only this helper,
// not the test that called it. The QFile destructor flushes and closes the file, so the bytes are
// on disk before the options are loaded.
void WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The full key set in the order in which saving adds it, all at the defaults. It fits the cases
// that have no section and no line break of their own: there the section is appended and LF ends
// the lines.
const QByteArray kDefaultKeysLf =
    "DotSize=1\nDotColor=255\nBgColor=65280\nXSize=5\nYSize=7\n"
    "StartChar=0\nCharCount=255\nReadFromFile=0\nDstFileHeader=\n"
    "DstFileFooter=\nDstFileArrayDecl=\nDstFileDefOnce=1\nCharset=unicode\n";

} // namespace

TEST(HostileOptions, SaveRewritesOnlyTheKeysLines)
{
    // Lines that are already there keep their place and their own break: "  ySize = 12" with CR LF
    // becomes "YSize=12" with CR LF, while "DotSize=abc" with LF becomes "DotSize=1" with LF.
    const struct
    {
        const char *Name;
        // A plain literal converts only up to its first zero byte, so the binary case passes its
        // lengths: 16 bytes before, and 27 after a line break, "[Options]" and another break are
        // added. Its literal is split before "ELF" because the E would otherwise be read as part
        // of the hex escape.
        QByteArray Before;
        QByteArray After; // once loaded and saved again
    } cases[] = {
        {"garbage, duplicates, mixed breaks, no final break",
         QByteArray("; options of a hand-edited copy\r\n"
                    "garbage line without equals\r\n"
                    "=value without key\n"
                    "[Options]\r\n"
                    "XSize=8\r\n"
                    "XSize=9\n"
                    "  ySize = 12\r\n"
                    "DotSize=abc\n"
                    "[broken section\n"
                    "StartChar=0x20\n"
                    "\x01\x02 binary \xFF\xFE\r\n"
                    "[Other]\n"
                    "CharCount=7\n"
                    "[options]\r\n"
                    "CharCount=99\n"
                    "ReadFromFile=256"),
         // The first section and the first key of a name count; new keys follow the section's
         // last key with the file's first line break.
         QByteArray("; options of a hand-edited copy\r\n"
                    "garbage line without equals\r\n"
                    "=value without key\n"
                    "[Options]\r\n"
                    "XSize=8\r\n"
                    "XSize=9\n"
                    "YSize=12\r\n"
                    "DotSize=1\n"
                    "[broken section\n"
                    "StartChar=32\n"
                    "DotColor=255\r\n"
                    "BgColor=65280\r\n"
                    "CharCount=255\r\n"
                    "ReadFromFile=0\r\n"
                    "DstFileHeader=\r\n"
                    "DstFileFooter=\r\n"
                    "DstFileArrayDecl=\r\n"
                    "DstFileDefOnce=1\r\nCharset=unicode\r\n"
                    "\x01\x02 binary \xFF\xFE\r\n"
                    "[Other]\n"
                    "CharCount=7\n"
                    "[options]\r\n"
                    "CharCount=99\n"
                    "ReadFromFile=256")},
        {"only section, no final break", "[Options]\nXSize=8",
         "[Options]\nXSize=8\nDotSize=1\nDotColor=255\nBgColor=65280\nYSize=7\nStartChar=0\n"
         "CharCount=255\nReadFromFile=0\nDstFileHeader=\nDstFileFooter=\nDstFileArrayDecl=\n"
         "DstFileDefOnce=1\nCharset=unicode\n"},
        {"binary file",
         QByteArray("\x7F\x00"
                    "ELF\x02\x01\x01\x00garbage",
                    16),
         QByteArray("\x7F\x00"
                    "ELF\x02\x01\x01\x00garbage\n[Options]\n",
                    27) +
             kDefaultKeysLf},
        {"byte-order mark and CR LF", "\xEF\xBB\xBF[Options]\r\nXSize=6\r\n",
         "\xEF\xBB\xBF[Options]\r\nXSize=6\r\nDotSize=1\r\nDotColor=255\r\nBgColor=65280\r\n"
         "YSize=7\r\nStartChar=0\r\nCharCount=255\r\nReadFromFile=0\r\nDstFileHeader=\r\n"
         "DstFileFooter=\r\nDstFileArrayDecl=\r\nDstFileDefOnce=1\r\nCharset=unicode\r\n"},
        {"empty file", "", "[Options]\n" + kDefaultKeysLf},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh folder for each case, so that no file carries over from the one before.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString fileName = folder.filePath(QStringLiteral("pixmora.ini"));
        WriteAll(fileName, c.Before);
        TPixmoraOptions options(fileName);
        // No value is changed between loading and saving, so the result shows just what loading
        // made of each line and how saving spells it, such as 0x20 coming back as 32.
        options.SaveOptions();
        // std::string compares the full length, zero bytes included.
        EXPECT_EQ(ReadAll(fileName).toStdString(), c.After.toStdString());
    }
}

TEST(HostileOptions, GarbageAndDuplicatesLoadTheFirstUsableValue)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("pixmora.ini"));
    WriteAll(fileName, "=x\n[Options]\r\nXSize=8\r\nXSize=9\n  ySize = 12\r\nDotSize=abc\n"
                       "[broken\nStartChar=0x20\n[options]\nCharCount=99\n");
    const TPixmoraOptions options(fileName);
    EXPECT_EQ(options.XSize(), 8);
    EXPECT_EQ(options.YSize(), 12);
    // "abc" is no number, so the default stays.
    EXPECT_EQ(options.DotSize(), 1);
    // "[broken" lacks its closing bracket and starts no section, so the key after it still belongs
    // to [Options].
    EXPECT_EQ(options.StartChar(), 32);
    // The 99 stands in a second section of the same name, which is ignored.
    EXPECT_EQ(options.CharCount(), 255);
}

// Values at and beyond the limits load as the reading rules say; nothing is clamped, so the
// views and commands must cope with them (which the window's tests check).
TEST(HostileOptions, ValuesBeyondEveryRange)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("pixmora.ini"));
    // 4 characters repeated 25000 times make a value of 100000 characters on one line, which must
    // load uncut.
    const QByteArray longHeader = QByteArray("// ^").repeated(25000);
    WriteAll(fileName, "[Options]\nXSize=-2147483648\nYSize=2147483647\nDotSize=99999999999\n"
                       "CharCount=0xFFFFFFFF\nStartChar=-0x10\nReadFromFile=256\n"
                       "DotColor=$FF00000F\nBgColor=\nDstFileDefOnce=2\nDstFileHeader=" +
                           longHeader + "\n");
    const TPixmoraOptions options(fileName);
    EXPECT_EQ(options.XSize(), INT_MIN);
    EXPECT_EQ(options.YSize(), INT_MAX);
    // 99999999999 does not fit 32 bits and gives the default, not a wrapped or clamped number.
    EXPECT_EQ(options.DotSize(), 1);
    // Eight hex digits are taken as a 32-bit pattern, so 0xFFFFFFFF is -1 and not an overflow.
    EXPECT_EQ(options.CharCount(), -1);
    EXPECT_EQ(options.StartChar(), -16);
    EXPECT_FALSE(options.ReadFromFile());
    EXPECT_EQ(options.DotColor(), TColor(0xFF00000F));
    // An empty value counts as no number and leaves the default.
    EXPECT_EQ(options.BgColor(), 65280);
    EXPECT_TRUE(options.DstFileDefOnce());
    EXPECT_EQ(options.DstFileHeader(), QString::fromLatin1(longHeader));
}
