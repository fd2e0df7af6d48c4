/*
 * Edits the texts that surround the generated data: a header, a footer, an array declaration and a
 * define-once switch. ExecuteGenOptions drives it all: it builds the dialog, copies AppOptions
 * into the fields, runs it modally and copies the fields back only after OK. While the user types,
 * changes to the declaration or the footer run UpdateWarning, which shows what GenerationWarning
 * finds. The warning is advice only and does not keep OK from being pressed. Memo texts cross
 * between the dialog and AppOptions through DecodeLineBreaks and EncodeLineBreaks.
 */
#include "UfrmGenOptions.h"

#include "DialogForm.h"
#include "PixmoraOptions.h"
#include "SourceGenerator.h"
#include "WindowStrings.h"
#include "qorPaint.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextDocument>

namespace {

// The style hint asks for another typewriter face where Courier New is not installed.
QFont CourierNew(int pointSize)
{
    QFont font(QStringLiteral("Courier New"), pointSize);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// A group box holding a memo inside a panel with a 4-pixel border, as both text groups have.
QPlainTextEdit *AddTextGroup(QGroupBox *group, const QString &panelName, const QString &memoName)
{
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(group);
    panel->setObjectName(panelName);
    groupLayout->addWidget(panel);
    auto *panelLayout = new QHBoxLayout(panel);
    const int border = ScaleForDpi(4);
    panelLayout->setContentsMargins(border, border, border, border);
    auto *memo = new QPlainTextEdit(panel);
    memo->setObjectName(memoName);
    memo->setFont(CourierNew(8));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control; Enter stays in the memo and starts a new line.
    memo->setTabChangesFocus(true);
    panelLayout->addWidget(memo);
    return memo;
}

// The memo's text with its line breaks as CR LF. The raw text keeps no-break spaces, which
// the plain text would turn into blanks; Shift+Enter's line separator counts as a break too.
QString MemoText(const QPlainTextEdit *memo)
{
    QString text = memo->document()->toRawText();
    // The document separates its paragraphs with U+2029 and puts none after the last, so two lines
    // "a" and "b" come out as "a\r\nb" without a closing break.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

} // namespace

// Returns the one text to show, or an empty string when there is nothing to warn about. A missing
// declaration is reported first, and one made of blanks alone counts as missing.
QString GenerationWarning(const QString &arrayDecl, const QString &footer)
{
    if (arrayDecl.trimmed().isEmpty())
        return ResourceStrings::NoDeclarationWarning();
    // Braces the declaration leaves open must be closed by the footer, which comes right
    // after the data lines.
    const qsizetype open = arrayDecl.count(QLatin1Char('{')) - arrayDecl.count(QLatin1Char('}'));
    // Both counts are net, so pairs that are closed within the same text cancel out. With "int a[]
    // = {" open is 1: the footer "};" gives closed 1 and no warning, while an empty footer gives 0
    // and the warning. A declaration with balanced braces has open 0 and passes with whatever
    // footer.
    const qsizetype closed = footer.count(QLatin1Char('}')) - footer.count(QLatin1Char('{'));
    if (open > 0 && closed < open)
        return ResourceStrings::UnclosedBraceWarning();
    return QString();
}

TfrmGenOptions::TfrmGenOptions(QWidget *owner) : QDialog(owner)
{
    SetupDialogForm(this, QStringLiteral("frmGenOptions"), ResourceStrings::GenOptionsCaption(),
                    649, 459);

    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    PlaceForDpi(pnlTop, 0, 0, 649, 329);
    auto *topLayout = new QHBoxLayout(pnlTop);
    const int border = ScaleForDpi(2);
    topLayout->setContentsMargins(border, border, border, border);

    Splitter1 = new QSplitter(Qt::Horizontal, pnlTop);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(ScaleForDpi(4));
    Splitter1->setChildrenCollapsible(false);
    topLayout->addWidget(Splitter1);

    gbDstFileHeader = new QGroupBox(ResourceStrings::HeaderGroupCaption(), Splitter1);
    gbDstFileHeader->setObjectName(QStringLiteral("gbDstFileHeader"));
    // The memo belongs to the panel and the panel to the group box, so Qt deletes them along with
    // the dialog; the member only points to it.
    memDstFileHeader = AddTextGroup(gbDstFileHeader, QStringLiteral("pnlLeft"),
                                    QStringLiteral("memDstFileHeader"));
    gbDstFileFooter = new QGroupBox(ResourceStrings::FooterGroupCaption(), Splitter1);
    gbDstFileFooter->setObjectName(QStringLiteral("gbDstFileFooter"));
    memDstFileFooter = AddTextGroup(gbDstFileFooter, QStringLiteral("pnlRight"),
                                    QStringLiteral("memDstFileFooter"));
    // Grey examples in empty fields: a pattern that gives a source that compiles.
    memDstFileHeader->setPlaceholderText(ResourceStrings::HeaderPlaceholder());
    memDstFileFooter->setPlaceholderText(ResourceStrings::FooterPlaceholder());
    Splitter1->addWidget(gbDstFileHeader);
    Splitter1->addWidget(gbDstFileFooter);
    // Sizes go to the panes in their order, header left and footer right. At design scale 297 +
    // 344 and the 4-pixel handle make 645, the panel's 649 less its border of 2 on both sides.
    Splitter1->setSizes({ScaleForDpi(297), ScaleForDpi(344)});

    lblDstFileArrayDecl = AddLabel(this, QStringLiteral("lblDstFileArrayDecl"),
                                   ResourceStrings::ArrayDeclLabel(), 8, 335, 100, 13);

    edDstFileArrayDecl = new QLineEdit(this);
    edDstFileArrayDecl->setObjectName(QStringLiteral("edDstFileArrayDecl"));
    edDstFileArrayDecl->setFont(CourierNew(9));
    PlaceForDpi(edDstFileArrayDecl, 8, 352, 633, 23);
    edDstFileArrayDecl->setPlaceholderText(ResourceStrings::ArrayDeclPlaceholder());

    chbDstFileDefOnce = new QCheckBox(ResourceStrings::DefOnceCaption(), this);
    chbDstFileDefOnce->setObjectName(QStringLiteral("chbDstFileDefOnce"));
    PlaceTextForDpi(chbDstFileDefOnce, 8, 385, 369, 17);

    auto *Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    // The engraved line runs along the top edge of the designed 9-pixel band.
    PlaceForDpi(Bevel1, 8, 416, 633, 2);

    // Under the fields, left of the buttons; shown only while there is something to say.
    lblGenWarning = AddLabel(this, QStringLiteral("lblGenWarning"), QString(), 8, 430, 470, 17);
    lblGenWarning->setTextFormat(Qt::PlainText);
    QPalette warning = lblGenWarning->palette();
    warning.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    lblGenWarning->setPalette(warning);
    // Only the declaration and the footer are watched, because the warning does not depend on the
    // header. The connections come after lblGenWarning is created, as UpdateWarning writes to it.
    connect(edDstFileArrayDecl, &QLineEdit::textChanged, this, &TfrmGenOptions::UpdateWarning);
    connect(memDstFileFooter, &QPlainTextEdit::textChanged, this, &TfrmGenOptions::UpdateWarning);

    btnOK = AddButton(this, QStringLiteral("btnOK"), ResourceStrings::OkCaption(), 485, 426,
                      &QDialog::accept);
    btnOK->setDefault(true);
    btnCancel = AddButton(this, QStringLiteral("btnCancel"), ResourceStrings::CancelCaption(), 566,
                          427, &QDialog::reject);

    // Each call puts the second widget right after the first, so the calls form one chain from the
    // header to Cancel and must keep this order.
    setTabOrder(memDstFileHeader, memDstFileFooter);
    setTabOrder(memDstFileFooter, edDstFileArrayDecl);
    setTabOrder(edDstFileArrayDecl, chbDstFileDefOnce);
    setTabOrder(chbDstFileDefOnce, btnOK);
    setTabOrder(btnOK, btnCancel);
    memDstFileHeader->setFocus();
    // No change signal has arrived yet, so the label is brought into line with the empty fields
    // here. Placeholders do not count as text, so at this point the missing declaration is
    // reported.
    UpdateWarning();
}

void TfrmGenOptions::UpdateWarning()
{
    const QString text = GenerationWarning(edDstFileArrayDecl->text(), MemoText(memDstFileFooter));
    lblGenWarning->setText(text);
    // Hiding follows the text both ways: the label goes away as soon as the cause is corrected and
    // returns if it comes back.
    lblGenWarning->setVisible(!text.isEmpty());
}

// Filling the fields sends their change signals, so the warning follows the loaded texts without a
// call here. A field set to the text it already holds may send none, and then the state left by
// the constructor still applies.
void TfrmGenOptions::LoadFromOptions()
{
    memDstFileHeader->setPlainText(DecodeLineBreaks(AppOptions->DstFileHeader()));
    memDstFileFooter->setPlainText(DecodeLineBreaks(AppOptions->DstFileFooter()));
    edDstFileArrayDecl->setText(AppOptions->DstFileArrayDecl());
    chbDstFileDefOnce->setChecked(AppOptions->DstFileDefOnce());
}

// The memos are first brought to CR LF by MemoText and then encoded, the reverse of the decoding
// in LoadFromOptions. The declaration is a single line and is stored as typed.
void TfrmGenOptions::SaveToOptions()
{
    AppOptions->setDstFileHeader(EncodeLineBreaks(MemoText(memDstFileHeader)));
    AppOptions->setDstFileFooter(EncodeLineBreaks(MemoText(memDstFileFooter)));
    AppOptions->setDstFileArrayDecl(edDstFileArrayDecl->text());
    AppOptions->setDstFileDefOnce(chbDstFileDefOnce->isChecked());
}

bool ExecuteGenOptions(QWidget *owner)
{
    TfrmGenOptions dialog(owner);
    dialog.LoadFromOptions();
    // Cancel, Escape and the close box all end here, before SaveToOptions, so AppOptions keeps its
    // values and the caller gets false.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.SaveToOptions();
    return true;
}
