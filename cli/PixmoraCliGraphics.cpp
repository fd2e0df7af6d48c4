#include "CliImport.h"
#include "CliMain.h"
#include "CliRender.h"

#include <QGuiApplication>

namespace {

std::unique_ptr<QCoreApplication> DrawingApplication(int &argc, char **argv)
{
    // render never needs a display, so it runs on the offscreen platform whatever the session
    // offers.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

// pixmora-cli-graphics: the whole of pixmora-cli, with the commands that draw (render) and read
// or write font files (import, export). pixmora-cli hands those over to it.
int main(int argc, char *argv[])
{
    static const TCliGraphics graphics = {DrawingApplication, RenderSheetPng, ImportedSource,
                                          ExportedFont};
    return PixmoraCliMain(argc, argv, &graphics);
}
