#pragma once

// Lists of character codes as a user types them: "32-126,0x410-0x44F".

#include <QList>
#include <QString>

/// The most glyphs that one list (and one imported font) may hold.
inline constexpr int kMaxCodeListSize = 65536;

/// The highest code a list may name: the last Unicode code point.
inline constexpr int kMaxCode = 0x10FFFF;

/// The codes of a list of single codes and ranges "A-B", separated by commas, in the order
/// given. Codes are decimal, or hexadecimal after "0x", "$" or "x"; spaces around items are
/// allowed. Throws TPixmoraError for an unreadable item, a range that runs backwards, a code
/// above kMaxCode, a code given twice, an empty list or more than kMaxCodeListSize codes.
QList<int> ParseCodeRanges(const QString &text);
