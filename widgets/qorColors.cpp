#include "qorColors.h"

#include <QGuiApplication>

namespace {

struct TRole
{
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// Palette role for each system colour number; the numbers follow the classic desktop's
// system colour table, which stored colour values refer to.
TRole RoleOf(int number)
{
    using P = QPalette;
    switch (number) {
    case 0: return {P::Active, P::Mid};                 // scroll bar
    case 1: return {P::Active, P::Dark};                // desktop
    case 2: return {P::Active, P::Highlight};           // active caption
    case 3: return {P::Inactive, P::Mid};               // inactive caption
    case 4: return {P::Active, P::Window};              // menu
    case 5: return {P::Active, P::Base};                // window
    case 6: return {P::Active, P::Shadow};              // window frame
    case 7: return {P::Active, P::WindowText};          // menu text
    case 8: return {P::Active, P::Text};                // window text
    case 9: return {P::Active, P::HighlightedText};     // caption text
    case 10: return {P::Active, P::Window};             // active border
    case 11: return {P::Inactive, P::Window};           // inactive border
    case 12: return {P::Active, P::Dark};               // application work space
    case 13: return {P::Active, P::Highlight};          // highlight
    case 14: return {P::Active, P::HighlightedText};    // highlight text
    case 15: return {P::Active, P::Button};             // button face
    case 16: return {P::Active, P::Dark};               // button shadow
    case 17: return {P::Disabled, P::Text};             // grey text
    case 18: return {P::Active, P::ButtonText};         // button text
    case 19: return {P::Inactive, P::WindowText};       // inactive caption text
    case 20: return {P::Active, P::Light};              // button highlight
    case 21: return {P::Active, P::Shadow};             // 3D dark shadow
    case 22: return {P::Active, P::Midlight};           // 3D light
    case 23: return {P::Active, P::ToolTipText};        // info text
    case 24: return {P::Active, P::ToolTipBase};        // info background
    case 26: return {P::Active, P::Link};               // hot light
    case 27: return {P::Active, P::Highlight};          // gradient active caption
    case 28: return {P::Inactive, P::Highlight};        // gradient inactive caption
    case 29: return {P::Active, P::Highlight};          // menu highlight
    case 30: return {P::Active, P::Window};             // menu bar
    default: return {P::Active, P::Window};
    }
}

} // namespace

const QList<TSystemColor> &SystemColors()
{
    static const QList<TSystemColor> colors = {
        {TColor(0xFF000000), "clScrollBar"},       {TColor(0xFF000001), "clBackground"},
        {TColor(0xFF000002), "clActiveCaption"},   {TColor(0xFF000003), "clInactiveCaption"},
        {TColor(0xFF000004), "clMenu"},            {TColor(0xFF000005), "clWindow"},
        {TColor(0xFF000006), "clWindowFrame"},     {TColor(0xFF000007), "clMenuText"},
        {TColor(0xFF000008), "clWindowText"},      {TColor(0xFF000009), "clCaptionText"},
        {TColor(0xFF00000A), "clActiveBorder"},    {TColor(0xFF00000B), "clInactiveBorder"},
        {TColor(0xFF00000C), "clAppWorkSpace"},    {TColor(0xFF00000D), "clHighlight"},
        {TColor(0xFF00000E), "clHighlightText"},   {clBtnFace, "clBtnFace"},
        {clBtnShadow, "clBtnShadow"},              {TColor(0xFF000011), "clGrayText"},
        {TColor(0xFF000012), "clBtnText"},         {TColor(0xFF000013), "clInactiveCaptionText"},
        {clBtnHighlight, "clBtnHighlight"},        {TColor(0xFF000015), "cl3DDkShadow"},
        {TColor(0xFF000016), "cl3DLight"},         {TColor(0xFF000017), "clInfoText"},
        {TColor(0xFF000018), "clInfoBk"},          {clHotLight, "clHotLight"},
        {TColor(0xFF00001B), "clGradientActiveCaption"},
        {TColor(0xFF00001C), "clGradientInactiveCaption"},
        {TColor(0xFF00001D), "clMenuHighlight"},   {TColor(0xFF00001E), "clMenuBar"},
    };
    return colors;
}

QColor ColorToQColor(TColor color, const QPalette &palette)
{
    if (IsSystemColor(color)) {
        const TRole r = RoleOf(int(quint32(color) & 0xFF));
        return palette.color(r.Group, r.Role);
    }
    const quint32 c = quint32(color);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QColor ColorToQColor(TColor color)
{
    return ColorToQColor(color, QGuiApplication::palette());
}

TColor QColorToColor(const QColor &color)
{
    return TColor(quint32(color.red()) | (quint32(color.green()) << 8) |
                  (quint32(color.blue()) << 16));
}
