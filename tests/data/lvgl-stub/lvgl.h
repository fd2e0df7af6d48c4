/* Stand-in for LVGL's lvgl.h: the font types that LVGL's font converter's sources use, as
 * LVGL 7, 8 and 9 declare them (from their documented fields), so that the tests compile such a
 * source against each version without the library. The version is given on the command line
 * (-DLVGL_VERSION_MAJOR=8 -DLVGL_VERSION_MINOR=3 -DLVGL_VERSION_PATCH=0), 9.2.0 without it. */

#ifndef PIXMORA_TEST_LVGL_H
#define PIXMORA_TEST_LVGL_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifndef LVGL_VERSION_MAJOR
#define LVGL_VERSION_MAJOR 9
#define LVGL_VERSION_MINOR 2
#define LVGL_VERSION_PATCH 0
#endif

/* LVGL's own: from x.y.z on, within major version x only. */
#define LV_VERSION_CHECK(x, y, z)                                                                  \
    (x == LVGL_VERSION_MAJOR &&                                                                    \
     (y < LVGL_VERSION_MINOR || (y == LVGL_VERSION_MINOR && z <= LVGL_VERSION_PATCH)))

/* lv_conf.h's default: no attribute. */
#define LV_ATTRIBUTE_LARGE_CONST

/* lv_font_t and the glyph descriptor that LVGL hands out: LVGL 7 and 8 in one header, LVGL 9
 * in its own; the font format of the converter in one header for them all. */
#if LVGL_VERSION_MAJOR == 7 || LVGL_VERSION_MAJOR == 8
#include "src/font/lv_font_v7_v8.h"
#elif LVGL_VERSION_MAJOR == 9
#include "src/font/lv_font_v9.h"
#else
#error "LVGL 7, 8 or 9"
#endif
#include "src/font/lv_font_fmt_txt.h"

#endif
