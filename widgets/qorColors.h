#pragma once

// Colours as the options store them (0x00BBGGRR; a set high byte names a system colour) and
// the QColor each stands for on this desktop.

#include "PixmoraOptions.h"

#include <QColor>
#include <QList>
#include <QPalette>

/// A system colour: its stored value and its name.
struct TSystemColor
{
    TColor Value;
    const char *Name;
};

/// The system colours, in the order of their numbers.
const QList<TSystemColor> &SystemColors();

/// True when the colour names a system colour.
inline bool IsSystemColor(TColor color) { return (quint32(color) >> 24) != 0; }

/// The colour to draw for a stored colour; a system colour maps to the nearest palette role.
QColor ColorToQColor(TColor color, const QPalette &palette);
QColor ColorToQColor(TColor color);

/// The stored form of a plain colour.
TColor QColorToColor(const QColor &color);

inline constexpr TColor clBtnFace = TColor(0xFF00000F);
inline constexpr TColor clBtnShadow = TColor(0xFF000010);
inline constexpr TColor clBtnHighlight = TColor(0xFF000014);
inline constexpr TColor clHotLight = TColor(0xFF00001A);
