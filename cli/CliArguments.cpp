/*
 * Turns the words of the command line into a filled TCliArguments, or throws TCliUsageError with a
 * message at the first thing that does not fit. One parser knows the options of all commands; the
 * command table then decides which of them the chosen command accepts, and only after that are
 * values read and combinations checked. The order of those steps matters, because later checks
 * rely on fields filled earlier: the layout before the geometry rules, the output name before the
 * export rules, the character set before a character code. The help text is kept here too, written
 * by hand, since the options carry no descriptions of their own.
 */
#include "CliArguments.h"

#include "Charsets.h"
#include "CliErrors.h"
#include "FontImport.h"
#include "FontLayout.h"
#include "FontParser.h"
#include "IntegerText.h"
#include "SourceGenerator.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QSet>

#include <limits>

namespace {

// Stands in for the program name that the parser skips, because the argument list passed in starts
// with the command itself.
const QString kProgram = QStringLiteral("pixmora-cli");

// One row of the command table. The rows are written as plain braces in the order of these
// members, so a member added or moved here changes what the rows mean.
struct TCommandInfo
{
    // Compared exactly and with case, so "Info" is an unknown command.
    const char *Name;
    TCliCommand Command;
    QStringList Options; ///< the options of this command besides the geometry ones
    /// The command reads a C source, so the geometry options apply.
    bool ReadsSource() const
    {
        // Import takes its sizes from a font file and probe searches for the geometry, so neither
        // gets the shared geometry options. What they do accept of those names, such as --array
        // for probe or --format for import, stands in their own Options.
        return Command != TCliCommand::Import && Command != TCliCommand::Probe;
    }
};

/// The layouts that export reads (import writes every layout).
const QStringList kExportFormats = {DefaultFontLayout().name()};
/// The kinds of file that export writes.
const QStringList kExportKinds = {QStringLiteral("bdf")};

// Accepted by any command whose ReadsSource is true, on top of its own Options. A name may be in
// both places, as "format" is for export, because either match is enough.
const QStringList kGeometryOptions = {QStringLiteral("header"),  QStringLiteral("width"),
                                      QStringLiteral("height"),  QStringLiteral("first"),
                                      QStringLiteral("options"), QStringLiteral("format"),
                                      QStringLiteral("array")};

// The table that decides which options belong to which command. An option missing from both the
// command's row and the geometry list is refused even though the parser knows it.
const QList<TCommandInfo> &Commands()
{
    // Built on the first call and kept until the program ends, because FindCommand hands out
    // references to its rows.
    static const QList<TCommandInfo> commands = {
        {"info", TCliCommand::Info, {}},
        {"dump",
         TCliCommand::Dump,
         {QStringLiteral("glyph"), QStringLiteral("code"), QStringLiteral("charset")}},
        {"generate",
         TCliCommand::Generate,
         {QStringLiteral("decl"), QStringLiteral("header-text"), QStringLiteral("footer-text"),
          QStringLiteral("guard"), QStringLiteral("no-guard"), QStringLiteral("name"),
          QStringLiteral("eol"), QStringLiteral("output"), QStringLiteral("force")}},
        {"render",
         TCliCommand::Render,
         {QStringLiteral("output"), QStringLiteral("dot"), QStringLiteral("force")}},
        {"convert",
         TCliCommand::Convert,
         {QStringLiteral("to"), QStringLiteral("name"), QStringLiteral("tiles"),
          QStringLiteral("eol"), QStringLiteral("output"), QStringLiteral("force")}},
        {"import",
         TCliCommand::Import,
         {QStringLiteral("size"), QStringLiteral("range"), QStringLiteral("charset"),
          QStringLiteral("proportional"), QStringLiteral("baseline"), QStringLiteral("face"),
          QStringLiteral("format"), QStringLiteral("options"), QStringLiteral("decl"),
          QStringLiteral("header-text"), QStringLiteral("footer-text"), QStringLiteral("guard"),
          QStringLiteral("no-guard"), QStringLiteral("name"), QStringLiteral("eol"),
          QStringLiteral("output"), QStringLiteral("force")}},
        {"export",
         TCliCommand::Export,
         {QStringLiteral("format"), QStringLiteral("to"), QStringLiteral("charset"),
          QStringLiteral("name"), QStringLiteral("output"), QStringLiteral("force")}},
        {"probe", TCliCommand::Probe, {QStringLiteral("array"), QStringLiteral("top")}},
    };
    return commands;
}

// Declares the options of all commands at once, so the parser can tell which ones take a value
// before the command is known. A new option needs an entry here and also one in Commands() or
// kGeometryOptions; without the second it parses but is then refused as not applying. Help and
// version need none, because they are answered before that check.
QList<QCommandLineOption> AllOptions()
{
    // A value name is what makes the parser expect a value after the option. The description stays
    // empty because the help is printed from CliHelp, not from the parser.
    auto valued = [](const QStringList &names, const char *valueName) {
        return QCommandLineOption(names, QString(), QString::fromLatin1(valueName));
    };
    // The entries built without a value name are plain switches, read with isSet only.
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
        valued({QStringLiteral("code")}, "C"),
        valued({QStringLiteral("array")}, "NAME"),
        valued({QStringLiteral("tiles")}, "CxR"),
        valued({QStringLiteral("dot")}, "N"),
        QCommandLineOption(QStringLiteral("force")),
        valued({QStringLiteral("size")}, "PX"),
        valued({QStringLiteral("range")}, "LIST"),
        valued({QStringLiteral("charset")}, "NAME"),
        QCommandLineOption(QStringLiteral("proportional")),
        valued({QStringLiteral("baseline")}, "ROWS"),
        valued({QStringLiteral("face")}, "N"),
        valued({QStringLiteral("format")}, "F"),
        valued({QStringLiteral("to")}, "KIND"),
        valued({QStringLiteral("top")}, "N"),
        QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}),
        QCommandLineOption(QStringLiteral("version")),
    };
}

