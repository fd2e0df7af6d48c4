/* LVGL 7 (from 7.4 on, LV_USE_USER_DATA 1 as lv_conf_template.h has it): the font
 * descriptor keeps the last glyph found, so it cannot be constant, and lv_font_t has no
 * fallback. */

typedef int16_t lv_coord_t;
typedef void *lv_font_user_data_t;

typedef struct {
    uint16_t adv_w;
    uint16_t box_w;
    uint16_t box_h;
    int16_t ofs_x;
    int16_t ofs_y;
    uint8_t bpp;
} lv_font_glyph_dsc_t;

enum { LV_FONT_SUBPX_NONE, LV_FONT_SUBPX_HOR, LV_FONT_SUBPX_VER, LV_FONT_SUBPX_BOTH };

/* Both callbacks receive the font itself and reach its data through dsc, whose real type only they
   know. */
typedef struct _lv_font_struct {
    bool (*get_glyph_dsc)(const struct _lv_font_struct *, lv_font_glyph_dsc_t *, uint32_t letter,
                          uint32_t letter_next);
    const uint8_t *(*get_glyph_bitmap)(const struct _lv_font_struct *, uint32_t);
    lv_coord_t line_height;
    lv_coord_t base_line;
    /* Two bits are just enough for the four LV_FONT_SUBPX values, 0 to 3. */
    uint8_t subpx : 2;
    int8_t underline_position;
    int8_t underline_thickness;
    void *dsc;
    lv_font_user_data_t user_data;
} lv_font_t;

typedef struct {
    /* Shares one 32-bit word with adv_w, so a bitmap offset can be at most 1048575. The advance is
       in sixteenths of a pixel: 136 means 8.5 pixels. */
    uint32_t bitmap_index : 20;
    uint32_t adv_w : 12;
    uint8_t box_w;
    uint8_t box_h;
    int8_t ofs_x;
    int8_t ofs_y;
} lv_font_fmt_txt_glyph_dsc_t;

enum {
    LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL,
    LV_FONT_FMT_TXT_CMAP_SPARSE_FULL,
    LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY,
    LV_FONT_FMT_TXT_CMAP_SPARSE_TINY,
};
typedef uint8_t lv_font_fmt_txt_cmap_type_t;

/* In the FORMAT0_TINY type the glyph id is the letter's offset in the range plus glyph_id_start:
   with range_start 0x20 and glyph_id_start 1, letter 0x41 gives 33 + 1 = 34. */
typedef struct {
    uint32_t range_start;
    uint16_t range_length;
    uint16_t glyph_id_start;
    const uint16_t *unicode_list;
    const void *glyph_id_ofs_list;
    uint16_t list_length;
    lv_font_fmt_txt_cmap_type_t type;
} lv_font_fmt_txt_cmap_t;

typedef struct {
    /* Untyped because glyph_ids_size selects the width of the ids: 0 for 8 bits, 1 for 16. */
    const void *glyph_ids;
    const int8_t *values;
    uint32_t pair_cnt : 24;
    uint32_t glyph_ids_size : 2;
} lv_font_fmt_txt_kern_pair_t;

typedef struct {
    /* A table with one row per left class. Classes count from 1, and 0 means no kerning: left 2
       and right 3 with 5 right classes is entry 1 * 5 + 2 = 7. */
    const int8_t *class_pair_values;
    const uint8_t *left_class_mapping;
    const uint8_t *right_class_mapping;
    uint8_t left_class_cnt;
    uint8_t right_class_cnt;
} lv_font_fmt_txt_kern_classes_t;

typedef struct {
    const uint8_t *glyph_bitmap;
    const lv_font_fmt_txt_glyph_dsc_t *glyph_dsc;
    const lv_font_fmt_txt_cmap_t *cmaps;
    /* Points to kerning classes when kern_classes is 1, otherwise to kerning pairs. */
    const void *kern_dsc;
    uint16_t kern_scale;
    uint16_t cmap_num : 10;
    uint16_t bpp : 4;
    uint16_t kern_classes : 1;
    uint16_t bitmap_format : 2;
    uint32_t last_letter;
    uint32_t last_glyph_id;
} lv_font_fmt_txt_dsc_t;

const uint8_t *lv_font_get_bitmap_fmt_txt(const lv_font_t *font, uint32_t letter);
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *font, lv_font_glyph_dsc_t *dsc_out,
                                   uint32_t unicode_letter, uint32_t unicode_letter_next);
