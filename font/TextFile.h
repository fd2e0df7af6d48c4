#pragma once

// Text files as the editors read and write them. Reading: a byte-order mark selects UTF-8,
// UTF-16 LE or UTF-16 BE; without one, UTF-16 is known by its zero high bytes, valid UTF-8 is
// UTF-8 and anything else Windows-1251.
// CR LF, LF, CR and U+2028 end a line; a break at the very end leaves an empty last line.
// Writing: UTF-8 without a mark, lines joined by CR LF, no break after the last line.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

/// The lines of a text: CR LF, CR and LF end a line, and U+2028 too when withLineSeparator is
/// set; the text after the last break is the last line, also when empty ("" is one empty line).
QStringList SplitLines(QStringView text, bool withLineSeparator);

/// Position of the first line break (CR, LF, and U+2028 when withLineSeparator is set) at or
/// after from, or the text's size.
qsizetype FindLineBreak(QStringView text, qsizetype from, bool withLineSeparator);

/// The lines of a text file's bytes.
QStringList DecodeTextLines(const QByteArray &bytes);

/// The text of a text file's bytes as the editor holds it: its lines joined by CR LF, exactly
/// DecodeTextLines(bytes).join("\r\n"), made without the list of lines.
QString DecodeEditorText(const QByteArray &bytes);

/// The bytes of a text file with these lines: UTF-8, lines joined by lineBreak (CR LF unless
/// another is asked for).
QByteArray EncodeTextLines(const QStringList &lines, QStringView lineBreak = u"\r\n");

/// Reads a text file's lines; throws TPixmoraError naming the file when it cannot be read or
/// is larger than kMaxSourceBytes.
QStringList ReadTextFile(const QString &fileName);

/// Reads a text file as the editor holds it (see DecodeEditorText); throws as ReadTextFile.
QString ReadEditorText(const QString &fileName);

/// Writes lines to a file atomically; throws TPixmoraError naming the file when it cannot be
/// written, and then the old file is left as it was.
void WriteTextFile(const QString &fileName, const QStringList &lines);
