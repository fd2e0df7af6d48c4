#pragma once

#include <QByteArray>

/// One pass of the plainest C scanner over a source: skips comments, reads every integer
/// literal (decimal, hexadecimal, octal) and sums them. The yardstick that the readers of
/// pixmora-cli are measured against: no program reads a C font in less.
quint64 BareScanSum(const QByteArray &text);
