#include "DialogTestSupport.h"

#include "ResourceStrings.h"
#include "UfrmAbout.h"
#include "UfrmGenOptions.h"
#include "UfrmSettings.h"

#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

const QString kTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

enum class TDialog
{
    GenOptions,
    Settings,
    About
};

std::unique_ptr<QDialog> Create(TDialog kind)
{
    switch (kind) {
    case TDialog::GenOptions:
        return std::make_unique<TfrmGenOptions>();
    case TDialog::Settings:
        return std::make_unique<TfrmSettings>();
    case TDialog::About:
        return std::make_unique<TfrmAbout>();
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(TDialog)

// Every text of every dialog fits its control, with Tahoma and with the font that fontconfig
// puts in its place when Tahoma is missing.
class DialogLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void noTextClipped_data();
    void noTextClipped();
};

void DialogLayoutTest::noTextClipped_data()
{
    QTest::addColumn<TDialog>("kind");
    QTest::addColumn<bool>("tahoma");
    for (const bool tahoma : {false, true}) {
        const char *font = tahoma ? "Tahoma" : "substitute font";
        QTest::addRow("generation options, %s", font) << TDialog::GenOptions << tahoma;
        QTest::addRow("settings, %s", font) << TDialog::Settings << tahoma;
        QTest::addRow("about, %s", font) << TDialog::About << tahoma;
    }
}

void DialogLayoutTest::noTextClipped()
{
    QFETCH(TDialog, kind);
    QFETCH(bool, tahoma);
    if (tahoma && !QFile::exists(kTahoma))
        QSKIP("Tahoma of fonts-wine is not installed");
    const int font = tahoma ? QFontDatabase::addApplicationFont(kTahoma) : -1;
    const auto removeFont = qScopeGuard([font] {
        if (font >= 0)
            QFontDatabase::removeApplicationFont(font);
    });
    if (tahoma)
        QVERIFY(font >= 0);

    const std::unique_ptr<QDialog> dialog = Create(kind);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QStringList clipped = DialogTestSupport::ClippedTexts(dialog.get());
    if (kind == TDialog::About) {
        // The captions painted before the links end before the links begin.
        const QFontMetrics metrics(dialog->font());
        const auto *mail = dialog->findChild<QLabel *>(QStringLiteral("lblMail"));
        const auto *internet = dialog->findChild<QLabel *>(QStringLiteral("lblInternet"));
        if (184 + metrics.horizontalAdvance(ResourceStrings::EmailCaption()) > mail->x())
            clipped << QStringLiteral("Email:");
        if (184 + metrics.horizontalAdvance(ResourceStrings::InternetCaption()) > internet->x())
            clipped << QStringLiteral("Internet:");
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
}

QTEST_MAIN(DialogLayoutTest)
#include "DialogLayoutTest.moc"
