/*
 * Checks the About dialog and its helper functions with Qt Test, mostly by painting the dialog
 * into an image and reading single pixels at fixed coordinates. Data-driven tests take their rows
 * from the function of the same name ending in _data, which QTest runs first. The rest check the
 * dialog's links and keys, number grouping, memory-info parsing and the gradient fill. The
 * application name, the default locale and the URL handlers are process-wide, so tests that change
 * them put them back for those that follow.
 */
#include "DialogTestSupport.h"

#include "UfrmAbout.h"
#include "WindowStrings.h"
#include "qorColors.h"
#include "qorPaint.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using DialogTestSupport::WhenShown;

namespace {

// Colours equal within a rounding step of the gradient.
bool Near(const QColor &a, const QColor &b, int tolerance = 2)
{
    // The tolerance is inclusive and applies to each channel on its own; alpha is not compared.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

QImage Render(TfrmAbout &dialog)
{
    // RGB32 gives fully opaque pixel values, so they can be compared directly with QColor::rgb(),
    // which also reports full alpha. The grab works on a dialog that was never shown.
    return dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Records the addresses handed to the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> Opened;

public slots:
    // QDesktopServices finds this by its name, "open", so it has to stay a slot taking one QUrl.
    void open(const QUrl &url) { Opened << url; }
};

class AboutDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the captions compared below do not depend on the name of
    // the test executable.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Pixmora")); }

    void captionAndTitleFollowTheApplication();
    void paintedBandAndSeparators();
    void paintedIcon();
    void linkLabels_data();
    void linkLabels();
    void enterAndEscapeBothPressOk_data();
    void enterAndEscapeBothPressOk();
    void groupedFigures_data();
    void groupedFigures();
    void memoryFigures_data();
    void memoryFigures();
    void memInfo_data();
    void memInfo();
    void machineMemory();
    void gradientDirection_data();
    void gradientDirection();
};

void AboutDialogTest::captionAndTitleFollowTheApplication()
{
    TfrmAbout pixmora;
    QCOMPARE(pixmora.windowTitle(), QStringLiteral("О программе Pixmora"));
    const QImage before = Render(pixmora);

    // The first dialog has already been rendered, so its image keeps the old name. The second
    // dialog is constructed after the change and has to pick up the new one.
    QCoreApplication::setApplicationName(QStringLiteral("Pixmora Next"));
    TfrmAbout other;
    const QImage after = Render(other);
    // Restored before the comparisons, because a failing QCOMPARE or QVERIFY returns from the
    // function at once and later tests would see the wrong name.
    QCoreApplication::setApplicationName(QStringLiteral("Pixmora"));
    QCOMPARE(other.windowTitle(), QStringLiteral("О программе Pixmora Next"));
    // The bold title line (rows 12 to 27, right of the icon) changes; the version line does not.
    QVERIFY(before.copy(56, 12, 300, 16) != after.copy(56, 12, 300, 16));
    QCOMPARE(before.copy(56, 28, 300, 14), after.copy(56, 28, 300, 14));
}

void AboutDialogTest::paintedBandAndSeparators()
{
    TfrmAbout dialog;
    const QImage image = Render(dialog);
    const int W = dialog.width();
    QCOMPARE(image.width(), 372);
    const QColor band(196, 156, 255);
    // The band takes up rows 0 to 55, and the first separator starts at row 56. Equal colours at
    // the top, near it and at the bottom show that the gradient runs only sideways. Its middle is
    // the mean of the ends: red (255 + 196) / 2 = 225.5 and green (255 + 156) / 2 = 205.5, hence
    // 226 and 206 below.
    for (const int y : {0, 5, 55}) {
        QVERIFY2(Near(image.pixelColor(0, y), Qt::white), qPrintable(QString::number(y)));
        QVERIFY2(Near(image.pixelColor(W - 1, y), band, 3), qPrintable(QString::number(y)));
    }
    // Half way the gradient is half way between its colours.
    QVERIFY(Near(image.pixelColor(W / 2, 50), QColor(226, 206, 255), 4));

    const QColor shadow = ColorToQColor(clBtnShadow, dialog.palette());
    const QColor highlight = ColorToQColor(clBtnHighlight, dialog.palette());
    const QColor face = dialog.palette().color(QPalette::Button);
    // If the shadow matched the highlight or the face colour, the row checks below could pass with
    // a separator missing or its lines swapped.
    QVERIFY(shadow != highlight && shadow != face);
    // Both edges and a point between them are sampled, so a separator that stops short of the
    // dialog's border fails. The face rows around it fix its thickness at two pixels.
    for (const int x : {0, W / 3, W - 1}) {
        QCOMPARE(image.pixel(x, 56), shadow.rgb());
        QCOMPARE(image.pixel(x, 57), highlight.rgb());
        QCOMPARE(image.pixel(x, 58), face.rgb());
        QCOMPARE(image.pixel(x, 159), face.rgb());
        QCOMPARE(image.pixel(x, 160), shadow.rgb());
        QCOMPARE(image.pixel(x, 161), highlight.rgb());
        QCOMPARE(image.pixel(x, 162), face.rgb());
    }
    // Texts stand on their rows: something is drawn where the version line and the memory
    // lines begin, nothing left of them.
    const auto inked = [&](const QRect &area) {
        // QRect::bottom() and right() are the last row and column inside the area, hence <=. A
        // 13-pixel area starting at 76 covers rows 76 to 88.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != face.rgb())
                    return true;
        return false;
    };
    for (const int y : {76, 124, 138})
        QVERIFY2(inked(QRect(56, y, 60, 13)), qPrintable(QString::number(y)));
    QVERIFY(inked(QRect(184, 76, 30, 13)));
    QVERIFY(inked(QRect(184, 96, 30, 13)));
    // Covers columns 0 to 49 and rows 62 to 156, which lie between the two separators.
    QVERIFY(!inked(QRect(0, 62, 50, 95)));
}

void AboutDialogTest::paintedIcon()
{
    TfrmAbout dialog;
    const QImage image = Render(dialog);
    // The icon is expected unscaled with its corner at (12, 12). Only opaque pixels can be
    // compared, since translucent ones would be blended with the gradient behind them.
    const QImage icon = ApplicationIcon().pixmap(32, 32).toImage();
    QVERIFY(!icon.isNull());
    // Opaque pixels of the icon: its panel and its dots.
    for (const QPoint p : {QPoint(16, 16), QPoint(7, 4), QPoint(4, 28), QPoint(27, 20)})
        QCOMPARE(image.pixel(QPoint(12, 12) + p), icon.pixel(p));
}

void AboutDialogTest::linkLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QUrl>("target");
    QTest::newRow("e-mail") << QStringLiteral("lblMail") << QPoint(232, 76)
                            << QUrl(QStringLiteral("mailto:") + ResourceStrings::MakerEmail());
    QTest::newRow("web") << QStringLiteral("lblInternet") << QPoint(232, 96)
                         << QUrl(ResourceStrings::MakerWeb());
}

