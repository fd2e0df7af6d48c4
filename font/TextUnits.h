#pragma once

// A source text held as UTF-16 or, when it is ASCII, as its bytes, read alike: the parser and
// the comment scanner take either.

#include <QByteArrayView>
#include <QStringView>

/// The code of the character or byte at i: a byte of 0x80 and above is no ASCII character.
inline char16_t TextUnit(QStringView text, qsizetype i)
{
    return text[i].unicode();
}
inline char16_t TextUnit(QByteArrayView text, qsizetype i)
{
    return uchar(text[i]);
}

/// Position of the first c at or after from, or -1; both searches are vectorised.
inline qsizetype IndexOfUnit(QStringView text, char16_t c, qsizetype from)
{
    return text.indexOf(QChar(c), from);
}
inline qsizetype IndexOfUnit(QByteArrayView text, char16_t c, qsizetype from)
{
    return text.indexOf(char(c), from);
}
