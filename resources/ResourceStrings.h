#pragma once

// Every text that the program's code shows, in one place. Arguments are filled with arg().

#include <QString>

namespace ResourceStrings {

QString ApplicationTitle(); // "Pixmora"
QString NoFileName();       // "Untitled"
QString OptionsSection();   // "Options"
QString ErrorsSection();    // "Errors"

// Parser
QString CharArrayError(); // %1: "{" or "}"
QString CharSizeError();  // %1, %2: XSize, YSize
QString CharCountError(); // %1, %2: glyphs found, CharCount of the header
QString InvalidInteger(); // %1: the text

// Generator and options file
QString NoFormatArgument(); // %1: the first 31 characters of the pattern
QString InvalidFormat();    // %1: the first 31 characters of the pattern
QString DivisionByZero();
QString UnableToWrite();        // %1: file path
QString CannotOpenFile();       // %1: file path, %2: reason
QString CannotCreateFile();     // %1: file path, %2: reason
QString UnencodableCharacter(); // %1: character, %2: its code, %3: line, %4: encoding

// Writing the font back into its source text
QString WriteBackMismatch();
QString WriteBackOverlap();
QString WriteBackMixedText(); // %1: line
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
QString OutOfMemory();
QString CommandLineUsage(); // %1: program name

// Generation options dialog
QString GenOptionsCaption();
QString HeaderGroupCaption();
QString FooterGroupCaption();
QString ArrayDeclLabel();
QString DefOnceCaption();

// Settings dialog
QString SettingsCaption();
QString DotSizeLabel();
QString ColorsGroupCaption();
QString DotColorLabel();
QString BgColorLabel();

// Dialog buttons
QString OkCaption(); // "ОК" in Cyrillic letters
QString CancelCaption();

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

} // namespace ResourceStrings
