#include "UfrmMain.h"

#include "HeapTuning.h"
#include "WindowStrings.h"
#include "qorPaint.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The executable's path with ".ini". Where that folder cannot be written (an installed
// program), the file of the same name in the user's configuration folder.
QString OptionsFileName()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString fileName = exe.fileName() + QStringLiteral(".ini");
    if (QFileInfo(exe.absolutePath()).isWritable())
        return QDir(exe.absolutePath()).filePath(fileName);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(fileName);
}

// The end signals of a terminal or a system shutdown reach the program through a pipe: the
// handler only writes a byte (all a signal handler may safely do), and the event loop, reading
// it, closes the window as its Close button does, so that the options are written and a
// changed font is asked about.
int SignalPipe[2] = {-1, -1};

void OnEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(SignalPipe[1], &byte, 1);
    errno = saved;
}

void CloseOnEndSignals(TfrmMain *window)
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char bytes[64];
        [[maybe_unused]] const ssize_t n = read(SignalPipe[0], bytes, sizeof bytes);
        window->close();
    });
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

// The manual page is made from this text by help2man, as pixmora-cli's is from its own.
const char kHelp[] =
    "Usage: pixmora [FILE]\n"
    "  or:  pixmora --help | --version\n"
    "Edit the bitmap fonts of small monochrome displays (LCD, OLED) that embedded\n"
    "projects keep in C source as byte arrays: every glyph is shown as a dot matrix\n"
    "to edit pixel by pixel, and the font is written back as C source. FILE, when\n"
    "given, is opened as the Open command opens it. The command-line tool\n"
    "pixmora-cli reads, converts and previews the same fonts without a window.\n"
    "\nOptions:\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n"
    "\nFiles:\n"
    "  pixmora.ini    the options, kept beside the program, or in ~/.config/Pixmora/\n"
    "                 when that folder cannot be written (an installed program)\n"
    "  help.pdf       the user guide that the Help button opens, beside the program;\n"
    "                 help/ holds it for the program's own window, shown where no\n"
    "                 viewer of PDF documents is installed\n"
    "\nExit status:\n"
    "  0    the window was closed\n"
    "  1    the window could not be opened\n"
    "  2    wrong usage\n";

/// Answers --help and --version before any window system is needed, so that both work
/// without a display. Returns false for every other command line.
bool AnswerInformationRequest(int argc, char *argv[])
{
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(kHelp, stdout);
        return true;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::fputs("pixmora " PIXMORA_VERSION "\n", stdout);
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (AnswerInformationRequest(argc, argv))
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    KeepFreedMemory();
    // Under a file-size limit a write then fails with its reason instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    // The main window owns the task bar entry on every Qt desktop: nothing to arrange for it.
    QApplication::setApplicationName(ResourceStrings::ApplicationTitle());
    // Every window of the program, dialogs and message boxes included, carries the icon.
    QApplication::setWindowIcon(ApplicationIcon());
    // Qt's own texts (file and colour dialogs, standard buttons) in Russian, as the program's.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() > 1) {
        const QString usage = ResourceStrings::CommandLineUsage().arg(
                                  QFileInfo(QApplication::applicationFilePath()).fileName()) +
                              QLatin1Char('\n');
        std::fputs(usage.toLocal8Bit().constData(), stderr);
        return 2;
    }

    std::unique_ptr<TfrmMain> frmMain;
    RunCommand([&frmMain] { frmMain = std::make_unique<TfrmMain>(OptionsFileName()); });
    if (!frmMain)
        return 1;
    CloseOnEndSignals(frmMain.get());
    // The end of the desktop session closes the window as its Close button does; a close that
    // the user cancels cancels the session's end. Unsaved work is asked about only where the
    // session lets the program ask; where it does not, the end is cancelled rather than the
    // work dropped.
    TfrmMain *window = frmMain.get();
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, window, [window](QSessionManager &manager) {
            if ((window->HasUnsavedWork() && !manager.allowsInteraction()) || !window->close())
                manager.cancel();
        });
    frmMain->show();
    if (!arguments.isEmpty()) {
        // Opened once the window is up, so that an error box has the window as its owner.
        const QString fileName = QFileInfo(arguments.constFirst()).absoluteFilePath();
        QTimer::singleShot(0, window, [window, fileName] {
            RunCommand([window, &fileName] { window->OpenFile(fileName); });
        });
    }
    return app.exec();
}
