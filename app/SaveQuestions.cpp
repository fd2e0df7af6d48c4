/*
 * Runs two modal warning boxes and turns the button pressed into an enum for the caller to act on.
 * The first offers to save, discard or cancel. The second takes the contents that a replacement
 * would drop, has the helpers turn them into one line of text and puts that line into its
 * question. In both, Escape and the close box give the answer of the Cancel button.
 */
#include "SaveQuestions.h"

#include "SourceContents.h"
#include "WindowStrings.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The names listed at most; more are cut with an ellipsis.
constexpr int kListedNames = 5;
// The characters of a line of code quoted at most.
constexpr int kQuotedCode = 60;

// Five names are listed as they are; of six, the first five are followed by the ellipsis as an
// item of its own: "a, b, c, d, e, …".
QString NameList(const QStringList &names)
{
    QStringList shown = names.mid(0, kListedNames);
    if (names.size() > kListedNames)
        shown << QStringLiteral("…");
    return shown.join(QStringLiteral(", "));
}

// Gathers a phrase for each kind of content present and joins them at the end, so that an absent
// kind leaves no stray separator. Contents with nothing in them give an empty string.
QString ContentsText(const TSourceContents &beyond)
{
    QStringList parts;
    if (!beyond.Declarations.isEmpty())
        parts << ResourceStrings::HeldDeclarations().arg(NameList(beyond.Declarations));
    if (!beyond.Macros.isEmpty())
        parts << ResourceStrings::HeldMacros().arg(NameList(beyond.Macros));
    if (!beyond.FirstCode.isEmpty()) {
        QString code = beyond.FirstCode;
        // A line of 60 characters is quoted whole; one of 61 loses its last character and gains
        // the ellipsis.
        if (code.size() > kQuotedCode)
            code = code.left(kQuotedCode) + QStringLiteral("…");
        parts << ResourceStrings::HeldCode().arg(code);
    }
    if (beyond.Unread)
        parts << ResourceStrings::HeldUnreadText();
    return parts.join(QStringLiteral("; "));
}

} // namespace

TSaveAnswer AskToSave(QWidget *parent, const QString &question, const QString &detail)
{
    QMessageBox box(QMessageBox::Warning, ResourceStrings::ApplicationTitle(), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("msgSaveQuestion"));
    box.setInformativeText(detail);
    // File names are quoted: never let them be taken for markup.
    box.setTextFormat(Qt::PlainText);
    // The program's own words, also where Qt's translation of its buttons is missing.
    box.button(QMessageBox::Save)->setText(ResourceStrings::SaveButton());
    box.button(QMessageBox::Discard)->setText(ResourceStrings::DiscardButton());
    box.button(QMessageBox::Cancel)->setText(ResourceStrings::CancelCaption());
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return TSaveAnswer::Save;
    case QMessageBox::Discard:
        return TSaveAnswer::Discard;
    // Escape and the close box also arrive here, through the escape button set above.
    default:
        return TSaveAnswer::Cancel;
    }
}

TReplaceAnswer AskToReplaceSource(QWidget *parent, const QString &fileName,
                                  const TSourceContents &beyond)
{
    // Both texts go into one call of arg, which fills the placeholders in a single pass: a "%1"
    // within the file name or the quoted code stays as it is.
    QMessageBox box(QMessageBox::Warning, ResourceStrings::ApplicationTitle(),
                    ResourceStrings::ReplaceSourceQuestion().arg(fileName, ContentsText(beyond)),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("msgReplaceSource"));
    box.setInformativeText(ResourceStrings::ReplaceSourceDetail());
    box.setTextFormat(Qt::PlainText);
    QPushButton *replace =
        box.addButton(ResourceStrings::ReplaceFileButton(), QMessageBox::DestructiveRole);
    replace->setObjectName(QStringLiteral("btnReplaceFile"));
    QPushButton *writeBack =
        box.addButton(ResourceStrings::WriteBackButton(), QMessageBox::AcceptRole);
    writeBack->setObjectName(QStringLiteral("btnWriteBack"));
    QPushButton *keep = box.addButton(QMessageBox::Cancel);
    keep->setText(ResourceStrings::CancelCaption());
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    // The result of exec is not used: two of the buttons are custom ones without a standard code,
    // so the answer is read from clickedButton.
    box.exec();
    if (box.clickedButton() == replace)
        return TReplaceAnswer::Replace;
    if (box.clickedButton() == writeBack)
        return TReplaceAnswer::WriteBack;
    return TReplaceAnswer::Keep;
}
