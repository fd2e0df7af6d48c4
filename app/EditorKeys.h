#pragma once

// The keys in the window's text editors. The editors keep their own Undo and Redo keys, which
// elsewhere act on the font; the window's other shortcuts that an editor carries (the zoom)
// reach it; and a key with Ctrl that is neither the editor's command nor a shortcut is
// dropped instead of typing its character ("=" of Ctrl+=, "!" of Ctrl+Shift+1).

#include <QList>
#include <QObject>

class QAction;
class QsciScintilla;

class TEditorKeys : public QObject
{
    Q_OBJECT

public:
    /// Watches editors; the keys of editorOwned (the window's Undo and Redo) go to an editor
    /// that has the focus.
    TEditorKeys(const QList<QsciScintilla *> &editors, const QList<QAction *> &editorOwned,
                QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QAction *> FEditorOwned;
};
