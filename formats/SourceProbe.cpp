#include "SourceProbe.h"

#include "CReader.h"
#include "FontLayout.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"

#include <exception>

namespace {

/// The comments in text[from, to), which holds no string literal (the gap between two values
/// or before a declaration): "//" to the end of its line, "/*" to "*/".
QList<QStringView> CommentsIn(QStringView text, qsizetype from, qsizetype to)
{
    QList<QStringView> comments;
    qsizetype i = from;
    while (i + 1 < to) {
        if (text[i] == u'/' && text[i + 1] == u'/') {
            qsizetype end = i + 2;
            while (end < to && text[end] != u'\n' && text[end] != u'\r')
                ++end;
            comments.append(text.sliced(i + 2, end - i - 2));
            i = end;
        } else if (text[i] == u'/' && text[i + 1] == u'*') {
            const qsizetype close = text.first(to).indexOf(u"*/", i + 2);
            const qsizetype end = close < 0 ? to : close;
            comments.append(text.sliced(i + 2, end - i - 2));
            i = close < 0 ? to : close + 2;
        } else {
            ++i;
        }
    }
    return comments;
}

/// The declaration named `name`, else the one around `cursor`, else the first with values.
const TCDeclaration *ChooseDeclaration(const TCReadResult &source, const QString &name,
                                       qsizetype cursor)
{
    if (!name.isEmpty()) {
        const TCDeclaration *d = source.find(name);
        if (!d)
            throw TPixmoraError(ResourceStrings::NoSuchArray().arg(name));
        return d;
    }
    for (const TCDeclaration &d : source.Declarations) {
        if (cursor >= d.Start && cursor < d.End)
            return &d;
    }
    for (const TCDeclaration &d : source.Declarations) {
        if (d.ValueCount > 0)
            return &d;
    }
    return nullptr;
}

/// The words around and inside the declaration: what precedes it since the previous one,
/// and the comments between its values (with the codes that glyph comments name).
void CollectWords(QStringView text, const TCReadResult &source, const TCDeclaration &d,
                  TProbeInput &input)
{
    qsizetype from = 0;
    for (const TCDeclaration &other : source.Declarations) {
        if (other.End <= d.Start)
            from = std::max(from, other.End);
    }
    CollectHints(text.sliced(from, d.InitStart - from), input.Hints);
    if (d.StringInitializer)
        return;
    const TCValue *values = source.values(d);
    // The gaps between the values, the first one from the opening brace on (i = -1).
    for (qsizetype i = -1; i < d.ValueCount; ++i) {
        const qsizetype gapStart = i < 0 ? d.InitStart : values[i].Start + values[i].Length;
        const qsizetype gapEnd = i + 1 < d.ValueCount ? values[i + 1].Start : d.InitEnd;
        if (gapEnd <= gapStart)
            continue;
        for (QStringView comment : CommentsIn(text, gapStart, gapEnd)) {
            CollectHints(comment, input.Hints);
            const std::optional<int> code = GlyphCommentCode(comment);
            if (!code)
                continue;
            // A comment on the line of the values before it names their glyph; one on a
            // line of its own names the glyph that follows.
            const qsizetype at = comment.data() - text.data();
            const bool trailing = i >= 0 && !text.sliced(gapStart, at - gapStart).contains(u'\n');
            if (trailing || i + 1 < d.ValueCount)
                input.CommentCodes.append({trailing ? i : i + 1, *code});
        }
    }
}

/// The edit boxes as a reading with this geometry fills them.
TParseInput Given(const TFontGeometry &g, bool header)
{
    TParseInput given;
    given.ReadFromFile = header;
    given.Current = g;
    given.XSizeText = QString::number(g.XSize);
    given.YSizeText = QString::number(g.YSize);
    given.StartCharText = QString::number(g.StartChar);
    return given;
}

/// The layout's reading, or nullopt when the layout cannot read the input.
std::optional<TProbeRead> TryRead(const TFontLayout &layout, const TLayoutInput &in)
{
    try {
        TProbeRead read;
        read.Font = layout.read(in);
        read.Trailing = read.Font.LayoutData ? read.Font.LayoutData->TrailingValues() : 0;
        return read;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

/// "classic" as the probe tries it: by the described rules on the whole text, with the
/// geometry of the edit boxes or with the header of header mode.
void AddClassic(const TFontLayout &classic, QStringView text, TProbeInput &input)
{
    const std::optional<TProbeRead> all =
        TryRead(classic, TLayoutInput{text, nullptr, nullptr, Given({8, 8, 0, 0}, false)});
    if (!all)
        return;
    for (bool header : {false, true}) {
        TProbeLayout p;
        p.Name = classic.name();
        p.HeaderMode = header;
        p.Values = all->Font.FontData.size() + all->Trailing;
        p.ReadCost = text.size();
        if (!header) {
            p.GlyphValues = [&classic](int w, int h) { return classic.glyphValues(w, h); };
        }
        p.Read = [&classic, text, header](const TFontGeometry &g, qint64) {
            return TryRead(classic, TLayoutInput{text, nullptr, nullptr, Given(g, header)});
        };
        input.Layouts.append(p);
    }
}

} // namespace

TSourceProbe ProbeSource(QStringView text, const QString &arrayName, qsizetype cursor, int top)
{
    const TCReadResult source = ReadCSource(text);
    const TCDeclaration *d = ChooseDeclaration(source, arrayName, cursor);
    TProbeInput input;
    if (d)
        CollectWords(text, source, *d, input);
    // The described rules read the first brace block of the text: they read this declaration
    // only when it is the first one with braces.
    const TCDeclaration *firstBraced = nullptr;
    for (const TCDeclaration &other : source.Declarations) {
        if (!other.StringInitializer) {
            firstBraced = &other;
            break;
        }
    }
    for (const TFontLayout *layout : FontLayouts()) {
        if (layout->name() == QLatin1String("classic")) {
            if (!d || d == firstBraced)
                AddClassic(*layout, text, input);
            continue;
        }
        if (!d)
            continue;
        TProbeLayout p;
        p.Name = layout->name();
        p.Values = d->ValueCount;
        if (layout->needsGeometry()) {
            p.GlyphValues = [layout](int w, int h) { return layout->glyphValues(w, h); };
            p.Read = [layout, text, &source, d](const TFontGeometry &g, qint64 values) {
                // Only the values judged: a huge array is not read whole for every geometry.
                TCDeclaration cut = *d;
                cut.ValueCount = std::min(cut.ValueCount, qsizetype(values));
                return TryRead(*layout, TLayoutInput{text, &source, &cut, Given(g, false)});
            };
        } else {
            p.Read = [layout, text, &source, d](const TFontGeometry &g, qint64) {
                return TryRead(*layout, TLayoutInput{text, &source, d, Given(g, false)});
            };
        }
        input.Layouts.append(p);
    }
    TSourceProbe result;
    result.Declaration = d ? d->Name : QString();
    result.Candidates = ProbeReadings(input, top);
    return result;
}
