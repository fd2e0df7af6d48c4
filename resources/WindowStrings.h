#pragma once

// Every text that the windows, dialogs and widgets show, in one place; the texts that the
// font core and the command-line tool also show are in ResourceStrings.h. Arguments are
// filled with arg().

#include "ResourceStrings.h"

namespace ResourceStrings {

QString ApplicationTitle(); // "Pixmora"
QString NoFileName();       // "Untitled"

// Writing the font back into its source text
QString WriteBackStale();

// File dialogs: pairs of caption and patterns, every part separated by "|"
QString OpenFilter();
QString SaveFilter();

// Main window
QString FontParamsCaption(); // " Параметры шрифта: "
QString XSizeLabel();
QString YSizeLabel();
QString StartCharLabel();
QString CharCountLabel();
QString ReadFromFileCaption();
QString FormatLabel();
QString ClassicLayoutCaption(); // the layout "classic" in cbFormat
QString AutoLayoutCaption();    // the entry of cbFormat that lets the probe choose
QString GlyphWidthLabel();
QString LayoutShown(); // %1: the C name of the declaration read, %2: layout name

/// A tool bar command's caption and its hint: the short part (tool tip) before "|", the long
/// part (status bar) after it.
struct TCommandText
{
    QString Caption;
    QString Hint;
};
TCommandText OpenSrcText();
TCommandText SaveAsText();
TCommandText ShowFontText();
TCommandText GenerateText();
TCommandText SettingsText();
TCommandText InsCharText();
TCommandText DelCharText();
TCommandText MoveUpText();
TCommandText MoveDownText();
TCommandText CopyText();
TCommandText PasteText();
TCommandText HelpText();
TCommandText AboutText();
TCommandText CloseText();
TCommandText UndoText();
TCommandText RedoText();
TCommandText ProbeText();
/// The transforms of the current glyph and of every glyph, in the order of TGlyphTransform.
TCommandText TransformText(int transform);
TCommandText TransformAllText(int transform);
QString AllGlyphsMenu();
TCommandText ZoomText(int direction); // +1 larger, -1 smaller, 0 the designed size
QString UndoHint();                   // %1: the step's name
QString RedoHint();                   // %1: the step's name
QString NeedsSquareGlyph();           // %1, %2: the glyph's width and height
QString FontModifiedQuestion();
QString SourceModifiedQuestion();
QString FontAndSourceModifiedQuestion();
QString SaveSourceDetail(); // %1: SaveTargetFile or SaveTargetNew
QString SaveFontDetail();   // %1: SaveTargetFile or SaveTargetNew
QString SaveTargetFile();   // %1: file path
QString SaveTargetNew();
QString SaveButton();
QString DiscardButton();
QString ReplaceSourceQuestion(); // %1: file path, %2: what it holds beside the font
QString ReplaceSourceDetail();
QString ReplaceFileButton();
QString WriteBackButton();
QString HeldDeclarations(); // %1: C names
QString HeldMacros();       // %1: macro names
QString HeldCode();         // %1: the first line of code
QString HeldUnreadText();
QString NothingToSave();
QString OutdatedTextQuestion();
QString PreviewPlaceholder();
TCommandText WriteBackText();
TCommandText SaveSourceText();
QString OutOfMemory();
QString CommandLineUsage(); // %1: program name

// Generation options dialog
QString GenOptionsCaption();
QString HeaderPlaceholder();
QString FooterPlaceholder();
QString ArrayDeclPlaceholder();
QString NoDeclarationWarning();
QString UnclosedBraceWarning();
QString HeaderGroupCaption();
QString FooterGroupCaption();
QString ArrayDeclLabel();
QString DefOnceCaption();

// Settings dialog
QString SettingsCaption();
QString DotSizeLabel();
QString ColorsGroupCaption();
QString CharsetLabel();
QString DotColorLabel();
QString BgColorLabel();

// Dialog buttons
QString OkCaption(); // "ОК" in Cyrillic letters
QString CancelCaption();
QString CloseCaption();
QString HelpCaption(); // the caption of the guide's window
QString HelpMissing(); // %1: the guide's path

// About box
QString AboutCaption(); // %1: application title
QString VersionText();
QString MakerName();
QString MakerEmail();
QString MakerWeb();
QString EmailCaption();
QString RightsText();
QString InternetCaption();
QString MailtoPrefix();
QString TotalMemoryPrefix();
QString AvailableMemoryPrefix();
QString MemorySuffix();

// The probe dialog
QString ProbeCaption();
QString ProbeRunning();
QString ProbeFound(); // %1: the declaration's C name
QString ProbeFoundUnnamed();
QString ProbeNothing();
QString ProbeColumns();      // the column titles, separated by "|"
QString ProbeProportional(); // %1: layout name
QString ProbeHeaderMode();   // %1: layout name
QString ProbeShown();        // %1: the declaration's C name, %2: layout name
QString ProbeOffer();
QString BytesPanel();    // %1: the font's values, %2: those after the last glyph
QString TrailingPanel(); // %1: the values that no glyph or header uses

// Import and export of font files
QString ImportFontCaption();
QString ImportFontInfo(); // %1: file, %2: kind, %3: family and style, %4: glyphs
QString ImportSizeLabel();
QString ImportRangeLabel();
QString ImportRangeHint();
QString ImportCharsetLabel();
QString ImportProportionalCaption();
QString ImportBaselineLabel();
QString ImportAutoBaselineCaption();
QString ImportSummary();        // %1, %2: cell width and height, %3: glyphs
QString ImportPreviewLimited(); // %1: glyphs shown
QString ImportClipped();        // %1: glyphs cut
QString ImportFontCodes();
QString ImportMissing(); // %1: count, %2: the first codes
QString FontFilesFilter();
QString BdfFilter();
QString PngFilter();
TCommandText NewFontText();
TCommandText ImportFontText();
TCommandText ExportBdfText();
TCommandText ExportPngText();
QString NewFontCaption();
QString LastCharLabel();
QString NewFontSummary(); // %1, %2: first and last code, %3, %4: the same in hex, %5: bytes
QString ExportedNote();   // %1: file path
QString SheetTooLarge();  // %1, %2: the sheet's width and height at the smallest dot

} // namespace ResourceStrings
