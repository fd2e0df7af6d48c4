#pragma once

// Which declaration of a source text a reading takes: one rule for Show, the probe, writing a
// font back and the command line, so that they never read different arrays of one text.

#include "CReader.h"

#include <QString>

#include <functional>

/// True when the declaration can hold a font: an array (a brace list or string literals) whose
/// every value is an integer, with at least one value. Scalars, float arrays and structs of
/// other members are none.
bool HoldsIntegerArray(const TCDeclaration &d);

/// True when position `cursor` of the text stands in the declaration: from its first word to
/// just after the "}" (or the last literal) of its initializer, both ends included, so that a
/// cursor put right after the "}" still names the array it closes.
bool CursorIn(const TCDeclaration &d, qsizetype cursor);

/// The declaration that a reading of `source` takes: the one named `name`; else the one that
/// holds `cursor`; else the first one that holds an integer array and for which `fits` holds;
/// nullptr when none does. A declaration chosen by its name or the cursor is the user's choice:
/// it is taken whatever it holds, for the reader to report what it cannot read. Throws
/// TPixmoraError for a name that no declaration has and, with the C reader's message, for a
/// chosen declaration whose values the C reader could not read (a float array).
const TCDeclaration *ChooseDeclaration(const TCReadResult &source, const QString &name,
                                       qsizetype cursor,
                                       const std::function<bool(const TCDeclaration &)> &fits);

/// Throws TPixmoraError with the C reader's message when a failure stopped it before the end
/// of the text: a failure inside one declaration's initializer does not, that declaration is
/// passed over (and reported only when it is chosen).
void RequireWholeSource(const TCReadResult &source);
