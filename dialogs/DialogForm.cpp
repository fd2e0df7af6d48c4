#include "DialogForm.h"

#include "qorPaint.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

void SetupDialogForm(QDialog *dialog, const QString &name, const QString &caption, int width,
                     int height)
{
    dialog->setObjectName(name);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(caption);
    dialog->setFont(QFont(QStringLiteral("Tahoma"), 8));
    dialog->setFixedSize(ScaleForDpi(width), ScaleForDpi(height));
}

void CentreOnScreen(QDialog *dialog)
{
    // On the owner's screen, where the user is looking. The dialog's frame is not known before
    // it shows; the owner's frame stands for it, as it does when Qt centres over an owner. A
    // dialog that was moved keeps its place when shown.
    const QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : dialog;
    const QScreen *screen = owner->screen();
    if (!screen)
        return;
    const QSize frame = owner->frameGeometry().size() - owner->size();
    const QRect framed(QPoint(0, 0), dialog->size() + frame);
    dialog->move(screen->availableGeometry().center() - framed.center());
}

void KeepOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // Before the desktop has framed the window its frame is unknown: room for a title bar and
    // borders stays free.
    QSize frame = window->frameGeometry().size() - window->size();
    frame = frame.expandedTo(QSize(16, 40));
    window->resize(window->size().boundedTo(room.size() - frame));
    const QRect framed(window->pos(), window->size() + frame);
    const int x = std::clamp(framed.left(), room.left(), room.right() + 1 - framed.width());
    const int y = std::clamp(framed.top(), room.top(), room.bottom() + 1 - framed.height());
    window->move(x, y);
}

QLabel *AddLabel(QWidget *parent, const QString &name, const QString &text, int left, int top,
                 int width, int height)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    PlaceTextForDpi(label, left, top, width, height);
    return label;
}

QPushButton *AddButton(QDialog *dialog, const QString &name, const QString &text, int left, int top,
                       void (QDialog::*action)())
{
    auto *button = new QPushButton(text, dialog);
    button->setObjectName(name);
    PlaceForDpi(button, left, top, 75, 25);
    QObject::connect(button, &QPushButton::clicked, dialog, action);
    return button;
}
