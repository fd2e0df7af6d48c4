#pragma once

// u8g2 fonts read into the font model and written from it.

#include "U8g2Codec.h"

/// What writing a u8g2 font back needs: its header and its glyphs as read.
class TU8g2Data : public TLayoutData
{
public:
    TU8g2Font Font;
    TGlyphsAsRead AsRead;
};

/// The font model of the u8g2 font in `bytes` (glyphs in the order of the file); throws
/// TPixmoraError as DecodeU8g2 does.
TFontModel U8g2BytesToModel(const QByteArray &bytes);

/// The u8g2 bytes of a model (its missing glyphs left out). A font read as u8g2 keeps its
/// header fields; the font's bounding box grows to hold every glyph, the ascent of 'A', the
/// descent of 'g' and the ascent and descent of '(' follow those glyphs when they were edited.
/// Any other font gets them from its glyphs and bounding-box mode 0.
/// `records`, when given, receives every glyph record's place.
QByteArray U8g2BytesFromModel(const TFontModel &font, QList<TU8g2Record> *records = nullptr);
