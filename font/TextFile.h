#pragma once

// Text files as the editors read and write them. Reading: a byte-order mark selects UTF-8,
// UTF-16 LE or UTF-16 BE; without one, UTF-16 is known by its zero high bytes, valid UTF-8 is
// UTF-8 and anything else Windows-1251.
// CR LF, LF, CR and U+2028 end a line; a break at the very end leaves an empty last line.
// Writing: UTF-8 without a mark, lines joined by CR LF, no break after the last line; or, for
// a source written back, in the file's own format as it was read (TTextFormat).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

#include <vector>

/// The characters that end a line.
enum class TLineBreak : quint8
{
    CrLf,
    Lf,
    Cr,
    LineSeparator
};

/// How a text file is written: encoding, byte-order mark and the break after each line.
struct TTextFormat
{
    enum class TEncoding : quint8
    {
        Utf8,
        Utf16LE,
        Utf16BE,
        Windows1251
    };

    /// From line FirstLine on, every line ends with Break (up to the next run).
    struct TBreakRun
    {
        qsizetype FirstLine;
        TLineBreak Break;

        bool operator==(const TBreakRun &o) const
        {
            return FirstLine == o.FirstLine && Break == o.Break;
        }
    };

    TEncoding Encoding = TEncoding::Utf8;
    bool ByteOrderMark = false;
    /// The breaks of the file as read, one run per change of kind; empty for a file of one
    /// line. Lines past the last run's end take its break; with no run, CR LF.
    std::vector<TBreakRun> Breaks;

    /// The break that ends line (0-based).
    TLineBreak BreakAfter(qsizetype line) const;
};

/// The lines of a text: CR LF, CR and LF end a line, and U+2028 too when withLineSeparator is
/// set; the text after the last break is the last line, also when empty ("" is one empty line).
/// With breaks, appends the kind of each break found, the first one counted as line firstLine.
QStringList SplitLines(QStringView text, bool withLineSeparator,
                       std::vector<TTextFormat::TBreakRun> *breaks = nullptr,
                       qsizetype firstLine = 0);

/// Position of the first line break (CR, LF, and U+2028 when withLineSeparator is set) at or
/// after from, or the text's size.
qsizetype FindLineBreak(QStringView text, qsizetype from, bool withLineSeparator);

/// The lines of a text file's bytes; with format, also what the file was written in.
QStringList DecodeTextLines(const QByteArray &bytes, TTextFormat *format = nullptr);

/// True when every byte is an ASCII character (below 0x80).
bool IsAscii(QByteArrayView bytes);

/// The text of a text file's bytes as the editor holds it: its lines joined by CR LF, exactly
/// DecodeTextLines(bytes).join("\r\n"), made without the list of lines; with format, also what
/// the file was written in, as DecodeTextLines gives it.
QString DecodeEditorText(const QByteArray &bytes, TTextFormat *format = nullptr);

/// The bytes of a text file after its byte-order mark when each ASCII character of its text as
/// the editor holds it (DecodeEditorText) is the same byte, in the same order among the other
/// ASCII bytes, and every line break of that text stands for a CR, an LF or a CR LF of the
/// bytes: text in UTF-8 or an 8-bit code page. None for UTF-16 and for text with U+2028 (a line
/// break of three bytes).
std::optional<QByteArrayView> AsciiFaithfulBytes(QByteArrayView bytes);

/// A character that a text format cannot hold: the character and its line (1-based).
struct TUnencodable
{
    QString Character;
    qsizetype Line = 0;
};

/// The bytes of a text in format: its lines (ended by CR LF, CR or LF) joined by the format's
/// breaks, encoded, with the mark if the format has one. Returns false with the first
/// character that the encoding cannot hold in unencodable.
bool EncodeText(QStringView text, const TTextFormat &format, QByteArray &bytes,
                TUnencodable &unencodable);

/// The bytes of a text file with these lines: UTF-8, lines joined by lineBreak (CR LF unless
/// another is asked for).
QByteArray EncodeTextLines(const QStringList &lines, QStringView lineBreak = u"\r\n");

/// Why a file's bytes are no text that the program reads.
enum class TNotText : quint8
{
    None,       ///< text
    NulBytes,   ///< NUL bytes (NUL characters in UTF-16), which no text file of C holds
    Undecodable ///< invalid in the only encoding that its byte-order mark or its zeros choose
};

/// Whether bytes are text in one of the encodings that reading knows: UTF-8 and Windows-1251
/// without NUL bytes, or UTF-16 (chosen by its mark or its zero high bytes) without NUL
/// characters and without halves of a surrogate pair.
TNotText FindNotText(QByteArrayView bytes);

/// Throws TPixmoraError naming the file and the reason when its bytes are no text.
void CheckIsText(const QString &fileName, QByteArrayView bytes);

/// Reads a text file's lines, and with format what it was written in; throws TPixmoraError
/// naming the file when it cannot be read, is larger than kMaxSourceBytes or is no text
/// (CheckIsText).
QStringList ReadTextFile(const QString &fileName, TTextFormat *format = nullptr);

/// Reads a text file as the editor holds it (see DecodeEditorText), and with format what it was
/// written in; throws as ReadTextFile.
QString ReadEditorText(const QString &fileName, TTextFormat *format = nullptr);

/// Writes lines to a file atomically; throws TPixmoraError naming the file when it cannot be
/// written, and then the old file is left as it was.
void WriteTextFile(const QString &fileName, const QStringList &lines);

/// Writes a text to a file atomically in format; throws TPixmoraError naming the character
/// and its line that the format cannot hold (then nothing is written), or the file when it
/// cannot be written (then the old file is left as it was).
void WriteTextFile(const QString &fileName, QStringView text, const TTextFormat &format);
