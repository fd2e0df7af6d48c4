/*
 * Settles on one declaration of a parsed source by a fixed precedence: the given name, then the
 * cursor, then the first integer array that the caller's predicate takes. A choice by name or
 * cursor bypasses the predicate and throws the declaration's own error, while the search passes
 * over unsuitable declarations and can end in nullptr, which callers must handle.
 */
#include "DeclarationChoice.h"

#include "PixmoraError.h"
#include "ResourceStrings.h"

bool HoldsIntegerArray(const TCDeclaration &d)
{
    return d.Error.isEmpty() && d.ValueCount > 0 && (d.GroupCount > 0 || d.StringInitializer);
}

bool CursorIn(const TCDeclaration &d, qsizetype cursor)
{
    return cursor >= d.Start && cursor <= d.End;
}

const TCDeclaration *ChooseDeclaration(const TCReadResult &source, const QString &name,
                                       qsizetype cursor,
                                       const std::function<bool(const TCDeclaration &)> &fits)
{
    const TCDeclaration *chosen = nullptr;
    if (!name.isEmpty()) {
        chosen = source.find(name);
        if (!chosen)
            throw TPixmoraError(ResourceStrings::NoSuchArray().arg(name));
    } else {
        // A cursor of -1, the default of a request, lies before every start position and so
        // selects nothing.
        for (const TCDeclaration &d : source.Declarations) {
            if (CursorIn(d, cursor)) {
                chosen = &d;
                break;
            }
        }
    }
    if (chosen) {
        if (!chosen->Error.isEmpty())
            throw TPixmoraError(chosen->Error);
        return chosen;
    }
    for (const TCDeclaration &d : source.Declarations)
        if (HoldsIntegerArray(d) && fits(d))
            return &d;
    return nullptr;
}

void RequireWholeSource(const TCReadResult &source)
{
    if (source.Stopped)
        throw TPixmoraError(source.Error);
}
