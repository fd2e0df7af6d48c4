#pragma once

// The generation options dialog: header and footer texts, the declaration pattern and the
// include guard switch, edited right before each Generate.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

class TfrmGenOptions : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmGenOptions(QWidget *owner = nullptr);

    /// Fills the controls from AppOptions; the stored "^" marks become line breaks.
    void LoadFromOptions();
    /// Stores the controls into AppOptions; line breaks become "^" marks.
    void SaveToOptions();
    /// Shows or hides the warning line for the texts as they stand now.
    void UpdateWarning();

private:
    QWidget *pnlTop;
    QSplitter *Splitter1;
    QGroupBox *gbDstFileHeader;
    QPlainTextEdit *memDstFileHeader;
    QGroupBox *gbDstFileFooter;
    QPlainTextEdit *memDstFileFooter;
    QLabel *lblDstFileArrayDecl;
    QLineEdit *edDstFileArrayDecl;
    QCheckBox *chbDstFileDefOnce;
    QLabel *lblGenWarning;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};

/// Why a source with this declaration line and footer would not compile (no declaration, or a
/// "{" of the declaration that the footer does not close); empty when nothing is in the way.
QString GenerationWarning(const QString &arrayDecl, const QString &footer);

/// Shows the dialog modally over owner; true (and the values stored) when the user confirmed.
bool ExecuteGenOptions(QWidget *owner);
