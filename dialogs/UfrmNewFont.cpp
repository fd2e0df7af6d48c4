/*
 * Asks for the cell size and the code range of a new font and keeps the range consistent while it
 * is edited. First code, count and last code describe one range, so a change of one box rewrites
 * another with its signals blocked, and then refreshes the summary by hand. The summary also works
 * out the size of the font data and allows OK only while it is within the limit. ExecuteNewFont
 * runs the dialog and copies the values back.
 */
#include "UfrmNewFont.h"

#include "CodeRanges.h"
#include "FontSteps.h"
#include "WindowStrings.h"
#include "qorPaint.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A starting value outside the range is moved to the nearest limit, so a width of 0 shows as 1.
QSpinBox *NewSpinBox(const char *name, int minimum, int maximum, int value)
{
    auto *box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setValue(std::clamp(value, minimum, maximum));
    return box;
}

QString Hex(int code)
{
    return QString::number(code, 16).toUpper();
}

} // namespace

TfrmNewFont::TfrmNewFont(const TFontGeometry &geometry, QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmNewFont"));
    setWindowTitle(ResourceStrings::NewFontCaption());
    setWindowIcon(ApplicationIcon());

    seXSize = NewSpinBox("seXSize", 1, kMaxNewFontSide, geometry.XSize);
    seYSize = NewSpinBox("seYSize", 1, kMaxNewFontSide, geometry.YSize);
    seStartChar = NewSpinBox("seStartChar", 0, kMaxCode, geometry.StartChar);
    seCharCount = NewSpinBox("seCharCount", 1, kMaxNewFontGlyphs, geometry.CharCount);
    // The last code of any first code and count; a last code below the first is taken back
    // when the user leaves the box.
    seLastChar = NewSpinBox("seLastChar", 0, kMaxCode + kMaxNewFontGlyphs - 1, 0);
    lblNewFontSummary = new QLabel;
    lblNewFontSummary->setObjectName(QStringLiteral("lblNewFontSummary"));
    lblNewFontSummary->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(ResourceStrings::XSizeLabel(), seXSize);
    form->addRow(ResourceStrings::YSizeLabel(), seYSize);
    form->addRow(ResourceStrings::StartCharLabel(), seStartChar);
    form->addRow(ResourceStrings::CharCountLabel(), seCharCount);
    form->addRow(ResourceStrings::LastCharLabel(), seLastChar);

    auto *buttons = new QDialogButtonBox;
    btnOK = buttons->addButton(ResourceStrings::OkCaption(), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(ResourceStrings::CancelCaption(), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    // Ties the dialog to its layout's size hint: the user cannot resize it, and it follows the
    // summary when that grows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addWidget(lblNewFontSummary);
    layout->addWidget(buttons);

    for (QSpinBox *box : {seXSize, seYSize})
        connect(box, &QSpinBox::valueChanged, this, &TfrmNewFont::UpdateSummary);
    for (QSpinBox *box : {seStartChar, seCharCount})
        connect(box, &QSpinBox::valueChanged, this, &TfrmNewFont::UpdateLastChar);
    connect(seLastChar, &QSpinBox::valueChanged, this, &TfrmNewFont::LastCharChanged);
    // LastCharChanged ignores a last code that gives no valid count. Leaving the box replaces such
    // a number with the one that the first code and the count give.
    connect(seLastChar, &QSpinBox::editingFinished, this, &TfrmNewFont::UpdateLastChar);
    // Replaces the placeholder 0 in the last code box and sets the first summary and the state of
    // OK.
    UpdateLastChar();
}

TFontGeometry TfrmNewFont::Geometry() const
{
    return {seXSize->value(), seYSize->value(), seStartChar->value(), seCharCount->value()};
}

// First code 32 and count 95 give the last code 32 + 95 - 1 = 126.
void TfrmNewFont::UpdateLastChar()
{
    // Without this, setting the last code would call LastCharChanged, which writes the count
    // again.
    const QSignalBlocker blocker(seLastChar);
    seLastChar->setValue(seStartChar->value() + seCharCount->value() - 1);
    UpdateSummary();
}

// First code 32 and last code 126 give 126 - 32 + 1 = 95. Typing 126 passes through 1, which gives
// -30; such values are left alone so that typing can go on.
void TfrmNewFont::LastCharChanged()
{
    const int count = seLastChar->value() - seStartChar->value() + 1;
    if (count < 1 || count > kMaxNewFontGlyphs)
        return;
    // Keeps the new count from running UpdateLastChar, which would write into the box being
    // edited. UpdateSummary therefore has to be called here.
    const QSignalBlocker blocker(seCharCount);
    seCharCount->setValue(count);
    UpdateSummary();
}

void TfrmNewFont::UpdateSummary()
{
    const TFontGeometry geometry = Geometry();
    const qint64 bytes =
        GlyphSize(geometry.XSize, BytesPerColumnFor(geometry.YSize)) * geometry.CharCount;
    const bool fits = bytes <= kMaxNewFontBytes;
    const int last = geometry.StartChar + geometry.CharCount - 1;
    lblNewFontSummary->setText(
        fits ? ResourceStrings::NewFontSummary()
                   .arg(geometry.StartChar)
                   .arg(last)
                   .arg(Hex(geometry.StartChar), Hex(last), QLocale::system().toString(bytes))
             : ResourceStrings::ImportedFontTooLarge()
                   .arg(geometry.XSize)
                   .arg(geometry.YSize)
                   .arg(geometry.CharCount));
    btnOK->setEnabled(fits);
}

// Reads the controls after exec returns, and leaves geometry as it was unless the user confirmed.
bool ExecuteNewFont(QWidget *owner, TFontGeometry &geometry)
{
    TfrmNewFont dialog(geometry, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    geometry = dialog.Geometry();
    return true;
}
