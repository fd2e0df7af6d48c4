#include "UfrmMain.h"

#include "ResourceStrings.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ResourceStrings::ApplicationTitle());
    const QFileInfo exe(QApplication::applicationFilePath());
    TfrmMain frmMain(exe.absoluteFilePath() + QStringLiteral(".ini"));
    frmMain.show();
    return app.exec();
}
