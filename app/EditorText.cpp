#include "EditorText.h"

#include "TextFile.h"

#include <Qsci/qsciscintilla.h>

QByteArrayView EditorUtf8(const QsciScintilla *editor)
{
    const long length = editor->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    const auto *bytes = reinterpret_cast<const char *>(
        editor->SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
    return QByteArrayView(bytes, length);
}

QString EditorText(const QsciScintilla *editor)
{
    return QString::fromUtf8(EditorUtf8(editor));
}

QString EditorLineBreak(const QsciScintilla *editor)
{
    switch (editor->eolMode()) {
    case QsciScintilla::EolUnix:
        return QStringLiteral("\n");
    case QsciScintilla::EolMac:
        return QStringLiteral("\r");
    case QsciScintilla::EolWindows:
        break;
    }
    return QStringLiteral("\r\n");
}

QStringList EditorLines(const QsciScintilla *editor)
{
    return SplitLines(EditorText(editor), false);
}

// Neither the undo history nor the modification notice (whose handler copies the inserted text)
// gets a copy of the text, and the room for all of it is taken at once: for a font of hundreds
// of megabytes each would be one more copy of the text where the memory peaks, and the notice's
// handling alone would take seconds. The change notice (textChanged) is still sent.
void SetEditorUtf8(QsciScintilla *editor, const QByteArray &utf8)
{
    const long events = editor->SendScintilla(QsciScintilla::SCI_GETMODEVENTMASK);
    editor->SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, 0L);
    editor->SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 0L);
    editor->SendScintilla(QsciScintilla::SCI_CLEARALL);
    // Two bytes of room beyond the text: reading the whole buffer (EditorUtf8) wants room for a
    // closing NUL and more, and with only one byte the editor would move its text to a larger
    // buffer at the first Show, briefly holding it twice.
    editor->SendScintilla(QsciScintilla::SCI_ALLOCATE, static_cast<unsigned long>(utf8.size() + 2));
    editor->SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()),
                          utf8.constData());
    editor->SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 1L);
    editor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editor->SendScintilla(QsciScintilla::SCI_SETSAVEPOINT);
    editor->SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, events);
}

void SetEditorLines(QsciScintilla *editor, const QStringList &lines)
{
    SetEditorUtf8(editor, lines.join(EditorLineBreak(editor)).toUtf8());
}

qsizetype EditorCursor(const QsciScintilla *editor)
{
    // The editor's position counts bytes of UTF-8, the text's UTF-16 units.
    const long position = editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
    const auto *bytes = reinterpret_cast<const char *>(
        editor->SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(bytes, position).size();
}
