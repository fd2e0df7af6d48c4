// The registry of layouts: one line per layout, "classic" first.

#include "FontLayout.h"
#include "LayoutClassic.h"
#include "LayoutGfx.h"
#include "LayoutGlcd.h"
#include "LayoutLcdgfx.h"
#include "LayoutLvgl.h"
#include "LayoutMikroe.h"
#include "LayoutRows.h"
#include "LayoutThingPulse.h"
#include "LayoutU8g2.h"
#include "LayoutU8x8.h"

const QList<const TFontLayout *> &FontLayouts()
{
    // The layouts are function-local statics: they are built on the first call and live until the
    // program ends, so the pointers in the list stay valid and callers must not delete them.
    static const TClassicLayout classic;
    static const TLcdgfxLayout lcdgfx;
    static const TGlcdLayout glcd;
    static const TMikroeLayout mikroe;
    static const TThingPulseLayout thingpulse;
    static const TU8x8Layout u8x8;
    static const TGfxLayout gfx;
    static const TU8g2Layout u8g2;
    static const TLvglLayout lvgl;
    // One class serves both bit orders: the flag picks the name, rows-msb or rows-lsb, and the bit
    // that holds the leftmost pixel.
    static const TRowsLayout rowsMsb(true);
    static const TRowsLayout rowsLsb(false);
    static const QList<const TFontLayout *> layouts = {
        &classic, &lcdgfx, &glcd, &mikroe, &thingpulse, &u8x8, &rowsMsb, &rowsLsb, &gfx, &u8g2, &lvgl,
    };
    return layouts;
}
