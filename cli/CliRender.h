#pragma once

// The PNG preview sheet of pixmora-cli render.

#include "CliFont.h"

#include <QByteArray>

/// A PNG sheet of every whole glyph in rows of 16, each under its code: a set pixel is a
/// dot x dot square in DotColor, a clear one in BgColor. Needs a QGuiApplication (for the
/// text). Throws TCliMessage for a font without glyphs or a sheet too large to draw.
QByteArray RenderSheetPng(const TCliFont &font, int dot);