// Reports wrong usage and never returns. Callers count on that: they use a value right after the
// check that failed for it, and FindCommand has no return after its last call.
[[noreturn]] void Fail(const QString &message)
{
    throw TCliUsageError(message);
}

/// The keys of every character set, as --charset takes them.
QString CharsetNames()
{
    // Serves both the message for a wrong --charset and the help text, so the two list the same
    // names.
    QStringList names;
    for (const TCharsetInfo &info : Charsets())
        names << info.Key;
    return names.join(QStringLiteral(", "));
}

/// The long name of an option as the parser reports it.
QString LongName(const QString &name)
{
    // The parser reports an option under the name that was typed, so -o and --output have to be
    // brought to one name before they are looked up or checked for repeats.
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
    // Kept as typed, so that the error message shows the user's own text rather than the number
    // read from it.
    const QString text = parser.value(name);
    const std::optional<qint64> value = ReadIntegerText(text, false);
    // Both limits are included, and text that is no number at all fails in the same way as a
    // number out of range: with limits 0 and 65535, as for --face, 65535 passes while 65536 and
    // "abc" give the same message.
    if (!value || *value < min || *value > max)
        Fail(QStringLiteral("invalid value for --%1: '%2'").arg(name, text));
    return *value;
}

/// A geometry value: any integer, as in the window's edit boxes; the parser's checks follow.
std::optional<int> GeometryValue(const QCommandLineParser &parser, const QString &name)
{
    // No value means that the option was not given, which is not the same as 0: the checks on
    // geometry ask whether a value is there, not what it is.
    if (!parser.isSet(name))
        return std::nullopt;
    // The limits are those of int, so the conversion cannot cut the number. Zero and negative
    // sizes are not refused at this point.
    return int(IntegerValue(parser, name, std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max()));
}

/// A character code: decimal digits, hexadecimal after 0x, or one character other than a digit,
/// which stands for its code in charset.
qint64 CodeValue(const QCommandLineParser &parser, const QString &name, TCharset charset)
{
    // Tries the text as a single character first and as a number second. The forms $41 and x41,
    // which the number flags read as hexadecimal, are refused here; only 0x marks hexadecimal.
    const QString text = parser.value(name);
    // Counted in whole code points, so a character that takes two UTF-16 units still counts as one
    // character.
    const QList<uint> characters = text.toUcs4();
    // A lone digit goes on to the number branch: "7" means code 7, not the code of the character
    // 7, while "A" is looked up in the character set.
    if (characters.size() == 1 && !(characters.first() >= '0' && characters.first() <= '9')) {
        // A negative result means that the set has no such character, which gets a message of its
        // own naming the set.
        const int code = CharsetFromUnicode(charset, int(characters.first()));
        if (code < 0)
            Fail(QStringLiteral("invalid value for --%1: '%2' is not in %3")
                     .arg(name, text, CharsetKey(charset)));
        return code;
    }
    // These starting values are what refuses text that enters neither branch below, such as "AB",
    // "-5" or an empty value.
    bool ok = false;
    qint64 value = -1;
    // The prefix is cut off before the conversion: "0x41" leaves "41", read in base 16 as 65. What
    // follows the prefix can still carry a sign, so "0x-5" is caught by the test for negative
    // values and "0x+5" by the test for a plus.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toLongLong(&ok, 16);
    else if (!text.isEmpty() && text.front().isDigit())
        value = text.toLongLong(&ok, 10);
    // toLongLong accepts signs and spaces inside the digits' text; a code has neither.
    if (!ok || value < 0 || text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('+')))
        Fail(QStringLiteral("invalid value for --%1: '%2'").arg(name, text));
    // Has no upper limit besides that of qint64; whether the font holds a glyph of this code is
    // not checked here.
    return value;
}

