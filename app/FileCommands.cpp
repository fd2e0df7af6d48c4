#include "FileCommands.h"

#include "BdfWriter.h"
#include "CommandFeedback.h"
#include "EditorText.h"
#include "FileWriter.h"
#include "FontDocument.h"
#include "FontLayout.h"
#include "GlyphSheet.h"
#include "PixmoraError.h"
#include "PixmoraOptions.h"
#include "SaveQuestions.h"
#include "SourceContents.h"
#include "SourceDocument.h"
#include "SourceSync.h"
#include "TextFile.h"
#include "UfrmGenOptions.h"
#include "WindowStrings.h"
#include "qorColors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>

#include <algorithm>

namespace {

// The dot of the exported sheet, as the command line's render draws it.
constexpr int kSheetDot = 4;

// "caption|patterns|caption|patterns..." as Qt name filters "caption (pattern pattern)"; the
// dialogs hide the appended pattern list, so each caption shows as written.
QStringList NameFilters(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

} // namespace

void PrepareFileDialog(QFileDialog &dialog, QFileDialog::AcceptMode mode, const QString &filter)
{
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(filter));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(QStringLiteral("h"));
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

TFileCommands::TFileCommands(QWidget *window, TSourceDocument *source, TFontDocument *document,
                             TSourceSync *sync, QsciScintilla *output, QStatusBar *statusBar)
    : QObject(window), FWindow(window), FSource(source), FDocument(document), FSync(sync),
      FOutput(output), FStatusBar(statusBar)
{
}

void TFileCommands::Generate(const TFontLayout *chosen)
{
    if (FDocument->FontData().isEmpty())
        return;
    // Chosen but not yet used by a Show: the layout the font was read in.
    const TFontLayout &layout = chosen ? *chosen : FontLayoutOf(FDocument->Model());
    if (!layout.usesGeneratorOptions()) {
        // The layout's own declarations: the options of the generator do not apply.
        TFontModel font = FDocument->Model();
        if (font.Name.isEmpty())
            font.Name = IdentifierName(FSource->ShortFileName());
        SetGenerated(0);
        SetEditorLines(FOutput, WriteFontSource(layout, font, TEncodeOptions()));
        SetGenerated(FDocument->Revision());
        return;
    }
    if (!ExecuteGenOptions(FWindow))
        return;

    TGeneratorInput input;
    input.FontData = &FDocument->FontData();
    input.Geometry = FDocument->Geometry();
    input.ReadFromFile = AppOptions->ReadFromFile();
    input.DstFileDefOnce = AppOptions->DstFileDefOnce();
    input.DstFileHeader = AppOptions->DstFileHeader();
    input.DstFileFooter = AppOptions->DstFileFooter();
    input.DstFileArrayDecl = AppOptions->DstFileArrayDecl();
    input.ShortFileName = FSource->ShortFileName();
    input.LayoutName = layout.name();

    // FOutput takes the whole text at once. A pattern that cannot be filled still leaves the
    // lines before it there, and the error goes on to the error box.
    QStringList lines;
    // A text cut short by an error is no generated font.
    SetGenerated(0);
    try {
        GenerateSourceLines(input, lines);
    } catch (...) {
        SetEditorLines(FOutput, lines);
        throw;
    }
    SetEditorLines(FOutput, lines);
    SetGenerated(FDocument->Revision());
}

void TFileCommands::SetGenerated(quint64 revision)
{
    FGeneratedRevision = revision;
    FGeneratedFileName = FSource->FileName();
}

void TFileCommands::Open()
{
    QFileDialog dialog(FWindow);
    PrepareFileDialog(dialog, QFileDialog::AcceptOpen, ResourceStrings::OpenFilter());
    if (FSource->IsUntitled())
        dialog.setDirectory(ProgramFolder());
    // After the first Open this is a full path, and the dialog starts in its folder.
    dialog.selectFile(FSource->FileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    if (MayDropWork(false))
        FSource->Open(dialog.selectedFiles().constFirst());
}

void TFileCommands::SaveOutputAs()
{
    // A save that would leave an empty file, or the text of another state of the font under
    // this file's name, never happens unasked.
    if (EditorText(FOutput).trimmed().isEmpty()) {
        QMessageBox box(QMessageBox::Information, ResourceStrings::ApplicationTitle(),
                        ResourceStrings::NothingToSave(), QMessageBox::Ok, FWindow);
        box.exec();
        return;
    }
    const bool upToDate =
        FGeneratedRevision == FDocument->Revision() && FGeneratedFileName == FSource->FileName();
    if (FGeneratedRevision != 0 && !upToDate && !Ask(ResourceStrings::OutdatedTextQuestion()))
        return;

    QFileDialog dialog(FWindow);
    PrepareFileDialog(dialog, QFileDialog::AcceptSave, ResourceStrings::SaveFilter());
    if (FSource->IsUntitled()) {
        dialog.setDirectory(ProgramFolder());
        dialog.selectFile(QString());
    } else {
        const QFileInfo source(FSource->FileName());
        dialog.setDirectory(source.absolutePath());
        dialog.selectFile(source.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    if (!MayReplaceSource(fileName))
        return;
    WriteTextFile(fileName, EditorLines(FOutput));
    // The font is kept only when the text was generated from it as it is.
    if (FGeneratedRevision == FDocument->Revision())
        FDocument->SetSaved();
}

bool TFileCommands::MayReplaceSource(const QString &fileName)
{
    // Only the upper editor's file is known to hold the font among other things.
    const QFileInfo target(fileName);
    if (FSource->IsUntitled() || !target.exists() ||
        target.canonicalFilePath() != QFileInfo(FSource->FileName()).canonicalFilePath())
        return true;
    TSourceContents held;
    try {
        held = ReadSourceContents(ReadEditorText(fileName));
    } catch (const TPixmoraError &) {
        // A file that cannot be read as text now holds what nobody can say.
        held.Unread = true;
    }
    const TSourceContents beyond = ContentsBeyond(held, ReadSourceContents(EditorText(FOutput)));
    if (beyond.IsEmpty())
        return true;
    switch (AskToReplaceSource(FWindow, fileName, beyond)) {
    case TReplaceAnswer::Replace:
        return true;
    case TReplaceAnswer::WriteBack:
        SaveSource();
        return false;
    case TReplaceAnswer::Keep:
        break;
    }
    return false;
}

bool TFileCommands::Ask(const QString &question)
{
    QMessageBox box(QMessageBox::Question, ResourceStrings::ApplicationTitle(), question,
                    QMessageBox::Yes | QMessageBox::No, FWindow);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool TFileCommands::MayDropWork(bool font)
{
    const bool fontChanged = font && FDocument->IsModified();
    const bool textChanged = FSource->IsModified();
    if (!fontChanged && !textChanged)
        return true;
    const QString question = !fontChanged  ? ResourceStrings::SourceModifiedQuestion()
                             : textChanged ? ResourceStrings::FontAndSourceModifiedQuestion()
                                           : ResourceStrings::FontModifiedQuestion();
    const QString target = FSource->IsUntitled()
                               ? ResourceStrings::SaveTargetNew()
                               : ResourceStrings::SaveTargetFile().arg(FSource->FileName());
    // Save is Save source, which writes a changed font back into the text first: the rest of
    // the file stays as it is.
    const QString detail =
        (fontChanged ? ResourceStrings::SaveFontDetail() : ResourceStrings::SaveSourceDetail())
            .arg(target);
    switch (AskToSave(FWindow, question, detail)) {
    case TSaveAnswer::Cancel:
        return false;
    case TSaveAnswer::Discard:
        return true;
    case TSaveAnswer::Save:
        break;
    }
    // A save that fails (shown in the error box) or is cancelled keeps everything as it was.
    bool saved = false;
    RunCommand([this, &saved] { saved = SaveSource(); });
    return saved;
}

qint64 TFileCommands::WholeGlyphs() const
{
    const qint64 glyphSize = FDocument->GlyphSize();
    return glyphSize > 0 ? std::min<qint64>(FDocument->Geometry().CharCount,
                                            FDocument->FontData().size() / glyphSize)
                         : 0;
}

QString TFileCommands::AskExportFile(const QString &filter, const QString &suffix)
{
    QFileDialog dialog(FWindow);
    PrepareFileDialog(dialog, QFileDialog::AcceptSave, filter);
    dialog.setDefaultSuffix(suffix);
    const QFileInfo source(FSource->FileName());
    dialog.setDirectory(FSource->IsUntitled() ? ProgramFolder() : source.absolutePath());
    if (!FSource->ShortFileName().isEmpty())
        dialog.selectFile(FSource->ShortFileName() + QLatin1Char('.') + suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void TFileCommands::WriteExport(const QString &fileName, const QByteArray &bytes)
{
    QString reason;
    if (!WriteFileAtomically(fileName, bytes, reason))
        throw TPixmoraError(ResourceStrings::CannotCreateFile().arg(fileName, reason));
    FStatusBar->showMessage(ResourceStrings::ExportedNote().arg(fileName), kNoteTimeout);
}

void TFileCommands::ExportBdf()
{
    if (WholeGlyphs() == 0)
        return;
    TFontModel font = FDocument->Model();
    if (font.Name.isEmpty())
        font.Name = FSource->ShortFileName();
    // Made before the file is asked for: a font that BDF cannot hold asks for nothing.
    const QByteArray bdf = BdfText(font, AppOptions->Charset());
    const QString fileName = AskExportFile(ResourceStrings::BdfFilter(), QStringLiteral("bdf"));
    if (!fileName.isEmpty())
        WriteExport(fileName, bdf);
}

void TFileCommands::ExportPng()
{
    const qint64 glyphs = WholeGlyphs();
    if (glyphs == 0)
        return;
    const TFontModel &font = FDocument->Model();
    // The command line's picture, at a smaller dot where that one would be too large.
    int dot = kSheetDot;
    qint64 width = 0;
    qint64 height = 0;
    for (;; --dot) {
        GlyphSheetSize(font, glyphs, dot, width, height);
        if (GlyphSheetFits(width, height))
            break;
        if (dot == 1)
            throw TPixmoraError(ResourceStrings::SheetTooLarge().arg(width).arg(height));
    }
    const QString fileName = AskExportFile(ResourceStrings::PngFilter(), QStringLiteral("png"));
    if (fileName.isEmpty())
        return;
    QByteArray png;
    {
        const TWaitCursor waitCursor;
        png = GlyphSheetPng(font, glyphs,
                            {dot, ColorToQColor(AppOptions->DotColor()),
                             ColorToQColor(AppOptions->BgColor()), QColor()});
    }
    if (png.isEmpty())
        throw TPixmoraError(ResourceStrings::OutOfMemory());
    WriteExport(fileName, png);
}

bool TFileCommands::SaveSource()
{
    // A font changed since Show and not yet in the text goes into it first.
    if (FSync->FontDiffersFromText())
        FSync->WriteFontBack();
    QString fileName = FSource->FileName();
    TTextFormat format = FSource->Format();
    if (FSource->IsUntitled()) {
        QFileDialog dialog(FWindow);
        PrepareFileDialog(dialog, QFileDialog::AcceptSave, ResourceStrings::OpenFilter());
        dialog.setDirectory(ProgramFolder());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        fileName = dialog.selectedFiles().constFirst();
        format = TTextFormat();
    }
    FSource->Save(fileName, format);
    // The font is now kept in its file: closing asks nothing more.
    if (FDocument->BytesPerColumn() > 0 && !FSync->FontDiffersFromText())
        FDocument->SetSaved();
    return true;
}
