/*
 * Turns a font request into a font model and a model back into C source, leaving each format to a
 * TFontLayout object found by name. Reading parses the text, settles on a declaration by probing
 * candidates with the layout, and then has the layout read it. Writing asks the layout to encode
 * the font into arrays of values and prints those line by line, so the line counts must add up to
 * the values. The other functions serve the layouts: byte conversion, cells of a given size, pixel
 * places and checks against a layout's limits. Failures are thrown as TPixmoraError.
 */
#include "FontLayout.h"

#include "DeclarationChoice.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"
#include "SourceGenerator.h"

#include <QSet>

namespace {

// Both pointers and the text view are borrowed, so the parsed source must outlive the input. They
// are null for a layout that reads the text by its own rules.
TLayoutInput InputFor(const TFontRequest &request, const TCReadResult *source,
                      const TCDeclaration *declaration)
{
    TLayoutInput in;
    in.Text = request.Text;
    in.Source = source;
    in.Declaration = declaration;
    in.Given = request.Given;
    return in;
}

// Why the layout refuses the input's declaration.
QString Refusal(const TFontLayout &layout, const TLayoutInput &in)
{
    // The read is repeated only for its message. The text after the block covers a layout whose
    // own accepts refuses what its read would take.
    try {
        layout.read(in);
    } catch (const TPixmoraError &e) {
        return e.message();
    }
    return ResourceStrings::NoAcceptedArray().arg(layout.name());
}

QString Literal(qint64 value)
{
    // Values outside a byte are spelled in decimal, so -1 and 256 come out as they are.
    return value >= 0 && value <= 0xFF ? ByteLiteral(value) : QString::number(value);
}

// A byte in a string literal: printable ASCII as itself (quote, backslash and "?" escaped,
// the latter against trigraphs), everything else as an octal escape. An octal escape takes
// at most three digits, so a digit after a short one must not follow it unescaped.
void AppendStringByte(QString &out, quint8 byte, bool &lastWasOctal)
{
    // Only 0 to 7 can extend an octal escape; 8 and 9 may follow one as themselves.
    const bool digit = byte >= '0' && byte <= '7';
    if (byte >= 32 && byte < 127 && byte != '"' && byte != '\\' && byte != '?' &&
        !(digit && lastWasOctal)) {
        out += QLatin1Char(char(byte));
        lastWasOctal = false;
        return;
    }
    // Byte 10 followed by the character 1 gives \12 and then \61, because \121 would be read as
    // the single character Q.
    out += QLatin1Char('\\') + QString::number(byte, 8);
    lastWasOctal = byte < 64; // fewer than three digits: a following digit would join it
}

// The lines that the declaration writes: those with values, fields or text.
QList<TEncodedLine> ShownLines(const TEncodedArray &a)
{
    QList<TEncodedLine> shown;
    // A dropped line has a count of zero, so leaving it out does not shift the value positions of
    // the lines after it.
    for (const TEncodedLine &line : a.Lines)
        if (line.Count > 0 || !line.Fields.isEmpty() || !line.Text.isEmpty())
            shown.append(line);
    return shown;
}

// An opening with the declaration's name, size and values a line put in.
QString OpeningLine(const TEncodedArray &a, const QString &opening)
{
    // A string literal ends in an implicit NUL: it stands for a final zero value, or is
    // one more value when the last one is not zero.
    const bool finalNul = a.String && !a.Values.empty() && a.Values.back() == 0;
    // As a string, the values 65, 0 declare 2 elements, while 65, 66 declare 3 and no values at
    // all declare 1.
    const qsizetype declared = qsizetype(a.Values.size()) + (a.String && !finalNul ? 1 : 0);
    const QList<TEncodedLine> shown = ShownLines(a);
    // The last shown line stands for every row, so an opening that uses %3 needs rows of equal
    // length.
    const qsizetype perLine = shown.isEmpty() ? 0 : shown.constLast().Count;
    // Not arg(): an opening without %2 or %3 is no error to report.
    return QString(opening)
        .replace(QLatin1String("%1"), a.Name)
        .replace(QLatin1String("%2"), QString::number(declared))
        .replace(QLatin1String("%3"), QString::number(perLine));
}

} // namespace

