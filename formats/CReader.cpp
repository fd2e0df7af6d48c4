#include "CReader.h"

#include "CommentScanner.h"
#include "ResourceStrings.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace {

enum class TKind : quint8
{
    End,
    Identifier,
    Number,
    String,
    Char,
    Punct
};

// Two-character operators get codes of their own in TToken::Op.
enum : char16_t
{
    OpShl = 0x100,
    OpShr,
    OpLe,
    OpGe,
    OpEq,
    OpNe,
    OpAnd,
    OpOr,
};

struct TToken
{
    TKind Kind = TKind::End;
    char16_t Op = 0;
    qsizetype Start = 0;
    qsizetype End = 0;
};

// A parsed expression: an integer, or an address constant naming a declaration.
struct TExpr
{
    qint64 Value = 0;
    bool IsName = false;
    qsizetype Start = 0;
    qsizetype End = 0;
};

struct TMacro
{
    std::optional<qint64> Value; ///< unset: empty, function-like or not an integer
    bool Empty = false;
    QStringList BodyNames; ///< the names its body uses
    bool Cycle = false;    ///< its expansion comes back to itself: it has no value
};

struct TCondition
{
    bool ParentActive = true;
    bool Active = true;
    bool Taken = false; ///< some branch was taken already
    bool SeenElse = false;
    qsizetype Pos = 0;
    QString Directive;
};

// Thrown inside the reader, caught at its top: the place and the message.
struct TFailure
{
    qsizetype Pos;
    QString What;
};

// Nesting of braces, parentheses and operators is limited, so that hostile input cannot
// exhaust the stack.
constexpr int kMaxDepth = 256;

// The longest text of one value that its record holds (31 bits); a longer one is cut there.
constexpr qsizetype kMaxValueLength = (qsizetype(1) << 30) - 1;

bool IsIdentStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'$';
}

