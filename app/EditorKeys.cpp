#include "EditorKeys.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>

namespace {

// Ctrl or Meta, without Alt: Ctrl+Alt is AltGr on some keyboards, which types characters.
bool IsShortcutChord(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier) &&
           !modifiers.testFlag(Qt::AltModifier);
}

} // namespace

TEditorKeys::TEditorKeys(const QList<QsciScintilla *> &editors, const QList<QAction *> &editorOwned,
                         QObject *parent)
    : QObject(parent), FEditorOwned(editorOwned)
{
    for (QsciScintilla *editor : editors)
        editor->installEventFilter(this);
}

bool TEditorKeys::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QsciScintilla *>(watched);
    if (!editor || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(key->keyCombination());
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken before the window's shortcuts see it: Undo and Redo of the editor's text.
        for (const QAction *action : std::as_const(FEditorOwned)) {
            if (action->shortcuts().contains(pressed)) {
                event->accept();
                return true;
            }
        }
        return false;
    }
    // A key press that no shortcut took: the editor's commands act, but a chord does not type.
    if (!IsShortcutChord(key->modifiers()) || key->text().isEmpty() || !key->text().at(0).isPrint())
        return false;
    const int combined = key->keyCombination().toCombined() & ~int(Qt::KeypadModifier);
    if (editor->standardCommands()->boundTo(combined))
        return false;
    return true;
}