void AboutDialogTest::linkLabels()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QUrl, target);
    UrlRecorder recorder;
    // Handlers are registered per scheme, so the row's own target decides which one is replaced.
    // Opening the link then calls the recorder and starts no mail program or browser.
    QDesktopServices::setUrlHandler(target.scheme(), &recorder, "open");
    TfrmAbout dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *label = dialog.findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->pos(), position);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    // The caption is drawn in the hot-light colour.
    const QRgb hotLight = ColorToQColor(clHotLight).rgb();
    const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    bool inHotLight = false;
    // One exact match is enough, because antialiasing may mix the edges of the letters with the
    // background.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            inHotLight |= drawn.pixel(x, y) == hotLight;
    QVERIFY(inHotLight);

    // The event is sent straight to the label, so the result does not depend on where the real
    // pointer is. sendEvent returns after the label has handled it, and the font can be read at
    // once.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(label, &enter);
    QVERIFY(label->font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    QVERIFY(!label->font().underline());

    // The right click comes first, while the list must still be empty. The final comparison then
    // also proves that the left click opened the address exactly once.
    QTest::mouseClick(label, Qt::RightButton);
    QVERIFY(recorder.Opened.isEmpty());
    QTest::mouseClick(label, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(target.scheme());
    QCOMPARE(recorder.Opened, QList<QUrl>{target});
}

void AboutDialogTest::enterAndEscapeBothPressOk_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void AboutDialogTest::enterAndEscapeBothPressOk()
{
    QFETCH(int, key);
    // Neither Rejected (0) nor Accepted (1), so a callback that never ran cannot pass for a
    // result.
    int result = -1;
    bool okFocused = false;
    // Has to be set up before ShowAbout(), and its findings are read after that call returns. The
    // lambda only records values, because a failing QVERIFY inside it would leave the lambda and
    // not the test.
    WhenShown<TfrmAbout>([&](TfrmAbout *dialog) {
        if (QTest::qWaitForWindowActive(dialog))
            okFocused = QApplication::focusWidget() &&
                        QApplication::focusWidget()->objectName() == QStringLiteral("btnOk");
        QTest::keyClick(dialog, Qt::Key(key));
        result = dialog->result();
    });
    ShowAbout();
    QVERIFY(okFocused);
    // Escape must accept as well, unlike the QDialog default, where it rejects.
    QCOMPARE(result, int(QDialog::Accepted));
}

void AboutDialogTest::groupedFigures_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<quint64>("value");
    QTest::addColumn<QString>("text");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QTest::newRow("3072, German") << german << quint64(3072) << QStringLiteral("3.072");
    QTest::newRow("3072, English") << english << quint64(3072) << QStringLiteral("3,072");
    // The separator is asked of the locale and not written out, so the row holds whichever space
    // character Qt's locale data uses.
    QTest::newRow("3072, Russian")
        << russian << quint64(3072) << QStringLiteral("3") + russian.groupSeparator() + "072";
    // The C locale is expected to group with commas too.
    QTest::newRow("3072, C locale") << QLocale::c() << quint64(3072) << QStringLiteral("3,072");
    QTest::newRow("zero") << english << quint64(0) << QStringLiteral("0");
    QTest::newRow("three digits") << english << quint64(999) << QStringLiteral("999");
    QTest::newRow("beyond 32 bits of bytes: 64 GiB")
        << english << quint64(65536) << QStringLiteral("65,536");
    // The values count megabytes: 2^30 of them make 2^50 bytes. In the row above, 64 * 1024 =
    // 65536.
    QTest::newRow("a petabyte machine")
        << english << (quint64(1) << 30) << QStringLiteral("1,073,741,824");
}

