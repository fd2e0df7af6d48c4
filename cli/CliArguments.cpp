#include "CliArguments.h"

#include "CliErrors.h"
#include "IntegerText.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QSet>

#include <limits>

namespace {

const QString kProgram = QStringLiteral("pixmora-cli");

struct TCommandInfo
{
    const char *Name;
    TCliCommand Command;
    QStringList Options; ///< the options of this command besides the geometry ones
};

const QStringList kGeometryOptions = {QStringLiteral("header"), QStringLiteral("width"),
                                      QStringLiteral("height"), QStringLiteral("first"),
                                      QStringLiteral("options")};

const QList<TCommandInfo> &Commands()
{
    static const QList<TCommandInfo> commands = {
        {"info", TCliCommand::Info, {}},
        {"dump", TCliCommand::Dump, {QStringLiteral("glyph")}},
        {"generate",
         TCliCommand::Generate,
         {QStringLiteral("decl"), QStringLiteral("header-text"), QStringLiteral("footer-text"),
          QStringLiteral("guard"), QStringLiteral("no-guard"), QStringLiteral("name"),
          QStringLiteral("eol"), QStringLiteral("output"), QStringLiteral("force")}},
        {"render",
         TCliCommand::Render,
         {QStringLiteral("output"), QStringLiteral("dot"), QStringLiteral("force")}},
    };
    return commands;
}

QList<QCommandLineOption> AllOptions()
{
    auto valued = [](const QStringList &names, const char *valueName) {
        return QCommandLineOption(names, QString(), QString::fromLatin1(valueName));
    };
    return {
        QCommandLineOption(QStringLiteral("header")),
        valued({QStringLiteral("width")}, "W"),
        valued({QStringLiteral("height")}, "H"),
        valued({QStringLiteral("first")}, "C"),
        valued({QStringLiteral("options")}, "INI"),
        valued({QStringLiteral("decl")}, "PATTERN"),
        valued({QStringLiteral("header-text")}, "TEXT"),
        valued({QStringLiteral("footer-text")}, "TEXT"),
        QCommandLineOption(QStringLiteral("guard")),
        QCommandLineOption(QStringLiteral("no-guard")),
        valued({QStringLiteral("name")}, "NAME"),
        valued({QStringLiteral("eol")}, "crlf|lf"),
        valued({QStringLiteral("o"), QStringLiteral("output")}, "OUT"),
        valued({QStringLiteral("glyph")}, "N"),
        valued({QStringLiteral("dot")}, "N"),
        QCommandLineOption(QStringLiteral("force")),
        QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}),
        QCommandLineOption(QStringLiteral("version")),
    };
}

[[noreturn]] void Fail(const QString &message)
{
    throw TCliUsageError(message);
}

/// The long name of an option as the parser reports it.
QString LongName(const QString &name)
{
    if (name == QLatin1String("o"))
        return QStringLiteral("output");
    if (name == QLatin1String("h"))
        return QStringLiteral("help");
    return name;
}

/// A number flag's value: decimal, or hexadecimal after 0x, $ or x, as the window's edit boxes
/// read it, from min to max; the same reading for every such flag.
qint64 IntegerValue(const QCommandLineParser &parser, const QString &name, qint64 min, qint64 max)
{
    const QString text = parser.value(name);
    const std::optional<qint64> value = ReadIntegerText(text, false);
    if (!value || *value < min || *value > max)
        Fail(QStringLiteral("invalid value for --%1: '%2'").arg(name, text));
    return *value;
}

/// A geometry value: any integer, as in the window's edit boxes; the parser's checks follow.
std::optional<int> GeometryValue(const QCommandLineParser &parser, const QString &name)
{
    if (!parser.isSet(name))
        return std::nullopt;
    return int(IntegerValue(parser, name, std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max()));
}

std::optional<QString> TextValue(const QCommandLineParser &parser, const QString &name)
{
    if (!parser.isSet(name))
        return std::nullopt;
    return parser.value(name);
}

const TCommandInfo &FindCommand(const QString &name)
{
    for (const TCommandInfo &info : Commands())
        if (name == QLatin1String(info.Name))
            return info;
    Fail(QStringLiteral("unknown command '%1'").arg(name));
}

} // namespace

