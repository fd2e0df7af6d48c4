// The main window with the benchmark font (65,535 glyphs of 16 x 24, about 19 MB of source):
// Open and Show through the real window, in every layout, and the painting of one screen of
// glyph list items.

#include "BenchFont.h"
#include "BenchSupport.h"
#include "FontLayout.h"
#include "UfrmMain.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace {

// A shown window with the benchmark font in the source editor and its geometry in the edit
// boxes, on an options file of its own.
class TBenchWindow
{
public:
    explicit TBenchWindow(const QString &source = BenchFontSource(),
                          const QString &layout = QStringLiteral("classic"))
    {
        FWindow = std::make_unique<TfrmMain>(FDir.filePath(QStringLiteral("pixmora.ini")));
        FWindow->resize(1024, 768);
        FWindow->show();
        auto *format = Find<QComboBox>("cbFormat");
        format->setCurrentIndex(format->findData(layout));
        Find<QsciScintilla>("Memo1")->setText(source);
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

// Show: the editor's text, the parse, the commit and the refill of list and grid; `glyphs`
// is what the list must hold after it.
void TimeShow(benchmark::State &state, const TBenchWindow &window, int glyphs)
{
    // One Show before the timing, so that the memory of a parsed font is in the process.
    window.Show();
    for (auto _ : state)
        window.Show();
    auto *list = window.Find<QListView>("ListBox1");
    if (list->model()->rowCount() != glyphs)
        state.SkipWithError("the benchmark font was not shown");
}

void BM_Show(benchmark::State &state)
{
    TimeShow(state, TBenchWindow(), kBenchGlyphs);
}
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);

// Open of the benchmark font's file: reading, decoding and filling the source editor.
void BM_OpenFile(benchmark::State &state, const QString &layout)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.h"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(BenchLayoutSource(layout).toUtf8()) < 0) {
        state.SkipWithError("cannot write the benchmark font");
        return;
    }
    file.close();
    TBenchWindow window;
    for (auto _ : state)
        window.Window().OpenFile(path);
    state.counters["MB"] = double(file.size()) / 1e6;
}

// Show of the benchmark font written in a layout, read with that layout chosen: all its
// glyphs, or as many of its first glyphs as the layout holds.
void BM_ShowLayout(benchmark::State &state, const QString &layout)
{
    int glyphs = 0;
    const QString source = BenchLayoutSource(layout, &glyphs);
    TimeShow(state, TBenchWindow(source, layout), glyphs);
    state.counters["glyphs"] = glyphs;
}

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

// The window with the benchmark font shown and a glyph in the middle of the font selected.
class TFlipWindow : public TBenchWindow
{
public:
    TFlipWindow()
    {
        Show();
        auto *list = Find<QListView>("ListBox1");
        list->setCurrentIndex(list->model()->index(kBenchGlyphs / 2, 0));
        FGrid = Find<QTableView>("DrawGrid1");
        QApplication::processEvents();
    }

    // A press and release on the pixel (x, y), each its own step, and the repaint of the list and
    // the grid that it asks for, carried out by the event loop.
    void Flip(int x, int y) const
    {
        const QPointF cell = FGrid->visualRect(FGrid->model()->index(y, x)).center();
        const QPointF global = FGrid->viewport()->mapToGlobal(cell);
        QMouseEvent press(QEvent::MouseButtonPress, cell, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(FGrid->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, cell, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(FGrid->viewport(), &release);
        QApplication::processEvents();
    }

private:
    QTableView *FGrid = nullptr;
};

void BM_FlipPixel(benchmark::State &state)
{
    const TFlipWindow window;
    for (auto _ : state)
        window.Flip(5, 10);
}
BENCHMARK(BM_FlipPixel)->Unit(benchmark::kMicrosecond);

// Undo of one pixel step (the flip before it is not timed), with the repaint it asks for.
void BM_UndoFlip(benchmark::State &state)
{
    const TFlipWindow window;
    QAction *undo = window.Find<QAction>("actUndo");
    for (auto _ : state) {
        state.PauseTiming();
        window.Flip(5, 10);
        state.ResumeTiming();
        undo->trigger();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_UndoFlip)->Unit(benchmark::kMicrosecond);

// The memory the undo history takes for 10,000 single-pixel steps: the growth of the heap in
// use, so that everything a step costs (the command, the step, its data) is counted.
void BM_HistoryMemory(benchmark::State &state)
{
    constexpr int kFlips = 10000;
    for (auto _ : state) {
        const TFlipWindow window;
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < kFlips; ++i)
            window.Flip(i % kBenchXSize, (i / kBenchXSize) % kBenchYSize);
        const size_t after = mallinfo2().uordblks;
        state.counters["history_MB"] = double(after - before) / (1024.0 * 1024.0);
        state.counters["bytes_per_step"] = double(after - before) / kFlips;
    }
}
BENCHMARK(BM_HistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const TFontLayout *layout : FontLayouts()) {
        const QString name = layout->name();
        benchmark::RegisterBenchmark(("BM_OpenFile/" + name).toStdString().c_str(),
                                     [name](benchmark::State &state) { BM_OpenFile(state, name); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ShowLayout/" + name).toStdString().c_str(),
                                     [name](benchmark::State &state) { BM_ShowLayout(state, name); })
            ->Unit(benchmark::kMillisecond);
    }
    return RunBenchmarks(argc, argv);
}
