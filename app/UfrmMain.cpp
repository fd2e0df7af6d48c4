#include "UfrmMain.h"

#include "ResourceStrings.h"

TfrmMain::TfrmMain(const QString &optionsFileName, QWidget *parent) : QMainWindow(parent)
{
    Q_UNUSED(optionsFileName);
    setWindowTitle(ResourceStrings::ApplicationTitle());
    setMinimumSize(744, 640);
}
