/*
 * Builds one text editor for C source and returns it ready for use. The lexer gets its font and
 * colours first, is then attached, and the editing options follow. The new editor has no parent,
 * so the caller takes ownership.
 */
#include "CodeEditor.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFont>

QsciScintilla *NewCodeEditor(const QString &name)
{
    auto *editor = new QsciScintilla;
    editor->setObjectName(name);
    editor->setUtf8(true);
    // text() joins the lines with CR LF, as the font sources of this field are written.
    editor->setEolMode(QsciScintilla::EolWindows);

    const QFont font(QStringLiteral("Courier New"), 10);
    auto *lexer = new QsciLexerCPP(editor);
    lexer->setDefaultFont(font);
    // Without a style number this reaches every style, not just the default one.
    lexer->setFont(font);
    const QColor green(0, 128, 0);
    for (int style : {QsciLexerCPP::Comment, QsciLexerCPP::CommentLine, QsciLexerCPP::CommentDoc,
                      QsciLexerCPP::CommentLineDoc, QsciLexerCPP::CommentDocKeyword,
                      QsciLexerCPP::CommentDocKeywordError})
        lexer->setColor(green, style);
    lexer->setColor(QColor(0, 0, 255), QsciLexerCPP::PreProcessor);
    lexer->setColor(QColor(128, 0, 0), QsciLexerCPP::Identifier);
    lexer->setColor(QColor(0, 0, 0), QsciLexerCPP::Number);
    // The property sent next goes to the lexer in use, so the lexer must be attached before it.
    editor->setLexer(lexer);
    // Directives are blue wherever they stand; code in an inactive branch is not greyed.
    editor->SendScintilla(QsciScintilla::SCI_SETPROPERTY, "lexer.cpp.track.preprocessor", "0");

    for (int margin = 0; margin < editor->margins(); ++margin)
        editor->setMarginWidth(margin, 0);
    editor->setAutoIndent(true);
    editor->setIndentationsUseTabs(false);
    editor->setTabIndents(true);
    editor->setBackspaceUnindents(true);
    // Lets the caret and a rectangular selection go past the end of a line.
    editor->SendScintilla(QsciScintilla::SCI_SETVIRTUALSPACEOPTIONS,
                          QsciScintilla::SCVS_RECTANGULARSELECTION |
                              QsciScintilla::SCVS_USERACCESSIBLE);
    return editor;
}
