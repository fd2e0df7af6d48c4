#pragma once

// The command line of pixmora-cli: a command, one font source and the options of that command.

#include "Charsets.h"
#include "FontLayout.h"

#include <QString>
#include <QStringList>

#include <optional>

enum class TCliCommand
{
    Info,
    Dump,
    Generate,
    Render,
    Import,
    Export,
    Convert,
    Probe
};

/// What the command line asks for.
enum class TCliRequest
{
    Run,
    Help,
    Version
};

/// A checked command line.
struct TCliArguments
{
    TCliCommand Command = TCliCommand::Info;
    QString Source; ///< a file path, or "-" for standard input

    bool Header = false;
    std::optional<int> Width;
    std::optional<int> Height;
    std::optional<int> First;
    QString OptionsFile; ///< empty: no options file

    /// The layout the source is read in (import: written in).
    QString Format = DefaultFontLayout().name();
    QString To;                   ///< convert: the layout written
    std::optional<QString> Array; ///< the declaration's C name
    int TileColumns = 0;          ///< u8x8 tiles of a glyph; 0: the fewest that hold it
    int TileRows = 0;

    std::optional<QString> Decl;
    std::optional<QString> HeaderText; ///< stored form: "^" is a line break
    std::optional<QString> FooterText; ///< stored form
    std::optional<bool> Guard;
    std::optional<QString> Name;
    bool LfLineEnds = false;

    // import: the font file's options; export: the file kind and the character set.
    std::optional<int> Size;
    QString Range;
    TCharset Charset = TCharset::Unicode;
    bool CharsetGiven = false; ///< --charset given: dump names each code's character
    bool Proportional = false;
    int Baseline = -1;
    int Face = 0;
    QString ExportTo; ///< the kind of file export writes

    /// probe: the readings printed.
    int Top = 5;

    QString Output;     ///< empty or "-": standard output
    bool Force = false; ///< Output may be the source file itself
    std::optional<qint64> Glyph;
    std::optional<qint64> Code; ///< dump only the glyph of this character code
    int Dot = 4;
};

/// The most readings that probe prints.
inline constexpr int kMaxTop = 1000;

/// The dot sizes that render accepts.
inline constexpr int kMinDot = 1;
inline constexpr int kMaxDot = 64;

/// Reads the arguments that follow the program name into result. Throws TCliUsageError.
TCliRequest ParseCliArguments(const QStringList &arguments, TCliArguments &result);

/// The full help text of --help.
QString CliHelp();