void AboutDialogTest::groupedFigures()
{
    QFETCH(QLocale, locale);
    QFETCH(quint64, value);
    QFETCH(QString, text);
    QCOMPARE(FormatGroupedNumber(value, locale), text);
}

void AboutDialogTest::memoryFigures_data()
{
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    // A no-break space, which an ordinary space in the output would not match.
    const QString space = QStringLiteral("\u00A0");
    // Here the input is bytes and the text is whole megabytes: 3 * 2^30 / 2^20 = 3072.
    QTest::newRow("3 GiB under an English desktop")
        << QLocale(QLocale::English, QLocale::UnitedStates) << (quint64(3) << 30)
        << "3" + space + "072";
    QTest::newRow("24 GiB under a German desktop")
        << QLocale(QLocale::German, QLocale::Germany) << quint64(24104) * 1048576
        << "24" + space + "104";
    QTest::newRow("the C locale") << QLocale::c() << (quint64(1) << 50)
                                  << "1" + space + "073" + space + "741" + space + "824";
    QTest::newRow("below a thousand") << QLocale::c() << quint64(999) * 1048576 << "999";
    // 1048575 is one byte short of a megabyte, so the division must round down to 0.
    QTest::newRow("part of a megabyte drops") << QLocale::c() << quint64(1048575) << "0";
}

// The figures are grouped the Russian way, whatever the desktop's locale.
void AboutDialogTest::memoryFigures()
{
    QFETCH(QLocale, system);
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    // A default-constructed QLocale is a copy of the current default, so it has to be taken before
    // setDefault().
    const QLocale saved;
    QLocale::setDefault(system);
    QCOMPARE(MemoryFigure(bytes), text);
    QLocale::setDefault(saved);
}

