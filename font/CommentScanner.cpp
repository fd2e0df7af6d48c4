#include "CommentScanner.h"

#include "TextFile.h"
#include "TextUnits.h"

namespace {

// Position of the first "ab" at or after from, or -1. The scan runs over the vectorised search
// for a single character: the generic search for a two-character text goes character by
// character, which is far slower on a source of several megabytes.
template <typename TView> qsizetype FindPair(TView text, qsizetype from, char16_t a, char16_t b)
{
    const qsizetype last = text.size() - 1;
    while (from < last) {
        const qsizetype p = IndexOfUnit(text, a, from);
        if (p < 0 || p >= last)
            return -1;
        if (TextUnit(text, p + 1) == b)
            return p;
        from = p + 1;
    }
    return -1;
}

bool IsBreak(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// The length of the line break at p (CR LF, CR or LF).
template <typename TView> qsizetype BreakLength(TView text, qsizetype p)
{
    return TextUnit(text, p) == u'\r' && p + 1 < text.size() && TextUnit(text, p + 1) == u'\n' ? 2
                                                                                               : 1;
}

// By C's rules, the end of the string or character literal whose quote stands at p: after its
// closing quote, else at the line break or the end of the text that cuts it short.
template <typename TView> qsizetype LiteralEnd(TView text, qsizetype p)
{
    const char16_t quote = TextUnit(text, p);
    for (++p; p < text.size();) {
        const char16_t c = TextUnit(text, p);
        if (c == quote)
            return p + 1;
        if (IsBreak(c))
            return p;
        if (c == u'\\' && p + 1 < text.size())
            p += 1 + (IsBreak(TextUnit(text, p + 1)) ? BreakLength(text, p + 1) : 1);
        else
            ++p;
    }
    return p;
}

} // namespace

qsizetype LineEndAt(QStringView text, qsizetype from)
{
    return FindLineBreak(text, from, false);
}

qsizetype LineEndAt(QByteArrayView text, qsizetype from)
{
    while (from < text.size() && !IsBreak(uchar(text[from])))
        ++from;
    return from;
}

template <typename TView>
TCommentScanner<TView>::TCommentScanner(TView text, TCommentRules rules, qsizetype from)
    : FText(text), FRules(rules), FPos(from)
{
    if (rules == TCommentRules::Classic)
        FHasBlock = findBlock(from, FBlock);
}

template <typename TView> bool TCommentScanner<TView>::next(TComment &comment)
{
    return FRules == TCommentRules::C ? nextC(comment) : nextClassic(comment);
}

template <typename TView> bool TCommentScanner<TView>::nextC(TComment &comment)
{
    const qsizetype size = FText.size();
    for (qsizetype p = FPos; p + 1 < size;) {
        const char16_t c = TextUnit(FText, p);
        if (c == u'/' && (TextUnit(FText, p + 1) == u'/' || TextUnit(FText, p + 1) == u'*')) {
            comment = CCommentAt(FText, p);
            FPos = comment.End;
            return true;
        }
        p = c == u'"' || c == u'\'' ? LiteralEnd(FText, p) : p + 1;
    }
    FPos = size;
    return false;
}

template <typename TView>
bool TCommentScanner<TView>::findBlock(qsizetype from, TComment &block) const
{
    const qsizetype open = FindPair(FText, from, u'/', u'*');
    if (open < 0)
        return false;
    // Sought from the "/*" itself: "/*/" closes at once.
    const qsizetype close = FindPair(FText, open, u'*', u'/');
    if (close < 0)
        return false;
    block = TComment{open, close + 2, true, true};
    return true;
}

// The block comments are those of the whole text, each sought from the end of the one before,
// as the classic parser removes them first. A "//" is two slashes that stand together once
// they are gone, and its comment runs to the first line break that they leave.
template <typename TView> bool TCommentScanner<TView>::nextClassic(TComment &comment)
{
    for (;;) {
        const qsizetype p = IndexOfUnit(FText, u'/', FPos);
        if (p < 0) {
            FPos = FText.size();
            return false;
        }
        if (FHasBlock && p == FBlock.Begin) {
            comment = FBlock;
            FPos = FBlock.End;
            FHasBlock = findBlock(FPos, FBlock);
            return true;
        }
        // The character that follows p once the block comments are gone.
        TComment block = FBlock;
        bool hasBlock = FHasBlock;
        qsizetype q = p + 1;
        while (hasBlock && q == block.Begin) {
            q = block.End;
            hasBlock = findBlock(q, block);
        }
        if (q >= FText.size() || TextUnit(FText, q) != u'/') {
            FPos = p + 1;
            continue;
        }
        qsizetype end = LineEndAt(FText, q + 1);
        while (hasBlock && block.Begin < end) {
            const qsizetype after = block.End;
            hasBlock = findBlock(after, block);
            end = LineEndAt(FText, after);
        }
        comment = TComment{p, end, false, true};
        FPos = end;
        FBlock = block;
        FHasBlock = hasBlock;
        return true;
    }
}

template class TCommentScanner<QStringView>;
template class TCommentScanner<QByteArrayView>;
