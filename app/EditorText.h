#pragma once

// The text of the window's two editors, read from and written to their own UTF-8 buffers.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QsciScintilla;

/// The editor's own UTF-8 buffer, valid until its text changes.
QByteArrayView EditorUtf8(const QsciScintilla *editor);

/// The editor's whole text, read from its own buffer: QsciScintilla::text() takes about ten
/// times as long for a large font, through a copy and a slower decoding.
QString EditorText(const QsciScintilla *editor);

/// The position of the text cursor (the selection's start) in the editor's text.
qsizetype EditorCursor(const QsciScintilla *editor);

/// The break that the editor puts between lines.
QString EditorLineBreak(const QsciScintilla *editor);

/// The editor's lines, whatever line breaks it holds.
QStringList EditorLines(const QsciScintilla *editor);

/// Replaces the editor's text by this UTF-8 text and forgets the undo history; the text is then
/// the editor's unmodified state.
void SetEditorUtf8(QsciScintilla *editor, const QByteArray &utf8);

/// Replaces the editor's text by these lines in one step, so that it redraws once, and forgets
/// the undo history of the text it replaced.
void SetEditorLines(QsciScintilla *editor, const QStringList &lines);
