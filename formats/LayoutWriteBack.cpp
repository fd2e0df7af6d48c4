#include "LayoutWriteBack.h"

#include "PixmoraError.h"
#include "ResourceStrings.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

// The line break that the text uses (its first one), CR LF when it has none.
QString LineBreakOf(QStringView text)
{
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    if (lf > 0 && text.at(lf - 1) == QLatin1Char('\r'))
        return QStringLiteral("\r\n");
    if (lf >= 0)
        return QStringLiteral("\n");
    return text.contains(QLatin1Char('\r')) ? QStringLiteral("\r") : QStringLiteral("\r\n");
}

// The number of values that a declaration of a holds, its string's implicit NUL included.
qsizetype DeclaredCount(const TEncodedArray &a)
{
    const bool finalNul = a.String && !a.Values.empty() && a.Values.back() == 0;
    return qsizetype(a.Values.size()) + (a.String && !finalNul ? 1 : 0);
}

// The edit of a declared size in the brackets after the name that follows a's new count; none
// for "[]" or a size that is not a plain number.
QList<TTextEdit> SizeEdit(QStringView text, const TCDeclaration &d, const TEncodedArray &a)
{
    const qsizetype name = text.sliced(d.Start, d.InitStart - d.Start).indexOf(d.Name);
    if (name < 0 || d.Dimensions.isEmpty() || d.Dimensions.first() < 0)
        return {};
    const qsizetype from = d.Start + name + d.Name.size();
    const QStringView opening = text.sliced(from, d.InitStart - from);
    const qsizetype open = opening.indexOf(QLatin1Char('['));
    const qsizetype close = open < 0 ? -1 : opening.indexOf(QLatin1Char(']'), open);
    if (close <= open + 1)
        return {};
    bool number = false;
    (void)opening.sliced(open + 1, close - open - 1).trimmed().toLongLong(&number);
    if (!number)
        return {};
    return {{from + open + 1, close - open - 1, QString::number(DeclaredCount(a))}};
}

// The declaration written anew: its initializer in the layout's style and its declared size.
QList<TTextEdit> Rewritten(QStringView text, const TCDeclaration &d, const TEncodedArray &a)
{
    QList<TTextEdit> edits = SizeEdit(text, d, a);
    const QString lineBreak = LineBreakOf(text);
    QStringList body = EncodedArrayLines(a).mid(1);
    // The ";" after the initializer stays in the text.
    if (!body.isEmpty() && body.last().endsWith(QLatin1Char(';')))
        body.last().chop(1);
    QString init = lineBreak + body.join(lineBreak);
    if (!a.String)
        init.prepend(QLatin1Char('{'));
    edits.append({d.InitStart, d.InitEnd - d.InitStart, init});
    return edits;
}

