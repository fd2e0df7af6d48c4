/* LVGL 9: no cache in the font descriptor, bitmaps drawn into a draw buffer; from 9.3 on the
 * rows' stride of the descriptor and lv_font_t's static_bitmap. */

typedef struct _lv_draw_buf_t lv_draw_buf_t;
typedef struct _lv_font_t lv_font_t;

typedef struct {
    /* Names the font that holds the glyph, which may be a fallback of the font asked;
       get_glyph_bitmap is handed no font and finds it here. */
    const lv_font_t *resolved_font;
    uint16_t adv_w;
    uint16_t box_w;
    uint16_t box_h;
    int16_t ofs_x;
    int16_t ofs_y;
    uint8_t format;
    uint8_t is_placeholder : 1;
} lv_font_glyph_dsc_t;

typedef enum {
    LV_FONT_SUBPX_NONE,
    LV_FONT_SUBPX_HOR,
    LV_FONT_SUBPX_VER,
    LV_FONT_SUBPX_BOTH,
} lv_font_subpx_t;

struct _lv_font_t {
    bool (*get_glyph_dsc)(const lv_font_t *, lv_font_glyph_dsc_t *, uint32_t letter,
                          uint32_t letter_next);
    const void *(*get_glyph_bitmap)(lv_font_glyph_dsc_t *, lv_draw_buf_t *);
    void (*release_glyph)(const lv_font_t *, lv_font_glyph_dsc_t *);
    int32_t line_height;
    int32_t base_line;
    uint8_t subpx : 2;
    uint8_t kerning : 1;
#if LVGL_VERSION_MINOR >= 3
    /* Exists only from minor version 3 on, so an initializer that names it needs the same
       condition. */
    uint8_t static_bitmap : 1;
#endif
    int8_t underline_position;
    int8_t underline_thickness;
    const void *dsc;
    const lv_font_t *fallback;
    void *user_data;
};

/* Has the signature of get_glyph_bitmap, so a font can store it there without a cast; the glyph
   lookup must have filled the descriptor first. */
const void *lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t *g_dsc, lv_draw_buf_t *draw_buf);
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *font, lv_font_glyph_dsc_t *dsc_out,
                                   uint32_t unicode_letter, uint32_t unicode_letter_next);
