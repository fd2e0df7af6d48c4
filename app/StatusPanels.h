#pragma once

// The panels of the window's status bar: the number of glyphs, the font's bytes with the
// values after its last glyph, and the upper editor's file.

#include <QObject>

class QLabel;
class QStatusBar;
class TFontDocument;

class TStatusPanels : public QObject
{
    Q_OBJECT

public:
    /// Adds the panels to bar; they show document's counts.
    TStatusPanels(QStatusBar *bar, const TFontDocument *document, QObject *parent = nullptr);

    /// The number of glyphs, as the options hold it.
    void ShowCount(int count);
    /// The byte count and the trailing values of the font (nothing without a font).
    void ShowByteCounts();
    /// The panel of the upper editor's file name.
    QLabel *FilePanel() const { return FFilePanel; }

private:
    const TFontDocument *FDocument;
    QLabel *FCountPanel;
    QLabel *FFilePanel;
    /// The font's byte count and the values after its last glyph.
    QLabel *FBytesPanel;
};
