// The main window with the benchmark font (65,535 glyphs of 16 x 24, about 19 MB of source):
// Show through the real window, and the painting of one screen of glyph list items.

#include "BenchFont.h"
#include "BenchSupport.h"
#include "UfrmMain.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A shown window with the benchmark font in the source editor and its geometry in the edit
// boxes, on an options file of its own.
class TBenchWindow
{
public:
    TBenchWindow()
    {
        FWindow = std::make_unique<TfrmMain>(FDir.filePath(QStringLiteral("pixmora.ini")));
        FWindow->resize(1024, 768);
        FWindow->show();
        Find<QsciScintilla>("Memo1")->setText(BenchFontSource());
        Find<QLineEdit>("edXSize")->setText(QString::number(kBenchXSize));
        Find<QLineEdit>("edYSize")->setText(QString::number(kBenchYSize));
        Find<QLineEdit>("edStartChar")->setText(QStringLiteral("0"));
        QApplication::processEvents();
    }

    template <typename T> T *Find(const char *name) const
    {
        return FWindow->findChild<T *>(QLatin1String(name));
    }

    void Show() const { Find<QAction>("btnShowFont")->trigger(); }
    TfrmMain &Window() { return *FWindow; }

private:
    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FWindow;
};

// Show: the editor's text, the parse, the commit and the refill of list and grid.
void BM_Show(benchmark::State &state)
{
    const TBenchWindow window;
    // One Show before the timing, so that the memory of a parsed font is in the process.
    window.Show();
    for (auto _ : state)
        window.Show();
    auto *list = window.Find<QListView>("ListBox1");
    if (list->model()->rowCount() != kBenchGlyphs)
        state.SkipWithError("the benchmark font was not shown");
}
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);

// Open of the benchmark font's file: reading, decoding and filling the source editor.
void BM_OpenFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.h"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(BenchFontSource().toUtf8()) < 0) {
        state.SkipWithError("cannot write the benchmark font");
        return;
    }
    file.close();
    TBenchWindow window;
    for (auto _ : state)
        window.Window().OpenFile(path);
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMillisecond);

// One screen of list items in the middle of the font, painted as a repaint paints them.
void BM_PaintListScreen(benchmark::State &state)
{
    const TBenchWindow window;
    window.Show();
    auto *list = window.Find<QListView>("ListBox1");
    list->scrollTo(list->model()->index(kBenchGlyphs / 2, 0), QAbstractItemView::PositionAtTop);
    QWidget *viewport = list->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        viewport->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    const int items = viewport->height() / list->visualRect(list->model()->index(0, 0)).height();
    state.counters["items"] = items;
}
BENCHMARK(BM_PaintListScreen)->Unit(benchmark::kMicrosecond);

// A press on a pixel of a glyph in the middle of the font: the flip, and the repaint of the list
// and the grid that it asks for, carried out by the event loop.
void BM_FlipPixel(benchmark::State &state)
{
    const TBenchWindow window;
    window.Show();
    auto *list = window.Find<QListView>("ListBox1");
    list->setCurrentIndex(list->model()->index(kBenchGlyphs / 2, 0));
    auto *grid = window.Find<QTableView>("DrawGrid1");
    const QPointF cell = grid->visualRect(grid->model()->index(10, 5)).center();
    QApplication::processEvents();
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, cell, grid->viewport()->mapToGlobal(cell),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, cell, grid->viewport()->mapToGlobal(cell),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &release);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FlipPixel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