qint64 TFontLayout::glyphValues(int, int) const
{
    // ReadGivenCells divides by this number, so a layout that calls it must override this method
    // with a positive result.
    return 0;
}

bool TFontLayout::accepts(const TLayoutInput &in) const
{
    // The default probe is a complete read whose model is thrown away, so it cannot disagree with
    // read. The price is that an accepted declaration is read twice.
    try {
        read(in);
        return true;
    } catch (const TPixmoraError &) {
        return false;
    }
}

QStringList FontLayoutNames()
{
    QStringList names;
    for (const TFontLayout *layout : FontLayouts())
        names.append(layout->name());
    return names;
}

const TFontLayout &DefaultFontLayout()
{
    // The registry must hold at least one layout, and its order decides which one is the default.
    return *FontLayouts().constFirst();
}

const TFontLayout &FontLayoutOf(const TFontModel &font)
{
    const TFontLayout *layout = FindFontLayout(font.Layout);
    // An empty or unregistered name falls back to the default without an error, whereas ReadFont
    // throws for a name it does not find.
    return layout ? *layout : DefaultFontLayout();
}

QStringList TFontLayout::writeSource(const TFontModel &font, const TSourceOptions &options) const
{
    // Only the encode choices are passed on; a layout that writes with the generator's options has
    // to override this.
    return WriteFontSource(*this, font, options.Encode);
}

const TFontLayout *FindFontLayout(const QString &name)
{
    for (const TFontLayout *layout : FontLayouts())
        if (layout->name() == name)
            return layout;
    return nullptr;
}

TFontReading ReadFont(const TFontRequest &request)
{
    const TFontLayout *layout =
        request.Layout.isEmpty() ? &DefaultFontLayout() : FindFontLayout(request.Layout);
    if (!layout)
        throw TPixmoraError(ResourceStrings::UnknownLayout().arg(request.Layout));
    TFontReading reading;
    // Such a layout gets no source and no declaration, and the reading keeps its defaults: start
    // -1 and a value count of 0.
    if (!layout->readsDeclarations()) {
        reading.Font = layout->read(InputFor(request, nullptr, nullptr));
        return reading;
    }
    const TCReadResult source = ReadCSource(request.Text);
    // Checked before anything is chosen, so that a text whose parsing stopped early yields no font
    // from the part before the failure.
    RequireWholeSource(source);
    QStringList skipped;
    // The predicate runs only when neither a name nor the cursor has decided, so the skipped list
    // stays empty for an explicit choice. The result points into source, which must stay alive
    // until the reading is filled.
    const TCDeclaration *d =
        ChooseDeclaration(source, request.Array, request.Cursor, [&](const TCDeclaration &c) {
            // A layout read by the given geometry takes any values, a text's string too: it
            // is passed over unless chosen.
            if (c.StringInitializer && layout->needsGeometry())
                return false;
            const TLayoutInput in = InputFor(request, &source, &c);
            if (layout->accepts(in))
                return true;
            skipped.append(ResourceStrings::DeclarationSkipped().arg(c.Name, Refusal(*layout, in)));
            return false;
        });
    if (!d)
        throw TPixmoraError(ResourceStrings::NoAcceptedArray().arg(layout->name()));
    // A declaration chosen by name or cursor was never probed, so this is where one that does not
    // fit the layout throws.
    reading.Font = layout->read(InputFor(request, &source, d));
    if (!skipped.isEmpty())
        reading.Skipped = skipped.join(QLatin1Char(' ')) + QLatin1Char(' ') +
                          ResourceStrings::DeclarationReadInstead().arg(d->Name);
    reading.Declaration = d->Name;
    reading.DeclarationStart = d->Start;
    reading.ValueCount = d->ValueCount;
    return reading;
}