bool IsIdentChar(char16_t c)
{
    return IsIdentStart(c) || (c >= u'0' && c <= u'9');
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The value of every ASCII character as a digit of any base up to 36; 99 for no digit. A
// table, as the hexadecimal bytes of font data are most of what the reader reads.
constexpr auto kDigitValues = [] {
    std::array<quint8, 128> table{};
    for (int c = 0; c < 128; ++c)
        table[std::size_t(c)] = c >= '0' && c <= '9'   ? quint8(c - '0')
                                : c >= 'a' && c <= 'z' ? quint8(c - 'a' + 10)
                                : c >= 'A' && c <= 'Z' ? quint8(c - 'A' + 10)
                                                       : quint8(99);
    return table;
}();

int DigitValue(char16_t c)
{
    return c < 128 ? kDigitValues[c] : 99;
}

// Words that may stand between a declaration's type and its "=" without being its name.
bool IsAttributeWord(QStringView word)
{
    static const char16_t *const words[] = {
        u"PROGMEM",   u"PROGMEM_LATE",  u"__flash",    u"__memx",       u"__code",
        u"__xdata",   u"__data",        u"__idata",    u"__far",        u"__near",
        u"__rom",     u"__attribute__", u"__declspec", u"const",        u"volatile",
        u"static",    u"extern",        u"register",   u"U8X8_PROGMEM", u"constexpr",
        u"inline",    u"alignas",       u"_Alignas",   u"__align",      u"ICACHE_RODATA_ATTR",
        u"STORE_ATTR"};
    for (const char16_t *w : words)
        if (word == QStringView(w))
            return true;
    return false;
}

class TCReader
{
public:
    explicit TCReader(QStringView text)
        : FText(reinterpret_cast<const char16_t *>(text.utf16())), FSize(text.size())
    {
    }

    TCReadResult run()
    {
        // Font data has a value about every six characters ("0x12, "); reserving for that
        // spares the copies of a growing list. Pages never written are never taken.
        R.Values.reserve(std::size_t(FSize / 6));
        try {
            if (FSize > kMaxCSourceChars)
                throw TFailure{0, ResourceStrings::FontTooLarge()};
            topLevel();
            if (!FConditions.empty())
                throw TFailure{FConditions.back().Pos, ResourceStrings::CUnterminatedIf().arg(
                                                           FConditions.back().Directive)};
        } catch (const TFailure &f) {
            R.Stopped = true;
            R.Error = message(f, R.ErrorLine, R.ErrorColumn);
        }
        return std::move(R);
    }

private:
    // The failure as the reader reports it, "Строка L, столбец C: what".
    QString message(const TFailure &f, int &line, int &column) const
    {
        LineColumnAt(QStringView(FText, FSize), f.Pos, line, column);
        return ResourceStrings::CReadError().arg(line).arg(column).arg(f.What);
    }

    // ---- characters ----------------------------------------------------------------------

    char16_t at(qsizetype p) const { return p < FSize ? FText[p] : char16_t(0); }

    QStringView view(qsizetype start, qsizetype end) const
    {
        return QStringView(FText + start, end - start);
    }

    // A backslash that joins this line with the next: its length with the break, or 0.
    qsizetype splice(qsizetype p) const
    {
        if (at(p) != u'\\')
            return 0;
        if (at(p + 1) == u'\n')
            return 2;
        if (at(p + 1) == u'\r')
            return at(p + 2) == u'\n' ? 3 : 2;
        return 0;
    }

    // From "//" or "/*" to the end of the comment; an unclosed block comment takes the rest of
    // the text, which no compiler reads: the reading stops there.
    void skipComment()
    {
        const TComment comment = CCommentAt(QStringView(FText, FSize), FPos);
        if (!comment.Closed)
            throw TFailure{FPos, ResourceStrings::CUnterminatedComment()};
        FPos = comment.End;
    }

    // ---- tokens ----------------------------------------------------------------------------

    // The next token of active text. Outside a directive, line breaks are blanks and
    // directives are carried out; inside one, the end of its line is the End token.
    TToken lex()
    {
        for (;;) {
            while (FPos < FSize) {
                const char16_t c = FText[FPos];
                if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\f' || c == u'\v') {
                    ++FPos;
                } else if (c == u'\n') {
                    if (FDirective)
                        return TToken{TKind::End, 0, FPos, FPos};
                    ++FPos;
                    FLineStart = true;
                } else if (c == u'/' && (at(FPos + 1) == u'/' || at(FPos + 1) == u'*')) {
                    skipComment();
                } else if (const qsizetype s = splice(FPos)) {
                    FPos += s;
                } else {
                    break;
                }
            }
            if (FPos >= FSize)
                return TToken{TKind::End, 0, FSize, FSize};
            if (FText[FPos] == u'#' && FLineStart && !FDirective) {
                directives();
                continue;
            }
            FLineStart = false;
            return token();
        }
    }

    TToken token()
    {
        const qsizetype start = FPos;
        const char16_t c = FText[FPos];
        if (IsDigit(c) || (c == u'.' && IsDigit(at(FPos + 1)))) {
            // A preprocessing number: digits, letters, dots and signed exponents.
            ++FPos;
            while (FPos < FSize) {
                const char16_t d = FText[FPos];
                if ((d == u'+' || d == u'-') &&
                    (FText[FPos - 1] == u'e' || FText[FPos - 1] == u'E' ||
                     FText[FPos - 1] == u'p' || FText[FPos - 1] == u'P'))
                    ++FPos;
                else if (IsIdentChar(d) || d == u'.' || (d == u'\'' && IsIdentChar(at(FPos + 1))))
                    ++FPos;
                else
                    break;
            }
            return TToken{TKind::Number, 0, start, FPos};
        }
        if (IsIdentStart(c)) {
            ++FPos;
            while (FPos < FSize && IsIdentChar(FText[FPos]))
                ++FPos;
            // Encoding prefixes of string and character literals.
            const QStringView word = view(start, FPos);
            const char16_t q = at(FPos);
            if ((q == u'"' || q == u'\'') &&
                (word == u"L" || word == u"u" || word == u"U" || word == u"u8"))
                return quoted(start);
            return TToken{TKind::Identifier, 0, start, FPos};
        }
        if (c == u'"' || c == u'\'')
            return quoted(start);
        ++FPos;
        const char16_t n = at(FPos);
        char16_t op = c;
        if (c == u'<' && n == u'<')
            op = OpShl;
        else if (c == u'>' && n == u'>')
            op = OpShr;
        else if (c == u'<' && n == u'=')
            op = OpLe;
        else if (c == u'>' && n == u'=')
            op = OpGe;
        else if (c == u'=' && n == u'=')
            op = OpEq;
        else if (c == u'!' && n == u'=')
            op = OpNe;
        else if (c == u'&' && n == u'&')
            op = OpAnd;
        else if (c == u'|' && n == u'|')
            op = OpOr;
        if (op != c)
            ++FPos;
        return TToken{TKind::Punct, op, start, FPos};
    }

    // A string or character literal from its prefix or quote to after its closing quote.
    TToken quoted(qsizetype start)
    {
        while (FText[FPos] != u'"' && FText[FPos] != u'\'')
            ++FPos;
        const char16_t quote = FText[FPos++];
        for (;;) {
            if (FPos >= FSize || FText[FPos] == u'\n')
                throw TFailure{start, quote == u'"' ? ResourceStrings::CUnterminatedString()
                                                    : ResourceStrings::CUnterminatedChar()};
            const char16_t c = FText[FPos];
            if (c == u'\\') {
                const qsizetype s = splice(FPos);
                FPos += s ? s : 2;
                continue;
            }
            ++FPos;
            if (c == quote)
                break;
        }
        return TToken{quote == u'"' ? TKind::String : TKind::Char, 0, start, FPos};
    }

    const TToken &peek()
    {
        if (!FHavePeek) {
            FPeek = lex();
            FHavePeek = true;
        }
        return FPeek;
    }

    void pushBack(const TToken &t)
    {
        FPeek = t;
        FHavePeek = true;
    }

    TToken take()
    {
        if (FHavePeek) {
            FHavePeek = false;
            return FPeek;
        }
        return lex();
    }

    bool isPunct(const TToken &t, char16_t op) const
    {
        return t.Kind == TKind::Punct && t.Op == op;
    }

    void expect(char16_t op)
    {
        const TToken t = take();
        if (!isPunct(t, op))
            throw TFailure{t.Start, ResourceStrings::CExpected().arg(QChar(op))};
    }

    // ---- literal values ----------------------------------------------------------------

    qint64 number(const TToken &t) const
    {
        const QStringView text = view(t.Start, t.End);
        qsizetype p = 0;
        const qsizetype n = text.size();
        int base = 10;
        if (n >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
            base = 16;
            p = 2;
        } else if (n >= 2 && text[0] == u'0' && (text[1] == u'b' || text[1] == u'B')) {
            base = 2;
            p = 2;
        } else if (text[0] == u'0') {
            base = 8;
        }
        const qsizetype digitsFrom = p;
        quint64 value = 0;
        bool overflow = false;
        for (; p < n; ++p) {
            const char16_t c = text[p].unicode();
            if (c == u'\'' && p > digitsFrom)
                continue;
            const int d = DigitValue(c);
            if (d >= base)
                break;
            if (value > (std::numeric_limits<quint64>::max() - d) / base)
                overflow = true;
            value = value * base + d;
        }
        // The suffix: at most one u and one l or ll, in either order.
        int us = 0;
        int ls = 0;
        const qsizetype suffixFrom = p;
        for (; p < n; ++p) {
            const char16_t c = text[p].unicode();
            if (c == u'u' || c == u'U')
                ++us;
            else if (c == u'l' || c == u'L')
                ++ls;
            else
                break;
        }
        const bool noDigits = p == digitsFrom || (base != 8 && suffixFrom == digitsFrom);
        if (p < n || noDigits || us > 1 || ls > 2)
            throw TFailure{t.Start, ResourceStrings::CInvalidNumber().arg(text)};
        if (overflow || value > quint64(std::numeric_limits<qint64>::max()))
            throw TFailure{t.Start, ResourceStrings::CNumberTooLarge().arg(text)};
        return qint64(value);
    }

    // Appends the bytes of a string or character literal's body to out, each with the
    // position and length of its text. Characters beyond ASCII become their UTF-8 bytes.
    template <class TOut> void literalBytes(const TToken &t, TOut &&out) const
    {
        qsizetype p = t.Start;
        while (FText[p] != u'"' && FText[p] != u'\'')
            ++p;
        ++p;
        const qsizetype end = t.End - 1;
        while (p < end) {
            const qsizetype from = p;
            char16_t c = FText[p];
            if (c != u'\\') {
                uint code = c;
                ++p;
                if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(FText[p]))
                    code = QChar::surrogateToUcs4(c, FText[p++]);
                utf8(code, from, p, out);
                continue;
            }
            if (const qsizetype s = splice(p)) {
                p += s;
                continue;
            }
            c = FText[++p];
            ++p;
            uint code = c;
            switch (c) {
            case u'n':
                code = 10;
                break;
            case u't':
                code = 9;
                break;
            case u'r':
                code = 13;
                break;
            case u'a':
                code = 7;
                break;
            case u'b':
                code = 8;
                break;
            case u'f':
                code = 12;
                break;
            case u'v':
                code = 11;
                break;
            case u'x': {
                code = 0;
                while (p < end && DigitValue(FText[p]) < 16) {
                    code = code * 16 + DigitValue(FText[p++]);
                    if (code > 0xFF)
                        throw TFailure{from, ResourceStrings::CEscapeOutOfRange()};
                }
                out(code, from, p);
                continue;
            }
            case u'u':
            case u'U': {
                code = 0;
                const qsizetype digits = c == u'u' ? 4 : 8;
                for (qsizetype i = 0; i < digits && p < end && DigitValue(FText[p]) < 16; ++i)
                    code = code * 16 + DigitValue(FText[p++]);
                if (code > 0x10FFFF)
                    throw TFailure{from, ResourceStrings::CEscapeOutOfRange()};
                utf8(code, from, p, out);
                continue;
            }
            default:
                if (c >= u'0' && c <= u'7') {
                    code = c - u'0';
                    for (int i = 0; i < 2 && p < end && FText[p] >= u'0' && FText[p] <= u'7'; ++i)
                        code = code * 8 + (FText[p++] - u'0');
                    if (code > 0xFF)
                        throw TFailure{from, ResourceStrings::CEscapeOutOfRange()};
                    out(code, from, p);
                    continue;
                }
                // \\ \' \" \? and unknown escapes stand for the character itself.
                break;
            }
            utf8(code, from, p, out);
        }
    }

    template <class TOut> static void utf8(uint code, qsizetype from, qsizetype to, TOut &out)
    {
        if (code < 0x80) {
            out(code, from, to);
        } else if (code < 0x800) {
            out(0xC0 | (code >> 6), from, to);
            out(0x80 | (code & 0x3F), from, to);
        } else if (code < 0x10000) {
            out(0xE0 | (code >> 12), from, to);
            out(0x80 | ((code >> 6) & 0x3F), from, to);
            out(0x80 | (code & 0x3F), from, to);
        } else {
            out(0xF0 | (code >> 18), from, to);
            out(0x80 | ((code >> 12) & 0x3F), from, to);
            out(0x80 | ((code >> 6) & 0x3F), from, to);
            out(0x80 | (code & 0x3F), from, to);
        }
    }

    qint64 charValue(const TToken &t) const
    {
        quint64 value = 0;
        int count = 0;
        literalBytes(t, [&](uint byte, qsizetype, qsizetype) {
            value = (value << 8) | byte;
            ++count;
        });
        if (count == 0)
            throw TFailure{t.Start, ResourceStrings::CEmptyChar()};
        // A single character is a (signed) char in C; read as a font byte it is 0 to 255.
        return count == 1 ? qint64(value) : qint64(qint32(value));
    }

    // ---- expressions -----------------------------------------------------------------------

    const TMacro *macro(const TToken &t) const
    {
        const auto it = FMacros.constFind(view(t.Start, t.End).toString());
        return it == FMacros.cend() ? nullptr : &it.value();
    }

    bool isIntegerMacro(QStringView word) const
    {
        const auto it = FMacros.constFind(word.toString());
        return it != FMacros.cend() && it->Value.has_value();
    }

    // Whether the "(" just taken opens a cast: type words and stars up to ")", not all of
    // them integer macros, followed by the start of an operand.
    bool castAhead() const
    {
        qsizetype p = FPos;
        bool typeWord = false;
        const auto blanks = [&] {
            while (p < FSize && (FText[p] == u' ' || FText[p] == u'\t'))
                ++p;
        };
        for (;;) {
            blanks();
            if (p >= FSize)
                return false;
            const char16_t c = FText[p];
            if (c == u')') {
                ++p;
                break;
            }
            if (c == u'*') {
                ++p;
                continue;
            }
            if (!IsIdentStart(c))
                return false;
            const qsizetype s = p;
            while (p < FSize && IsIdentChar(FText[p]))
                ++p;
            if (!isIntegerMacro(view(s, p)))
                typeWord = true;
        }
        blanks();
        const char16_t n = at(p);
        return typeWord && (IsIdentChar(n) || n == u'(' || n == u'\'' || n == u'"' || n == u'&' ||
                            n == u'-' || n == u'~' || n == u'!' || n == u'+');
    }

    qint64 integer(const TExpr &e) const
    {
        if (e.IsName)
            throw TFailure{e.Start, ResourceStrings::CAddressNotInteger()};
        return e.Value;
    }

    struct TDepthGuard
    {
        TDepthGuard(int &depth, qsizetype pos) : FDepth(depth)
        {
            if (++FDepth > kMaxDepth)
                throw TFailure{pos, ResourceStrings::CTooDeep()};
        }
        ~TDepthGuard() { --FDepth; }
        int &FDepth;
    };

    TExpr unary()
    {
        TToken t = take();
        const TDepthGuard guard(FDepth, t.Start);
        TExpr e;
        e.Start = t.Start;
        switch (t.Kind) {
        case TKind::Number:
            e.Value = number(t);
            e.End = t.End;
            return e;
        case TKind::Char:
            e.Value = charValue(t);
            e.End = t.End;
            return e;
        case TKind::Identifier: {
            const QStringView word = view(t.Start, t.End);
            if (FDirective && word == u"defined") {
                const bool paren = isPunct(peek(), u'(');
                if (paren)
                    take();
                const TToken name = take();
                if (name.Kind != TKind::Identifier)
                    throw TFailure{name.Start, ResourceStrings::CExpectedMacroName()};
                e.Value = macro(name) ? 1 : 0;
                e.End = name.End;
                if (paren) {
                    e.End = peek().End;
                    expect(u')');
                }
                return e;
            }
            if (const TMacro *m = macro(t)) {
                if (m->Cycle)
                    throw TFailure{t.Start, ResourceStrings::CMacroCycle().arg(word)};
                if (m->Value) {
                    e.Value = *m->Value;
                    e.End = t.End;
                    return e;
                }
                if (m->Empty && !FDirective) {
                    TExpr next = unary();
                    next.Start = t.Start;
                    return next;
                }
            }
            e.End = t.End;
            if (FDirective) {
                // Names the preprocessor does not know count as 0, calls of them too.
                if (isPunct(peek(), u'('))
                    e.End = skipParentheses();
                return e;
            }
            e.IsName = true;
            e.Value = R.Names.size();
            R.Names.append(word.toString());
            return e;
        }
        case TKind::Punct:
            break;
        default:
            throw TFailure{t.Start, ResourceStrings::CExpectedValue()};
        }
        if (t.Op == u'(') {
            if (!FDirective && castAhead()) {
                while (!isPunct(take(), u')')) {
                }
                TExpr operand = unary();
                operand.Start = t.Start;
                return operand;
            }
            TExpr inner = conditional();
            e.Value = inner.Value;
            e.IsName = inner.IsName;
            e.End = peek().End;
            expect(u')');
            return e;
        }
        if (t.Op == u'&' && !FDirective) {
            TExpr operand = unary();
            if (!operand.IsName)
                throw TFailure{operand.Start, ResourceStrings::CExpectedValue()};
            operand.Start = t.Start;
            return operand;
        }
        if (t.Op == u'-' || t.Op == u'+' || t.Op == u'~' || t.Op == u'!') {
            const TExpr operand = unary();
            const quint64 v = quint64(integer(operand));
            e.Value = t.Op == u'-'   ? qint64(0 - v)
                      : t.Op == u'+' ? qint64(v)
                      : t.Op == u'~' ? qint64(~v)
                                     : qint64(v == 0);
            e.End = operand.End;
            return e;
        }
        throw TFailure{t.Start, ResourceStrings::CExpectedValue()};
    }

    // From a "(" that peek() shows: to after its ")"; returns that position.
    qsizetype skipParentheses()
    {
        int depth = 0;
        for (;;) {
            const TToken t = take();
            if (t.Kind == TKind::End)
                throw TFailure{t.Start, ResourceStrings::CExpected().arg(QLatin1Char(')'))};
            if (isPunct(t, u'('))
                ++depth;
            else if (isPunct(t, u')') && --depth == 0)
                return t.End;
        }
    }

    static int precedence(const TToken &t)
    {
        if (t.Kind != TKind::Punct)
            return 0;
        switch (t.Op) {
        case OpOr:
            return 1;
        case OpAnd:
            return 2;
        case u'|':
            return 3;
        case u'^':
            return 4;
        case u'&':
            return 5;
        case OpEq:
        case OpNe:
            return 6;
        case u'<':
        case u'>':
        case OpLe:
        case OpGe:
            return 7;
        case OpShl:
        case OpShr:
            return 8;
        case u'+':
        case u'-':
            return 9;
        case u'*':
        case u'/':
        case u'%':
            return 10;
        default:
            return 0;
        }
    }

    TExpr binary(int minPrecedence)
    {
        TExpr left = unary();
        for (;;) {
            const TToken op = peek();
            const int p = precedence(op);
            if (p == 0 || p < minPrecedence)
                return left;
            take();
            const TExpr right = binary(p + 1);
            const qint64 a = integer(left);
            const qint64 b = integer(right);
            const quint64 ua = quint64(a);
            const quint64 ub = quint64(b);
            qint64 v = 0;
            switch (op.Op) {
            case OpOr:
                v = a || b;
                break;
            case OpAnd:
                v = a && b;
                break;
            case u'|':
                v = qint64(ua | ub);
                break;
            case u'^':
                v = qint64(ua ^ ub);
                break;
            case u'&':
                v = qint64(ua & ub);
                break;
            case OpEq:
                v = a == b;
                break;
            case OpNe:
                v = a != b;
                break;
            case u'<':
                v = a < b;
                break;
            case u'>':
                v = a > b;
                break;
            case OpLe:
                v = a <= b;
                break;
            case OpGe:
                v = a >= b;
                break;
            case OpShl:
                v = b < 0 || b > 63 ? 0 : qint64(ua << b);
                break;
            case OpShr:
                v = b < 0 || b > 63 ? 0 : a >> b;
                break;
            case u'+':
                v = qint64(ua + ub);
                break;
            case u'-':
                v = qint64(ua - ub);
                break;
            case u'*':
                v = qint64(ua * ub);
                break;
            case u'/':
            case u'%':
                if (b == 0)
                    throw TFailure{op.Start, ResourceStrings::CDivisionByZero()};
                if (a == std::numeric_limits<qint64>::min() && b == -1)
                    v = op.Op == u'/' ? a : 0;
                else
                    v = op.Op == u'/' ? a / b : a % b;
                break;
            }
            left.Value = v;
            left.End = right.End;
        }
    }

    TExpr conditional()
    {
        TExpr c = binary(1);
        if (!isPunct(peek(), u'?'))
            return c;
        take();
        const TDepthGuard guard(FDepth, c.Start);
        const TExpr yes = conditional();
        expect(u':');
        const TExpr no = conditional();
        TExpr e = integer(c) ? yes : no;
        e.Start = c.Start;
        e.End = no.End;
        return e;
    }

    // ---- the preprocessor ----------------------------------------------------------------

    bool active() const { return FConditions.empty() || FConditions.back().Active; }

    // The rest of a directive's line, comments and spliced breaks included, quotes ignored
    // (a skipped line may hold any text).
    void skipLine()
    {
        while (FPos < FSize) {
            const char16_t c = FText[FPos];
            if (c == u'\n')
                return;
            if (c == u'/' && (at(FPos + 1) == u'/' || at(FPos + 1) == u'*')) {
                skipComment();
            } else if (const qsizetype s = splice(FPos)) {
                FPos += s;
            } else {
                ++FPos;
            }
        }
    }

    void endDirective()
    {
        skipLine();
        FDirective = false;
        FHavePeek = false;
        FLineStart = true;
    }

    // Carries out the directive at FPos and every directive and skipped line after it while
    // the text is inactive.
    void directives()
    {
        directive();
        while (!active() && FPos < FSize) {
            while (FPos < FSize) {
                const char16_t c = FText[FPos];
                if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\f' || c == u'\v' || c == u'\n')
                    ++FPos;
                else if (c == u'/' && at(FPos + 1) == u'*')
                    skipComment();
                else if (const qsizetype s = splice(FPos))
                    FPos += s;
                else
                    break;
            }
            if (at(FPos) == u'#')
                directive();
            else
                skipLine();
        }
    }

    void directive()
    {
        const qsizetype hash = FPos++;
        FDirective = true;
        FHavePeek = false;
        const TToken name = take();
        const QStringView word =
            name.Kind == TKind::Identifier ? view(name.Start, name.End) : QStringView();
        const bool wasActive = active();

        if (word == u"if" || word == u"ifdef" || word == u"ifndef") {
            TCondition c;
            c.Pos = hash;
            c.Directive = word.toString();
            c.ParentActive = wasActive;
            if (wasActive) {
                if (word == u"if")
                    c.Active = condition();
                else
                    c.Active = definedName() == (word == u"ifdef");
            } else {
                c.Active = false;
            }
            c.Taken = c.Active || !wasActive;
            FConditions.push_back(c);
        } else if (word == u"elif" || word == u"elifdef" || word == u"elifndef" ||
                   word == u"else") {
            if (FConditions.empty())
                throw TFailure{hash, ResourceStrings::CStrayDirective().arg(word)};
            TCondition &c = FConditions.back();
            if (c.SeenElse)
                throw TFailure{hash, ResourceStrings::CAfterElse().arg(word)};
            if (word == u"else") {
                c.SeenElse = true;
                c.Active = c.ParentActive && !c.Taken;
            } else if (c.ParentActive && !c.Taken) {
                c.Active = word == u"elif" ? condition() : definedName() == (word == u"elifdef");
            } else {
                c.Active = false;
            }
            c.Taken = c.Taken || c.Active;
        } else if (word == u"endif") {
            if (FConditions.empty())
                throw TFailure{hash, ResourceStrings::CStrayDirective().arg(word)};
            FConditions.pop_back();
        } else if (wasActive && word == u"define") {
            define();
        } else if (wasActive && word == u"undef") {
            const TToken n = take();
            if (n.Kind != TKind::Identifier)
                throw TFailure{n.Start, ResourceStrings::CExpectedMacroName()};
            FMacros.remove(view(n.Start, n.End).toString());
        }
        endDirective();
    }

    bool definedName()
    {
        const TToken n = take();
        if (n.Kind != TKind::Identifier)
            throw TFailure{n.Start, ResourceStrings::CExpectedMacroName()};
        return macro(n) != nullptr;
    }

    bool condition()
    {
        const TExpr e = conditional();
        const TToken rest = peek();
        if (rest.Kind != TKind::End)
            throw TFailure{rest.Start, ResourceStrings::CDirectiveJunk()};
        return integer(e) != 0;
    }

    // An object-like macro keeps its value when its body is an integer expression; any
    // other body only defines the name.
    void define()
    {
        const TToken n = take();
        if (n.Kind != TKind::Identifier)
            throw TFailure{n.Start, ResourceStrings::CExpectedMacroName()};
        TMacro m;
        const QString name = view(n.Start, n.End).toString();
        if (at(FPos) != u'(') {
            const qsizetype bodyStart = FPos;
            if (peek().Kind == TKind::End) {
                m.Empty = true;
            } else {
                m.BodyNames = bodyNames();
                FPos = bodyStart;
                FHavePeek = false;
                markCycle(name, m);
                try {
                    const TExpr e = conditional();
                    if (peek().Kind == TKind::End && !e.IsName)
                        m.Value = e.Value;
                } catch (const TFailure &) {
                    FPos = bodyStart;
                    FHavePeek = false;
                }
            }
        }
        FMacros.insert(name, m);
    }

    // The names in the rest of the directive.
    QStringList bodyNames()
    {
        QStringList names;
        try {
            for (TToken t = take(); t.Kind != TKind::End; t = take())
                if (t.Kind == TKind::Identifier)
                    names.append(view(t.Start, t.End).toString());
        } catch (const TFailure &) {
            // A body that is no expression has no value to come back to.
        }
        return names;
    }

    // A macro whose body leads back to it through the bodies of others expands for ever, as a
    // preprocessor stops it: it and every macro on the way have no value.
    void markCycle(const QString &name, TMacro &m)
    {
        // Only a name that some body uses already can close a cycle through others.
        const bool used = FUsedInBodies.contains(name);
        for (const QString &next : m.BodyNames)
            FUsedInBodies.insert(next);
        if (!used && !m.BodyNames.contains(name))
            return;
        QHash<QString, QString> cameFrom;
        QStringList queue;
        const auto visit = [&](const QString &next, const QString &from) {
            if (!cameFrom.contains(next)) {
                cameFrom.insert(next, from);
                queue.append(next);
            }
        };
        for (const QString &next : m.BodyNames)
            visit(next, QString());
        for (qsizetype i = 0; i < queue.size(); ++i) {
            const QString current = queue.at(i);
            if (current == name) {
                m.Cycle = true;
                for (QString p = cameFrom.value(current); !p.isEmpty(); p = cameFrom.value(p))
                    FMacros[p].Cycle = true;
                return;
            }
            const auto it = FMacros.constFind(current);
            if (it != FMacros.cend())
                for (const QString &next : it->BodyNames)
                    visit(next, current);
        }
    }

    // ---- declarations ----------------------------------------------------------------------

    // The words of a top-level statement so far, with the sizes in brackets.
    struct TWord
    {
        TToken Token;
        bool Dimension = false;
        qint64 Size = -1;
    };

    void topLevel()
    {
        std::vector<TWord> statement;
        int parens = 0;
        int scopes = 0; // braces of extern "C" and namespaces, whose contents are read
        qsizetype statementStart = -1;
        for (;;) {
            const TToken t = take();
            if (t.Kind == TKind::End)
                return;
            if (statement.empty())
                statementStart = t.Start;
            if (t.Kind == TKind::Punct && parens == 0) {
                if (t.Op == u';') {
                    statement.clear();
                    continue;
                }
                if (t.Op == u'=' ||
                    (t.Op == u'{' && !statement.empty() && statement.back().Dimension)) {
                    if (t.Op == u'{')
                        pushBack(t);
                    declaration(statement, statementStart);
                    statement.clear();
                    continue;
                }
                if (t.Op == u'{') {
                    if (opensScope(statement)) {
                        ++scopes;
                        statement.clear();
                        continue;
                    }
                    skipBraces(t);
                    if (!keepsStatement(statement))
                        statement.clear();
                    continue;
                }
                if (t.Op == u'}') {
                    if (scopes == 0)
                        throw TFailure{t.Start, ResourceStrings::CStrayCloseBrace()};
                    --scopes;
                    statement.clear();
                    continue;
                }
                if (t.Op == u'[') {
                    statement.push_back(TWord{t, true, dimension()});
                    continue;
                }
            }
            if (isPunct(t, u'('))
                ++parens;
            else if (isPunct(t, u')') && parens > 0)
                --parens;
            statement.push_back(TWord{t, false, -1});
        }
    }

    bool opensScope(const std::vector<TWord> &s) const
    {
        if (s.empty())
            return false;
        const QStringView first = view(s[0].Token.Start, s[0].Token.End);
        return first == u"namespace" ||
               (first == u"extern" && s.size() == 2 && s[1].Token.Kind == TKind::String);
    }

    bool keepsStatement(const std::vector<TWord> &s) const
    {
        for (const TWord &w : s) {
            const QStringView word = view(w.Token.Start, w.Token.End);
            if (word == u"struct" || word == u"union" || word == u"enum" || word == u"class" ||
                word == u"typedef")
                return true;
        }
        return false;
    }

    // A size in brackets after "[": its value, or -1 for "[]" or a size that is no constant.
    qint64 dimension()
    {
        if (isPunct(peek(), u']')) {
            take();
            return -1;
        }
        const qsizetype from = FPos;
        const bool lineStart = FLineStart;
        try {
            const TExpr e = conditional();
            if (!e.IsName && isPunct(peek(), u']')) {
                take();
                return e.Value;
            }
        } catch (const TFailure &) {
        }
        FPos = from;
        FLineStart = lineStart;
        FHavePeek = false;
        for (int depth = 1;;) {
            const TToken t = take();
            if (t.Kind == TKind::End)
                return -1;
            if (isPunct(t, u'['))
                ++depth;
            else if (isPunct(t, u']') && --depth == 0)
                return -1;
        }
    }

    // Skips a function body or a type's members: from its "{" to the matching "}".
    void skipBraces(const TToken &open)
    {
        for (int depth = 1;;) {
            const TToken t = take();
            if (t.Kind == TKind::End)
                throw TFailure{open.Start, ResourceStrings::CMissingCloseBrace()};
            if (isPunct(t, u'{'))
                ++depth;
            else if (isPunct(t, u'}') && --depth == 0)
                return;
        }
    }

    // The declared name: the word before the first bracket; without brackets the last word
    // that is no attribute, or the argument of a wrapping macro (`GLCDFONTDECL(name)`).
    void nameDeclaration(const std::vector<TWord> &s, TCDeclaration &d) const
    {
        qsizetype nameIndex = -1;
        for (qsizetype i = 0; i < qsizetype(s.size()); ++i) {
            if (s[i].Dimension) {
                if (i > 0 && s[i - 1].Token.Kind == TKind::Identifier)
                    nameIndex = i - 1;
                break;
            }
        }
        QString wrapped;
        if (nameIndex < 0) {
            int depth = 0;
            for (qsizetype i = 0; i < qsizetype(s.size()); ++i) {
                const TToken &t = s[i].Token;
                if (isPunct(t, u'(')) {
                    // MACRO(name): a wrapped name; any other group is an attribute.
                    if (depth == 0 && i + 2 < qsizetype(s.size()) &&
                        s[i + 1].Token.Kind == TKind::Identifier && isPunct(s[i + 2].Token, u')'))
                        wrapped = view(s[i + 1].Token.Start, s[i + 1].Token.End).toString();
                    ++depth;
                    continue;
                }
                if (isPunct(t, u')')) {
                    --depth;
                    continue;
                }
                if (depth > 0 || t.Kind != TKind::Identifier)
                    continue;
                const QStringView word = view(t.Start, t.End);
                const bool called = i + 1 < qsizetype(s.size()) && isPunct(s[i + 1].Token, u'(');
                const auto m = FMacros.constFind(word.toString());
                if (called || IsAttributeWord(word) || (m != FMacros.cend() && m->Empty))
                    continue;
                nameIndex = i;
            }
        }
        for (qsizetype i = 0; i < qsizetype(s.size()); ++i) {
            const TWord &w = s[i];
            if (w.Dimension) {
                d.Dimensions.append(w.Size);
            } else if (i != nameIndex && w.Token.Kind == TKind::Identifier) {
                d.TypeWords.append(view(w.Token.Start, w.Token.End).toString());
            }
        }
        if (nameIndex >= 0)
            d.Name = view(s[nameIndex].Token.Start, s[nameIndex].Token.End).toString();
        else
            d.Name = wrapped;
    }

    void addValue(qint64 value, qsizetype start, qsizetype end, bool isName)
    {
        // Field by field into the list: a value built aside and copied in made the copy wait
        // for the stores of its parts.
        TCValue &v = R.Values.emplace_back();
        v.Value = value;
        v.Start = quint32(start);
        v.Length = int(qMin<qsizetype>(end - start, kMaxValueLength));
        v.IsName = isName;
    }

    // Adjacent string literals, read as one byte array.
    qsizetype strings()
    {
        qsizetype end = 0;
        while (peek().Kind == TKind::String) {
            const TToken t = take();
            // A font in string literals has a byte about every three characters, twice as many
            // values as the first room was taken for: room for a byte every two characters of
            // the rest is taken at its first literal, not by the doubling of a growing list
            // and its copies (doubling still, where literals of text hold more). Pages never
            // written are never taken.
            const std::size_t rest = std::size_t(FSize - t.Start) / 2;
            if (R.Values.capacity() - R.Values.size() < rest)
                R.Values.reserve(std::max(R.Values.size() + rest, 2 * R.Values.capacity()));
            literalBytes(t, [this](uint byte, qsizetype from, qsizetype to) {
                addValue(byte, from, to, false);
            });
            end = t.End;
        }
        return end;
    }

    void declaration(const std::vector<TWord> &statement, qsizetype start)
    {
        TCDeclaration d;
        nameDeclaration(statement, d);
        d.Start = start;
        d.FirstValue = qsizetype(R.Values.size());
        d.FirstGroup = qsizetype(R.Groups.size());
        const TToken first = peek();
        d.InitStart = first.Start;
        const std::size_t designators = R.Designators.size();
        // The initializer may close a condition opened before it (LVGL's `#if` / `#else`
        // around a declaration's first line, `#endif` after its "{"): the skip reads it again
        // from the conditions as they were.
        const std::vector<TCondition> conditions = FConditions;
        try {
            initializer(first, d);
        } catch (const TFailure &f) {
            // An initializer with what is no integer (a float array, a struct of other
            // members) holds no font: it is passed over with its message, and the text after it
            // is read on. When it cannot be skipped either (no "}" closes it), the failure stops
            // the reading.
            R.Values.resize(std::size_t(d.FirstValue));
            R.Groups.resize(std::size_t(d.FirstGroup));
            R.Designators.resize(designators);
            FConditions = conditions;
            int line = 0;
            int column = 0;
            d.Error = message(f, line, column);
            if (R.Error.isEmpty()) {
                R.Error = d.Error;
                R.ErrorLine = line;
                R.ErrorColumn = column;
            }
            try {
                d.InitEnd = skipInitializer(first);
            } catch (const TFailure &) {
                throw f;
            }
        }
        d.End = d.InitEnd;
        d.ValueCount = qsizetype(R.Values.size()) - d.FirstValue;
        d.GroupCount = qsizetype(R.Groups.size()) - d.FirstGroup;
        R.Declarations.append(d);
        // Further declarators of the same statement are not read.
        while (!isPunct(peek(), u';') && peek().Kind != TKind::End) {
            const TToken t = take();
            if (isPunct(t, u'{'))
                skipBraces(t);
        }
    }

    // The initializer that starts with `first`: its values, groups and end.
    void initializer(const TToken &first, TCDeclaration &d)
    {
        if (first.Kind == TKind::String) {
            d.StringInitializer = true;
            d.InitEnd = strings();
            // The implicit final NUL, and zeros up to a declared size, as C fills the array.
            const qsizetype length = qsizetype(R.Values.size()) - d.FirstValue;
            const qint64 declared = d.Dimensions.isEmpty() ? -1 : d.Dimensions.constLast();
            if (declared >= 0 && declared < length)
                throw TFailure{first.Start, ResourceStrings::CStringTooLong().arg(declared)};
            const qint64 total = declared >= 0 ? declared : length + 1;
            for (qint64 i = length; i < total; ++i)
                addValue(0, d.InitEnd - 1, d.InitEnd - 1, false);
        } else if (isPunct(first, u'{')) {
            take();
            braces(first, 0);
            d.InitEnd = R.Groups[d.FirstGroup].Close + 1;
        } else {
            const TExpr e = conditional();
            addValue(e.Value, e.Start, e.End, e.IsName);
            d.InitEnd = e.End;
        }
    }

    // Skips the initializer that starts with `first` token by token, to the "," or ";" after
    // it: the end of its last token. Throws when the text ends inside a bracket.
    qsizetype skipInitializer(const TToken &first)
    {
        FPos = first.Start;
        FHavePeek = false;
        FLineStart = false;
        qsizetype end = first.Start;
        int depth = 0;
        for (;;) {
            const TToken t = peek();
            if (t.Kind == TKind::End) {
                if (depth > 0)
                    throw TFailure{first.Start, ResourceStrings::CMissingCloseBrace()};
                return end;
            }
            const bool closes = isPunct(t, u'}') || isPunct(t, u')');
            if (depth == 0 && (isPunct(t, u',') || isPunct(t, u';') || closes))
                return end;
            take();
            if (isPunct(t, u'{') || isPunct(t, u'('))
                ++depth;
            else if (closes)
                --depth;
            end = t.End;
        }
    }

    // The common case of a value, read without the general machinery: blanks, a hexadecimal
    // or decimal literal without suffix, blanks and "," or "}". Anything else (a comment, a
    // directive, an expression) is left to the general path; false then, nothing consumed.
    bool plainValue()
    {
        qsizetype p = FPos;
        while (p < FSize &&
               (FText[p] == u' ' || FText[p] == u'\t' || FText[p] == u'\r' || FText[p] == u'\n'))
            ++p;
        const qsizetype start = p;
        quint64 value = 0;
        if (p + 2 < FSize && FText[p] == u'0' && (FText[p + 1] == u'x' || FText[p + 1] == u'X')) {
            p += 2;
            const qsizetype digits = p;
            for (int d; p < FSize && (d = DigitValue(FText[p])) < 16; ++p)
                value = value << 4 | quint64(d);
            if (p == digits || p - digits > 15)
                return false;
        } else if (p < FSize && FText[p] >= u'1' && FText[p] <= u'9') {
            const qsizetype digits = p;
            for (; p < FSize && IsDigit(FText[p]); ++p)
                value = value * 10 + (FText[p] - u'0');
            if (p - digits > 18)
                return false;
        } else if (p < FSize && FText[p] == u'0') {
            ++p;
        } else {
            return false;
        }
        const qsizetype end = p;
        if (p < FSize && (IsIdentChar(FText[p]) || FText[p] == u'.' || FText[p] == u'\''))
            return false;
        while (p < FSize && (FText[p] == u' ' || FText[p] == u'\t'))
            ++p;
        if (p >= FSize || (FText[p] != u',' && FText[p] != u'}'))
            return false;
        FPos = FText[p] == u',' ? p + 1 : p;
        FLineStart = false;
        addValue(qint64(value), start, end, false);
        return true;
    }

    // The designators before an element up to its "=": `.field` or a chain of them (`.a.b`); the
    // first field's name is kept for the values that follow. An array's `[index] =` stays an
    // error: it would move the values that a layout counts by their places.
    void designator()
    {
        QString field;
        for (bool first = true;; first = false) {
            const TToken t = take();
            if (isPunct(t, u'.')) {
                const TToken name = take();
                if (name.Kind != TKind::Identifier)
                    throw TFailure{name.Start, ResourceStrings::CExpectedValue()};
                if (first)
                    field = view(name.Start, name.End).toString();
            } else if (isPunct(t, u'=')) {
                break;
            } else {
                throw TFailure{t.Start, ResourceStrings::CExpected().arg(QLatin1Char('='))};
            }
        }
        if (!field.isEmpty())
            R.Designators.push_back(TCDesignator{qsizetype(R.Values.size()), field});
    }

    // A brace-enclosed list after its "{": values, strings and nested lists.
    void braces(const TToken &open, int depth)
    {
        const TDepthGuard guard(FDepth, open.Start);
        const std::size_t index = R.Groups.size();
        R.Groups.push_back(TCGroup{qsizetype(R.Values.size()), 0, depth, open.Start, 0});
        for (;;) {
            if (!FHavePeek && plainValue())
                continue;
            TToken t = peek();
            if (isPunct(t, u'}'))
                break;
            if (t.Kind == TKind::End)
                throw TFailure{open.Start, ResourceStrings::CMissingCloseBrace()};
            if (isPunct(t, u'.')) {
                designator();
                continue;
            }
            if (isPunct(t, u'{')) {
                take();
                braces(t, depth + 1);
            } else if (t.Kind == TKind::String) {
                strings();
            } else {
                const TExpr e = conditional();
                addValue(e.Value, e.Start, e.End, e.IsName);
            }
            t = peek();
            if (isPunct(t, u','))
                take();
            else if (!isPunct(t, u'}'))
                throw TFailure{t.Kind == TKind::End ? open.Start : t.Start,
                               t.Kind == TKind::End ? ResourceStrings::CMissingCloseBrace()
                                                    : ResourceStrings::CExpectedCommaOrBrace()};
        }
        const TToken close = take();
        R.Groups[index].EndValue = qsizetype(R.Values.size());
        R.Groups[index].Close = close.Start;
    }

    const char16_t *FText;
    qsizetype FSize;
    qsizetype FPos = 0;
    bool FLineStart = true;
    bool FDirective = false;
    bool FHavePeek = false;
    TToken FPeek;
    int FDepth = 0;
    std::vector<TCondition> FConditions;
    QHash<QString, TMacro> FMacros;
    QSet<QString> FUsedInBodies; ///< every name that the body of a macro uses
    TCReadResult R;
};

} // namespace

const TCDeclaration *TCReadResult::find(const QString &name) const
{
    for (const TCDeclaration &d : Declarations)
        if (d.Name == name)
            return &d;
    return nullptr;
}

QString TCReadResult::fieldAt(qsizetype value) const
{
    const auto it =
        std::lower_bound(Designators.cbegin(), Designators.cend(), value,
                         [](const TCDesignator &d, qsizetype v) { return d.Value < v; });
    return it != Designators.cend() && it->Value == value ? it->Field : QString();
}

TCReadResult ReadCSource(QStringView text)
{
    return TCReader(text).run();
}

void LineColumnAt(QStringView text, qsizetype pos, int &line, int &column)
{
    pos = qBound<qsizetype>(0, pos, text.size());
    line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < pos; ++i) {
        if (text[i] == u'\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    column = int(pos - lineStart) + 1;
}
