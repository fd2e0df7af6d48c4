/*
 * Checks the tables that turn the codes of each character set into Unicode characters, from two
 * sides. Picked codes with their characters written out pin places where the sets differ and codes
 * that have no character; then the tables of the eight-bit sets are compared code by code with
 * Qt's converters. A last test goes from names to sets and back. Throughout, -1 stands for a code
 * without a character.
 */
#include "Charsets.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

// Each row gives a set, a code and the character expected, so one code can be followed across
// sets: 0xE1 is U+0410 in KOI8-R and U+00DF in CP437, and 0xF0 is U+0401 in CP866 but U+2116 in
// ISO 8859-5.
TEST(CharsetsTest, MapsCodesToCharacters)
{
    const struct
    {
        TCharset Charset;
        int Code;
        int Expected;
    } cases[] = {
        {TCharset::Unicode, 0x41, 0x41},
        {TCharset::Unicode, 0x410, 0x410},
        {TCharset::Unicode, 0x1F600, 0x1F600},
        {TCharset::Unicode, 0xD800, -1}, // a surrogate is no character
        {TCharset::Unicode, 0x110000, -1},
        {TCharset::Unicode, -1, -1},
        {TCharset::Windows1251, 0x41, 0x41},
        {TCharset::Windows1251, 0xC0, 0x410},
        {TCharset::Windows1251, 0xFF, 0x44F},
        {TCharset::Windows1251, 0xA8, 0x401},
        {TCharset::Windows1251, 0xB9, 0x2116},
        {TCharset::Windows1251, 0x98, -1}, // the one hole of the set
        {TCharset::Windows1251, 0x100, -1},
        {TCharset::Cp866, 0x80, 0x410},
        {TCharset::Cp866, 0xAF, 0x43F},
        {TCharset::Cp866, 0xE0, 0x440},
        {TCharset::Cp866, 0xF0, 0x401},
        {TCharset::Cp866, 0xB0, 0x2591},
        {TCharset::Koi8R, 0xE1, 0x410},
        {TCharset::Koi8R, 0xC1, 0x430},
        {TCharset::Koi8R, 0xB3, 0x401},
        {TCharset::Cp437, 0x00, 0x00},
        {TCharset::Cp437, 0x01, 0x263A},
        {TCharset::Cp437, 0x1F, 0x25BC},
        {TCharset::Cp437, 0x20, 0x20},
        {TCharset::Cp437, 0x7F, 0x2302},
        {TCharset::Cp437, 0xDB, 0x2588},
        {TCharset::Cp437, 0xE1, 0xDF},
        {TCharset::Latin1, 0xE9, 0xE9},
        {TCharset::Latin1, 0x100, -1},
        {TCharset::Iso8859_5, 0xB0, 0x410},
        {TCharset::Iso8859_5, 0xF0, 0x2116},
        {TCharset::Iso8859_5, 0xFD, 0xA7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(CharsetKey(c.Charset).toStdString() + " " + std::to_string(c.Code));
        EXPECT_EQ(CharsetToUnicode(c.Charset, c.Code), c.Expected);
    }
    EXPECT_EQ(CharsetText(TCharset::Windows1251, 0xC0), QStringLiteral("А"));
    // The character lies past U+FFFF, so the text holds it as two UTF-16 units; the expected bytes
    // are its UTF-8 form.
    EXPECT_EQ(CharsetText(TCharset::Unicode, 0x1F600), QString::fromUtf8("\xF0\x9F\x98\x80"));
    // A code without a character gives a null string, which isNull tells from one that is merely
    // empty.
    EXPECT_TRUE(CharsetText(TCharset::Windows1251, 0x98).isNull());
}

// The tables agree with the system's converter (ICU) on every code from 0x20 up but three,
// where ICU follows IBM's own tables rather than Unicode's: the hole of Windows-1251 (a C1
// control in ICU), 0x7F of the IBM pages (U+001A in ICU) and CP437's 0xE6 (Greek mu in ICU,
// the micro sign in Unicode's table).
TEST(CharsetsTest, EightBitTablesAgreeWithTheSystemConverter)
{
    const struct
    {
        TCharset Charset;
        const char *Encoding;
    } sets[] = {
        {TCharset::Windows1251, "windows-1251"},
        {TCharset::Cp866, "IBM866"},
        {TCharset::Koi8R, "KOI8-R"},
        {TCharset::Cp437, "IBM437"},
        {TCharset::Latin1, "ISO-8859-1"},
        {TCharset::Iso8859_5, "ISO-8859-5"},
    };
    for (const auto &set : sets) {
        SCOPED_TRACE(set.Encoding);
        QStringDecoder decoder(set.Encoding);
        // The skip leaves the whole test, so the sets after the first one without a converter are
        // not compared either.
        if (!decoder.isValid())
            GTEST_SKIP() << "this Qt has no converter for " << set.Encoding;
        for (int code = 0x20; code <= 0xFF; ++code) {
            const bool ibm = set.Charset == TCharset::Cp437 || set.Charset == TCharset::Cp866;
            if ((ibm && code == 0x7F) || (set.Charset == TCharset::Cp437 && code == 0xE6) ||
                (set.Charset == TCharset::Windows1251 && code == 0x98))
                continue;
            const char byte = char(code);
            const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
            // A byte the converter cannot map comes back as U+FFFD, which is turned into the
            // tables' -1 so that holes are compared as well.
            const int expected = decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter
                                     ? decoded.at(0).unicode()
                                     : -1;
            EXPECT_EQ(CharsetToUnicode(set.Charset, code), expected) << "code " << code;
        }
    }
}

TEST(CharsetsTest, FindsSetsByKeyAndAlias)
{
    for (const TCharsetInfo &info : Charsets()) {
        EXPECT_EQ(CharsetByName(info.Key), info.Charset);
        EXPECT_EQ(CharsetByName(info.Key.toUpper()), info.Charset);
        EXPECT_EQ(CharsetKey(info.Charset), info.Key);
    }
    EXPECT_EQ(CharsetByName(QStringLiteral("CP1251")), TCharset::Windows1251);
    EXPECT_EQ(CharsetByName(QStringLiteral("koi8r")), TCharset::Koi8R);
    EXPECT_EQ(CharsetByName(QStringLiteral("latin1")), TCharset::Latin1);
    // An unknown name, like a null one, gives no set instead of a default.
    EXPECT_FALSE(CharsetByName(QStringLiteral("ebcdic")));
    EXPECT_FALSE(CharsetByName(QString()));
}

} // namespace
