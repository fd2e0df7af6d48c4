#pragma once

// The character sets that map a font's codes to characters: Unicode (the code is the
// character) and the 8-bit code pages that fonts of small displays were made for.

#include <QList>
#include <QString>

#include <optional>

/// A character set of codes.
enum class TCharset
{
    Unicode,
    Windows1251,
    Cp866,
    Koi8R,
    Cp437,
    Latin1,
    Iso8859_5
};

/// A character set's names: Key is what the command line and the options file take,
/// Title what a list shows.
struct TCharsetInfo
{
    TCharset Charset;
    QString Key;
    QString Title;
};

/// Every character set, Unicode first.
const QList<TCharsetInfo> &Charsets();

/// The character set whose key (or a common alias such as "cp1251") is name, in any case.
std::optional<TCharset> CharsetByName(const QString &name);

/// The key of a character set.
QString CharsetKey(TCharset charset);

/// The Unicode code point that code stands for in charset; -1 for a code that the set does
/// not have (negative, above 255 in an 8-bit set, or undefined in it, as 0x98 in
/// Windows-1251). CP437 codes 1 to 31 and 127 are the pictures that the IBM PC drew for
/// them (U+263A "☺" for 1), since fonts of that set draw them.
int CharsetToUnicode(TCharset charset, int code);

/// The code that stands for the Unicode code point character in charset (the lowest one where
/// a set has it twice); -1 when the set does not have the character.
int CharsetFromUnicode(TCharset charset, int character);

/// The character of a code as text (one or two UTF-16 units), empty when there is none.
QString CharsetText(TCharset charset, int code);
