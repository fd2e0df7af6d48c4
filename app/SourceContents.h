#pragma once

// What a C source file holds beside the declaration of its font, read with the C reader: so
// that a save that would replace the whole file can say what would go with it.

#include <QString>
#include <QStringList>
#include <QStringView>

struct TSourceContents
{
    /// Every initialised declaration, in the order of the file.
    QStringList Declarations;
    /// The macros defined with a value (`#define WIDTH 5`); include guards have none.
    QStringList Macros;
    /// The first line of code outside every declaration (a function, a type, a declaration
    /// without initializer), trimmed; empty when there is none.
    QString FirstCode;
    /// The reader stopped at an error: what follows it is unknown.
    bool Unread = false;

    /// True when it holds nothing of these kinds.
    bool IsEmpty() const;
};

/// What the C text holds.
TSourceContents ReadSourceContents(const QString &text);

/// What a file holds that the font's text that would replace it does not: declarations beyond
/// as many as that text has (at least one: the font, maybe a bare array), those of names it
/// lacks after the first ones (which a renamed font was read from); macros that it does not
/// define; code; and what the reader could not read.
TSourceContents ContentsBeyond(const TSourceContents &file, const TSourceContents &replacement);