QStringList WriteFontSource(const TFontLayout &layout, const TFontModel &source,
                            const TEncodeOptions &options)
{
    // A font without a name (read from standard input, new) still needs one in C. The copy
    // shares the font's data.
    TFontModel font = source;
    if (font.Name.isEmpty())
        font.Name = QStringLiteral("font");
    const QList<TEncodedArray> arrays = layout.encode(font, options);
    QStringList lines;
    lines.append(QStringLiteral("// %1: %2 x %3, %4 glyphs from code %5, layout %6")
                     .arg(font.Name)
                     .arg(font.Geometry.XSize)
                     .arg(font.Geometry.YSize)
                     .arg(font.Geometry.CharCount)
                     .arg(font.Geometry.StartChar)
                     .arg(layout.name()));
    const QStringList preamble = layout.preamble();
    if (!preamble.isEmpty()) {
        lines.append(QString());
        lines.append(preamble);
    }
    for (const TEncodedArray &a : arrays) {
        lines.append(QString());
        lines.append(a.Before);
        lines.append(EncodedArrayLines(a));
        lines.append(a.After);
    }
    return lines;
}

QString EncodedLineBody(const TEncodedArray &a, const TEncodedLine &line, qsizetype at,
                        const std::function<QString(qsizetype)> &value)
{
    QString text;
    if (a.RowBraces)
        text += QLatin1Char('{');
    // A fixed text takes precedence over fields and values and consumes none of the values, so
    // such a line should have a count of 0.
    if (!line.Text.isEmpty()) {
        text += line.Text;
    } else if (line.Fields.isEmpty()) {
        for (qsizetype i = 0; i < line.Count; ++i) {
            if (i > 0)
                text += QLatin1String(", ");
            text += value(at + i);
        }
    } else {
        // Only fields without a name of their own take a value. With at = 4, a plain field, a
        // named one and another plain one use value 4, the name and value 5; the line's count must
        // then be 2, or the caller's position drifts.
        qsizetype next = at;
        for (qsizetype f = 0; f < line.Fields.size(); ++f) {
            const TEncodedField &field = line.Fields.at(f);
            if (f > 0)
                text += QLatin1String(", ");
            text += QLatin1Char('.') + field.Field + QLatin1String(" = ") +
                    (field.Name.isEmpty() ? value(next++) : field.Name);
        }
    }
    if (a.RowBraces)
        text += QLatin1Char('}');
    return text;
}

QStringList EncodedArrayLines(const TEncodedArray &a)
{
    QStringList lines;
    // With a condition both openings are written, and the shared body follows the #endif, so
    // exactly one opening remains after preprocessing.
    if (a.OpeningCondition.isEmpty()) {
        lines.append(OpeningLine(a, a.Opening));
    } else {
        lines << QStringLiteral("#if ") + a.OpeningCondition << OpeningLine(a, a.Opening)
              << QStringLiteral("#else") << OpeningLine(a, a.OpeningElse)
              << QStringLiteral("#endif");
    }
    return lines + EncodedArrayBody(a);
}

QStringList EncodedArrayBody(const TEncodedArray &a)
{
    const QList<TEncodedLine> shown = ShownLines(a);
    const bool finalNul = a.String && !a.Values.empty() && a.Values.back() == 0;
    QStringList lines;
    QString condition;
    // Index into Values of the current line's first value; it moves on by each line's count,
    // whether or not the line is conditional.
    qsizetype at = 0;
    for (qsizetype l = 0; l < shown.size(); ++l) {
        const TEncodedLine &line = shown[l];
        const bool last = l + 1 == shown.size();
        // Consecutive lines of the same condition share one block. Any change closes the open
        // block first, so blocks never nest, and a condition that returns later opens a new one.
        if (line.Condition != condition) {
            if (!condition.isEmpty())
                lines.append(QStringLiteral("#endif"));
            condition = line.Condition;
            if (!condition.isEmpty())
                lines.append(QStringLiteral("#if ") + condition);
        }
        QString text = QStringLiteral("    ");
        if (a.String) {
            // The literal's implicit NUL supplies a final zero, so it is not written: 72, 105, 0
            // becomes "Hi". OpeningLine makes the same test, which keeps the declared size in
            // step.
            const qsizetype count = last && finalNul ? line.Count - 1 : line.Count;
            text += QLatin1Char('"');
            // Each line is a literal of its own, and C resolves escapes before it joins adjacent
            // literals, so an escape at the end of one line cannot absorb a digit of the next.
            bool octal = false;
            for (qsizetype i = 0; i < count; ++i)
                AppendStringByte(text, quint8(a.Values[at + i]), octal);
            text += QLatin1Char('"');
            if (last)
                text += QLatin1Char(';');
        } else {
            text += EncodedLineBody(a, line, at, [&a](qsizetype i) {
                return a.Decimal ? QString::number(a.Values[std::size_t(i)])
                                 : Literal(a.Values[std::size_t(i)]);
            });
            // A line left out by its condition may leave the comma before it the last one,
            // which C allows.
            if (!last)
                text += QLatin1Char(',');
        }
        // The comment has to follow the comma or semicolon, which it would otherwise swallow.
        if (!line.Comment.isEmpty())
            text += QLatin1String(" // ") + line.Comment;
        lines.append(text);
        at += line.Count;
    }
    // The last block is closed before the closing brace, so the declaration ends properly whatever
    // the condition gives.
    if (!condition.isEmpty())
        lines.append(QStringLiteral("#endif"));
    if (!a.String)
        lines.append(QStringLiteral("};"));
    return lines;
}

