#pragma once

// The command line of pixmora-cli: a command, one font source and the options of that command.

#include <QString>
#include <QStringList>

#include <optional>

enum class TCliCommand
{
    Info,
    Dump,
    Generate,
    Render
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

    std::optional<QString> Decl;
    std::optional<QString> HeaderText; ///< stored form: "^" is a line break
    std::optional<QString> FooterText; ///< stored form
    std::optional<bool> Guard;
    std::optional<QString> Name;
    bool LfLineEnds = false;

    QString Output;     ///< empty or "-": standard output
    bool Force = false; ///< Output may be the source file itself
    std::optional<qint64> Glyph;
    int Dot = 4;
};

/// The dot sizes that render accepts.
inline constexpr int kMinDot = 1;
inline constexpr int kMaxDot = 64;

/// Reads the arguments that follow the program name into result. Throws TCliUsageError.
TCliRequest ParseCliArguments(const QStringList &arguments, TCliArguments &result);

/// The synopsis printed with a usage error.
QString CliUsage();

/// The full help text of --help.
QString CliHelp();