// Same-spelled values for a new count: past the values that the old and the new end share,
// the values are compared in place and the rest added after the last one in the old spelling
// (as many a line as the first line holds, indented as the line before, where they go to the
// end) or taken out; the declared size follows.
QList<TTextEdit> Resized(QStringView text, const TCDeclaration &d,
                         const QList<const TCValue *> &numbers, const TEncodedArray &a)
{
    QList<TTextEdit> edits = SizeEdit(text, d, a);
    const qsizetype oldCount = numbers.size();
    const qsizetype newCount = qsizetype(a.Values.size());
    qsizetype shared = 0;
    while (shared + 1 < std::min(oldCount, newCount) &&
           numbers.at(oldCount - 1 - shared)->Value == a.Values[std::size_t(newCount - 1 - shared)])
        ++shared;
    const qsizetype oldEnd = oldCount - shared;
    const qsizetype newEnd = newCount - shared;
    for (qsizetype i = 0; i < std::min(oldEnd, newEnd); ++i) {
        const TCValue &v = *numbers.at(i);
        if (v.Value != a.Values[std::size_t(i)])
            edits.append(
                {v.Start, v.Length,
                 RespelledValue(text.sliced(v.Start, v.Length), a.Values[std::size_t(i)], false)});
    }
    const TCValue &last = *numbers.at(oldEnd - 1);
    if (newEnd < oldEnd) {
        const TCValue &kept = *numbers.at(newEnd - 1);
        edits.append({kept.Start + kept.Length,
                      last.Start + last.Length - (kept.Start + kept.Length), QString()});
        return edits;
    }
    const QStringView lastText = text.sliced(last.Start, last.Length);
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'), numbers.first()->Start);
    const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), last.Start) + 1;
    // Values added in the middle stay on the line of the value before them.
    qsizetype perLine = std::numeric_limits<qsizetype>::max(), onLine = 0;
    if (oldEnd == oldCount) {
        perLine = 0;
        for (const TCValue *v : numbers) {
            perLine += firstBreak < 0 || v->Start < firstBreak ? 1 : 0;
            onLine += v->Start >= lineStart ? 1 : 0;
        }
    }
    qsizetype indent = lineStart;
    while (indent < last.Start &&
           (text.at(indent) == QLatin1Char(' ') || text.at(indent) == QLatin1Char('\t')))
        ++indent;
    const QString lineBreak =
        LineBreakOf(text) + text.sliced(lineStart, indent - lineStart).toString();
    QString added;
    for (qsizetype i = oldEnd; i < newEnd; ++i) {
        if (onLine >= perLine) {
            added += QLatin1Char(',') + lineBreak;
            onLine = 0;
        } else {
            added += QLatin1String(", ");
        }
        added += RespelledValue(lastText, a.Values[std::size_t(i)], false);
        ++onLine;
    }
    edits.append({last.Start + last.Length, 0, added});
    return edits;
}

// The numbers of declaration d: names in an initializer (GFX's bitmaps and glyphs) stand in
// the layout's opening, not among its values.
QList<const TCValue *> Numbers(const TCReadResult &source, const TCDeclaration &d)
{
    const TCValue *values = source.values(d);
    QList<const TCValue *> numbers;
    for (qsizetype i = 0; i < d.ValueCount; ++i)
        if (!values[i].IsName)
            numbers.append(values + i);
    return numbers;
}

// True when a declaration whose fields the layout names holds other fields or names than a
// does, in another order: its values cannot be compared one by one then.
bool FieldsDiffer(const TCReadResult &source, const TCDeclaration &d, const TEncodedArray &a)
{
    QStringList wanted;
    for (const TEncodedLine &line : a.Lines)
        for (const TEncodedField &f : line.Fields) {
            // The reader keeps the name of an address `&name`.
            const QString name = f.Name.startsWith(QLatin1Char('&')) ? f.Name.mid(1) : f.Name;
            wanted.append(f.Field + QLatin1Char('=') + name);
        }
    if (wanted.isEmpty())
        return false;
    QStringList found;
    const TCValue *values = source.values(d);
    for (qsizetype i = 0; i < d.ValueCount; ++i)
        found.append(source.fieldAt(d.FirstValue + i) + QLatin1Char('=') +
                     (values[i].IsName ? source.Names.value(values[i].Value) : QString()));
    return found != wanted;
}

} // namespace

