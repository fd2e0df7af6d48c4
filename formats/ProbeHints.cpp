/*
 * Picks font geometry and character codes out of free text with regular expressions. CollectHints
 * is meant to be called repeatedly on one TProbeHints: sizes add up without duplicates, while the
 * first code, the range and the dimensions keep the first value found, so the order of the calls
 * decides which one stays. GlyphCommentCode stands apart, with its own patterns and no shared
 * hints.
 */
#include "ProbeHints.h"

#include <QRegularExpression>

namespace {

// A code as files write it: decimal, 0x hexadecimal or a character in quotes.
const QString kCode = QStringLiteral(R"((0[xX][0-9A-Fa-f]{1,2}|\d{1,3}|'[^'\\]'))");

// Expects text that kCode matched, so a quote is followed by exactly one character. 'A' gives 65,
// 0x20 gives 32, and 046 gives 46, since a leading zero does not mean octal here.
int CodeValue(QStringView text)
{
    if (text.startsWith(u'\''))
        return text.at(1).unicode();
    if (text.size() > 2 && (text.startsWith(u"0x") || text.startsWith(u"0X")))
        return text.mid(2).toInt(nullptr, 16);
    return text.toInt();
}

bool PlausibleSize(int size)
{
    return size >= 3 && size <= 64;
}

// The index is the position in the array, and CollectHints uses it as a bare number: 0 size, 1
// width, 2 height, 3 first code, 4 range, 5 dimensions. A new pattern belongs at the end, or those
// calls must change too. The parentheses inside kCode form the capture group, so the groups around
// it must stay non-capturing; the range pattern holds it twice and yields groups 1 and 2.
const QRegularExpression &Pattern(int which)
{
    static const QRegularExpression patterns[] = {
        // "5x7", "font8x16", "FontSize : 11 x 14": the digits may follow letters (C names)
        // but no digit, so that a hexadecimal literal 0x15 gives width 0 and is dropped; and
        // not "u", which makes the library names u8x8 and u8g2.
        QRegularExpression(QStringLiteral(R"((?<![\duU])(\d{1,2})\s*[xX]\s*(\d{1,2})(?!\d))")),
        // "width 10", "Font height : 12", "FONT_WIDTH 10" (a #define).
        QRegularExpression(QStringLiteral(R"((?<![A-Za-z])width\s*[:=]?\s*(\d{1,2})\b)"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral(R"((?<![A-Za-z])height\s*[:=]?\s*(\d{1,2})\b)"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(
            QStringLiteral(
                R"(\b(?:first|start(?:ing)?)[\s_]*(?:char(?:acter)?|code)?\s*[:=]?\s*)") +
                kCode,
            QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(
            QStringLiteral(R"((?<![\w'])%1\s*(?:to|\.\.|-)\s*%1(?![\w']))").arg(kCode),
            QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral(R"(\[\s*(\d{1,5})\s*\]\s*\[\s*(\d{1,5})\s*\])")),
    };
    return patterns[which];
}

} // namespace

// Both parts must agree, so a lone width stored as {8, 0} does not match 8 x 16.
bool TProbeHints::NamesSize(int width, int height) const
{
    for (const TSizeHint &s : Sizes) {
        if (s.Width == width && s.Height == height)
            return true;
    }
    return false;
}

// Counts paired and lone hints alike: {5, 7} and {5, 0} both name width 5.
bool TProbeHints::NamesWidth(int width) const
{
    for (const TSizeHint &s : Sizes) {
        if (s.Width == width)
            return true;
    }
    return false;
}

bool TProbeHints::NamesHeight(int height) const
{
    for (const TSizeHint &s : Sizes) {
        if (s.Height == height)
            return true;
    }
    return false;
}

void CollectHints(QStringView text, TProbeHints &hints)
{
    auto add = [&hints](TSizeHint size) {
        if (!hints.Sizes.contains(size))
            hints.Sizes.append(size);
    };
    for (auto it = Pattern(0).globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const int w = m.capturedView(1).toInt();
        const int h = m.capturedView(2).toInt();
        if (PlausibleSize(w) && PlausibleSize(h))
            add({w, h});
    }
    // A lone width is stored with height 0 and is not joined to a height found below: "width 5,
    // height 7" gives {5, 0} and {0, 7}.
    for (auto it = Pattern(1).globalMatch(text); it.hasNext();) {
        const int w = it.next().capturedView(1).toInt();
        if (PlausibleSize(w))
            add({w, 0});
    }
    for (auto it = Pattern(2).globalMatch(text); it.hasNext();) {
        const int h = it.next().capturedView(1).toInt();
        if (PlausibleSize(h))
            add({0, h});
    }
    // Only the first match in the text is tried; if its code is above 255, the hint stays open for
    // a later call.
    if (!hints.FirstCode) {
        const auto m = Pattern(3).match(text);
        if (m.hasMatch() && CodeValue(m.capturedView(1)) < 256)
            hints.FirstCode = CodeValue(m.capturedView(1));
    }
    if (!hints.Range) {
        for (auto it = Pattern(4).globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            const int first = CodeValue(m.capturedView(1));
            const int last = CodeValue(m.capturedView(2));
            // A pair that fails is skipped and the search goes on: "300 to 400, 32 - 127" gives 32
            // and 127. Checking last alone is enough, as first is smaller.
            if (first < last && last < 256) {
                hints.Range = std::make_pair(first, last);
                break;
            }
        }
    }
    if (!hints.Dimensions) {
        const auto m = Pattern(5).match(text);
        if (m.hasMatch())
            hints.Dimensions = std::make_pair(m.capturedView(1).toInt(), m.capturedView(2).toInt());
    }
}

// The forms are tried in a fixed order and the first match wins, so "U+0041 'B'" gives 0x41. An
// empty comment matches none of them and gives nullopt.
std::optional<int> GlyphCommentCode(QStringView comment)
{
    static const QRegularExpression unicode(QStringLiteral(R"(\bU\+([0-9A-Fa-f]{4,6})\b)"));
    static const QRegularExpression quoted(QStringLiteral(R"('([^'\\]|\\\\|\\')')"));
    static const QRegularExpression named(QStringLiteral(R"(\bchar(?:acter)?\s+(\S)(?:\s|$))"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression space(QStringLiteral(R"(^\W*(?:sp|space|blank)\W*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A lone character, maybe followed by its index ("! 1").
    static const QRegularExpression lone(QStringLiteral(R"(^\s*(\S)(?:\s+\d+)?\s*$)"));

    const QString text = comment.trimmed().toString();
    if (auto m = unicode.match(text); m.hasMatch())
        return m.capturedView(1).toInt(nullptr, 16);
    if (auto m = quoted.match(text); m.hasMatch()) {
        const QStringView c = m.capturedView(1);
        // Two captured characters are a backslash escape, whose second character is the one meant:
        // '\\' gives 92 and '\'' gives 39.
        return c.size() == 2 ? c.at(1).unicode() : c.at(0).unicode();
    }
    if (auto m = named.match(text); m.hasMatch())
        return m.capturedView(1).at(0).unicode();
    if (space.match(text).hasMatch())
        return 32;
    // A digit alone counts as a character, not as a number: "7" gives 55, and "! 1" gives 33.
    if (auto m = lone.match(text); m.hasMatch())
        return m.capturedView(1).at(0).unicode();
    return std::nullopt;
}
