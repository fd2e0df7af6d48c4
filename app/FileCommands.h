#pragma once

// The window's commands on files: Open, Generate and Save as of the generated text, Save
// source, the question before work is dropped, the exports to BDF and PNG, and the file
// dialogs they ask through.

#include <QFileDialog>
#include <QObject>
#include <QString>

class QByteArray;
class QStatusBar;
class QWidget;
class QsciScintilla;
class TFontDocument;
class TFontLayout;
class TSourceDocument;
class TSourceSync;

/// The program's folder: where the file dialogs start before the first Open.
QString ProgramFolder();

/// Sets dialog up for mode with filter ("caption|patterns|caption|patterns...").
void PrepareFileDialog(QFileDialog &dialog, QFileDialog::AcceptMode mode, const QString &filter);

class TFileCommands : public QObject
{
    Q_OBJECT

public:
    /// window: the dialogs' parent; source: the upper editor's text and file; output: the
    /// editor of the generated text; statusBar: where the notes go.
    TFileCommands(QWidget *window, TSourceDocument *source, TFontDocument *document,
                  TSourceSync *sync, QsciScintilla *output, QStatusBar *statusBar);

    /// Open: the file's dialog, the question about unsaved text, then the file.
    void Open();
    /// Save as: the generated text into a file the user chooses.
    void SaveOutputAs();
    /// Save source: the font written back into the text if it differs, the text saved to its
    /// file (asked for when untitled). False when the user cancelled the file's dialog.
    bool SaveSource();
    /// Asks about the work that a command would drop: the upper editor's text that its file
    /// does not hold, and with font also the font's changes. True when the command may go on:
    /// nothing to lose, the work saved, or the user let it go.
    bool MayDropWork(bool font);
    void ExportBdf();
    void ExportPng();
    /// Generate: the font's source in the output editor, in the layout chosen (none: the one
    /// the font was read in); a layout written with the generator's options asks for them.
    void Generate(const TFontLayout *chosen);

private:
    /// The generated text now stands for the font's revision (0: for none), made while the
    /// upper editor's file was the one it is now.
    void SetGenerated(quint64 revision);
    /// A question with Yes and No (No the default); true for Yes.
    bool Ask(const QString &question);
    /// True when the generated text may replace fileName: it is not the upper editor's file,
    /// holds nothing beyond what the text does, or the user answered to replace it. The answer
    /// to write the font back instead is carried out here.
    bool MayReplaceSource(const QString &fileName);
    /// The glyphs of the font that are whole in its data.
    qint64 WholeGlyphs() const;
    /// Asks for the file of an export with filter and suffix; empty when the user cancelled.
    QString AskExportFile(const QString &filter, const QString &suffix);
    /// Writes an export's bytes through the one atomic writer, and says so in the status bar.
    void WriteExport(const QString &fileName, const QByteArray &bytes);

    QWidget *FWindow;
    TSourceDocument *FSource;
    TFontDocument *FDocument;
    TSourceSync *FSync;
    QsciScintilla *FOutput;
    QStatusBar *FStatusBar;
    /// The revision and the file that the output's text was generated for (0: not generated).
    quint64 FGeneratedRevision = 0;
    QString FGeneratedFileName;
};
