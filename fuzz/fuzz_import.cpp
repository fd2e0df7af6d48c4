// Font files as the import reads them: the PSF reader and FreeType's input path (opening,
// sizes, character maps, monochrome rendering), with the size, codes, character set, baseline
// and width mode from the input. An import either fails with its own error or gives a font
// whose buffer holds every glyph; that font written as BDF reads back to the same pixels.

#include "BdfWriter.h"
#include "FontImport.h"
#include "FuzzSupport.h"
#include "PixmoraError.h"

namespace {

QList<int> FuzzCodes(FuzzInput &in)
{
    // A run of up to 64 codes from a start that is usually small, sometimes anywhere in Unicode.
    const uint8_t kind = in.byte();
    const int start = kind < 192 ? in.byte() : (in.int32() & 0x1FFFFF) % 0x110000;
    const int count = 1 + in.byte() % 64;
    QList<int> codes;
    for (int i = 0; i < count && start + i <= 0x10FFFF; ++i)
        codes.append(start + i);
    return codes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    TImportOptions options;
    const uint8_t flags = in.byte();
    options.PixelSize = flags & 1 ? 1 + in.byte() % 64 : 0;
    options.Proportional = flags & 2;
    options.Baseline = flags & 4 ? in.byte() % 80 - 1 : -1;
    options.FaceIndex = flags & 8 ? in.byte() % 3 : 0;
    const QList<TCharsetInfo> &charsets = Charsets();
    options.Charset = charsets.at(in.byte() % charsets.size()).Charset;
    options.Codes = FuzzCodes(in);
    const QByteArray file = in.rest();

    TImportResult result;
    try {
        result = ImportFont(file, options);
    } catch (const TPixmoraError &) {
        return 0;
    }
    const TFontModel &font = result.Font;
    const TFontGeometry &g = font.Geometry;
    FUZZ_CHECK(g.CharCount == options.Codes.size() && g.StartChar == options.Codes.first());
    FUZZ_CHECK(g.XSize >= 1 && g.YSize >= 1 && font.BytesPerColumn == BytesPerColumnFor(g.YSize));
    FUZZ_CHECK(font.FontData.size() == GlyphSize(g.XSize, font.BytesPerColumn) * g.CharCount);
    FUZZ_CHECK(font.Missing.isEmpty() || font.Missing.size() == g.CharCount);
    FUZZ_CHECK(font.Widths.isEmpty() == !options.Proportional);
    for (int width : font.Widths)
        FUZZ_CHECK(width >= 0 && width <= g.XSize);

    // Written as BDF and read back by FreeType: the same pixels in the same cell. BDF names
    // glyphs by character, so this holds where the codes were read as characters.
    if (result.FontCodes || font.Missing.count(true) == g.CharCount)
        return 0;
    TImportOptions again = options;
    again.PixelSize = 0;
    again.Baseline = -1;
    again.FaceIndex = 0;
    const TImportResult back = ImportFont(BdfText(font, options.Charset), again);
    FUZZ_CHECK(back.Font.Geometry == g);
    FUZZ_CHECK(back.Font.FontData == font.FontData);
    FUZZ_CHECK(back.Font.Widths == font.Widths);
    return 0;
}