std::vector<quint8> DeclarationBytes(const TLayoutInput &in)
{
    const TCDeclaration &d = *in.Declaration;
    const TCValue *values = in.Source->values(d);
    std::vector<quint8> bytes(std::size_t(d.ValueCount));
    for (qsizetype i = 0; i < d.ValueCount; ++i) {
        const TCValue &v = values[i];
        // Signed and unsigned spellings of a byte are both taken: -1 and 255 both store 255, and
        // -128 stores 128.
        if (v.IsName || v.Value < -128 || v.Value > 255) {
            int line = 0;
            int column = 0;
            // The position is worked out only on failure, from where the value stands in the
            // source text.
            LineColumnAt(in.Text, v.Start, line, column);
            throw TPixmoraError(ResourceStrings::LayoutNotAByte().arg(line).arg(column).arg(
                in.Text.mid(v.Start, v.Length)));
        }
        bytes[std::size_t(i)] = quint8(v.Value);
    }
    return bytes;
}

TFontGeometry GivenGeometry(const TParseInput &given)
{
    // The glyph count stays as Current has it, since no text is read for it; ReadGivenCells
    // ignores it and counts glyphs from the data.
    TFontGeometry g = given.Current;
    QString x = given.XSizeText;
    QString y = given.YSizeText;
    QString first = given.StartCharText;
    g.XSize = ReadEditInt(x, g.XSize);
    g.YSize = ReadEditInt(y, g.YSize);
    g.StartChar = ReadEditInt(first, g.StartChar);
    return g;
}

TGivenCells ReadGivenCells(const TFontLayout &layout, const TLayoutInput &in)
{
    TGivenCells cells;
    cells.Values = DeclarationBytes(in);
    const TFontGeometry given = GivenGeometry(in.Given);
    // Both bounds are inclusive, so 4096 passes and 4097 fails. The check comes before the layout
    // computes a glyph's size from these numbers.
    if (given.XSize <= 0 || given.YSize <= 0 || given.XSize > 4096 || given.YSize > 4096)
        LayoutFail(layout.name(),
                   ResourceStrings::LayoutBadSize().arg(given.XSize).arg(given.YSize));
    cells.GlyphValues = layout.glyphValues(given.XSize, given.YSize);
    // The division drops an incomplete last glyph: 100 values at 16 a glyph give 6 glyphs, and the
    // 4 left over remain in cells.Values for the layout to deal with.
    const qsizetype count = qsizetype(cells.Values.size()) / cells.GlyphValues;
    if (count == 0)
        LayoutFail(layout.name(), ResourceStrings::LayoutTooFewValues()
                                      .arg(cells.Values.size())
                                      .arg(cells.GlyphValues));
    cells.Font = NewFont(layout.name(), in.Declaration->Name, given.XSize, given.YSize,
                         given.StartChar, int(count));
    return cells;
}

