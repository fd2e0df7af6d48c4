#pragma once

// The new font dialog: the cell and the codes of an empty font.

#include "FontGeometry.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

class TfrmNewFont : public QDialog
{
    Q_OBJECT

public:
    /// Shows geometry's values.
    explicit TfrmNewFont(const TFontGeometry &geometry, QWidget *owner = nullptr);

    /// The geometry as the controls give it.
    TFontGeometry Geometry() const;

private:
    /// The last code follows the first code and the count.
    void UpdateLastChar();
    /// The count follows the last code while it names a valid range.
    void LastCharChanged();
    /// The codes and the size of the font, and whether it may be made.
    void UpdateSummary();

    QSpinBox *seXSize;
    QSpinBox *seYSize;
    QSpinBox *seStartChar;
    QSpinBox *seLastChar;
    QSpinBox *seCharCount;
    QLabel *lblNewFontSummary;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};

/// Asks for the cell and the codes of a new font, starting from geometry; true and the
/// values in geometry when the user confirmed.
bool ExecuteNewFont(QWidget *owner, TFontGeometry &geometry);
