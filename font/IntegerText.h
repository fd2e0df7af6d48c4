#pragma once

#include <QStringView>

#include <optional>

/// Reads an integer written as an optional sign, then decimal digits, or hexadecimal digits
/// after "$", "0x", "0X", "x" or "X", and nothing else. The value must fit a signed 32-bit
/// integer; with hexWraps, hexadecimal may use all 32 bits, read as two's complement.
std::optional<qint64> ReadIntegerText(QStringView text, bool hexWraps);
