#include "UfrmSettings.h"

#include "ColorPickerButton.h"
#include "DialogForm.h"
#include "PixmoraOptions.h"
#include "WindowStrings.h"
#include "qorColors.h"
#include "qorPaint.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

ColorPickerButton *CreateColorButton(const QString &name, QWidget *parent)
{
    auto *button = new ColorPickerButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setPopupSpacing(8);
    button->setShowSystemColors(true);
    // Worked with the mouse only, as the design has it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TfrmSettings::TfrmSettings(QWidget *parent) : QDialog(parent)
{
    SetupDialogForm(this, QStringLiteral("frmSettings"), ResourceStrings::SettingsCaption(), 347,
                    159);
    lblDotSize = AddLabel(this, QStringLiteral("lblDotSize"), ResourceStrings::DotSizeLabel(), 8,
                          11, 72, 13);

    // The spin box is the edit box and its up-down in one: arrows stop at 1 and 4, and typed
    // text that is not a whole number from 1 to 4 is never taken.
    edDotSize = new QSpinBox(this);
    edDotSize->setObjectName(QStringLiteral("edDotSize"));
    edDotSize->setRange(1, 4);
    edDotSize->setWrapping(false);
    PlaceForDpi(edDotSize, 97, 8, 48 + 16, 21);

    gbColors = new QGroupBox(ResourceStrings::ColorsGroupCaption(), this);
    gbColors->setObjectName(QStringLiteral("gbColors"));
    PlaceForDpi(gbColors, 8, 40, 329, 49);
    lblDotColor = AddLabel(gbColors, QStringLiteral("lblDotColor"),
                           ResourceStrings::DotColorLabel(), 8, 20, 34, 13);
    btnDotColor = CreateColorButton(QStringLiteral("btnDotColor"), gbColors);
    PlaceForDpi(btnDotColor, 104, 16, 45, 21);
    lblBgColor = AddLabel(gbColors, QStringLiteral("lblBgColor"), ResourceStrings::BgColorLabel(),
                          174, 20, 24, 13);
    btnBgColor = CreateColorButton(QStringLiteral("btnBgColor"), gbColors);
    PlaceForDpi(btnBgColor, 270, 16, 45, 21);
    for (ColorPickerButton *button : {btnDotColor, btnBgColor}) {
        connect(button, &ColorPickerButton::clicked, this,
                [this, button] { SelectColorClick(button); });
    }

    // The character set row sits under the colours; the buttons moved down by its height.
    lblCharset = AddLabel(this, QStringLiteral("lblCharset"), ResourceStrings::CharsetLabel(), 8,
                          100, 108, 13);
    cbCharset = new QComboBox(this);
    cbCharset->setObjectName(QStringLiteral("cbCharset"));
    for (const TCharsetInfo &info : Charsets())
        cbCharset->addItem(info.Title, info.Key);
    PlaceForDpi(cbCharset, 120, 96, 217, 21);
    lblCharset->setBuddy(cbCharset);

    btnOk = AddButton(this, QStringLiteral("btnOk"), ResourceStrings::OkCaption(), 176, 127,
                      &QDialog::accept);
    btnOk->setDefault(true);
    btnCancel = AddButton(this, QStringLiteral("btnCancel"), ResourceStrings::CancelCaption(), 262,
                          127, &QDialog::reject);

    ColorDlg = new QColorDialog(this);
    ColorDlg->setObjectName(QStringLiteral("ColorDlg"));

    setTabOrder(btnOk, btnCancel);
    setTabOrder(btnCancel, edDotSize);
    setTabOrder(edDotSize, cbCharset);
    btnOk->setFocus();

    // Custom colours defined while picking one colour are offered for the other during this
    // showing only: start from a clear set and give the desktop's set back when closing.
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        FSavedCustomColors.append(QColorDialog::customColor(i));
        QColorDialog::setCustomColor(i, Qt::white);
    }
}

TfrmSettings::~TfrmSettings()
{
    for (int i = 0; i < FSavedCustomColors.size(); ++i)
        QColorDialog::setCustomColor(i, FSavedCustomColors[i]);
}

void TfrmSettings::LoadFromOptions()
{
    // A dot size outside 1 to 4 from an edited options file shows as the nearest limit.
    edDotSize->setValue(AppOptions->DotSize());
    btnDotColor->setSelectionColor(AppOptions->DotColor());
    btnBgColor->setSelectionColor(AppOptions->BgColor());
    cbCharset->setCurrentIndex(cbCharset->findData(CharsetKey(AppOptions->Charset())));
}

void TfrmSettings::SaveToOptions()
{
    AppOptions->setDotSize(edDotSize->value());
    AppOptions->setDotColor(btnDotColor->SelectionColor());
    AppOptions->setBgColor(btnBgColor->SelectionColor());
    AppOptions->setCharset(CharsetByName(cbCharset->currentData().toString()).value());
}

void TfrmSettings::SelectColorClick(ColorPickerButton *Sender)
{
    // A system colour starts the dialog on the plain colour it stands for now.
    ColorDlg->setCurrentColor(ColorToQColor(Sender->SelectionColor(), Sender->palette()));
    if (ColorDlg->exec() == QDialog::Accepted)
        Sender->setSelectionColor(QColorToColor(ColorDlg->selectedColor()));
}

bool ExecuteSettings(QWidget *owner)
{
    TfrmSettings dialog(owner);
    CentreOnScreen(&dialog);
    dialog.LoadFromOptions();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.SaveToOptions();
    return true;
}
