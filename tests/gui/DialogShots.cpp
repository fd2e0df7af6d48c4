// Saves pictures of the dialogs and widgets for looking at them on a real display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" dialog_shots OUTDIR
// Not a test of its own; the dialogs' behaviour is tested offscreen.

#include "ColorPickerButton.h"
#include "PixmoraOptions.h"
#include "UfrmAbout.h"
#include "UfrmGenOptions.h"
#include "UfrmImportFont.h"
#include "UfrmSettings.h"
#include "qorGrabSplitter.h"
#include "qorPaint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool Save(QWidget &widget, const QDir &dir, const QString &name)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        return false;
    QTest::qWait(200);
    return widget.grab().save(dir.filePath(name));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        qWarning("usage: dialog_shots OUTDIR");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFile::exists(tahoma))
        QFontDatabase::addApplicationFont(tahoma);
    QApplication::setApplicationName(QStringLiteral("Pixmora"));
    QApplication::setWindowIcon(ApplicationIcon());

    QTemporaryDir options;
    TPixmoraOptions appOptions(options.filePath(QStringLiteral("pixmora.ini")));
    AppOptions = &appOptions;
    appOptions.setDstFileHeader(QStringLiteral("#include <stdint.h>^^// Шрифт 5x7"));
    appOptions.setDstFileFooter(QStringLiteral("};^"));
    appOptions.setDstFileArrayDecl(QStringLiteral("const uint8_t %s[%d] = {"));
    appOptions.setDotSize(3);
    appOptions.setBgColor(TColor(0xFF00000F));

    bool ok = true;
    TfrmGenOptions genOptions;
    genOptions.LoadFromOptions();
    ok &= Save(genOptions, dir, QStringLiteral("genoptions.png"));
    // Empty fields: the grey examples and the warning line.
    appOptions.setDstFileHeader(QString());
    appOptions.setDstFileFooter(QString());
    appOptions.setDstFileArrayDecl(QString());
    TfrmGenOptions emptyGenOptions;
    emptyGenOptions.LoadFromOptions();
    ok &= Save(emptyGenOptions, dir, QStringLiteral("genoptions-empty.png"));
    TfrmSettings settings;
    settings.LoadFromOptions();
    ok &= Save(settings, dir, QStringLiteral("settings.png"));
    TfrmAbout about;
    ok &= Save(about, dir, QStringLiteral("about.png"));

    // The import dialog with its preview: DejaVu Sans at 16 pixels, Latin and Cyrillic and
    // two codes the font lacks.
    const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (QFile::exists(dejaVu)) {
        const QByteArray bytes = ReadFontFile(dejaVu);
        TfrmImportFont import(dejaVu, bytes, InspectFont(bytes));
        import.findChild<QLineEdit *>(QStringLiteral("edRange"))
            ->setText(QStringLiteral("32-126,0x410-0x44F,0xE000-0xE001"));
        import.resize(900, 760);
        QTest::qWait(400);
        ok &= Save(import, dir, QStringLiteral("import.png"));
    }

    // The colour button's palette, opened from a button of the settings dialog.
    auto *button = settings.findChild<ColorPickerButton *>(QStringLiteral("btnBgColor"));
    button->ShowPalette();
    if (ColorPalettePopup *palette = button->Palette())
        ok &= Save(*palette, dir, QStringLiteral("palette.png"));

    // The middle of the three bars of the main window at their design sizes, eight times
    // enlarged, one below the other.
    QImage bars(8 * 60, 8 * 3 * 24, QImage::Format_RGB32);
    bars.fill(Qt::white);
    QPainter painter(&bars);
    int top = 0;
    for (const QSize size : {QSize(728, 4), QSize(4, 332), QSize(6, 328)}) {
        const bool vertical = size.width() < size.height();
        TSplitter splitter(vertical ? Qt::Horizontal : Qt::Vertical);
        splitter.addWidget(new QLabel(QStringLiteral("A")));
        splitter.addWidget(new QLabel(QStringLiteral("B")));
        splitter.setHandleWidth(vertical ? size.width() : size.height());
        splitter.resize(vertical ? QSize(200, size.height()) : QSize(size.width(), 200));
        splitter.show();
        ok &= QTest::qWaitForWindowExposed(&splitter);
        QSplitterHandle *handle = splitter.handle(1);
        ok &= handle->size() == size;
        const QRect middle(QPoint(size.width() / 2 - 30, size.height() / 2 - 12), QSize(60, 24));
        const QRect shown = middle.intersected(handle->rect());
        painter.drawImage(
            QRect(8 * (shown.topLeft() - middle.topLeft()) + QPoint(0, top), 8 * shown.size()),
            handle->grab().toImage().copy(shown));
        top += 8 * 24;
    }
    painter.end();
    ok &= bars.save(dir.filePath(QStringLiteral("splitters.png")));
    return ok ? 0 : 1;
}
