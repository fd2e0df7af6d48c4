#pragma once

// Writing a font as C source: include guard, header text, declaration line, geometry line,
// data lines (one glyph page per line), footer text.

#include "FontGeometry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

/// The character that stands for a line break in the stored header and footer texts.
inline constexpr char16_t LineBreakMark = u'^';

/// Stored form of an editor text: every CR LF becomes LineBreakMark.
QString EncodeLineBreaks(const QString &text);

/// Editor form of a stored text: every LineBreakMark becomes CR LF.
QString DecodeLineBreaks(const QString &text);

/// The lines of a header or footer text (already decoded): split at CR LF, CR and LF; a break
/// at the very end starts no further line; an empty text gives no line.
QStringList SplitTextLines(const QString &text);

/// The name with every character that cannot stand in a C identifier (anything but a to z,
/// A to Z, digits and "_") as "_", a "_" before a leading digit and one after a keyword of C;
/// "font-6x8" gives "font_6x8", "int" gives "int_". Any other identifier stays as it is.
QString IdentifierName(const QString &shortFileName);

/// True when the name can name a declaration in C: an identifier of a to z, A to Z, digits and
/// "_", not starting with a digit, and no keyword of C.
bool IsCName(const QString &name);

/// "_" + the name's identifier characters with a to z in capitals + "_H_".
QString GuardName(const QString &shortFileName);

/// "0x" and the value in capital hex digits, at least two (negative values as 32-bit).
QString ByteLiteral(qint64 value);

/// One argument of the declaration formatter: a text or an integer.
using TFormatArg = std::variant<QString, qint64>;

/// printf-style formatting of the declaration pattern (s d u x, index, "-", width, precision,
/// "*", "%%"). Throws TPixmoraError with the formatter's messages; a pattern whose output would
/// be longer than 2^20 characters is invalid.
QString FormatPattern(const QString &pattern, const QList<TFormatArg> &args);

/// The declaration line: arguments chosen by where "%s" and "%d" stand in the pattern.
QString FormatDeclaration(const QString &pattern, const QString &shortFileName,
                          qint64 declaredSize);

/// Everything the generator reads.
struct TGeneratorInput
{
    const QByteArray *FontData = nullptr;
    TFontGeometry Geometry;
    bool ReadFromFile = false;
    bool DstFileDefOnce = true;
    QString DstFileHeader; ///< stored form, line breaks as LineBreakMark
    QString DstFileFooter; ///< stored form
    QString DstFileArrayDecl;
    QString ShortFileName;
    QString LayoutName; ///< the layout that the source is written in, for messages
};

/// Appends the generated source to lines. Throws TPixmoraError (formatter errors, "Division by
/// zero" for an XSize of 0); the lines added before the failure stay in lines.
void GenerateSourceLines(const TGeneratorInput &input, QStringList &lines);

/// The generated source as UTF-8 bytes, its lines joined by lineBreak: exactly
/// EncodeTextLines of GenerateSourceLines' lines, made without them. Throws as
/// GenerateSourceLines.
QByteArray GenerateSourceBytes(const TGeneratorInput &input, QStringView lineBreak);
