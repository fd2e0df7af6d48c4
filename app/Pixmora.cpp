#include "UfrmMain.h"

#include "HeapTuning.h"
#include "ResourceStrings.h"
#include "qorPaint.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <memory>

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

} // namespace

int main(int argc, char *argv[])
{
    KeepFreedMemory();
    QApplication app(argc, argv);
    // The main window owns the task bar entry on every Qt desktop: nothing to arrange for it.
    QApplication::setApplicationName(ResourceStrings::ApplicationTitle());
    // Every window of the program, dialogs and message boxes included, carries the icon.
    QApplication::setWindowIcon(ApplicationIcon());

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
    frmMain->show();
    if (!arguments.isEmpty()) {
        // Opened once the window is up, so that an error box has the window as its owner.
        const QString fileName = QFileInfo(arguments.constFirst()).absoluteFilePath();
        TfrmMain *window = frmMain.get();
        QTimer::singleShot(0, window, [window, fileName] {
            RunCommand([window, &fileName] { window->OpenFile(fileName); });
        });
    }
    return app.exec();
}
