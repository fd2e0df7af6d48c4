#pragma once

// The texts that the font core, the layouts and the command-line tool show, in one place (the
// windows' own texts are in WindowStrings.h). Arguments are filled with arg().

#include <QString>

namespace ResourceStrings {

QString OptionsSection(); // "Options"
QString ErrorsSection();  // "Errors"

// Parser
QString CharArrayError(); // %1: "{" or "}"
QString CharSizeError();  // %1, %2: XSize, YSize
QString CharCountError(); // %1, %2: glyphs found, CharCount of the header
QString InvalidInteger(); // %1: the text

// Layouts
// Reasons after "Формат %1: " (LayoutError)
QString FontDataError(); // %1: byte offset in the font's data
QString GlyphTooLarge(); // %1: glyph code
QString FontTooLarge();

// Generator and options file
QString NoFormatArgument(); // %1: the first 31 characters of the pattern
QString InvalidFormat();    // %1: the first 31 characters of the pattern
QString DivisionByZero();
QString UnableToWrite();        // %1: file path
QString CannotOpenFile();       // %1: file path, %2: reason
QString CannotCreateFile();     // %1: file path, %2: reason
QString UnencodableCharacter(); // %1: character, %2: its code, %3: line, %4: encoding
QString FileTooLarge();         // %1: file path, %2: the limit in MiB
QString NotTextFile();          // %1: file path, %2: NulBytesReason or UndecodableReason
QString NulBytesReason();
QString UndecodableReason();

// Writing the font back into its source text
QString WriteBackMismatch();
QString WriteBackOverlap();
QString WriteBackMixedText(); // %1: line

// Names of the steps of the font's history, as the Undo and Redo hints show them
QString ShowStepText();
QString InsertStepText();
QString DeleteStepText();
QString MoveUpStepText();
QString MoveDownStepText();
QString PasteStepText();
QString PixelStepText();
QString StrokeStepText();
QString WidthStepText();
QString NewFontStepText();
QString ImportStepText();
QString TransformStepText(int transform);    // in the order of TGlyphTransform
QString TransformAllStepText(int transform); // the same on every glyph

// C reader: "Строка L, столбец C: what" and the whats
QString CReadError(); // %1: line, %2: column, %3: what was found or expected
QString CUnterminatedComment();
QString CUnterminatedString();
QString CUnterminatedChar();
QString CEmptyChar();
QString CInvalidNumber();  // %1: the literal
QString CNumberTooLarge(); // %1: the literal
QString CEscapeOutOfRange();
QString CExpectedValue();
QString CExpectedCommaOrBrace();
QString CMissingCloseBrace();
QString CStrayCloseBrace();
QString CExpected(); // %1: the character expected
QString CDivisionByZero();
QString CAddressNotInteger();
QString CTooDeep();
QString CStringTooLong();  // %1: the declared size
QString CUnterminatedIf(); // %1: the directive
QString CStrayDirective(); // %1: the directive
QString CAfterElse();      // %1: the directive
QString CExpectedMacroName();
QString CMacroCycle(); // %1: the macro
QString CDirectiveJunk();

// Font layouts
QString LayoutError();            // %1: layout name, %2: what does not fit
QString UnknownLayout();          // %1: the name given
QString NoSuchArray();            // %1: the C name
QString NoAcceptedArray();        // %1: layout name
QString DeclarationSkipped();     // %1: the C name, %2: why the layout refused it
QString DeclarationReadInstead(); // %1: the C name of the declaration read
QString LayoutNotAByte();         // %1: line, %2: column, %3: the value's text
QString LayoutTooFewValues();     // %1: values there, %2: values needed
QString LayoutBadSize();          // %1, %2: width, height
QString LayoutBadCount();         // %1: the glyph count
QString LayoutWidthTooLarge();    // %1: glyph index, %2: its width, %3: the font's width
QString LayoutInkBeyondWidth();   // %1: the glyph (GlyphComment), %2: its width
QString LayoutJumpOutside();      // %1: glyph index
QString LayoutBlockCut();         // %1: the block's first code, %2: values it needs, %3: values left
QString LayoutCodeTwice();        // %1: the code
QString LayoutCodeGaps();
QString LayoutAtGlyph();       // %1: the glyph (GlyphComment), after a reason
QString LayoutValueTooLarge(); // %1: what, %2: value, %3: the largest one the layout holds
QString LayoutTilesTooSmall(); // %1, %2: cell width and height, %3, %4: tile columns, rows
QString LayoutNoGlyphs();
QString GeometryLineAdvice(); // after a value too large for the geometry line
QString GfxNotLinked();
QString GfxBadGlyph(); // %1: glyph index
QString LvglNotLinked();
QString LvglDepth();      // %1: bits per pixel
QString LvglCompressed(); // %1: bitmap_format
QString LvglStride();     // %1: stride
QString LvglBadField();   // %1: field, %2: declaration
QString LvglBadCmap();    // %1: index of the map

// Import and export of font files
QString InvalidCodeRange(); // %1: the item of the code list
QString TooManyCodes();     // %1: the most codes a list may hold
QString RepeatedCode();     // %1: the code
QString NotAFontFile();     // %1: FreeType's reason
// Why a font file does not read, after NotAFontFile
QString FontUnknownFormat();
QString FontDamaged();
QString FontTableDamaged();
QString FontTableMissing();
QString FontCut();
QString FontOutOfMemory();
QString FontGlyphDamaged();
QString FontNoBitmap();
QString FontSizeUnsupported();
QString FontFeatureUnknown();
QString FontUnreadable();
QString FontPackDamaged();
QString GlyphNotLoaded(); // %1: the code, %2: the reason
QString DamagedPsfFile();
QString FontFileTooLarge();     // %1: the most bytes a font file may have
QString NoSuchFace();           // %1: face index, %2: faces in the file
QString InvalidPixelSize();     // %1: the size, %2: the largest size
QString SizeNotAvailable();     // %1: the size, %2: the sizes of the font
QString InvalidBaseline();      // %1: the baseline
QString ImportedFontTooLarge(); // %1, %2: cell width and height, %3: glyphs (also a new font)
QString NothingToExport();

} // namespace ResourceStrings
