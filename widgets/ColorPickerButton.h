#pragma once

// A mouse-operated colour button: a face with a swatch of the current colour and a drop-down
// arrow zone at its right edge. The arrow opens a palette of standard colours (and, when
// asked, the desktop's system colours); a press and release on the face is a click.

#include "PixmoraOptions.h"

#include <QList>
#include <QPointer>
#include <QWidget>

/// The drop-down palette of a ColorPickerButton: a grid of colour cells, the system colours
/// in a group of their own below the standard ones.
class ColorPalettePopup : public QWidget
{
    Q_OBJECT

public:
    /// colors: the cells in order; the cells from firstSystem on form the second group
    /// (firstSystem equal to the count: no second group). spacing: the gap around each group.
    ColorPalettePopup(const QList<TColor> &colors, int firstSystem, int spacing, TColor current,
                      QWidget *parent);

    const QList<TColor> &Colors() const { return FColors; }
    /// The cell's rectangle in the popup.
    QRect CellRect(int index) const;
    /// The cell under pos, or -1.
    int CellAt(const QPoint &pos) const;
    /// The cell that the keyboard moves and Enter picks.
    int CurrentIndex() const { return FCurrent; }

signals:
    void ColorPicked(TColor color);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QSize sizeHint() const override;

private:
    QPoint CellOrigin(int index) const;
    void Pick(int index);

    QList<TColor> FColors;
    int FFirstSystem;
    int FSpacing;
    int FCurrent = 0;
};

class ColorPickerButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(
        int SelectionColor READ SelectionColor WRITE setSelectionColor NOTIFY SelectionColorChanged)
    Q_PROPERTY(bool Flat READ Flat WRITE setFlat)
    Q_PROPERTY(int PopupSpacing READ PopupSpacing WRITE setPopupSpacing)
    Q_PROPERTY(bool ShowSystemColors READ ShowSystemColors WRITE setShowSystemColors)

public:
    explicit ColorPickerButton(QWidget *parent = nullptr);

    /// The current colour as the options store it; a system colour keeps its 0xFF0000nn value.
    TColor SelectionColor() const { return FSelectionColor; }
    void setSelectionColor(TColor color);
    /// Flat: the button frame shows only under the mouse.
    bool Flat() const { return FFlat; }
    void setFlat(bool flat);
    int PopupSpacing() const { return FPopupSpacing; }
    void setPopupSpacing(int spacing) { FPopupSpacing = qMax(0, spacing); }
    bool ShowSystemColors() const { return FShowSystemColors; }
    void setShowSystemColors(bool show) { FShowSystemColors = show; }

    /// The standard colours of the palette, in their order.
    static const QList<TColor> &StandardColors();

    /// Opens the palette below the button (above it when the screen has no room below).
    void ShowPalette();
    /// The palette while it exists (it is deleted soon after it closes), else null.
    ColorPalettePopup *Palette() const { return FPalette; }
    bool PaletteOpen() const;
    /// The drop-down arrow zone; the rest of the button is its face.
    QRect ArrowRect() const;

    QSize sizeHint() const override;

signals:
    /// A press and release of the left button on the face.
    void clicked();
    void SelectionColorChanged(TColor color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRect FaceRect() const;

    TColor FSelectionColor = 0;
    bool FFlat = false;
    int FPopupSpacing = 4;
    bool FShowSystemColors = false;
    bool FFacePressed = false;
    bool FHot = false;
    QPointer<ColorPalettePopup> FPalette;
};