void AboutDialogTest::memInfo_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<quint64>("available");
    // The kB figures are units of 1024 bytes, and the parsed status holds bytes.
    QTest::newRow("usual") << QByteArray(
                                  "MemTotal:       16318816 kB\nMemFree:          512000 kB\n"
                                  "MemAvailable:    8159408 kB\nBuffers:  1 kB\n")
                           << true << quint64(16318816) * 1024 << quint64(8159408) * 1024;
    // The fields stand in reverse order, so parsing must go by name and not by position. 67108864
    // kB * 1024 is 2^36 bytes, which needs more than 32 bits.
    QTest::newRow("64 GiB, above any 32-bit count")
        << QByteArray("MemAvailable: 60000000 kB\nMemTotal: 67108864 kB\n") << true
        << (quint64(64) << 30) << quint64(60000000) * 1024;
    // Both fields are required: MemFree does not stand in for a missing MemAvailable. The zeros in
    // the invalid rows are fillers that are never compared.
    QTest::newRow("no MemAvailable")
        << QByteArray("MemTotal: 1024 kB\nMemFree: 512 kB\n") << false << quint64(0) << quint64(0);
    QTest::newRow("garbage") << QByteArray("MemTotal: lots\nMemAvailable: 12 kB\n") << false
                             << quint64(0) << quint64(0);
    QTest::newRow("empty") << QByteArray() << false << quint64(0) << quint64(0);
}

void AboutDialogTest::memInfo()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(quint64, total);
    QFETCH(quint64, available);
    const std::optional<TMemoryStatus> status = ParseMemInfo(text);
    QCOMPARE(status.has_value(), valid);
    // An empty optional must not be dereferenced, so the figures are read only for valid rows.
    if (valid) {
        QCOMPARE(status->TotalPhys, total);
        QCOMPARE(status->AvailPhys, available);
    }
}

void AboutDialogTest::machineMemory()
{
    const TMemoryStatus status = ReadMemoryStatus();
    // The real figures differ from machine to machine, so only bounds are checked: at least 64 MiB
    // in total, and no more available than that total.
    QVERIFY(status.TotalPhys >= quint64(64) << 20);
    QVERIFY(status.AvailPhys <= status.TotalPhys);
}

void AboutDialogTest::gradientDirection_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("1: left to right") << 1 << true;
    QTest::newRow("0: top to bottom") << 0 << false;
    QTest::newRow("2: top to bottom") << 2 << false;
    // Only the value 1 selects the horizontal direction; the flag is not treated as "any
    // non-zero".
    QTest::newRow("255: top to bottom") << 255 << false;
}

void AboutDialogTest::gradientDirection()
{
    QFETCH(int, flag);
    QFETCH(bool, horizontal);
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The inner scope destroys the painter, which finishes the painting before the image is
        // read.
        QPainter painter(&image);
        // The colour integers hold red in the lowest byte: 0x00FF9CC4 is red C4 = 196, green 9C =
        // 156 and blue FF = 255, the end colour below.
        FillGradient(painter, QRect(10, 5, 80, 50), 0xFFFFFF, 0x00FF9CC4, quint8(flag));
    }
    const QColor start(Qt::white);
    const QColor end(196, 156, 255);
    // The rectangle covers columns 10 to 89 and rows 5 to 54. These four points lie one pixel
    // outside its left, right, top and bottom edges and must stay black.
    QCOMPARE(image.pixelColor(9, 30), QColor(Qt::black));
    QCOMPARE(image.pixelColor(90, 30), QColor(Qt::black));
    QCOMPARE(image.pixelColor(50, 4), QColor(Qt::black));
    QCOMPARE(image.pixelColor(50, 55), QColor(Qt::black));
    const QPoint first = horizontal ? QPoint(10, 30) : QPoint(50, 5);
    const QPoint last = horizontal ? QPoint(89, 30) : QPoint(50, 54);
    QVERIFY(Near(image.pixelColor(first), start));
    QVERIFY(Near(image.pixelColor(last), end, 3));
    // Across the direction the colour does not change.
    const QPoint across = horizontal ? QPoint(0, 20) : QPoint(30, 0);
    // Both steps stay inside the rectangle: (89, 30) moves to rows 50 and 10, and (50, 54) to
    // columns 80 and 20.
    QCOMPARE(image.pixelColor(last + across), image.pixelColor(last));
    QCOMPARE(image.pixelColor(last - across), image.pixelColor(last));
}

// Supplies main() with the application object that widgets need. The .moc include below is
// required because classes with Q_OBJECT are defined in this .cpp.
QTEST_MAIN(AboutDialogTest)
#include "AboutDialogTest.moc"
