#include "CliMain.h"

#include "CliCommands.h"
#include "CliErrors.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <sys/auxv.h>
#include <unistd.h>

namespace {

/// The path of pixmora-cli-graphics relative to the folder of pixmora-cli; the same in the
/// build folder and in an installation.
constexpr char kCliGraphicsProgram[] = PIXMORA_CLI_GRAPHICS;

// Qt's own messages (a warning about the session's runtime folder that the offscreen drawing
// gives, say) say nothing to the user of a command that worked; they are shown only when it
// failed, after its message.
QByteArray QtMessages;

void CollectQtMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    QtMessages += "pixmora-cli: " + message.toUtf8() + '\n';
    // After a fatal message Qt ends the program at once.
    if (type == QtFatalMsg)
        std::fputs(QtMessages.constData(), stderr);
}

void PrintError(const QString &message)
{
    std::fputs(("pixmora-cli: " + message + '\n').toUtf8().constData(), stderr);
}

/// The commands that only pixmora-cli-graphics runs.
bool IsGraphicCommand(const char *command)
{
    return std::strcmp(command, "render") == 0 || std::strcmp(command, "import") == 0 ||
           std::strcmp(command, "export") == 0;
}

/// The real path of this program's file, links resolved: /proc/self/exe, or where a process
/// may not read its own /proc entries (after a change of user, in some containers) the file
/// that the system started (AT_EXECFN; the folder has not changed since). Empty on failure,
/// with errno set.
std::string OwnProgramFile()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length > 0 && length < static_cast<ssize_t>(sizeof(path)) - 1)
        return std::string(path, static_cast<size_t>(length));
    const auto *started = reinterpret_cast<const char *>(getauxval(AT_EXECFN));
    if (started && realpath(started, path))
        return path;
    return std::string();
}

/// Replaces this process by the program with the graphic commands, run with the same
/// arguments, standard streams and environment. That program is found only from this
/// program's own file, never from PATH or anything else the caller can set. Returns only on
/// failure, after the message.
int HandOver(char *argv[])
{
    std::string program = OwnProgramFile();
    if (program.empty()) {
        std::fprintf(stderr, "pixmora-cli: cannot find its own program file: %s\n",
                     std::strerror(errno));
        return 1;
    }
    program.erase(program.rfind('/') + 1);
    program += kCliGraphicsProgram;
    execv(program.c_str(), argv);
    std::fprintf(stderr, "pixmora-cli: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}

/// Runs the command; graphics is null only where no graphic command comes.
int Run(const QStringList &arguments, const TCliGraphics *graphics)
{
    try {
        TCliArguments args;
        switch (ParseCliArguments(arguments, args)) {
        case TCliRequest::Help:
            WriteOutput(QString(), CliHelp().toUtf8());
            return 0;
        case TCliRequest::Version:
            WriteOutput(QString(), QByteArrayLiteral("pixmora-cli " PIXMORA_VERSION "\n"));
            return 0;
        case TCliRequest::Run:
            break;
        }
        CheckOutputIsNotSource(args);
        if (args.Command == TCliCommand::Import) {
            QStringList notes;
            const QByteArray source = graphics->ImportedSource(args, notes);
            for (const QString &note : notes)
                PrintError(note);
            WriteOutput(args.Output, source);
            return 0;
        }
        if (args.Command == TCliCommand::Probe) {
            const TSourceProbe probe =
                ProbeSource(SourceText(args.Source), args.Array.value_or(QString()), -1, args.Top);
            if (probe.Candidates.isEmpty()) {
                PrintError(QStringLiteral("no layout reads the array as a font"));
                return 1;
            }
            WriteOutput(QString(), ProbeText(probe));
            return 0;
        }
        const TCliFont font = LoadCliFont(args);
        if (!font.Skipped.isEmpty())
            PrintError(font.Skipped);
        switch (args.Command) {
        case TCliCommand::Info:
            WriteOutput(QString(), InfoText(font));
            break;
        case TCliCommand::Dump:
            WriteOutput(QString(),
                        DumpText(font, args.Code ? GlyphOfCode(font, *args.Code) : args.Glyph,
                                 args.CharsetGiven ? std::optional(args.Charset) : std::nullopt));
            break;
        case TCliCommand::Generate:
            WriteOutput(args.Output, GeneratedSource(font, args.LfLineEnds));
            break;
        case TCliCommand::Render:
            WriteOutput(args.Output, graphics->RenderSheetPng(font, args.Dot));
            break;
        case TCliCommand::Export:
            WriteOutput(args.Output, graphics->ExportedFont(font, args));
            break;
        case TCliCommand::Import:
        case TCliCommand::Probe:
            break;
        case TCliCommand::Convert:
            WriteOutput(
                args.Output,
                ConvertedSource(font, args.To, {args.TileColumns, args.TileRows}, args.LfLineEnds));
            break;
        }
        return 0;
    } catch (const TCliUsageError &e) {
        PrintError(e.message());
        std::fputs("Try 'pixmora-cli --help' for more information.\n", stderr);
        return 2;
    } catch (const TCliMessage &e) {
        PrintError(e.message());
        return 1;
    } catch (const TPixmoraError &e) {
        // Shown as the window's box for unhandled errors shows it.
        PrintError(ErrorBoxText(e.message()));
        return 1;
    } catch (const std::bad_alloc &) {
        PrintError(QStringLiteral("not enough memory"));
        return 1;
    }
}

} // namespace

int PixmoraCliMain(int argc, char *argv[], const TCliGraphics *graphics)
{
    // Under a file-size limit a write then fails with its reason instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // The command must come first, so it alone chooses the program and the application.
    const char *command = argc > 1 ? argv[1] : "";
    if (!graphics && IsGraphicCommand(command))
        return HandOver(argv);
    qInstallMessageHandler(CollectQtMessage);
    // Only render draws (the glyph codes need fonts, hence a GUI application).
    std::unique_ptr<QCoreApplication> app;
    if (std::strcmp(command, "render") == 0)
        app = graphics->DrawingApplication(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    const int status = Run(QCoreApplication::arguments().mid(1), graphics);
    if (status != 0)
        std::fputs(QtMessages.constData(), stderr);
    return status;
}
