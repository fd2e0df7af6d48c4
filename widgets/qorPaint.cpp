/*
 * Scales design coordinates for the primary screen, paints two-colour gradients and loads the
 * icon. Both placing functions read the screen anew on each call, so controls already placed do
 * not follow a later change. The gradient takes its channels and direction from qorUtils.
 */
#include "qorPaint.h"

#include "qorUtils.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QWidget>

// Q_INIT_RESOURCE must stand outside any namespace.
static void InitResources()
{
    // The resources live in a static library: without this call the linker may drop them.
    Q_INIT_RESOURCE(pixmora);
}

int ScaleForDpi(int value)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return value;
    // At 144 dots per inch a value of 100 becomes 150.
    return ScaleForDpi(value, qRound(screen->logicalDotsPerInch()), screen->geometry().width());
}

void PlaceForDpi(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(ScaleForDpi(left), ScaleForDpi(top), ScaleForDpi(width),
                         ScaleForDpi(height));
}

void PlaceTextForDpi(QWidget *control, int left, int top, int width, int height)
{
    // The hint reflects the current text and font, so set both before the call.
    const QSize hint = control->sizeHint();
    control->setGeometry(ScaleForDpi(left), ScaleForDpi(top),
                         qMax(ScaleForDpi(width), hint.width()),
                         qMax(ScaleForDpi(height), hint.height()));
}

void FillGradient(QPainter &painter, const QRect &rect, TColor start, TColor end, quint8 flag)
{
    // The rectangle's right and bottom edges lie just outside it, as the vertices expect.
    const TGradientVertex from = GradientVertex(rect.left(), rect.top(), start);
    // QRect::right() would fall one short: left 10 and width 5 give 14, not 15.
    const TGradientVertex to =
        GradientVertex(rect.left() + rect.width(), rect.top() + rect.height(), end);
    // The vertex's Alpha stays 0, so it is left out and fromRgba64 defaults to opaque.
    const auto color = [](const TGradientVertex &v) {
        return QColor::fromRgba64(v.Red, v.Green, v.Blue);
    };
    QLinearGradient gradient;
    if (GradientIsHorizontal(flag)) {
        gradient.setStart(from.X, 0);
        gradient.setFinalStop(to.X, 0);
    } else {
        gradient.setStart(0, from.Y);
        gradient.setFinalStop(0, to.Y);
    }
    gradient.setColorAt(0, color(from));
    gradient.setColorAt(1, color(to));
    painter.fillRect(rect, gradient);
}

QIcon ApplicationIcon()
{
    // Runs once, on the first call, before the icon's path is looked up.
    static const bool initialised = (InitResources(), true);
    Q_UNUSED(initialised);
    return QIcon(QStringLiteral(":/icons/pixmora.svg"));
}
