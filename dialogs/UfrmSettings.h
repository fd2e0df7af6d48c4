#pragma once

// The settings dialog: the dot size of the glyph list, the colours of set and clear pixels and
// the character set that names the characters of the codes.

#include <QColor>
#include <QDialog>
#include <QList>

class ColorPickerButton;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TfrmSettings : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSettings(QWidget *parent = nullptr);
    ~TfrmSettings() override;

    /// Fills the controls from AppOptions.
    void LoadFromOptions();
    /// Stores the controls into AppOptions.
    void SaveToOptions();
    /// Picks a colour for the clicked button with the colour dialog; Cancel keeps its colour.
    void SelectColorClick(ColorPickerButton *Sender);

private:
    QLabel *lblDotSize;
    QSpinBox *edDotSize;
    QGroupBox *gbColors;
    QLabel *lblDotColor;
    ColorPickerButton *btnDotColor;
    QLabel *lblBgColor;
    ColorPickerButton *btnBgColor;
    QLabel *lblCharset;
    QComboBox *cbCharset;
    QPushButton *btnOk;
    QPushButton *btnCancel;
    QColorDialog *ColorDlg;
    QList<QColor> FSavedCustomColors;
};

/// Shows the dialog modally over owner, centred on the screen; true (and the values stored)
/// when the user confirmed.
bool ExecuteSettings(QWidget *owner = nullptr);
