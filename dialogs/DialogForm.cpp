#include "DialogForm.h"

#include "qorPaint.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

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
