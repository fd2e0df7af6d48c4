#pragma once

// How a command of the main window shows that it is working, what it did, and the error that
// ended it.

#include <QCursor>
#include <QGuiApplication>
#include <QString>

#include <functional>

/// Shows text in a modal error box: error icon, OK, captioned with the application title.
void ShowError(const QString &text);

/// Runs a command; an error that leaves it ends the command and is shown in the error box.
void RunCommand(const std::function<void()> &command);

/// How long a note stays in the status bar.
inline constexpr int kNoteTimeout = 5000;

/// The hour-glass cursor for the whole application while it exists, also when an error ends
/// the command.
class TWaitCursor
{
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};