// Keeps an option given with an empty value apart from one that was not given: the first yields an
// empty string, the second no value.
std::optional<QString> TextValue(const QCommandLineParser &parser, const QString &name)
{
    if (!parser.isSet(name))
        return std::nullopt;
    return parser.value(name);
}

/// A value of a list of names, or the first one when the option is not given.
QString ChoiceValue(const QCommandLineParser &parser, const QString &name,
                    const QStringList &choices)
{
    // The first entry of choices is the default, so the list must not be empty and its order
    // matters to callers.
    if (!parser.isSet(name))
        return choices.first();
    // Lower-cased before the look-up, so "BDF" matches "bdf" and the lower-case form is returned.
    // The choices themselves have to be lower case to be found; the error message shows the value
    // as it was typed.
    const QString value = parser.value(name).toLower();
    if (!choices.contains(value))
        Fail(QStringLiteral("invalid value for --%1: '%2' (%3)")
                 .arg(name, parser.value(name), choices.join(QStringLiteral(", "))));
    return value;
}

/// The options of import and export.
void ParseFontFileOptions(const QCommandLineParser &parser, TCliArguments &result)
{
    // Runs for every command, although most options read here can be set only for import or
    // export. It needs Command and Output filled already. Size, Baseline and Face keep their
    // defaults when their options are absent.
    if (parser.isSet(QStringLiteral("size")))
        result.Size = int(IntegerValue(parser, QStringLiteral("size"), 1, kMaxPixelSize));
    // Only stored as text here; the list of codes is not checked for its form. The default covers
    // the printable ASCII characters, space to tilde.
    result.Range = parser.isSet(QStringLiteral("range")) ? parser.value(QStringLiteral("range"))
                                                         : QStringLiteral("32-126");
    result.Proportional = parser.isSet(QStringLiteral("proportional"));
    if (parser.isSet(QStringLiteral("baseline")))
        result.Baseline = int(IntegerValue(parser, QStringLiteral("baseline"), 0, kMaxPixelSize));
    if (parser.isSet(QStringLiteral("face")))
        result.Face = int(IntegerValue(parser, QStringLiteral("face"), 0, 65535));
    // Keeps the other commands away from the lines below, which would overwrite the layout already
    // read from their --format and hold it to the list for export.
    if (result.Command != TCliCommand::Import && result.Command != TCliCommand::Export)
        return;
    // The two commands differ in what they accept: import takes any layout name, export only those
    // in kExportFormats. Without --format the first name of the chosen list is taken.
    result.Format =
        ChoiceValue(parser, QStringLiteral("format"),
                    result.Command == TCliCommand::Import ? FontLayoutNames() : kExportFormats);
    // Falls back to "bdf" when --to is absent. Import does not accept --to, so it gets that
    // default; export is made to name the kind by the next check.
    result.ExportTo = ChoiceValue(parser, QStringLiteral("to"), kExportKinds);
    if (result.Command == TCliCommand::Export && !parser.isSet(QStringLiteral("to")))
        Fail(QStringLiteral("export needs --to bdf"));
    // Tests the name stored by ParseCliArguments, which is why that function reads --output before
    // it calls this one.
    if (result.Command == TCliCommand::Export && result.Output.isEmpty())
        Fail(QStringLiteral("export needs -o OUT"));
}

// Returns only names that FindFontLayout knows, so callers may look the name up again and use the
// result without testing it for null. The option's name is passed in because --format and --to
// share this check and its message.
QString LayoutValue(const QCommandLineParser &parser, const QString &option)
{
    const QString name = parser.value(option);
    if (!FindFontLayout(name))
        Fail(QStringLiteral("unknown layout '%1' for --%2 (%3)")
                 .arg(name, option, FontLayoutNames().join(QLatin1String(", "))));
    return name;
}

