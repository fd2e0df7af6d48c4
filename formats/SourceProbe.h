#pragma once

// The layout probe on a source text: the declaration to probe, the words of the file around
// it, and every layout of the registry as the probe tries it.

#include "LayoutProbe.h"

#include <QList>
#include <QString>
#include <QStringView>

/// The readings of one declaration of a source text.
struct TSourceProbe
{
    /// The C name of the declaration probed (empty when the text has none that the C reader
    /// reads, and only the described rules of "classic" could be tried).
    QString Declaration;
    QList<TProbeCandidate> Candidates;
};

/// Probes the declaration named arrayName, else the one around position cursor, else the
/// first one of the text; the best `top` readings first. Throws TPixmoraError when the text
/// has no declaration of that name.
TSourceProbe ProbeSource(QStringView text, const QString &arrayName, qsizetype cursor, int top);
