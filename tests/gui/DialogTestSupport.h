#pragma once

// Helpers shared by the dialog tests: acting on a modal dialog once its event loop runs, and
// checking that no text of a dialog is cut off.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace DialogTestSupport {

/// The control of that name and kind; the test stops when there is none.
template <typename T> T *Child(QWidget *dialog, const char *name)
{
    auto *child = dialog->findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

/// Runs action on the modal dialog of type T as soon as it shows (polls for up to 5 s).
template <typename T> void WhenShown(std::function<void(T *)> action, int attempts = 500)
{
    QTimer::singleShot(10, qApp, [action, attempts] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
            action(dialog);
        else if (attempts > 0)
            WhenShown<T>(action, attempts - 1);
    });
}

/// The control's name, or its class where it has none.
inline QString Describe(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

/// Names of the controls of top whose text is wider than the room the control gives it.
inline QStringList ClippedTexts(QWidget *top)
{
    QStringList clipped;
    // Hidden controls (those of a colour dialog that is not open) do not count.
    const auto check = [&](QWidget *w, const QString &text, int room) {
        if (w->isVisibleTo(top) && w->fontMetrics().horizontalAdvance(text) > room)
            clipped << Describe(w);
    };
    for (QLabel *label : top->findChildren<QLabel *>())
        check(label, label->text(), label->contentsRect().width());
    for (QCheckBox *box : top->findChildren<QCheckBox *>()) {
        // The indicator and its gap come from the style's own size hint for an empty text.
        QCheckBox empty;
        empty.setFont(box->font());
        check(box, box->text(), box->width() - empty.sizeHint().width());
    }
    for (QAbstractButton *button : top->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QCheckBox *>(button))
            check(button, button->text(), button->width() - 8);
    }
    for (QGroupBox *group : top->findChildren<QGroupBox *>())
        check(group, group->title(), group->width() - 16);
    // What a scroll area holds is reached by scrolling, wherever it stands.
    const auto scrolled = [top](const QWidget *w) {
        for (const QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget())
            if (const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()))
                if (area->viewport() == p)
                    return true;
        return false;
    };
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (w->isVisibleTo(top) && !scrolled(w) &&
            !top->rect().contains(
                w->geometry().translated(w->parentWidget()->mapTo(top, QPoint(0, 0)))))
            clipped << Describe(w) + QStringLiteral(" (outside the window)");
    }
    return clipped;
}

} // namespace DialogTestSupport
