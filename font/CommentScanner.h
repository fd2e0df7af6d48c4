#pragma once

// The comments of a source text. Every reader and writer of sources finds them here, by the
// rules of the one that reads the text: C's for the C reader and whatever works on what it
// read, the classic parser's for the classic parser and whatever works on its map of values.

#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>

#include "TextUnits.h"

/// Which rules make a comment.
enum class TCommentRules : quint8
{
    /// C's: string and character literals hold no comment; "/*" runs to the first "*/" after
    /// it ("/*/" opens a comment), an unclosed one to the end of the text; "//" runs to the end
    /// of its line, a break spliced by a backslash going on with it.
    C,
    /// The classic parser's: block comments first over the whole text, each "*/" sought from
    /// the "/*" itself ("/*/" is a whole comment), and a "/*" without "*/" ends them and stays
    /// text; then "//" to the end of the line in what they leave, inside strings too.
    Classic,
};

/// A comment: the characters [Begin, End), without the line break that ends a line comment.
struct TComment
{
    qsizetype Begin = 0;
    qsizetype End = 0;
    bool Block = false; ///< from "/*"; else from "//" (with the classic block comments it holds)
    bool Closed = true; ///< false for a C block comment that the text ends in
};

/// The comments of a text one after the other, by rules, from the place from on, which stands
/// outside any comment and literal (by the classic rules, only the start of the text does).
template <typename TView> class TCommentScanner
{
public:
    TCommentScanner(TView text, TCommentRules rules, qsizetype from = 0);

    /// The next comment; false when there is none.
    bool next(TComment &comment);

private:
    bool nextC(TComment &comment);
    bool nextClassic(TComment &comment);
    /// The classic block comment that starts at or after from into block; false if none.
    bool findBlock(qsizetype from, TComment &block) const;

    TView FText;
    TCommentRules FRules;
    qsizetype FPos;
    TComment FBlock; // the classic rules' next block comment, where FHasBlock
    bool FHasBlock = false;
};

/// By C's rules, the comment that begins at p, where "//" or "/*" stands. Inline, as the C
/// reader meets a comment on nearly every line of font data.
template <typename TView> TComment CCommentAt(TView text, qsizetype p)
{
    const qsizetype size = text.size();
    qsizetype q = p + 2;
    if (TextUnit(text, p + 1) == u'*') {
        for (; q + 1 < size; ++q)
            if (TextUnit(text, q) == u'*' && TextUnit(text, q + 1) == u'/')
                return TComment{p, q + 2, true, true};
        return TComment{p, size, true, false};
    }
    // A backslash right before the break splices the next line into the comment.
    for (; q < size; ++q) {
        const char16_t c = TextUnit(text, q);
        if (c == u'\\' && q + 1 < size &&
            (TextUnit(text, q + 1) == u'\n' || TextUnit(text, q + 1) == u'\r')) {
            q += TextUnit(text, q + 1) == u'\r' && q + 2 < size && TextUnit(text, q + 2) == u'\n'
                     ? 2
                     : 1;
        } else if (c == u'\n' || c == u'\r') {
            break;
        }
    }
    return TComment{p, q, false, true};
}

/// Position of the first CR or LF at or after from, or the text's size.
qsizetype LineEndAt(QStringView text, qsizetype from);
qsizetype LineEndAt(QByteArrayView text, qsizetype from);