TFontModel NewFont(const QString &layout, const QString &name, int width, int height, int first,
                   int count)
{
    TFontModel font;
    font.Layout = layout;
    font.Name = name;
    font.Geometry = {width, height, first, count};
    font.BytesPerColumn = BytesPerColumnFor(height);
    // The size of one glyph is widened before it is multiplied by the count, so the product is not
    // computed in int. The zero bytes are there for the layout's read to fill.
    font.FontData = QByteArray(qsizetype(GlyphSize(width, font.BytesPerColumn)) * count, '\0');
    return font;
}

qsizetype TrailingValues(const TFontModel &font)
{
    // A font may carry no layout data, which counts as nothing trailing.
    return font.LayoutData ? qsizetype(font.LayoutData->TrailingValues()) : 0;
}

TFontModel FontInLayout(const TFontLayout &layout, TFontModel font, const QList<int> &advances)
{
    // The name is set in either case, so that FontLayoutOf finds this layout later. The widths
    // change only when there is exactly one advance for each glyph; otherwise they stay as they
    // came.
    font.Layout = layout.name();
    // A box is drawn at the cursor and the next glyph starts an advance further on: a fixed
    // cell would move every glyph by the cell's width whatever the font gives.
    if (layout.storesGlyphBoxes() && advances.size() == font.Geometry.CharCount)
        font.Widths = advances;
    return font;
}

TFontPlaces ConsecutivePagePlaces(const TFontModel &font, qint64 first, qint64 glyphValues,
                                  int pageStep)
{
    const TFontGeometry &g = font.Geometry;
    QList<TGlyphPlaces> glyphs;
    glyphs.reserve(g.CharCount);
    // With first = 4 and 5 values a glyph, glyph 2 starts at value 14. The product is computed in
    // 64 bits because glyphValues is.
    for (int i = 0; i < g.CharCount; ++i)
        glyphs.append(ColumnPagePlaces(0, first + i * glyphValues, glyphValues, g.XSize, g.YSize, 1,
                                       pageStep));
    return TFontPlaces(std::move(glyphs));
}

qint64 ColumnPageValue(const TFontPlaces &places, const TFontModel &font, int g, int x, int y)
{
    if (g < 0 || g >= places.glyphCount())
        return -1;
    const TGlyphPlaces &glyph = places.glyph(g);
    // Besides the kind of place and the pixel having a bit of its own, the font data must reach
    // the end of glyph g before its pixels are asked for.
    if (glyph.Kind != TGlyphPlaces::TKind::ColumnPages || !places.pixelPlace(g, x, y).ownBit() ||
        (qint64(g) + 1) * FontGlyphSize(font) >
            font.FontData.size())
        return -1;
    // The value's bits are the pixels of its page in this column, from its top row down.
    const int page = (y - glyph.Top) / 8;
    // With Top 2, Height 12 and y 11, the page is 1, covering rows 10 to 13. That is also the last
    // page, so a LastPageShift of 4 puts these rows in bits 4 to 7 instead of 0 to 3.
    const int shift = page == (glyph.Height - 1) / 8 ? glyph.LastPageShift : 0;
    qint64 value = 0;
    for (int r = 0; r < 8; ++r) {
        const int row = glyph.Top + page * 8 + r;
        // Rows only grow, so the first one below the box or the cell ends the page.
        if (row >= glyph.Top + glyph.Height || row >= font.Geometry.YSize)
            break;
        // A box may reach outside the cell; its pixels there count as 0, and the loop goes on
        // because later rows can be inside.
        if (row >= 0 && x >= 0 && x < font.Geometry.XSize && GlyphPixel(font, g, x, row))
            value |= qint64(1) << (r + shift);
    }
    return value;
}

void LayoutFail(const QString &layout, const QString &reason)
{
    throw TPixmoraError(ResourceStrings::LayoutError().arg(layout, reason));
}

void RequireConsecutiveCodes(const TFontModel &font, const QString &layout)
{
    // A font without a code table passes, since its codes are consecutive by definition. With a
    // first code of 32, the codes 32, 33, 35 fail at index 2, where 34 is expected.
    for (qsizetype i = 0; i < font.Codes.size(); ++i)
        if (font.Codes[i] != font.Geometry.StartChar + i)
            throw TPixmoraError(ResourceStrings::LayoutError().arg(
                layout, ResourceStrings::LayoutCodeGaps() +
                            ResourceStrings::LayoutAtGlyph().arg(GlyphComment(font.Codes[i]))));
}

