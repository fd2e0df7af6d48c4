#include "SourceProbe.h"

#include "CReader.h"
#include "CommentScanner.h"
#include "DeclarationChoice.h"
#include "FontLayout.h"

#include <exception>

namespace {

/// The texts of the comments in text[from, to) (the gap between two values or before a
/// declaration), without their marks; one that the gap ends in runs to its end.
QList<QStringView> CommentsIn(QStringView text, qsizetype from, qsizetype to)
{
    QList<QStringView> comments;
    TCommentScanner<QStringView> scanner(text.first(to), TCommentRules::C, from);
    for (TComment c; scanner.next(c);) {
        const qsizetype end = c.Block && c.Closed ? c.End - 2 : c.End;
        comments.append(text.sliced(c.Begin + 2, end - c.Begin - 2));
    }
    return comments;
}

/// True when the declaration may hold a font for the probe: a brace list of no struct, or
/// string literals that a layout which stores its fonts as strings reads.
bool MayHoldFont(QStringView text, const TCReadResult &source, const TCDeclaration &d)
{
    if (!d.StringInitializer)
        return !d.TypeWords.contains(QLatin1String("struct")) &&
               !d.TypeWords.contains(QLatin1String("union"));
    for (const TFontLayout *layout : FontLayouts())
        if (!layout->needsGeometry() &&
            layout->accepts(TLayoutInput{text, &source, &d, ParseInputFor({8, 8, 0, 0})}))
            return true;
    return false;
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
        TryRead(classic, TLayoutInput{text, nullptr, nullptr, ParseInputFor({8, 8, 0, 0}, false)});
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
            return TryRead(classic, TLayoutInput{text, nullptr, nullptr, ParseInputFor(g, header)});
        };
        input.Layouts.append(p);
    }
}

} // namespace

TSourceProbe ProbeSource(QStringView text, const QString &arrayName, qsizetype cursor, int top)
{
    const TCReadResult source = ReadCSource(text);
    const TCDeclaration *d =
        ChooseDeclaration(source, arrayName, cursor,
                          [&](const TCDeclaration &c) { return MayHoldFont(text, source, c); });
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
                return TryRead(*layout, TLayoutInput{text, &source, &cut, ParseInputFor(g, false)});
            };
        } else {
            p.Read = [layout, text, &source, d](const TFontGeometry &g, qint64) {
                return TryRead(*layout, TLayoutInput{text, &source, d, ParseInputFor(g, false)});
            };
        }
        input.Layouts.append(p);
    }
    TSourceProbe result;
    result.Declaration = d ? d->Name : QString();
    result.Candidates = ProbeReadings(input, top);
    return result;
}
