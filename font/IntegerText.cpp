/*
 * Parses a sign, an optional hexadecimal prefix and then digits in one pass, checking the range
 * after each digit, so a stray character or an excess value yields nullopt.
 */
#include "IntegerText.h"

namespace {

int DigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

std::optional<qint64> ReadIntegerText(QStringView text, bool hexWraps)
{
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        text = text.sliced(1);
    }
    int base = 10;
    if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(2);
    } else if (text.startsWith(u'$') || text.startsWith(u'x', Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;

    const bool wraps = base == 16 && hexWraps;
    // Without wrapping, a minus sign allows one more: "-2147483648" is read while "2147483648" is
    // refused.
    const quint64 limit = wraps ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    quint64 value = 0;
    for (const QChar c : text) {
        const int digit = DigitValue(c.unicode());
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + quint64(digit);
        if (value > limit)
            return std::nullopt;
    }
    // With hexWraps, "$FFFFFFFF" becomes -1 here, and a leading minus then turns it into 1.
    const qint64 magnitude = wraps ? qint64(qint32(quint32(value))) : qint64(value);
    return negative ? -magnitude : magnitude;
}
