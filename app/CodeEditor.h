#pragma once

// The window's editors of C source: the upper one holds the font's file, the lower one the
// generated text.

#include <QString>

class QsciScintilla;

/// An editor of C source named name: UTF-8, CR LF between lines, C colours in Courier New,
/// no margins, spaces for indentation.
QsciScintilla *NewCodeEditor(const QString &name);
