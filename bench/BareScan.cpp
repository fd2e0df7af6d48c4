/*
 * Adds up the integer literals of a C source in one forward pass, without building tokens. Each
 * turn of the loop looks at the character at p, and one branch consumes a comment, a number, a
 * name or a single other character.
 */
#include "BareScan.h"

quint64 BareScanSum(const QByteArray &text)
{
    const char *p = text.constData();
    const char *const end = p + text.size();
    quint64 sum = 0;
    while (p < end) {
        const char c = *p;
        if (c == '/' && p + 1 < end && p[1] == '*') {
            p += 2;
            while (p + 1 < end && !(p[0] == '*' && p[1] == '/'))
                ++p;
            p += 2;
        } else if (c == '/' && p + 1 < end && p[1] == '/') {
            while (p < end && *p != '\n')
                ++p;
        } else if (c >= '0' && c <= '9') {
            quint64 value = 0;
            if (c == '0' && p + 1 < end && (p[1] == 'x' || p[1] == 'X')) {
                for (p += 2; p < end; ++p) {
                    const char h = *p;
                    const int digit = h >= '0' && h <= '9'   ? h - '0'
                                      : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                      : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                             : -1;
                    if (digit < 0)
                        break;
                    value = value * 16 + quint64(digit);
                }
            } else {
                // A leading 0 makes the literal octal: 017 gives 1, then 1 * 8 + 7 = 15. A suffix,
                // as in 15u, is left for the name branch.
                const int base = c == '0' ? 8 : 10;
                for (; p < end && *p >= '0' && *p <= '9'; ++p)
                    value = value * quint64(base) + quint64(*p - '0');
            }
            sum += value;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') {
            // A name may hold digits (uint8_t); they are no literals.
            while (p < end && ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') ||
                               (*p >= '0' && *p <= '9') || *p == '_'))
                ++p;
        } else {
            ++p;
        }
    }
    return sum;
}