TCliRequest ParseCliArguments(const QStringList &arguments, TCliArguments &result)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.addOptions(AllOptions());
    // QCommandLineParser takes the program name from the first entry.
    if (!parser.parse(QStringList{kProgram} + arguments))
        Fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        return TCliRequest::Help;
    if (parser.isSet(QStringLiteral("version")))
        return TCliRequest::Version;

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        Fail(QStringLiteral("no command given"));
    const TCommandInfo &command = FindCommand(positional.first());
    // The program chooses its kind of application by the first argument, before parsing.
    if (arguments.first() != positional.first())
        Fail(QStringLiteral("the command must come first"));
    if (positional.size() < 2)
        Fail(QStringLiteral("no SOURCE given"));
    if (positional.size() > 2)
        Fail(QStringLiteral("unexpected argument '%1'").arg(positional.at(2)));

    QSet<QString> seen;
    for (const QString &name : parser.optionNames()) {
        const QString option = LongName(name);
        if (!kGeometryOptions.contains(option) && !command.Options.contains(option))
            Fail(QStringLiteral("--%1 does not apply to %2").arg(option, positional.first()));
        if (seen.contains(option))
            Fail(QStringLiteral("--%1 given more than once").arg(option));
        seen.insert(option);
    }

    result = TCliArguments();
    result.Command = command.Command;
    result.Source = positional.at(1);

    result.Header = parser.isSet(QStringLiteral("header"));
    result.Width = GeometryValue(parser, QStringLiteral("width"));
    result.Height = GeometryValue(parser, QStringLiteral("height"));
    result.First = GeometryValue(parser, QStringLiteral("first"));
    result.OptionsFile = parser.value(QStringLiteral("options"));
    if (parser.isSet(QStringLiteral("options")) && result.OptionsFile.isEmpty())
        Fail(QStringLiteral("--options needs a file name"));
    const bool editGeometry = result.Width || result.Height || result.First;
    if (result.Header && editGeometry)
        Fail(QStringLiteral("--header cannot be combined with --width, --height or --first"));
    if (!result.Header && result.OptionsFile.isEmpty() && (!result.Width || !result.Height))
        Fail(QStringLiteral("give --header, or --width and --height, or --options"));

    result.Decl = TextValue(parser, QStringLiteral("decl"));
    result.HeaderText = TextValue(parser, QStringLiteral("header-text"));
    result.FooterText = TextValue(parser, QStringLiteral("footer-text"));
    result.Name = TextValue(parser, QStringLiteral("name"));
    const bool guard = parser.isSet(QStringLiteral("guard"));
    const bool noGuard = parser.isSet(QStringLiteral("no-guard"));
    if (guard && noGuard)
        Fail(QStringLiteral("--guard and --no-guard exclude each other"));
    if (guard || noGuard)
        result.Guard = guard;
    if (parser.isSet(QStringLiteral("eol"))) {
        const QString eol = parser.value(QStringLiteral("eol"));
        if (eol != QLatin1String("crlf") && eol != QLatin1String("lf"))
            Fail(QStringLiteral("invalid value for --eol: '%1' (crlf or lf)").arg(eol));
        result.LfLineEnds = eol == QLatin1String("lf");
    }

    result.Output = parser.value(QStringLiteral("output"));
    if (parser.isSet(QStringLiteral("output")) && result.Output.isEmpty())
        Fail(QStringLiteral("--output needs a file name"));
    if (result.Command == TCliCommand::Render && result.Output.isEmpty())
        Fail(QStringLiteral("render needs -o OUT.png"));
    result.Force = parser.isSet(QStringLiteral("force"));
    if (parser.isSet(QStringLiteral("glyph")))
        result.Glyph =
            IntegerValue(parser, QStringLiteral("glyph"), 0, std::numeric_limits<int>::max());
    if (parser.isSet(QStringLiteral("dot")))
        result.Dot = int(IntegerValue(parser, QStringLiteral("dot"), kMinDot, kMaxDot));
    return TCliRequest::Run;
}

QString CliUsage()
{
    return QStringLiteral(
        "Usage:\n"
        "  pixmora-cli info     SOURCE [GEOMETRY]\n"
        "  pixmora-cli dump     SOURCE [GEOMETRY] [--glyph N]\n"
        "  pixmora-cli generate SOURCE [GEOMETRY] [GENERATION] [--eol crlf|lf] [-o OUT]\n"
        "  pixmora-cli render   SOURCE [GEOMETRY] -o OUT.png [--dot N]\n"
        "  pixmora-cli --help | --version\n"
        "GEOMETRY:   --header | --width W --height H [--first C] | --options INI\n"
        "GENERATION: [--options INI] [--decl PATTERN] [--header-text TEXT]\n"
        "            [--footer-text TEXT] [--guard | --no-guard] [--name NAME]\n");
}

QString CliHelp()
{
    return QStringLiteral("pixmora-cli reads a bitmap font kept in C source as a byte array "
                          "(vertical\n"
                          "bytes, least significant bit at the top) exactly as the Pixmora "
                          "window does,\n"
                          "and shows, converts or previews it.\n\n") +
           CliUsage() +
           QStringLiteral(
               "\nCommands:\n"
               "  info      print width, height, first, glyphs, bytes-per-column, bytes and\n"
               "            trailing as \"key: value\" lines\n"
               "  dump      print each glyph (or only glyph N, counted from 0) as rows of '#'\n"
               "            (set) and '.' (clear) after a line \"glyph I code C\"\n"
               "  generate  write the font as C source, byte for byte as Save in the window\n"
               "            writes it: lines joined by CR LF (LF with --eol lf), no final\n"
               "            break; to OUT (replaced only when complete) or standard output\n"
               "  render    write a PNG sheet of all glyphs with their codes; each pixel is\n"
               "            an N x N square (--dot, 1 to 64, default 4)\n"
               "\nSOURCE is a C, header or text file; \"-\" reads standard input.\n"
               "OUT is refused when it is SOURCE itself, under any name, unless --force is\n"
               "given (generate and render).\n"
               "\nGeometry:\n"
               "  --header          the array starts with width, height, first code and "
               "count;\n"
               "                    generate then writes that line too\n"
               "  --width W, --height H, --first C\n"
               "                    the glyph size and the code of the first glyph "
               "(default 0);\n"
               "                    decimal, or hexadecimal after 0x, $ or x\n"
               "  --options INI     a Pixmora options file, section Options: XSize, YSize "
               "and\n"
               "                    StartChar stand in for the flags not given; ReadFromFile\n"
               "                    acts as --header when no geometry flag is given;\n"
               "                    DotColor and BgColor are the colours of render\n"
               "\nGeneration (single flags override the options file):\n"
               "  --decl PATTERN    the declaration line; \"%s\" is the name, \"%d\" the size\n"
               "  --header-text TEXT, --footer-text TEXT\n"
               "                    text before and after the array; \"^\" is a line break\n"
               "  --guard, --no-guard\n"
               "                    wrap the source in an include guard (default: on)\n"
               "  --name NAME       the name for the guard and \"%s\" (default: SOURCE's "
               "file\n"
               "                    name without folder and extension; empty for \"-\")\n"
               "\nExit status: 0 done, 1 the font or a file could not be read, generated or\n"
               "written, 2 wrong usage.\n");
}
