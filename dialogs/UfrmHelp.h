#pragma once

// The user guide in a window of the program: the text of the guide and its pictures, for a
// desktop without a viewer of PDF documents. Not modal, so that the guide stays open beside
// the main window.

#include <QDialog>
#include <QString>

class QTextBrowser;

class TfrmHelp : public QDialog
{
    Q_OBJECT

public:
    /// Shows the guide of folder (its help.md and the pictures it names).
    explicit TfrmHelp(const QString &folder, QWidget *owner = nullptr);

    /// True when the guide was read; otherwise the window says where it is missing.
    bool HasGuide() const { return FHasGuide; }

private:
    /// Shows each picture at most as wide as the text, so that none needs a scroll bar.
    void FitPictures();

    QTextBrowser *FBrowser;
    bool FHasGuide = false;
};

/// The name of the guide in its folder.
inline constexpr char kHelpGuideName[] = "help.md";

/// Shows the guide of folder in the owner's help window, opening it once.
TfrmHelp *ShowHelp(QWidget *owner, const QString &folder);