// The reference points into the table that lives as long as the program, so the caller may keep
// it.
const TCommandInfo &FindCommand(const QString &name)
{
    for (const TCommandInfo &info : Commands())
        if (name == QLatin1String(info.Name))
            return info;
    // Reached only when no row matched; as Fail does not return, no value is needed here.
    Fail(QStringLiteral("unknown command '%1'").arg(name));
}

} // namespace

// Fills result only when it returns Run. For Help and Version, and for faults found before the
// reset further down, result is left as it was; a fault found later leaves it partly filled, so a
// caller that catches the exception must not use it.
TCliRequest ParseCliArguments(const QStringList &arguments, TCliArguments &result)
{
    QCommandLineParser parser;
    // Letters after a single dash are short options, so "-oOUT" means -o with the value OUT. A
    // long option needs two dashes: "-output" would be read as -o with the value "utput".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.addOptions(AllOptions());
    // QCommandLineParser takes the program name from the first entry.
    if (!parser.parse(QStringList{kProgram} + arguments))
        Fail(parser.errorText());
    // Answered before the command is looked at, so --help and --version work without a command,
    // and also next to one that is wrong or incomplete.
    if (parser.isSet(QStringLiteral("help")))
        return TCliRequest::Help;
    if (parser.isSet(QStringLiteral("version")))
        return TCliRequest::Version;

    // The first entry is the command and the second the source; a lone "-" counts as such an entry
    // too, which lets it stand for standard input.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        Fail(QStringLiteral("no command given"));
    // Looked up before its place is checked, so an unknown command is reported as unknown wherever
    // it stands. With "--force info a.c" the look-up succeeds, but the first argument is "--force"
    // and the next check refuses the line.
    const TCommandInfo &command = FindCommand(positional.first());
    // The program chooses its kind of application by the first argument, before parsing.
    if (arguments.first() != positional.first())
        Fail(QStringLiteral("the command must come first"));
    if (positional.size() < 2)
        Fail(QStringLiteral("no SOURCE given"));
    if (positional.size() > 2)
        Fail(QStringLiteral("unexpected argument '%1'").arg(positional.at(2)));

    // The parser itself accepts a repeated option and gives its last value, so repeats have to be
    // found here.
    QSet<QString> seen;
    // Holds one name for each time an option was given, which is what makes repeats visible.
    for (const QString &name : parser.optionNames()) {
        const QString option = LongName(name);
        const bool geometry = command.ReadsSource() && kGeometryOptions.contains(option);
        // Either list is enough: "probe --array Font" passes through probe's own options, while
        // "probe --width 8" is in neither list that counts for probe and is refused.
        if (!geometry && !command.Options.contains(option))
            Fail(QStringLiteral("--%1 does not apply to %2").arg(option, positional.first()));
        // Works on the long name, so "-o a.c --output b.c" is a repeat as well.
        if (seen.contains(option))
            Fail(QStringLiteral("--%1 given more than once").arg(option));
        seen.insert(option);
    }

    // Clears whatever the caller's object held, so that fields whose options are absent have their
    // defaults and not values from an earlier use.
    result = TCliArguments();
    result.Command = command.Command;
    result.Source = positional.at(1);

    result.Header = parser.isSet(QStringLiteral("header"));
    // Width, height and first code stay without a value when not given; the rules on geometry
    // below depend on telling the two cases apart.
    result.Width = GeometryValue(parser, QStringLiteral("width"));
    result.Height = GeometryValue(parser, QStringLiteral("height"));
    result.First = GeometryValue(parser, QStringLiteral("first"));
    // The parser gives an empty string for an absent option, so an empty name means "no options
    // file" from here on. That is why an empty name given on purpose must be refused in the next
    // step.
    result.OptionsFile = parser.value(QStringLiteral("options"));
    if (parser.isSet(QStringLiteral("options")) && result.OptionsFile.isEmpty())
        Fail(QStringLiteral("--options needs a file name"));
    // Import and export check their own --format (ParseFontFileOptions).
    if (command.ReadsSource() && result.Command != TCliCommand::Export &&
        parser.isSet(QStringLiteral("format")))
        result.Format = LayoutValue(parser, QStringLiteral("format"));
    // Safe to dereference only as long as the default of Format names a known layout; a name from
    // the command line has passed LayoutValue. Import and export still have the default here,
    // because their own --format is read later in ParseFontFileOptions.
    const TFontLayout &format = *FindFontLayout(result.Format);
    // Must come before the rules on --header, which look up the target layout by this name and use
    // it without a test for null.
    if (result.Command == TCliCommand::Convert) {
        if (!parser.isSet(QStringLiteral("to")))
            Fail(QStringLiteral("convert needs --to LAYOUT"));
        result.To = LayoutValue(parser, QStringLiteral("to"));
    }
    // Kept optional, so that no name, meaning the first suitable array, differs from an empty
    // name, which the next check refuses.
    result.Array = TextValue(parser, QStringLiteral("array"));
    if (result.Array && result.Array->isEmpty())
        Fail(QStringLiteral("--array needs a C name"));
    // The classic rules read the whole text as one array.
    if (result.Array && !format.readsDeclarations() && command.ReadsSource())
        Fail(QStringLiteral("--array applies to the layouts other than classic"));
    if (parser.isSet(QStringLiteral("tiles"))) {
        // Splits at a lower-case x only: "2x3" gives 2 columns and 3 rows, while "2X3" gives one
        // part and "2x3x4" three.
        const QStringList parts = parser.value(QStringLiteral("tiles")).split(QLatin1Char('x'));
        // Both start as false, so that a wrong number of parts, which skips the conversions, ends
        // in the same error as a part that is no number.
        bool okColumns = false;
        bool okRows = false;
        if (parts.size() == 2) {
            result.TileColumns = parts[0].toInt(&okColumns);
            result.TileRows = parts[1].toInt(&okRows);
        }
        if (!okColumns || !okRows || result.TileColumns < 1 || result.TileRows < 1 ||
            result.TileColumns > 255 || result.TileRows > 255)
            Fail(QStringLiteral("invalid value for --tiles: '%1' (CxR, 1 to 255 each)")
                     .arg(parser.value(QStringLiteral("tiles"))));
    }

    // Asks whether the options were given, not whether they are nonzero: "--first 0" counts as
    // geometry and clashes with a header that is read.
    const bool editGeometry = result.Width || result.Height || result.First;
    // --header reads a classic source's geometry line (which generate writes again); a classic
    // source that convert writes of a font of another layout then gets one too.
    const bool writesClassic =
        result.Command == TCliCommand::Convert && FindFontLayout(result.To)->hasHeaderMode();
    if (result.Header && !format.hasHeaderMode() && !writesClassic)
        Fail(QStringLiteral("--header applies to --format classic and convert --to classic only"));
    // The flag can have two meanings. For a classic source it says that the array begins with its
    // geometry; for "convert --format rows-msb --to classic" it only asks for that line in the
    // output, and the source's size must still come from elsewhere.
    const bool readsHeader = result.Header && format.hasHeaderMode();
    // Refuses two sources for the same numbers. "--format rows-msb --to classic --header --width 8
    // --height 16" passes, because there the header is written and not read.
    if (readsHeader && editGeometry)
        Fail(QStringLiteral("--header cannot be combined with --width, --height or --first"));
    // Layouts whose files hold the geometry need none from the command line.
    const bool needsGeometry = format.needsGeometry();
    // Width and height are needed together, so --width 8 alone fails, while a missing --first is
    // accepted. An options file satisfies this check by its name alone; its contents are not
    // looked at here. Import and probe are exempt, as they take no geometry from the user.
    if (command.ReadsSource() && needsGeometry && !readsHeader && result.OptionsFile.isEmpty() &&
        (!result.Width || !result.Height))
        Fail(format.hasHeaderMode()
                 ? QStringLiteral("give --header, or --width and --height, or --options")
                 : QStringLiteral("--format %1 needs --width and --height, or --options")
                       .arg(result.Format));

    // Each of these stays without a value when not given, so that an empty text can be told from
    // no text.
    result.Decl = TextValue(parser, QStringLiteral("decl"));
    result.HeaderText = TextValue(parser, QStringLiteral("header-text"));
    result.FooterText = TextValue(parser, QStringLiteral("footer-text"));
    result.Name = TextValue(parser, QStringLiteral("name"));
    // The name of a declaration in C; a BDF file's name is free text.
    if (result.Name && result.Command != TCliCommand::Export && !IsCName(*result.Name))
        Fail(QStringLiteral("invalid value for --name: '%1' (a C name: letters, digits and _, "
                            "not starting with a digit, no keyword of C)")
                 .arg(*result.Name));
    const bool guard = parser.isSet(QStringLiteral("guard"));
    const bool noGuard = parser.isSet(QStringLiteral("no-guard"));
    // Tested before Guard is set, since one field cannot hold both wishes.
    if (guard && noGuard)
        Fail(QStringLiteral("--guard and --no-guard exclude each other"));
    // Guard has three states: true for --guard, false for --no-guard, and untouched when neither
    // is given, which leaves the choice to the options file or the default.
    if (guard || noGuard)
        result.Guard = guard;
    if (parser.isSet(QStringLiteral("eol"))) {
        // Matched exactly, so "LF" is refused, unlike the values read through ChoiceValue.
        const QString eol = parser.value(QStringLiteral("eol"));
        if (eol != QLatin1String("crlf") && eol != QLatin1String("lf"))
            Fail(QStringLiteral("invalid value for --eol: '%1' (crlf or lf)").arg(eol));
        result.LfLineEnds = eol == QLatin1String("lf");
    }

    // Read before ParseFontFileOptions is called, which tests this field for export. An absent
    // option gives an empty name, so the next check is needed to refuse one given as empty.
    result.Output = parser.value(QStringLiteral("output"));
    if (parser.isSet(QStringLiteral("output")) && result.Output.isEmpty())
        Fail(QStringLiteral("--output needs a file name"));
    // A render needs a file name, where generate and convert may leave it out and write to
    // standard output.
    if (result.Command == TCliCommand::Render && result.Output.isEmpty())
        Fail(QStringLiteral("render needs -o OUT.png"));
    result.Force = parser.isSet(QStringLiteral("force"));
    // Has to be settled before --code is read, because a character given there is turned into its
    // code in this set.
    if (parser.isSet(QStringLiteral("charset"))) {
        const std::optional<TCharset> charset =
            CharsetByName(parser.value(QStringLiteral("charset")));
        if (!charset)
            Fail(QStringLiteral("invalid value for --charset: '%1' (%2)")
                     .arg(parser.value(QStringLiteral("charset")), CharsetNames()));
        result.Charset = *charset;
        // Records that the user named a set, which the value alone cannot show when it equals the
        // default.
        result.CharsetGiven = true;
    }
    ParseFontFileOptions(parser, result);
    // Glyphs are counted from 0. Only the range of the number is checked, not whether the font has
    // that many glyphs.
    if (parser.isSet(QStringLiteral("glyph")))
        result.Glyph =
            IntegerValue(parser, QStringLiteral("glyph"), 0, std::numeric_limits<int>::max());
    if (parser.isSet(QStringLiteral("code"))) {
        // Works because --glyph has just been read; the optional tells whether it was given, so
        // "--glyph 0" clashes with --code too.
        if (result.Glyph)
            Fail(QStringLiteral("--glyph and --code exclude each other"));
        result.Code = CodeValue(parser, QStringLiteral("code"), result.Charset);
    }
    // Starts at 1, so a probe that prints no readings cannot be asked for.
    if (parser.isSet(QStringLiteral("top")))
        result.Top = int(IntegerValue(parser, QStringLiteral("top"), 1, kMaxTop));
    if (parser.isSet(QStringLiteral("dot")))
        result.Dot = int(IntegerValue(parser, QStringLiteral("dot"), kMinDot, kMaxDot));
    // Reached only when all checks above have passed, so the caller may act on result without
    // repeating them.
    return TCliRequest::Run;
}

