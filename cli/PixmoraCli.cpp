#include "CliArguments.h"
#include "CliCommands.h"
#include "CliErrors.h"
#include "CliFont.h"
#include "CliImport.h"
#include "CliRender.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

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

int Run(const QStringList &arguments)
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
            const QByteArray source = ImportedSource(args, notes);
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
            WriteOutput(args.Output, RenderSheetPng(font, args.Dot));
            break;
        case TCliCommand::Export:
            WriteOutput(args.Output, ExportedFont(font, args));
            break;
        case TCliCommand::Import:
        case TCliCommand::Probe:
            break;
        case TCliCommand::Convert:
            WriteOutput(args.Output,
                        ConvertedSource(font, args.To, args.Name, {args.TileColumns, args.TileRows},
                                        args.LfLineEnds));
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

int main(int argc, char *argv[])
{
    // Under a file-size limit a write then fails with its reason instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    qInstallMessageHandler(CollectQtMessage);
    // Only render draws (the glyph codes need fonts, hence a GUI application); it never needs
    // a display, so it runs on the offscreen platform whatever the session offers.
    const bool render = argc > 1 && std::strcmp(argv[1], "render") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (render) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const int status = Run(QCoreApplication::arguments().mid(1));
    if (status != 0)
        std::fputs(QtMessages.constData(), stderr);
    return status;
}
