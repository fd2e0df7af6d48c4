/*
 * Sends mouse and key events to a shown ColorPickerButton and checks its signals, its stored
 * colour and its drawn pixels. The data slots run before init() has made a button, so rows name
 * their targets as TPoint, and PointOf turns them into coordinates once the button exists. init()
 * and cleanup() run around each row, so no row sees a colour or an open palette left by another.
 * The palette tests work on the popup the button hands out: they pick by click or by key, then
 * read the result back from the button.
 */
#include "ColorPickerButton.h"
#include "qorColors.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr TColor clHighlight = TColor(0xFF00000D);

// Five pixels from the left edge, so it lies on the face only while the arrow part starts further
// right than that.
QPoint FacePoint(const ColorPickerButton &button)
{
    return QPoint(5, button.height() / 2);
}
QPoint ArrowPoint(const ColorPickerButton &button)
{
    return button.ArrowRect().center();
}
// QTest delivers the event straight to the button even at a point beyond its right edge, as a
// mouse grab would during a real drag.
QPoint Outside(const ColorPickerButton &button)
{
    return QPoint(button.width() + 20, 5);
}

// The colour in the middle of the swatch.
QColor SwatchColor(ColorPickerButton &button)
{
    const QImage image = button.grab().toImage();
    // Half of the arrow's left edge is the middle of the face, wherever the arrow part begins.
    return image.pixelColor(button.ArrowRect().left() / 2, button.height() / 2);
}

enum class TPoint
{
    Face,
    Arrow,
    Outside
};

QPoint PointOf(TPoint which, const ColorPickerButton &button)
{
    switch (which) {
    case TPoint::Face:
        return FacePoint(button);
    case TPoint::Arrow:
        return ArrowPoint(button);
    case TPoint::Outside:
        return Outside(button);
    }
    return {};
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the enum; the macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(TPoint)

class ColorPickerButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FButton = std::make_unique<ColorPickerButton>();
        FButton->resize(45, 21);
        // TColor holds red in the lowest byte, so 255 is pure red.
        FButton->setSelectionColor(255);
        FButton->show();
        QVERIFY(QTest::qWaitForWindowExposed(FButton.get()));
    }
    void cleanup() { FButton.reset(); }

    void clickedOnlyOnTheFace_data();
    void clickedOnlyOnTheFace();
    void swatchShowsTheColour_data();
    void swatchShowsTheColour();
    void flatFaceShowsNoFrame();
    void paletteSetsTheColour_data();
    void paletteSetsTheColour();
    void paletteKeyboard();

private:
    std::unique_ptr<ColorPickerButton> FButton;
};

void ColorPickerButtonTest::clickedOnlyOnTheFace_data()
{
    QTest::addColumn<TPoint>("press");
    QTest::addColumn<TPoint>("release");
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<bool>("paletteOpen");
    QTest::newRow("press and release on the face") << TPoint::Face << TPoint::Face << true << false;
    // The palette is expected to stay open after the release, and the arrow must not count as a
    // click.
    QTest::newRow("press on the arrow") << TPoint::Arrow << TPoint::Arrow << false << true;
    QTest::newRow("press on the face, release outside")
        << TPoint::Face << TPoint::Outside << false << false;
    QTest::newRow("press on the face, release on the arrow")
        << TPoint::Face << TPoint::Arrow << false << false;
}

void ColorPickerButtonTest::clickedOnlyOnTheFace()
{
    QFETCH(TPoint, press);
    QFETCH(TPoint, release);
    QFETCH(bool, clicked);
    QFETCH(bool, paletteOpen);
    QSignalSpy clicks(FButton.get(), &ColorPickerButton::clicked);
    QTest::mousePress(FButton.get(), Qt::LeftButton, {}, PointOf(press, *FButton));
    QTest::mouseRelease(FButton.get(), Qt::LeftButton, {}, PointOf(release, *FButton));
    QCOMPARE(clicks.size(), clicked ? 1 : 0);
    QCOMPARE(FButton->PaletteOpen(), paletteOpen);
    // Opening the palette or clicking the face must leave the colour as init() set it.
    QCOMPARE(FButton->SelectionColor(), 255);
}

void ColorPickerButtonTest::swatchShowsTheColour_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<QColor>("drawn");
    QTest::newRow("red") << 255 << QColor(255, 0, 0);
    // The bytes run blue, green, red: FF is 255, 9C is 156 and C4 is 196, which gives QColor(196,
    // 156, 255).
    QTest::newRow("blue-violet 0x00FF9CC4") << 0x00FF9CC4 << QColor(196, 156, 255);
    QTest::newRow("highlight system colour") << int(clHighlight) << QColor(12, 34, 56);
    QTest::newRow("button face system colour") << int(clBtnFace) << QColor(200, 190, 180);
}

