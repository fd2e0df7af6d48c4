/*
 * Turns typed text into a list of codes in one pass: each comma-separated item becomes a range
 * whose ends ReadCode checks, and the first bad item throws, so no partial list is returned.
 */
#include "CodeRanges.h"

#include "IntegerText.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"

#include <QSet>

namespace {

// item is the piece to read, whole the text that the error quotes, so a bad end shows its entire
// range.
int ReadCode(QStringView item, QStringView whole)
{
    const std::optional<qint64> value = ReadIntegerText(item.trimmed(), false);
    if (!value || *value < 0 || *value > kMaxCode)
        throw TPixmoraError(ResourceStrings::InvalidCodeRange().arg(whole.toString()));
    return int(*value);
}

} // namespace

QList<int> ParseCodeRanges(const QString &text)
{
    QList<int> codes;
    QSet<int> seen;
    for (QStringView item : QStringView(text).split(QLatin1Char(','))) {
        item = item.trimmed();
        // A minus sign after the first character separates the ends; codes are never negative.
        const qsizetype dash = item.indexOf(QLatin1Char('-'), 1);
        // "32-126" has its dash at 2 and gives 32 and 126; "65" has none and becomes the range 65
        // to 65.
        const int first = ReadCode(dash < 0 ? item : item.left(dash), item);
        const int last = dash < 0 ? first : ReadCode(item.mid(dash + 1), item);
        if (last < first)
            throw TPixmoraError(ResourceStrings::InvalidCodeRange().arg(item.toString()));
        // Checked before the loop, so a huge range fails before it is expanded: "0-65535" counts
        // 65536 and passes, "0-65536" throws.
        if (qint64(codes.size()) + (last - first) + 1 > kMaxCodeListSize)
            throw TPixmoraError(ResourceStrings::TooManyCodes().arg(kMaxCodeListSize));
        for (int code = first; code <= last; ++code) {
            if (seen.contains(code))
                throw TPixmoraError(ResourceStrings::RepeatedCode().arg(code));
            seen.insert(code);
            codes.append(code);
        }
    }
    return codes;
}