TLayoutLimits ByteHeaderLimits()
{
    // The last code keeps no limit, so a first code of 200 with 100 glyphs passes although the
    // last code is 299. Codes stays false, which makes RequireHoldable insist on consecutive
    // codes.
    TLayoutLimits limits;
    limits.NeedsGlyphs = true;
    limits.MaxWidth = 255;
    limits.MaxHeight = 255;
    limits.MaxFirst = 255;
    limits.MaxCount = 255;
    return limits;
}

void RequireHoldable(const TFontLayout &layout, const TFontModel &font)
{
    const TLayoutLimits limits = layout.limits();
    const QString name = layout.name();
    const TFontGeometry &g = font.Geometry;
    if (!limits.Codes)
        RequireConsecutiveCodes(font, name);
    // A table finds one glyph by its code: a second glyph of a code could never be shown.
    QSet<int> codes;
    for (int i = 0; limits.Codes && i < g.CharCount; ++i) {
        // Missing glyphs may repeat a code. The list can be shorter than the glyph count, and
        // glyphs past its end count as present.
        if (i < font.Missing.size() && font.Missing.at(i))
            continue;
        const int code = int(GlyphCode(font, i));
        if (codes.contains(code))
            LayoutFail(name, ResourceStrings::LayoutCodeTwice().arg(code));
        codes.insert(code);
    }
    if (limits.NeedsGlyphs && g.CharCount == 0)
        LayoutFail(name, ResourceStrings::LayoutNoGlyphs());
    const auto fits = [&name](qint64 value, qint64 max, const char *what) {
        // A limit of -1 skips the check entirely, including its refusal of negative values.
        if (max >= 0)
            RequireFits(value, max, QLatin1String(what), name);
    };
    fits(g.XSize, limits.MaxWidth, "width");
    fits(g.YSize, limits.MaxHeight, "height");
    // With a code table the lowest and the highest code bound the font, else the first and
    // the first + count - 1.
    qint64 first = g.StartChar;
    // The consecutive range is the starting point, and codes can only widen it: first 32 with 3
    // glyphs gives 32 to 34, and the codes 32, 40, 65 stretch that to 32 to 65.
    qint64 last = qint64(g.StartChar) + g.CharCount - 1;
    for (int code : font.Codes) {
        first = qMin<qint64>(first, code);
        last = qMax<qint64>(last, code);
    }
    fits(first, limits.MaxFirst, "first");
    // Without glyphs the last code is one below the first, which for a first code of 0 would be
    // refused as negative.
    if (g.CharCount > 0)
        fits(last, limits.MaxLast, "last");
    fits(g.CharCount, limits.MaxCount, "count");
    // A fixed font shows its whole cell; only a width of its own can leave ink outside.
    for (int i = 0; limits.ClipsAtWidth && i < font.Widths.size(); ++i) {
        const int w = GlyphAdvance(font, i);
        // In a cell 8 wide, an advance of 5 has columns 5 to 7 checked for ink. A negative advance
        // is raised to 0, so the whole cell is checked.
        for (int x = qMax(0, w); x < g.XSize; ++x)
            for (int y = 0; y < g.YSize; ++y)
                if (GlyphPixel(font, i, x, y))
                    LayoutFail(name, ResourceStrings::LayoutInkBeyondWidth()
                                         .arg(GlyphComment(int(GlyphCode(font, i))))
                                         .arg(w));
    }
}

void RequireFits(qint64 value, qint64 max, const QString &what, const QString &layout)
{
    // Both ends are allowed: with a max of 255, 0 and 255 pass while -1 and 256 throw.
    if (value < 0 || value > max)
        throw TPixmoraError(ResourceStrings::LayoutError().arg(
            layout, ResourceStrings::LayoutValueTooLarge().arg(what).arg(value).arg(max)));
}

QString GlyphComment(int code)
{
    // Code 65 gives 'A' (65), while the space, the backslash and 127 give only their number.
    if (code > 32 && code < 127 && code != '\\')
        return QStringLiteral("'%1' (%2)").arg(QChar(code)).arg(code);
    return QString::number(code);
}
