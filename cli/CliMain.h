#pragma once

// The whole of pixmora-cli, shared by its two programs: pixmora-cli itself, which needs QtCore
// only and so starts fast, and pixmora-cli-graphics, which also links Qt Gui and FreeType for
// the commands that draw or read font files (render, import, export).

#include "CliArguments.h"
#include "CliFont.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <memory>

/// The commands that need Qt Gui or FreeType, given by the program that links them.
struct TCliGraphics
{
    /// The application that render draws in (a QGuiApplication).
    std::unique_ptr<QCoreApplication> (*DrawingApplication)(int &argc, char **argv);
    QByteArray (*RenderSheetPng)(const TCliFont &font, int dot);
    QByteArray (*ImportedSource)(const TCliArguments &args, QStringList &notes);
    QByteArray (*ExportedFont)(const TCliFont &font, const TCliArguments &args);
};

/// Runs the command line argv and returns the exit status. Without graphics, the graphic
/// commands are handed over (execv, same arguments) to pixmora-cli-graphics, found at a path
/// fixed at build time relative to the folder of the running program's own file.
int PixmoraCliMain(int argc, char *argv[], const TCliGraphics *graphics);
