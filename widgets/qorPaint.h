#pragma once

// Drawing helpers that depend on the screen: design coordinates (laid out at 96 pixels per
// inch) scaled for the primary screen, the two-colour gradient and the application's icon.

#include "PixmoraOptions.h"

#include <QIcon>

class QPainter;
class QRect;
class QWidget;

/// The design coordinate for the primary screen's logical resolution and width.
int ScaleForDpi(int value);

/// Places a control at scaled design coordinates, exactly as laid out.
void PlaceForDpi(QWidget *control, int left, int top, int width, int height);

/// Places a text control like PlaceForDpi, grown to its size hint so that a wider substitute
/// font never clips its text.
void PlaceTextForDpi(QWidget *control, int left, int top, int width, int height);

/// Fills rect with a two-colour linear gradient from start (upper left) to end (lower right):
/// left to right for flag 1, top to bottom otherwise. Colours are taken as plain 0x00BBGGRR.
void FillGradient(QPainter &painter, const QRect &rect, TColor start, TColor end, quint8 flag);

/// The application's icon from the program's resources, for every window of the program.
QIcon ApplicationIcon();
