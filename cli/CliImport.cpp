/*
 * Turns a font file into C source and a parsed font into BDF text. Import rasterises the requested
 * codes, records as notes what was lost, then fills a TCliFont from the result and the settings
 * and lets GeneratedSource write it. Export goes the other way, copying the whole glyphs into a
 * fresh model for the BDF writer.
 */
#include "CliImport.h"

#include "BdfWriter.h"
#include "CliCommands.h"
#include "CodeRanges.h"
#include "FontImport.h"
#include "FontLayout.h"
#include "SourceGenerator.h"

#include <QFileInfo>

namespace {

// The font's name: its file's name up to the first dot ("5x7" of 5x7.pcf.gz). The writers
// make a C name of it.
QString NameOfFile(const QString &fileName)
{
    return QFileInfo(fileName).fileName().section(QLatin1Char('.'), 0, 0);
}

// Lists at most 16 codes so that a note stays short: 20 missing codes give 16 and "...", exactly
// 16 give no dots. Only the digits are upper-cased, so 31 reads "0x1F".
QString CodeList(const QList<int> &codes)
{
    constexpr int kShown = 16;
    QStringList shown;
    for (qsizetype i = 0; i < codes.size() && i < kShown; ++i)
        shown.append(QStringLiteral("0x") + QString::number(codes.at(i), 16).toUpper());
    if (codes.size() > kShown)
        shown.append(QStringLiteral("..."));
    return shown.join(QLatin1Char(' '));
}

} // namespace

QByteArray ImportedSource(const TCliArguments &args, QStringList &notes)
{
    TImportOptions options;
    options.PixelSize = args.Size.value_or(0);
    options.Codes = ParseCodeRanges(args.Range);
    options.Charset = args.Charset;
    options.Proportional = args.Proportional;
    options.Baseline = args.Baseline;
    options.FaceIndex = args.Face;
    TImportResult imported = ImportFont(ReadFontFile(args.Source), options);

    if (!imported.MissingCodes.isEmpty())
        notes.append(QStringLiteral("%1 codes have no glyph in the font and stay empty: %2")
                         .arg(imported.MissingCodes.size())
                         .arg(CodeList(imported.MissingCodes)));
    if (imported.ClippedGlyphs > 0)
        notes.append(QStringLiteral("%1 glyphs rise above the cell and lost their top rows")
                         .arg(imported.ClippedGlyphs));
    if (imported.FontCodes)
        notes.append(QStringLiteral("the font maps no Unicode characters: the codes are its own"));
    const TFontLayout &layout = *FindFontLayout(args.Format);
    // The classic layout writes what it cannot hold all the same: glyph i stands for the
    // first code + i. The others refuse such a font when they write it.
    if (!imported.Font.Codes.isEmpty() && layout.usesGeneratorOptions())
        notes.append(QStringLiteral("the codes are not consecutive: the source gives glyph i "
                                    "the code %1 + i")
                         .arg(imported.Font.Geometry.StartChar));

    const std::unique_ptr<TPixmoraOptions> loaded = LoadCliOptions(args);
    TCliFont font;
    font.FontData = imported.Font.FontData;
    font.Geometry = imported.Font.Geometry;
    font.BytesPerColumn = imported.Font.BytesPerColumn;
    font.ReadFromFile = true;
    ApplyCliSettings(font, args, *loaded);
    // ApplyCliSettings drops only the last suffix, which would leave "5x7.pcf" for 5x7.pcf.gz;
    // without --name the shorter name replaces it.
    if (!args.Name)
        font.ShortFileName = NameOfFile(args.Source);
    // Must follow ApplyCliSettings, as it fills in the declaration only where the settings left it
    // empty.
    GiveDeclaration(font);
    // Moves the imported font away, so the bytes and geometry are copied out of it above.
    font.Model = FontInLayout(layout, std::move(imported.Font), imported.Advances);
    font.Model.Name = IdentifierName(font.ShortFileName);
    return GeneratedSource(font, args.LfLineEnds);
}

QByteArray ExportedFont(const TCliFont &font, const TCliArguments &args)
{
    TFontModel model;
    model.Geometry = font.Geometry;
    model.Geometry.CharCount = int(font.wholeGlyphs());
    model.BytesPerColumn = font.BytesPerColumn;
    // Cuts trailing bytes so that the data matches CharCount: 20 bytes with 6-byte glyphs give 3
    // glyphs and 18 bytes.
    model.FontData = font.FontData.left(font.wholeGlyphs() * font.glyphSize());
    model.Name = font.ShortFileName;
    return BdfText(model, args.Charset);
}
