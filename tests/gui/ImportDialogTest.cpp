// The import dialog offscreen: its options reach the preview, errors disable OK.

#include "FontLayout.h"
#include "UfrmImportFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

class ImportDialogTest : public QObject
{
    Q_OBJECT

private:
    template <typename T> static T *Child(QObject &dialog, const char *name)
    {
        T *child = dialog.findChild<T *>(QLatin1String(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }

private slots:
    void ScalableFontFollowsItsOptions();
    void BitmapFontOffersItsSizes();
    void LayoutChoiceReachesTheFont();
};

void ImportDialogTest::ScalableFontFollowsItsOptions()
{
    const QString file = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const QByteArray bytes = ReadFontFile(file);
    TfrmImportFont dialog(file, bytes, InspectFont(bytes));
    auto *range = Child<QLineEdit>(dialog, "edRange");
    auto *ok = Child<QPushButton>(dialog, "btnOK");
    QVERIFY(Child<QSpinBox>(dialog, "sePixelSize")->isVisibleTo(&dialog));
    QVERIFY(!Child<QComboBox>(dialog, "cbPixelSize")->isVisibleTo(&dialog));
    QCOMPARE(dialog.Result().Font.Geometry.CharCount, 95);

    // Codes the font lacks are listed, and the font is still offered.
    range->setText(QStringLiteral("65,0xE000"));
    QTRY_COMPARE(dialog.Result().MissingCodes, QList<int>{0xE000});
    QVERIFY(ok->isEnabled());
    QVERIFY(Child<QLabel>(dialog, "lblMissing")->text().contains(QStringLiteral("0xE000")));

    // A list that cannot be read says why and offers nothing.
    range->setText(QStringLiteral("65-"));
    QTRY_VERIFY(!ok->isEnabled());
    QVERIFY(Child<QLabel>(dialog, "lblSummary")->text().contains(QStringLiteral("65-")));

    // Character set, size, widths and baseline reach the font.
    range->setText(QStringLiteral("0xC0-0xC1"));
    auto *charset = Child<QComboBox>(dialog, "cbCharset");
    charset->setCurrentIndex(charset->findText(QStringLiteral("Windows-1251")));
    Child<QSpinBox>(dialog, "sePixelSize")->setValue(12);
    Child<QCheckBox>(dialog, "chbProportional")->setChecked(true);
    QTRY_VERIFY(ok->isEnabled() && !dialog.Result().Font.Widths.isEmpty());
    QCOMPARE(dialog.Options().Charset, TCharset::Windows1251);
    QCOMPARE(dialog.Options().PixelSize, 12);
    QVERIFY(dialog.Result().MissingCodes.isEmpty());
    Child<QCheckBox>(dialog, "chbAutoBaseline")->setChecked(false);
    auto *baseline = Child<QSpinBox>(dialog, "seBaseline");
    QVERIFY(baseline->isEnabled());
    QCOMPARE(baseline->value(), dialog.Result().Font.Baseline);
    baseline->setValue(baseline->value() + 3);
    QTRY_COMPARE(dialog.Result().Font.Baseline, baseline->value());
}

void ImportDialogTest::BitmapFontOffersItsSizes()
{
    const QString file = QStringLiteral("/usr/share/fonts/opentype/terminus/terminus-normal.otb");
    const QByteArray bytes = ReadFontFile(file);
    TfrmImportFont dialog(file, bytes, InspectFont(bytes));
    auto *sizes = Child<QComboBox>(dialog, "cbPixelSize");
    QVERIFY(sizes->isVisibleTo(&dialog));
    QVERIFY(!Child<QSpinBox>(dialog, "sePixelSize")->isVisibleTo(&dialog));
    QCOMPARE(sizes->count(), 9);
    QCOMPARE(sizes->itemText(0), QStringLiteral("12"));
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("16")));
    QTRY_COMPARE(dialog.Result().Font.Geometry.YSize, 16);
    QCOMPARE(dialog.Result().Font.Geometry.XSize, 8);
}

// Classic first and chosen; a layout with boxes takes each glyph's advance though the widths
// are not asked for, on the same cell and baseline.
void ImportDialogTest::LayoutChoiceReachesTheFont()
{
    const QString file = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const QByteArray bytes = ReadFontFile(file);
    TfrmImportFont dialog(file, bytes, InspectFont(bytes));
    auto *layouts = Child<QComboBox>(dialog, "cbLayout");
    QCOMPARE(layouts->count(), FontLayouts().size());
    QCOMPARE(layouts->currentData().toString(), DefaultFontLayout().name());
    QCOMPARE(&dialog.Layout(), &DefaultFontLayout());
    const TFontModel classic = dialog.Result().Font;
    QCOMPARE(classic.Layout, DefaultFontLayout().name());
    QVERIFY(classic.Widths.isEmpty());

    layouts->setCurrentIndex(layouts->findData(QStringLiteral("lvgl")));
    QTRY_COMPARE(dialog.Result().Font.Layout, QStringLiteral("lvgl"));
    QCOMPARE(dialog.Layout().name(), QStringLiteral("lvgl"));
    QVERIFY(!Child<QCheckBox>(dialog, "chbProportional")->isEnabled());
    const TFontModel &lvgl = dialog.Result().Font;
    QCOMPARE(lvgl.Widths, dialog.Result().Advances);
    QVERIFY(lvgl.Widths.at('i' - 32) < lvgl.Widths.at('W' - 32));
    QCOMPARE(lvgl.FontData, classic.FontData);
    QCOMPARE(lvgl.Baseline, classic.Baseline);
    QCOMPARE(lvgl.LineAdvance, classic.LineAdvance);

    // Back to a cell layout: one width for all again.
    layouts->setCurrentIndex(layouts->findData(QStringLiteral("glcd")));
    QTRY_COMPARE(dialog.Result().Font.Layout, QStringLiteral("glcd"));
    QVERIFY(dialog.Result().Font.Widths.isEmpty());
    QVERIFY(Child<QCheckBox>(dialog, "chbProportional")->isEnabled());
}

QTEST_MAIN(ImportDialogTest)
#include "ImportDialogTest.moc"
