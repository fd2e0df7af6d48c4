#pragma once

// The font-file commands of pixmora-cli: import (a font file to C source) and export (C source
// to a font file).

#include "CliFont.h"

#include <QByteArray>
#include <QString>

/// The font file named by args.Source as C source in layout args.Format, generated as
/// generate writes it (classic: with the geometry line, so that --header reads it back; with
/// the declaration "const unsigned char %s[%d] = {" and the footer "};" when the settings give
/// no declaration; another layout: as convert writes it). What the import could not do
/// (codes without glyphs, cut glyphs) is added to notes, one line each.
/// Throws TPixmoraError with the importer's and the generator's messages.
QByteArray ImportedSource(const TCliArguments &args, QStringList &notes);

/// The font as a file of kind args.ExportTo (BDF), its codes read in args.Charset.
QByteArray ExportedFont(const TCliFont &font, const TCliArguments &args);
