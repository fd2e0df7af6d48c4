#pragma once

// The import dialog: the options of an import of one font file, the layout the font is for,
// and a live preview of the font that they give, with the codes the font lacks.

#include "FontImport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimer;
class TFontLayout;

class TfrmImportFont : public QDialog
{
    Q_OBJECT

public:
    /// Shows the options for the file's bytes, described by info.
    TfrmImportFont(const QString &fileName, QByteArray fileBytes, const TFontFileInfo &info,
                   QWidget *owner = nullptr);

    /// The font of the current options in the layout chosen; valid while OK is enabled.
    const TImportResult &Result() const { return FResult; }
    /// The layout chosen for the font.
    const TFontLayout &Layout() const;
    /// The options as the controls give them (the codes as last read without error).
    TImportOptions Options() const;

    /// OK: the font of the options as they are now, also when the preview has not caught up
    /// with the last key press; options that give no font keep the dialog open.
    void accept() override;

private:
    /// Imports with the current options and shows the result or the error.
    void UpdatePreview();

    QByteArray FFileBytes;
    TFontFileInfo FInfo;
    TImportResult FResult;
    QList<int> FCodes;
    QTimer *FPreviewTimer;

    QLabel *lblFontInfo;
    QSpinBox *sePixelSize;
    QComboBox *cbPixelSize;
    QLineEdit *edRange;
    QComboBox *cbCharset;
    QCheckBox *chbProportional;
    QComboBox *cbLayout;
    QCheckBox *chbAutoBaseline;
    QSpinBox *seBaseline;
    QLabel *lblSummary;
    QLabel *lblMissing;
    QScrollArea *sbPreview;
    QLabel *imgPreview;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};

/// Asks for the import options of fileName with a live preview; true and the font in result
/// (in the layout chosen) when the user confirmed. Throws TPixmoraError when the file is no font.
bool ExecuteImportFont(QWidget *owner, const QString &fileName, TImportResult &result);
