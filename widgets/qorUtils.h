#pragma once

// Drawing arithmetic of the About box that needs no screen: scaling of design coordinates
// and the vertex channels of the two-colour gradient.

#include <QtGlobal>

/// The design coordinate (laid out at 96 pixels per inch) for a screen of this logical
/// resolution and width; halves round to the even neighbour.
int ScaleForDpi(int value, int pixelsPerInch, int screenWidth);

/// A gradient vertex: position and 16-bit channels (8-bit channel shifted left by 8).
struct TGradientVertex
{
    int X = 0;
    int Y = 0;
    quint16 Red = 0;
    quint16 Green = 0;
    quint16 Blue = 0;
    quint16 Alpha = 0;
};

/// The vertex for a colour in the 0x00BBGGRR layout, taken as it is.
TGradientVertex GradientVertex(int x, int y, qint32 color);

/// The gradient runs left to right for flag 1 and top to bottom for every other value.
inline bool GradientIsHorizontal(quint8 flag) { return flag == 1; }
