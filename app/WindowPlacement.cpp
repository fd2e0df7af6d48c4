/*
 * Carries the window's size, maximized state, splitter panes and two zooms between the option
 * fields and the live widgets. The constructor loads the fields, Restore applies them to the
 * window, and Capture overwrites them with its present state. Splitters are matched to their texts
 * by position, so both calls need the list in the same order.
 */
#include "WindowPlacement.h"

#include "GlyphViews.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>

#include <algorithm>
#include <optional>

namespace {

// A pane of a splitter is never stored larger than this: far beyond any screen.
constexpr int kMaxPaneSize = 100000;

// The sizes stored for a splitter of count panes; none when the text holds anything else.
std::optional<QList<int>> PaneSizes(const QString &text, qsizetype count)
{
    // All or nothing: for two panes "300, 500" gives 300 and 500, while "300", "300,x" or "300,-1"
    // gives no sizes and Restore leaves that splitter alone. An empty text fails too, as its
    // single empty part is no number.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return std::nullopt;
    QList<int> sizes;
    for (const QString &part : parts) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        if (!ok || size < 0 || size > kMaxPaneSize)
            return std::nullopt;
        sizes << size;
    }
    return sizes;
}

} // namespace

TWindowPlacement::TWindowPlacement(const QString &fileName, QObject *parent)
    : TqorOptionSaver(fileName, parent)
{
    setSection(QStringLiteral("Window"));
    LoadOptions();
}

QString &TWindowPlacement::SplitterText(qsizetype i)
{
    // No range check here: i must lie in 0 to kSplitters - 1, which both loops ensure with
    // std::min.
    QString *const texts[kSplitters] = {&FSplitter1, &FSplitter2, &FSplitter3, &FSplitter4};
    return *texts[i];
}

const QString &TWindowPlacement::SplitterText(qsizetype i) const
{
    return const_cast<TWindowPlacement *>(this)->SplitterText(i);
}

void TWindowPlacement::Restore(QMainWindow &window, const QList<QSplitter *> &splitters,
                               int &gridZoom, int &listZoom) const
{
    if (FGridZoom > 0)
        gridZoom = ZoomStep(FGridZoom, 0);
    if (FListZoom > 0)
        listZoom = ZoomStep(FListZoom, 0);
    for (qsizetype i = 0; i < std::min<qsizetype>(splitters.size(), kSplitters); ++i) {
        if (const auto sizes = PaneSizes(SplitterText(i), splitters[i]->count()))
            splitters[i]->setSizes(*sizes);
    }
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (FWidth > 0 && FHeight > 0 && screen) {
        // The frame that the desktop adds is not known before the window shows: room for a
        // title bar and borders stays free.
        const QRect room = screen->availableGeometry();
        const QSize frame(16, 40);
        // Never below the window's minimum, even on a small screen. With 1920 x 1040 available and
        // a smaller minimum, a stored 2500 x 900 becomes 1904 x 900.
        const QSize most = (room.size() - frame).expandedTo(window.minimumSize());
        window.resize(QSize(FWidth, FHeight).expandedTo(window.minimumSize()).boundedTo(most));
        // Centred after the resize, because rect() must already have the new size.
        window.move(room.center() - window.rect().center());
    }
    if (FMaximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void TWindowPlacement::Capture(const QMainWindow &window, const QList<QSplitter *> &splitters,
                               int gridZoom, int listZoom)
{
    FMaximized = window.isMaximized();
    // A maximized window stores its normal size, so that leaving the maximized state after a later
    // Restore has a sensible size to return to.
    const QSize size = FMaximized ? window.normalGeometry().size() : window.size();
    FWidth = size.width();
    FHeight = size.height();
    for (qsizetype i = 0; i < std::min<qsizetype>(splitters.size(), kSplitters); ++i) {
        QStringList sizes;
        for (const int pane : splitters[i]->sizes())
            sizes << QString::number(pane);
        SplitterText(i) = sizes.join(QLatin1Char(','));
    }
    FGridZoom = gridZoom;
    FListZoom = listZoom;
}
