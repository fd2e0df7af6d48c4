#include "SourceContents.h"

#include "CReader.h"
#include "FontParser.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A line of the preprocessor that defines a macro with a value: its name; else empty. Include
// guards, conditions, includes and pragmas are furniture that every generated header has too.
QString MacroWithValue(const QString &line)
{
    static const QRegularExpression define(
        QStringLiteral(R"(^#\s*define\s+([A-Za-z_]\w*)(\([^)]*\))?\s+\S)"));
    const QRegularExpressionMatch match = define.match(line);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

bool TSourceContents::IsEmpty() const
{
    return Declarations.isEmpty() && Macros.isEmpty() && FirstCode.isEmpty() && !Unread;
}

TSourceContents ReadSourceContents(const QString &text)
{
    TSourceContents contents;
    const TCReadResult read = ReadCSource(text);
    for (const TCDeclaration &declaration : read.Declarations)
        contents.Declarations << declaration.Name;
    // A text without declarations is a bare array: the font and nothing else.
    contents.Unread = !read.ok() && !read.Declarations.isEmpty();
    if (read.Declarations.isEmpty())
        return contents;

    // The text between the declarations, without comments, line by line.
    QString outside;
    qsizetype from = 0;
    for (const TCDeclaration &declaration : read.Declarations) {
        outside += QStringView(text).sliced(from, declaration.Start - from);
        outside += QLatin1Char('\n');
        from = declaration.End;
    }
    outside += QStringView(text).sliced(from);
    for (const QString &line : StripComments(outside)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed == QLatin1String(";"))
            continue;
        if (trimmed.startsWith(QLatin1Char('#'))) {
            const QString macro = MacroWithValue(trimmed);
            if (!macro.isEmpty())
                contents.Macros << macro;
            continue;
        }
        if (contents.FirstCode.isEmpty())
            contents.FirstCode = trimmed;
    }
    return contents;
}

TSourceContents ContentsBeyond(const TSourceContents &file, const TSourceContents &replacement)
{
    TSourceContents beyond;
    // The replacement holds the font, also as a bare array without a declaration.
    const qsizetype more =
        file.Declarations.size() - std::max<qsizetype>(replacement.Declarations.size(), 1);
    if (more > 0) {
        for (const QString &name : file.Declarations)
            if (!replacement.Declarations.contains(name))
                beyond.Declarations << name;
        // A font renamed by the replacement is read from the file's first declarations.
        if (beyond.Declarations.size() > more)
            beyond.Declarations.remove(0, beyond.Declarations.size() - more);
        // The same names declared more often than the replacement does.
        if (beyond.Declarations.isEmpty())
            beyond.Declarations = file.Declarations;
    }
    for (const QString &macro : file.Macros)
        if (!replacement.Macros.contains(macro))
            beyond.Macros << macro;
    beyond.FirstCode = file.FirstCode;
    beyond.Unread = file.Unread;
    return beyond;
}
