#include "CliMain.h"

// pixmora-cli: every command that needs QtCore only runs here; render, import and export are
// handed over to pixmora-cli-graphics, so that the common commands start without loading Qt
// Gui and FreeType.
int main(int argc, char *argv[])
{
    return PixmoraCliMain(argc, argv, nullptr);
}
