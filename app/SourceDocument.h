#pragma once

// The upper editor's text as a document of its own: the file it was read from and is saved
// to, the way that file was written, and whether the text holds changes that the file does
// not (typed text, or a font written back and not yet saved).

#include "TextFile.h"

#include <QObject>
#include <QString>

class QsciScintilla;

class TSourceDocument : public QObject
{
    Q_OBJECT

public:
    explicit TSourceDocument(QsciScintilla *editor, QObject *parent = nullptr);

    /// Full path of the file, "Untitled" before the first Open or Save.
    const QString &FileName() const { return FFileName; }
    /// The file's name without folder and extension; empty before the first Open or Save.
    const QString &ShortFileName() const { return FShortFileName; }
    bool IsUntitled() const;
    /// How the file was written, so that Save writes it the same way.
    const TTextFormat &Format() const { return FFormat; }

    /// Reads fileName into the editor. A file that cannot be read, or is no text, throws and
    /// leaves the editor and the names as they were.
    void Open(const QString &fileName);
    /// Writes the editor's text to fileName in format; that file is the document's from now on.
    void Save(const QString &fileName, const TTextFormat &format);
    /// True when the text holds something that its file does not. An untitled empty text
    /// holds nothing, and text undone back to the file's is the file's.
    bool IsModified() const;

signals:
    /// The file of the document is another one.
    void FileNameChanged(const QString &fileName);

private:
    void SetFileName(const QString &fileName);

    QsciScintilla *FEditor;
    QString FFileName;
    QString FShortFileName;
    TTextFormat FFormat;
};
