#include "SourceDocument.h"

#include "EditorText.h"
#include "WindowStrings.h"

#include <Qsci/qsciscintilla.h>

#include <QFileInfo>

TSourceDocument::TSourceDocument(QsciScintilla *editor, QObject *parent)
    : QObject(parent), FEditor(editor), FFileName(ResourceStrings::NoFileName())
{
}

bool TSourceDocument::IsUntitled() const
{
    return FFileName == ResourceStrings::NoFileName();
}

void TSourceDocument::Open(const QString &fileName)
{
    // Read first: a file that cannot be read leaves editor and names alone.
    TTextFormat format;
    // Only one form of the text at a time beside the file's bytes or the editor's copy, so that
    // a font of hundreds of megabytes opens in about three times its size.
    const QByteArray utf8 = ReadEditorText(fileName, &format).toUtf8();
    FFormat = std::move(format);
    SetEditorUtf8(FEditor, utf8);
    SetFileName(fileName);
}

void TSourceDocument::Save(const QString &fileName, const TTextFormat &format)
{
    WriteTextFile(fileName, EditorText(FEditor), format);
    FEditor->SendScintilla(QsciScintilla::SCI_SETSAVEPOINT);
    if (fileName == FFileName)
        return;
    FFormat = format;
    SetFileName(fileName);
}

bool TSourceDocument::IsModified() const
{
    if (!FEditor->SendScintilla(QsciScintilla::SCI_GETMODIFY))
        return false;
    return !IsUntitled() || !EditorText(FEditor).trimmed().isEmpty();
}

void TSourceDocument::SetFileName(const QString &fileName)
{
    FFileName = fileName;
    FShortFileName = QFileInfo(fileName).completeBaseName();
    emit FileNameChanged(FFileName);
}