// Has to be kept in step by hand with Commands() and AllOptions(), which hold no descriptions. The
// two texts filled in at the end go to %1, the character sets, and %2, the export layouts one to a
// line, whichever comes first in the text. Both are put in by a single call, so a percent sign in
// one is not taken for a place to fill. The "%s" and "%d" in the text stay as they are, because
// only a percent sign followed by a digit is replaced; a new line of help must not contain such a
// pair by accident.
QString CliHelp()
{
    // The manual page is made from this text by help2man: "Usage:" and "  or:" lines are its
    // synopsis, a line ending in ":" starts a section, indented terms are list entries. The
    // bash completion reads the usage lines and the sections too.
    return QStringLiteral(
               "Usage: pixmora-cli info SOURCE [GEOMETRY]\n"
               "  or:  pixmora-cli dump SOURCE [GEOMETRY] [--glyph N | --code C] [--charset NAME]\n"
               "  or:  pixmora-cli generate SOURCE [GEOMETRY] [GENERATION] [--eol crlf|lf] [-o "
               "OUT]\n"
               "  or:  pixmora-cli render SOURCE [GEOMETRY] -o OUT.png [--dot N]\n"
               "  or:  pixmora-cli convert SOURCE [GEOMETRY] --to LAYOUT [--name NAME] "
               "[--tiles CxR] [--eol crlf|lf] [-o OUT]\n"
               "  or:  pixmora-cli import FONTFILE [--size PX] [--range LIST] [--charset NAME] "
               "[--proportional] [--baseline ROWS] [--face N] [--format F] [GENERATION] "
               "[--eol crlf|lf] [-o OUT]\n"
               "  or:  pixmora-cli export SOURCE [GEOMETRY] [--format F] --to bdf "
               "[--charset NAME] [--name NAME] -o OUT.bdf\n"
               "  or:  pixmora-cli probe SOURCE [--array NAME] [--top N]\n"
               "  or:  pixmora-cli --help | --version\n"
               "Read a bitmap font kept in C source as a byte array (vertical bytes, least\n"
               "significant bit at the top) exactly as the Pixmora window does, and show,\n"
               "convert or preview it; import font files as such a source.\n"
               "\nOption groups:\n"
               "  GEOMETRY    [--format LAYOUT] [--array NAME] [--header | --width W --height H\n"
               "              [--first C] | --options INI]\n"
               "  GENERATION  [--options INI] [--decl PATTERN] [--header-text TEXT]\n"
               "              [--footer-text TEXT] [--guard | --no-guard] [--name NAME]\n"
               "\nCommands:\n"
               "  info      print width, height, first, glyphs, bytes-per-column, bytes and\n"
               "            trailing as \"key: value\" lines\n"
               "  dump      print each glyph as rows of '#' (set) and '.' (clear) after a line\n"
               "            \"glyph I code C\"; --glyph N prints only glyph N (counted from 0),\n"
               "            --code C only the glyph of code C: decimal, hexadecimal after 0x,\n"
               "            or one character other than a digit; --charset NAME adds the\n"
               "            character of each code in that set (\"char X\") and reads the\n"
               "            character of --code in it; a proportional glyph: a line\n"
               "            \"width W\" first, then rows of W; a glyph with its own box (gfx,\n"
               "            u8g2, lvgl): a line \"box W H offset X Y advance A\" (X and Y place the\n"
               "            box's top left from the cursor on the baseline, y downwards), then\n"
               "            the H rows of the box\n"
               "  generate  write the font as C source, byte for byte as Save in the window\n"
               "            writes it: lines joined by CR LF (LF with --eol lf), no final\n"
               "            break; to OUT (replaced only when complete) or standard output\n"
               "  render    write a PNG sheet of all glyphs with their codes; each pixel is\n"
               "            an N x N square (--dot, 1 to 64, default 4)\n"
               "  convert   write the font as a complete C source in layout --to LAYOUT (lines\n"
               "            as generate writes them); --name gives its C name, and that of\n"
               "            every declaration of the layout (default: the array's own),\n"
               "            --tiles CxR the u8x8 tiles of a glyph (default: the fewest that\n"
               "            hold it); --to classic writes the declaration as import does\n"
               "            (unless --options gives one), and the geometry line with --header\n"
               "  import    read a font file and write it as C source in layout F (default\n"
               "            classic, with the geometry line, so that --header reads it back;\n"
               "            gfx, u8g2 and lvgl keep each glyph's box, its advance, the\n"
               "            font's baseline and its line height): TrueType and OpenType (.ttf\n"
               "            .otf .ttc), bitmap OpenType (.otb), PCF (.pcf .pcf.gz), BDF,\n"
               "            Windows .fon and .fnt, Linux console fonts (.psf .psf.gz); codes\n"
               "            the font lacks are named on standard error and left out where the\n"
               "            layout can say so, else given empty glyphs\n"
               "  export    write the font as BDF 2.1 to OUT (replaced only when complete)\n"
               "  probe     find the layout and geometry of an array of unknown layout: every\n"
               "            layout tried with every plausible geometry, the best readings\n"
               "            printed best first, one a line, as \"format F width W height H\n"
               "            first C glyphs N trailing T score S\" (\"proportional\" after F\n"
               "            for a reading with glyph widths, \"header\" for classic read\n"
               "            with --header); exit status 1 when no reading was found\n"
               "\nSOURCE is a C, header or text file; \"-\" reads standard input.\n"
               "OUT is refused when it is SOURCE itself, under any name, unless --force is\n"
               "given (generate, render, convert, import and export).\n"
               "\nLayouts (--format LAYOUT, default classic; convert --to LAYOUT):\n"
               "  classic     the window's own rules: --header or --width and --height\n"
               "  lcdgfx      4-byte header (0, width, height, first), vertical pages;\n"
               "              type 2: Unicode blocks of glyphs of their own size\n"
               "  glcd        GLCD/SSD1306Ascii: size, width, height, first, count, widths\n"
               "  mikroe      MikroElektronika: a width byte before each glyph, columns;\n"
               "              needs --width and --height (and --first)\n"
               "  thingpulse  ThingPulse: header, jump table, trimmed bitmaps\n"
               "  u8x8        u8x8 tile fonts: first, last, tile columns and rows, tiles\n"
               "  rows-msb, rows-lsb\n"
               "              horizontal rows, leftmost pixel in the high or low bit;\n"
               "              need --width and --height (and --first)\n"
               "  vertical    classic's byte order in any C literals, no header;\n"
               "              needs --width and --height (and --first)\n"
               "  gfx         Adafruit GFX: bitmaps, glyph table and GFXfont; boxes on a\n"
               "              baseline\n"
               "  u8g2        u8g2 fonts: header and run-length coded glyphs in a string;\n"
               "              boxes on a baseline\n"
               "  lvgl        LVGL fonts (lv_font_conv): glyph bitmap, glyph descriptors,\n"
               "              code maps, kerning and lv_font_t, 1 bit a pixel; boxes on a\n"
               "              baseline, the cell holding the font's line\n"
               "  --array NAME      the declaration of that C name (default: the first one\n"
               "                    the layout reads); not for classic, which reads the\n"
               "                    whole text as one array\n"
               "\nGeometry:\n"
               "  --header          the array starts with width, height, first code and count;\n"
               "                    generate then writes that line too, as convert --to\n"
               "                    classic does for a font of any layout\n"
               "  --width W, --height H, --first C\n"
               "                    the glyph size and the code of the first glyph (default 0);\n"
               "                    decimal, or hexadecimal after 0x, $ or x\n"
               "  --options INI     a Pixmora options file, section Options: XSize, YSize and\n"
               "                    StartChar stand in for the flags not given; ReadFromFile\n"
               "                    acts as --header when no geometry flag is given;\n"
               "                    DotColor and BgColor are the colours of render\n"
               "\nGeneration (single flags override the options file):\n"
               "  --decl PATTERN    the declaration line; \"%s\" is the name, \"%d\" the size\n"
               "  --header-text TEXT, --footer-text TEXT\n"
               "                    text before and after the array; \"^\" is a line break\n"
               "  --guard, --no-guard\n"
               "                    wrap the source in an include guard (default: on)\n"
               "  --name NAME       the name for the guard and \"%s\" (default: SOURCE's file\n"
               "                    name without folder and extension; empty for \"-\"); a\n"
               "                    font of another layout: the name of its declarations\n"
               "\nImport and export:\n"
               "  --size PX         the pixel size of a scalable font (default 16), or one of\n"
               "                    the sizes of a bitmap font (default: its first)\n"
               "  --range LIST      the codes to import, in order: single codes and ranges\n"
               "                    A-B separated by commas, such as 32-126,0x410-0x44F\n"
               "                    (default 32-126)\n"
               "  --charset NAME    what the codes mean (default unicode); export writes the\n"
               "                    characters of the codes in this set\n"
               "  --proportional    keep each glyph's advance (layouts that store widths;\n"
               "                    gfx, u8g2 and lvgl always keep it)\n"
               "  --baseline ROWS   the cell rows above the baseline (default: as high as\n"
               "                    the font rises; fewer cut the glyphs' tops)\n"
               "  --face N          the face of a collection (.ttc), from 0\n"
               "\nProbe:\n"
               "  --array NAME      the C name of the array to probe (default: the first\n"
               "                    array of the file)\n"
               "  --top N           the readings printed, 1 to 1000 (default 5)\n"
               "\nLayouts of export (--format F):\n"
               "%2"
               "\nCharacter sets:\n"
               "  %1\n"
               "\nExit status:\n"
               "  0    done\n"
               "  1    the font or a file could not be read, generated or written\n"
               "  2    wrong usage\n")
        .arg(CharsetNames(), QStringLiteral("  ") + kExportFormats.join(QStringLiteral("\n  ")) +
                                 QLatin1Char('\n'));
}
