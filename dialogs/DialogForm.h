#pragma once

// What the program's dialogs share: a fixed-size frame with the close box only, the form
// font, and labels and buttons placed at design coordinates scaled for the screen.

#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

/// Names, captions and sizes the dialog: client area width x height at design scale, fixed,
/// close box only, form font Tahoma 8 pt.
void SetupDialogForm(QDialog *dialog, const QString &name, const QString &caption, int width,
                     int height);

/// Centres the dialog on its screen, also when it has an owner (over which it would be centred
/// otherwise).
void CentreOnScreen(QDialog *dialog);

/// Keeps a window that grew while shown on its screen: no larger than the screen's free room
/// with the frame that the desktop adds, and moved back where it stands out of it.
void KeepOnScreen(QWidget *window);

/// A label at design coordinates, grown to its text.
QLabel *AddLabel(QWidget *parent, const QString &name, const QString &text, int left, int top,
                 int width, int height);

/// A 75 x 25 push button at design coordinates whose click calls action on the dialog.
QPushButton *AddButton(QDialog *dialog, const QString &name, const QString &text, int left, int top,
                       void (QDialog::*action)());
