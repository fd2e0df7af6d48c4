#pragma once

// The window's questions before the user's work could be lost: unsaved work that a command
// would drop, and a source file that the generated text would replace with more than its font.

#include <QString>

class QWidget;
struct TSourceContents;

enum class TSaveAnswer
{
    Save,
    Discard,
    Cancel
};

/// Asks whether to save work that would otherwise be lost: «Сохранить» (the default), «Не
/// сохранять» and «Отмена» (also Escape and the close box); detail says what Save does.
TSaveAnswer AskToSave(QWidget *parent, const QString &question, const QString &detail);

enum class TReplaceAnswer
{
    Replace,
    WriteBack,
    Keep
};

/// Asks before the generated text replaces fileName, which holds beyond what it does: says what
/// that is, and that writing the font back keeps it. The default answer keeps the file.
TReplaceAnswer AskToReplaceSource(QWidget *parent, const QString &fileName,
                                  const TSourceContents &beyond);
