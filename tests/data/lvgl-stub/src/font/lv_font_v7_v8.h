/* LVGL 7 (from 7.4 on, LV_USE_USER_DATA 1 as lv_conf_template.h has it) and 8 (from 8.2 on).
 * LVGL 7 writes the last glyph found into the font descriptor, so that lv_font_t points to it
 * without const, and its lv_font_t has no fallback font. */

typedef int16_t lv_coord_t;

typedef struct {
    uint16_t adv_w;
    uint16_t box_w;
    uint16_t box_h;
    int16_t ofs_x;
    int16_t ofs_y;
    uint8_t bpp;
} lv_font_glyph_dsc_t;

enum { LV_FONT_SUBPX_NONE, LV_FONT_SUBPX_HOR, LV_FONT_SUBPX_VER, LV_FONT_SUBPX_BOTH };

typedef struct _lv_font_t {
    bool (*get_glyph_dsc)(const struct _lv_font_t *, lv_font_glyph_dsc_t *, uint32_t letter,
                          uint32_t letter_next);
    const uint8_t *(*get_glyph_bitmap)(const struct _lv_font_t *, uint32_t);
    lv_coord_t line_height;
    lv_coord_t base_line;
    uint8_t subpx : 2;
    int8_t underline_position;
    int8_t underline_thickness;
#if LVGL_VERSION_MAJOR == 7
    void *dsc;
#else
    const void *dsc;
    const struct _lv_font_t *fallback;
#endif
    void *user_data;
} lv_font_t;

const uint8_t *lv_font_get_bitmap_fmt_txt(const lv_font_t *font, uint32_t letter);
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *font, lv_font_glyph_dsc_t *dsc_out,
                                   uint32_t unicode_letter, uint32_t unicode_letter_next);
