#include "SourceSync.h"

#include "EditorText.h"
#include "FontDocument.h"
#include "FontLayout.h"
#include "PixmoraError.h"
#include "PixmoraOptions.h"
#include "SourceDocument.h"
#include "SourceGenerator.h"
#include "SourceLink.h"
#include "WindowStrings.h"
#include "WriteBack.h"

#include <Qsci/qsciscintilla.h>

TSourceSync::TSourceSync(QsciScintilla *editor, const TSourceDocument *source,
                         const TFontDocument *document, TSourceLink *link, QObject *parent)
    : QObject(parent), FEditor(editor), FSource(source), FDocument(document), FLink(link)
{
}

void TSourceSync::ShownByParser(TSourceMap map)
{
    FLayoutArray.clear();
    FLink->Reset(std::move(map), FDocument->FontData(), FDocument->GlyphSize(),
                 FDocument->Geometry().CharCount);
}

void TSourceSync::ShownInLayout(const QString &declaration)
{
    FLayoutArray = declaration;
    FLayoutTextRevision = FDocument->Revision();
    // The glyphs just read stand in the text in their order.
    FLink->SetWrittenIds({});
    RelinkLayoutSource();
}

bool TSourceSync::IsLayoutFont() const
{
    return FontLayoutOf(FDocument->Model()).readsDeclarations();
}

void TSourceSync::RelinkLayoutSource()
{
    QList<QList<TTextSpan>> spans;
    try {
        spans = LayoutValueSpans(EditorText(FEditor), FontLayoutOf(FDocument->Model()),
                                 FDocument->Model());
    } catch (const TPixmoraError &) {
        // The font was just read from or written into this text: a layout that cannot say
        // where its values stand there links none.
    }
    FLink->ResetSpans(std::move(spans));
}

void TSourceSync::WriteLayoutFontBack()
{
    const TFontModel &font = FDocument->Model();
    const TFontLayout &layout = FontLayoutOf(font);
    const QString text = EditorText(FEditor);
    const QList<TTextEdit> edits = LayoutWriteBackEdits(text, layout, font, FLink->WrittenIds());
    if (!edits.isEmpty()) {
        FLink->ApplyEdits(edits);
        // The text now written must read back to the font: the same values in that layout.
        const QString written = EditorText(FEditor);
        TFontRequest request;
        request.Text = written;
        request.Layout = font.Layout;
        request.Array = FLayoutArray;
        request.Given = ParseInputFor(font.Geometry);
        bool same = false;
        try {
            same = WriteFontSource(layout, ReadFont(request).Font, TEncodeOptions()) ==
                   WriteFontSource(layout, font, TEncodeOptions());
        } catch (const TPixmoraError &) {
        }
        if (!same) {
            FEditor->SendScintilla(QsciScintilla::SCI_UNDO);
            throw TPixmoraError(ResourceStrings::WriteBackMismatch());
        }
        // The values written moved the ones after them.
        RelinkLayoutSource();
    }
    FLayoutTextRevision = FDocument->Revision();
    FLink->SetWrittenIds(font.GlyphIds);
}

bool TSourceSync::FontDiffersFromText() const
{
    if (FDocument->BytesPerColumn() <= 0)
        return false;
    return IsLayoutFont() ? FDocument->Revision() != FLayoutTextRevision
                          : FLink->Differs(FDocument->FontData());
}

void TSourceSync::WriteFontBack()
{
    // An empty text holds nothing to lose, an untitled one no font of this kind.
    if (EditorText(FEditor).trimmed().isEmpty() ||
        (FSource->IsUntitled() && !FLink->Fits(FDocument->GlyphSize()))) {
        WriteFreshDeclaration();
        return;
    }
    if (IsLayoutFont()) {
        WriteLayoutFontBack();
        return;
    }
    // A font of another geometry (a Show undone) is not the one whose values the text holds.
    if (!FLink->Fits(FDocument->GlyphSize()))
        throw TPixmoraError(ResourceStrings::WriteBackStale());
    // A new number of glyphs moved values: the map is read again from the text now written.
    if (FLink->WriteBack(FDocument->Model()))
        RelinkSource();
}

void TSourceSync::WriteFreshDeclaration()
{
    const QString &shortName = FSource->ShortFileName();
    const QString name = shortName.isEmpty() ? QStringLiteral("font") : shortName;
    QStringList lines;
    const bool layoutFont = IsLayoutFont();
    if (layoutFont) {
        // A font of a layout with declarations of its own (one imported for it) is written in
        // that layout, as Generate writes it.
        TFontModel font = FDocument->Model();
        if (font.Name.isEmpty())
            font.Name = IdentifierName(name);
        lines = WriteFontSource(FontLayoutOf(font), font, TEncodeOptions());
    } else {
        TGeneratorInput input;
        input.FontData = &FDocument->FontData();
        input.Geometry = FDocument->Geometry();
        input.ReadFromFile = AppOptions->ReadFromFile();
        input.DstFileDefOnce = false;
        input.DstFileFooter = QStringLiteral("};");
        input.DstFileArrayDecl = QStringLiteral("const unsigned char %s[%d] = {");
        input.ShortFileName = name;
        input.LayoutName = FontLayoutOf(FDocument->Model()).name();
        GenerateSourceLines(input, lines);
    }
    // Whatever the editor held comes back with its own Undo.
    FEditor->SendScintilla(QsciScintilla::SCI_BEGINUNDOACTION);
    FEditor->selectAll();
    FEditor->replaceSelectedText(lines.join(EditorLineBreak(FEditor)));
    FEditor->SendScintilla(QsciScintilla::SCI_ENDUNDOACTION);
    FEditor->setCursorPosition(0, 0);
    if (!layoutFont) {
        RelinkSource();
        return;
    }
    // The text holds the font as it is now, its glyphs in the font's order: the first
    // declaration that the layout reads.
    FLayoutArray.clear();
    FLayoutTextRevision = FDocument->Revision();
    FLink->SetWrittenIds(FDocument->Model().GlyphIds);
    RelinkLayoutSource();
}

void TSourceSync::RelinkSource()
{
    const TFontGeometry &geometry = FDocument->Geometry();
    TParseInput input = ParseInputFor(geometry, AppOptions->ReadFromFile());
    input.RecordSourceMap = true;
    TParseResult result = ParseFont(EditorText(FEditor), input);
    if (result.Status != TParseStatus::Ok || result.FontData != FDocument->FontData()) {
        FEditor->SendScintilla(QsciScintilla::SCI_UNDO);
        throw TPixmoraError(ResourceStrings::WriteBackMismatch());
    }
    FLink->Reset(std::move(result.SourceMap), FDocument->FontData(), FDocument->GlyphSize(),
                 geometry.CharCount, FDocument->Model().GlyphIds);
}
