#include "GlyphOperations.h"

#include "FontGeometry.h"

#include <algorithm>
#include <cstring>

namespace {

// Every command needs a font, a selection and a selected glyph wholly inside the buffer; the
// views may disagree with the buffer after a failed parse, so this is checked, not assumed.
bool GlyphPresent(const QByteArray &fontData, qint64 glyphSize, qint64 index)
{
    return !fontData.isEmpty() && GlyphInBuffer(fontData.size(), glyphSize, index);
}

// Exchanges the glyphs first and first + 1.
void SwapGlyphs(QByteArray &fontData, qint64 glyphSize, qint64 first)
{
    char *const a = fontData.data() + first * glyphSize;
    std::swap_ranges(a, a + glyphSize, a + glyphSize);
}

} // namespace

bool InsertGlyph(QByteArray &fontData, qint64 glyphSize, int charCount, int index)
{
    if (charCount > 254 || !GlyphPresent(fontData, glyphSize, index))
        return false;
    const qint64 size = fontData.size();
    const qint64 pos = glyphSize * index;
    // Grown first: when memory runs out, the exception leaves the buffer as it was.
    fontData.resize(size + glyphSize);
    char *const data = fontData.data();
    std::memmove(data + pos + glyphSize, data + pos, size_t(size - pos));
    std::memset(data + pos, 0, size_t(glyphSize));
    return true;
}

bool DeleteGlyph(QByteArray &fontData, qint64 glyphSize, int charCount, int index)
{
    if (charCount < 2 || !GlyphPresent(fontData, glyphSize, index))
        return false;
    const qint64 size = fontData.size();
    const qint64 pos = glyphSize * index;
    char *const data = fontData.data();
    std::memmove(data + pos, data + pos + glyphSize, size_t(size - pos - glyphSize));
    fontData.resize(size - glyphSize);
    return true;
}

bool MoveGlyphUp(QByteArray &fontData, qint64 glyphSize, int index)
{
    if (index < 1 || !GlyphPresent(fontData, glyphSize, index))
        return false;
    SwapGlyphs(fontData, glyphSize, index - 1);
    return true;
}

bool MoveGlyphDown(QByteArray &fontData, qint64 glyphSize, int charCount, int index)
{
    if (index < 0 || index >= qint64(charCount) - 1 ||
        !GlyphPresent(fontData, glyphSize, index + 1))
        return false;
    SwapGlyphs(fontData, glyphSize, index);
    return true;
}

bool CopyGlyph(const QByteArray &fontData, qint64 glyphSize, int index, QByteArray &clipboard)
{
    if (!GlyphPresent(fontData, glyphSize, index))
        return false;
    clipboard = fontData.mid(glyphSize * index, glyphSize);
    return true;
}

bool PasteGlyph(QByteArray &fontData, qint64 glyphSize, int index, const QByteArray &clipboard)
{
    if (clipboard.size() > glyphSize || !GlyphPresent(fontData, glyphSize, index))
        return false;
    if (!clipboard.isEmpty())
        std::memcpy(fontData.data() + glyphSize * index, clipboard.constData(),
                    size_t(clipboard.size()));
    return true;
}
