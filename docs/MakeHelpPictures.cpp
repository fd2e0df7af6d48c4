// Build tool: takes the pictures of the user guide from the real window, run on the offscreen
// platform, so that they always show the program as it is built. Also writes the table of the
// window's keyboard shortcuts, read from its own actions.
//   make-help-pictures OUTDIR SAMPLE_FONT

#include "FileWriter.h"
#include "FontLayout.h"
#include "PixmoraError.h"
#include "PixmoraOptions.h"
#include "UfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

int Fail(const QString &message)
{
    std::fputs(("make-help-pictures: " + message + '\n').toUtf8().constData(), stderr);
    return 1;
}

/// Lets the window lay itself out and paint, as a shown window would before a look at it.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

/// Writes a picture as PNG through the program's one writer.
bool SavePng(const QPixmap &picture, const QString &fileName)
{
    QByteArray png;
    QBuffer buffer(&png);
    QString reason;
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG") &&
           WriteFileAtomically(fileName, png, reason);
}

bool Save(QWidget *widget, const QDir &dir, const QString &name)
{
    Settle();
    return SavePng(widget->grab(), dir.filePath(name));
}

template <typename T> T *Child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

/// Runs action; the first modal dialog that it opens is handed to answer, which closes it.
void WithModal(const std::function<void()> &action, const std::function<void(QWidget *)> &answer)
{
    QObject context;
    std::function<void()> poll = [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            answer(modal);
            return;
        }
        QTimer::singleShot(5, &context, poll);
    };
    QTimer::singleShot(5, &context, poll);
    action();
}

void Trigger(QObject *window, const char *action)
{
    if (auto *command = Child<QAction>(window, action))
        command->trigger();
}

/// Puts the geometry into the edit boxes and runs Show, as a user does.
void ShowFont(TfrmMain &window, int width, int height, int first)
{
    Child<QLineEdit>(&window, "edXSize")->setText(QString::number(width));
    Child<QLineEdit>(&window, "edYSize")->setText(QString::number(height));
    Child<QLineEdit>(&window, "edStartChar")->setText(QString::number(first));
    Trigger(&window, "btnShowFont");
}