// A system colour keeps its stored value and is drawn as the palette colour it stands for.
void ColorPickerButtonTest::swatchShowsTheColour()
{
    QFETCH(int, color);
    QFETCH(QColor, drawn);
    QPalette palette = FButton->palette();
    // Two unusual colours, so that a match cannot come from the default theme or from mixing up
    // the two roles.
    palette.setColor(QPalette::Highlight, QColor(12, 34, 56));
    palette.setColor(QPalette::Button, QColor(200, 190, 180));
    FButton->setPalette(palette);
    FButton->setSelectionColor(color);
    QCOMPARE(FButton->SelectionColor(), color);
    QCOMPARE(SwatchColor(*FButton), drawn);
}

void ColorPickerButtonTest::flatFaceShowsNoFrame()
{
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(1, 2, 3));
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    ColorPickerButton button(&parent);
    button.resize(45, 21);
    // Grabs the parent, not the button, because only then does the parent's background show where
    // a flat button paints nothing. The button sits at 0,0, so pixel 1,1 belongs to its edge.
    const auto corner = [&] { return parent.grab().toImage().pixelColor(1, 1); };
    QVERIFY(corner() != QColor(1, 2, 3));
    button.setFlat(true);
    QCOMPARE(corner(), QColor(1, 2, 3));
}

void ColorPickerButtonTest::paletteSetsTheColour_data()
{
    QTest::addColumn<bool>("showSystemColors");
    QTest::addColumn<int>("pick");
    // Blue, not red, because of the byte order; a swapped channel would show here.
    QTest::newRow("standard colour") << false << 0x00FF0000;
    QTest::newRow("white") << true << 0x00FFFFFF;
    QTest::newRow("system colour") << true << int(clBtnFace);
    QTest::newRow("hot light system colour") << true << int(clHotLight);
}

void ColorPickerButtonTest::paletteSetsTheColour()
{
    QFETCH(bool, showSystemColors);
    QFETCH(int, pick);
    FButton->setShowSystemColors(showSystemColors);
    QSignalSpy changes(FButton.get(), &ColorPickerButton::SelectionColorChanged);
    QSignalSpy clicks(FButton.get(), &ColorPickerButton::clicked);
    QTest::mouseClick(FButton.get(), Qt::LeftButton, {}, ArrowPoint(*FButton));
    ColorPalettePopup *popup = FButton->Palette();
    QVERIFY(popup && popup->isVisible());

    bool hasSystemColors = false;
    for (const TColor c : popup->Colors())
        hasSystemColors |= IsSystemColor(c);
    // System colours must appear exactly when the option is on, while the standard colours below
    // are required in both cases.
    QCOMPARE(hasSystemColors, showSystemColors);
    for (const TColor c : ColorPickerButton::StandardColors())
        QVERIFY(popup->Colors().contains(c));
    const int index = int(popup->Colors().indexOf(pick));
    QVERIFY(index >= 0);
    // CellAt must undo CellRect, or the click below would pick another cell than the one looked
    // up.
    QCOMPARE(popup->CellAt(popup->CellRect(index).center()), index);

    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->CellRect(index).center());
    QCOMPARE(FButton->SelectionColor(), pick);
    // One pick gives one change signal carrying the new colour, and closes the palette without a
    // click of the button.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().toInt(), pick);
    QVERIFY(clicks.isEmpty());
    QVERIFY(!FButton->PaletteOpen());
}

void ColorPickerButtonTest::paletteKeyboard()
{
    FButton->setSelectionColor(0x00FF00);
    FButton->ShowPalette();
    ColorPalettePopup *popup = FButton->Palette();
    QVERIFY(popup);
    // The palette opens on the current colour.
    QCOMPARE(popup->Colors().at(popup->CurrentIndex()), 0x00FF00);
    QTest::keyClick(popup, Qt::Key_Escape);
    // Escape closes the palette and keeps the colour.
    QVERIFY(!FButton->PaletteOpen());
    QCOMPARE(FButton->SelectionColor(), 0x00FF00);

    // From black one cell right and one row down, then Enter.
    FButton->setSelectionColor(0);
    FButton->ShowPalette();
    popup = FButton->Palette();
    QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    const QList<TColor> &standard = ColorPickerButton::StandardColors();
    // Right adds 1 to the index and Down adds 10, a whole row of ten cells; if black stands at
    // index 0, Enter picks index 11.
    QCOMPARE(FButton->SelectionColor(), standard.at(standard.indexOf(0) + 1 + 10));
    QVERIFY(!FButton->PaletteOpen());
}

QTEST_MAIN(ColorPickerButtonTest)
#include "ColorPickerButtonTest.moc"