QString RespelledValue(QStringView old, qint64 value, bool inString)
{
    // An octal escape of three digits: no digit after it can join it, and it joins nothing.
    if (inString)
        return QStringLiteral("\\%1").arg(quint8(value), 3, 8, QLatin1Char('0'));
    static const QRegularExpression number(
        QStringLiteral("^(.*?)(0[xX]([0-9A-Fa-f]+)|0[bB]([01]+)|0([0-7]+)|([0-9]+))([uUlL]*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = number.match(old);
    if (!m.hasMatch())
        return value >= 0 && value <= 0xFF
                   ? QStringLiteral("0x") +
                         QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper()
                   : QString::number(value);
    QString prefix = m.captured(1);
    // A minus before the number belongs to the old value's sign, which the new value brings.
    const qsizetype minus =
        prefix.trimmed().endsWith(QLatin1Char('-')) ? prefix.lastIndexOf(QLatin1Char('-')) : -1;
    if (minus >= 0)
        prefix.truncate(minus);
    const quint64 magnitude = quint64(value < 0 ? -value : value);
    QString digits;
    if (m.capturedLength(3) > 0) {
        const QString oldDigits = m.captured(3);
        const bool lower = oldDigits.contains(QRegularExpression(QStringLiteral("[a-f]"))) &&
                           !oldDigits.contains(QRegularExpression(QStringLiteral("[A-F]")));
        digits = QStringLiteral("%1").arg(magnitude, int(oldDigits.size()), 16, QLatin1Char('0'));
        digits = m.captured(2).left(2) + (lower ? digits.toLower() : digits.toUpper());
    } else if (m.capturedLength(4) > 0) {
        digits = m.captured(2).left(2) +
                 QStringLiteral("%1").arg(magnitude, int(m.capturedLength(4)), 2, QLatin1Char('0'));
    } else if (m.capturedLength(5) > 0) {
        digits = QLatin1Char('0') + QString::number(magnitude, 8);
    } else {
        digits = QString::number(magnitude);
    }
    return prefix + (value < 0 ? QStringLiteral("-") : QString()) + digits + m.captured(7);
}

QList<TTextEdit> LayoutWriteBackEdits(QStringView text, const TFontLayout &layout,
                                      const TFontModel &font)
{
    const TCReadResult source = ReadCSource(text);
    if (!source.ok())
        throw TPixmoraError(source.Error);
    QList<TTextEdit> edits;
    for (const TEncodedArray &a : layout.encode(font, TEncodeOptions())) {
        const TCDeclaration *d = source.find(a.Name);
        if (!d)
            throw TPixmoraError(ResourceStrings::NoSuchArray().arg(a.Name));
        const QList<const TCValue *> numbers = Numbers(source, *d);
        const qsizetype common = std::min(numbers.size(), qsizetype(a.Values.size()));
        bool spelled = true;
        QList<TTextEdit> changed;
        for (qsizetype i = 0; spelled && i < common; ++i) {
            const TCValue &v = *numbers.at(i);
            const qint64 wanted = a.Values[std::size_t(i)];
            // A byte of a declaration of bytes is the same byte whatever its sign.
            const bool same =
                a.Decimal ? v.Value == wanted
                          : v.Value >= -128 && v.Value <= 255 && quint8(v.Value) == quint8(wanted);
            if (same)
                continue;
            // The implicit NUL of a string has no characters to replace.
            if (v.Length == 0) {
                spelled = false;
                break;
            }
            changed.append(
                {v.Start, v.Length,
                 RespelledValue(text.sliced(v.Start, v.Length), wanted, d->StringInitializer)});
        }
        if (FieldsDiffer(source, *d, a)) {
            edits.append(Rewritten(text, *d, a));
        } else if (spelled && common == numbers.size() && common == qsizetype(a.Values.size())) {
            edits.append(changed);
        } else if (common > 0 && !d->StringInitializer && !a.RowBraces &&
                   numbers.size() == d->ValueCount) {
            edits.append(Resized(text, *d, numbers, a));
        } else {
            edits.append(Rewritten(text, *d, a));
        }
    }
    std::sort(edits.begin(), edits.end(),
              [](const TTextEdit &x, const TTextEdit &y) { return x.Position < y.Position; });
    return edits;
}

QList<QList<TTextSpan>> LayoutValueSpans(QStringView text, const TFontLayout &layout,
                                         const TFontModel &font)
{
    const TCReadResult source = ReadCSource(text);
    if (!source.ok())
        throw TPixmoraError(source.Error);
    QList<QList<TTextSpan>> spans;
    for (const TEncodedArray &a : layout.encode(font, TEncodeOptions())) {
        QList<TTextSpan> &array = spans.emplace_back();
        if (const TCDeclaration *d = source.find(a.Name))
            for (const TCValue *v : Numbers(source, *d))
                array.append({v->Start, v->Length});
    }
    return spans;
}