void SelectGlyph(TfrmMain &window, int glyph)
{
    auto *list = Child<QListView>(&window, "ListBox1");
    const QModelIndex index = list->model()->index(glyph, 0);
    list->scrollTo(index, QAbstractItemView::PositionAtCenter);
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

/// The keyboard shortcuts of the window's commands as a Markdown table.
QByteArray ShortcutTable(const TfrmMain &window)
{
    QByteArray rows = "| Клавиши | Команда окна |\n|---|---|\n";
    for (const QAction *action : window.findChildren<QAction *>()) {
        QStringList keys;
        for (const QKeySequence &key : action->shortcuts())
            keys << key.toString(QKeySequence::NativeText);
        if (keys.isEmpty() || action->text().isEmpty())
            continue;
        QString name = action->text();
        name.remove(QLatin1Char('&'));
        rows += ("| " + keys.join(QStringLiteral(", ")) + " | " + name + " |\n").toUtf8();
    }
    return rows;
}

/// The byte order of a layout: a grid of the glyph's pixels in the style of the window's grid,
/// each cell naming the value its pixel lies in (in hex, counted in its declaration) and the
/// bit (0 = least significant); the cells of one value share a colour.
QPixmap PixelPlacesPicture(const TFontPlaces &places, int width, int height, const QFont &font)
{
    const QFontMetrics metrics(font);
    const int cell = metrics.horizontalAdvance(QStringLiteral("00:0")) + 8;
    QPixmap picture((width + 1) * cell + 1, (height + 1) * cell + 1);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    const QColor header(0xF0, 0xF0, 0xF0);
    const QColor shades[] = {QColor(0xFF, 0xE0, 0xA0), QColor(0xB8, 0xE0, 0xFF),
                             QColor(0xC8, 0xF0, 0xC0), QColor(0xF0, 0xC8, 0xF0)};
    for (int x = 0; x < width; ++x) {
        const QRect r((x + 1) * cell, 0, cell, cell);
        painter.fillRect(r, header);
        painter.drawText(r, Qt::AlignCenter, QString::number(x + 1));
    }
    for (int y = 0; y < height; ++y) {
        const QRect r(0, (y + 1) * cell, cell, cell);
        painter.fillRect(r, header);
        painter.drawText(r, Qt::AlignCenter, QString::number(y + 1));
        for (int x = 0; x < width; ++x) {
            const TPixelPlace place = places.pixelPlace(0, x, y);
            const QRect c((x + 1) * cell, (y + 1) * cell, cell, cell);
            painter.fillRect(c, shades[(place.Values.First + place.Values.Array) % 4]);
            painter.drawText(c, Qt::AlignCenter,
                             QStringLiteral("%1:%2")
                                 .arg(place.Values.First, 2, 16, QLatin1Char('0'))
                                 .arg(place.Bit)
                                 .toUpper());
        }
    }
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    for (int i = 0; i <= width + 1; ++i)
        painter.drawLine(i * cell, 0, i * cell, (height + 1) * cell);
    for (int i = 0; i <= height + 1; ++i)
        painter.drawLine(0, i * cell, (width + 1) * cell, i * cell);
    return picture;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pixmora"));
    const QStringList args = QApplication::arguments();
    if (args.size() != 3)
        return Fail(QStringLiteral("usage: make-help-pictures OUTDIR SAMPLE_FONT"));
    const QDir dir(args.at(1));
    if (!dir.mkpath(QStringLiteral(".")))
        return Fail(QStringLiteral("cannot make %1").arg(args.at(1)));
    // The designed face where the machine has it, as the program itself does.
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));

    QTemporaryDir work;
    if (!work.isValid())
        return Fail(QStringLiteral("no temporary folder"));
    const QString sample = work.filePath(QStringLiteral("font5x8.c"));
    if (!QFile::copy(args.at(2), sample))
        return Fail(QStringLiteral("cannot read %1").arg(args.at(2)));

    bool ok = true;
    {
        TfrmMain window(work.filePath(QStringLiteral("pixmora.ini")));
        window.resize(960, 640);
        window.show();

        // First steps: open, show, pick a glyph, generate. Dots of three pixels in the list
        // show the glyphs in the picture.
        AppOptions->setDotSize(3);
        window.OpenFile(sample);
        ok &= Save(&window, dir, QStringLiteral("step-open.png"));
        ShowFont(window, 5, 8, 0);
        SelectGlyph(window, 'A');
        ok &= Save(&window, dir, QStringLiteral("step-show.png"));
        AppOptions->setDstFileHeader(QStringLiteral("// 5x8 font"));
        AppOptions->setDstFileFooter(QStringLiteral("};"));
        AppOptions->setDstFileArrayDecl(QStringLiteral("const unsigned char %s[%d] = {"));
        WithModal([&] { Trigger(&window, "btnGenerate"); },
                  [&](QWidget *dialog) {
                      ok &= Save(dialog, dir, QStringLiteral("step-generate.png"));
                      QMetaObject::invokeMethod(dialog, "accept");
                  });
        ok &= Save(&window, dir, QStringLiteral("step-generated.png"));

        // The byte order of the layout: a glyph of 8 x 12 pixels whose bytes hold their own
        // index, so that each cell of the grid names the byte its pixel lies in, and the set
        // pixels of a column are the bits of that number, least significant at the top.
        const QString order = work.filePath(QStringLiteral("order.c"));
        QFile orderFile(order);
        if (!orderFile.open(QIODevice::WriteOnly))
            return Fail(QStringLiteral("cannot write %1").arg(order));
        orderFile.write("const unsigned char order[] = {\n"
                        "0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,\n"
                        "0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F\n"
                        "};\n");
        orderFile.close();
        window.OpenFile(order);
        ShowFont(window, 8, 12, 0);
        SelectGlyph(window, 0);
        auto *grid = Child<QTableView>(&window, "DrawGrid1");
        Settle();
        // The headers and the cells, without the empty rest of the pane.
        const QRect cells(
            0, 0, grid->verticalHeader()->width() + grid->horizontalHeader()->length() + 2,
            grid->horizontalHeader()->height() + grid->verticalHeader()->length() + 2);
        ok &= SavePng(grid->grab(cells & grid->rect()),
                      dir.filePath(QStringLiteral("layout-classic.png")));

        // Every other layout whose pixels have bits of their own, drawn from where it stores
        // each pixel of an 8 x 12 glyph. Every pixel is set: a layout that stores a box of ink
        // stores the whole cell.
        for (const TFontLayout *layout : FontLayouts()) {
            if (layout == &DefaultFontLayout())
                continue;
            TFontModel glyph = NewFont(QString(), QStringLiteral("order"), 8, 12, 'A', 1);
            glyph.FontData.fill(char(0xFF));
            TFontPlaces places;
            try {
                places = layout->places(glyph, {});
            } catch (const TPixmoraError &) {
                continue;
            }
            if (!places.pixelPlace(0, 0, 0).ownBit())
                continue;
            ok &= SavePng(PixelPlacesPicture(places, 8, 12, grid->font()),
                          dir.filePath(QStringLiteral("layout-%1.png").arg(layout->name())));
        }

        QString reason;
        ok &= WriteFileAtomically(dir.filePath(QStringLiteral("shortcuts.md")),
                                  ShortcutTable(window), reason);
    }
    return ok ? 0 : Fail(QStringLiteral("a picture could not be written"));
}
