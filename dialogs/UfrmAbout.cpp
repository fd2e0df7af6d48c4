/*
 * Shows a modal box whose text, icon and colour band are painted by hand, while the two links and
 * the OK button are child widgets placed over the painting. The constructor builds the children,
 * then FormCreate sets the caption and link colours, and each repaint runs FormPaint, which also
 * reads the memory figures. The links are plain labels, so the dialog watches their events through
 * eventFilter and from there underlines them or opens their address. The memory figures pass from
 * ReadMemoryStatus through MemoryFigure into the painted text.
 */
#include "UfrmAbout.h"

#include "DialogForm.h"
#include "WindowStrings.h"
#include "qorColors.h"
#include "qorPaint.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include <limits>

#include <sys/sysinfo.h>

namespace {

constexpr TColor kBandStart = 0xFFFFFF;
constexpr TColor kBandEnd = 0x00FF9CC4;
// The gradient runs from left to right.
constexpr quint8 kHorizontal = 1;
constexpr int kIconSize = 32;

} // namespace

// Takes the text line by line and cuts each line at its blanks into name, number and unit. For
// example "MemTotal:   2048 kB" becomes three fields and gives 2048 * 1024 = 2097152 bytes. Lines
// with fewer than two fields or without a whole number in the second are passed over, and if a
// name occurs twice the later line wins.
std::optional<TMemoryStatus> ParseMemInfo(const QByteArray &text)
{
    std::optional<quint64> total;
    std::optional<quint64> available;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        bool ok = false;
        quint64 value = fields[1].toULongLong(&ok);
        if (!ok)
            continue;
        if (fields.size() > 2 && fields[2] == "kB") {
            // The largest value that still fits after the multiplication is 2^54 - 1; a larger one
            // would wrap round to a small wrong figure, so its line is dropped as if absent.
            if (value > std::numeric_limits<quint64>::max() / 1024)
                continue;
            value *= 1024;
        }
        if (fields[0] == "MemTotal:")
            total = value;
        else if (fields[0] == "MemAvailable:")
            available = value;
    }
    if (!total || !available)
        return std::nullopt;
    return TMemoryStatus{*total, *available};
}

TMemoryStatus ReadMemoryStatus()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (file.open(QIODevice::ReadOnly)) {
        if (const std::optional<TMemoryStatus> status = ParseMemInfo(file.readAll()))
            return *status;
    }
    // Without MemAvailable the free and buffer memory is the nearest figure.
    struct sysinfo info = {};
    // When both sources fail, both figures are zero, and the box then shows 0 instead of an error.
    if (sysinfo(&info) != 0)
        return {};
    // sysinfo counts in units of mem_unit bytes. The casts come before the arithmetic so that it
    // runs in 64 bits even where unsigned long has 32.
    return {quint64(info.totalram) * info.mem_unit,
            (quint64(info.freeram) + info.bufferram) * info.mem_unit};
}

QString FormatGroupedNumber(quint64 value, const QLocale &locale)
{
    // Group even where the locale leaves groups out by default (the C locale).
    QLocale grouped = locale;
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(qulonglong(value));
}

// The shift divides by 1048576 and drops the remainder: 8589934592 bytes give 8192, and anything
// below one megabyte gives 0.
QString MemoryFigure(quint64 bytes)
{
    return FormatGroupedNumber(bytes >> 20, QLocale(QLocale::Russian, QLocale::Russia));
}

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent)
{
    // The design caption; FormCreate puts the real one.
    SetupDialogForm(this, QStringLiteral("frmAbout"), QStringLiteral("frmAbout"), 372, 206);
    // The face colour; the labels keep their own text colour role on it.
    QPalette face = palette();
    face.setColor(QPalette::Window, ColorToQColor(clBtnFace, face));
    setPalette(face);

    lblMail =
        AddLabel(this, QStringLiteral("lblMail"), ResourceStrings::MakerEmail(), 232, 76, 109, 13);
    lblInternet = AddLabel(this, QStringLiteral("lblInternet"), ResourceStrings::MakerWeb(), 232,
                           96, 124, 13);
    for (QLabel *link : {lblMail, lblInternet}) {
        link->setTextFormat(Qt::PlainText);
        link->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal for plain text, so hovering and clicking are picked up in
        // eventFilter. Both label pointers are set before the first filter is installed, because
        // eventFilter compares against them.
        link->installEventFilter(this);
    }

    btnOk = AddButton(this, QStringLiteral("btnOk"), ResourceStrings::OkCaption(), 288, 172,
                      &QDialog::accept);
    btnOk->setDefault(true);
    btnOk->setFocus();

    // Must stay after the labels are created, since FormCreate recolours them.
    FormCreate();
}

void TfrmAbout::FormCreate()
{
    setWindowTitle(ResourceStrings::AboutCaption().arg(QGuiApplication::applicationDisplayName()));
    QPalette mail = lblMail->palette();
    mail.setColor(QPalette::WindowText, ColorToQColor(clHotLight, mail));
    lblMail->setPalette(mail);
    QPalette internet = lblInternet->palette();
    internet.setColor(QPalette::WindowText, mail.color(QPalette::WindowText));
    lblInternet->setPalette(internet);
}

void TfrmAbout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    FormPaint(painter);
}

void TfrmAbout::FormPaint(QPainter &painter)
{
    const int W = width();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(palette().color(QPalette::WindowText));
    QFont font = this->font();
    font.setPointSize(8);
    font.setBold(false);
    painter.setFont(font);

    // The band goes first because the icon and the two title lines are painted on top of it.
    FillGradient(painter, QRect(0, 0, W, ScaleForDpi(56)), kBandStart, kBandEnd, kHorizontal);
    const auto separator = [&](int y, TColor color) {
        painter.fillRect(QRect(0, ScaleForDpi(y), W, 1), ColorToQColor(color, palette()));
    };
    // Only the top left corner of the rectangle matters: it is as wide and high as the whole
    // window so that the text is not cut short by it, and the window's edge does the clipping.
    const auto text = [&](int x, int y, const QString &s) {
        painter.drawText(QRect(ScaleForDpi(x), ScaleForDpi(y), W, height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
    };
    separator(56, clBtnShadow);
    separator(57, clBtnHighlight);
    ApplicationIcon().paint(&painter, QRect(ScaleForDpi(12), ScaleForDpi(12),
                                            ScaleForDpi(kIconSize), ScaleForDpi(kIconSize)));
    font.setBold(true);
    painter.setFont(font);
    text(56, 12, QGuiApplication::applicationDisplayName());
    font.setBold(false);
    painter.setFont(font);
    text(56, 28, ResourceStrings::VersionText());
    text(56, 76, QStringLiteral("© ") + ResourceStrings::MakerName());
    text(184, 76, ResourceStrings::EmailCaption());
    text(56, 96, ResourceStrings::RightsText());
    text(184, 96, ResourceStrings::InternetCaption());

    // Read on every repaint, so the available figure is current.
    const TMemoryStatus memory = ReadMemoryStatus();
    text(56, 124,
         ResourceStrings::TotalMemoryPrefix() + MemoryFigure(memory.TotalPhys) +
             ResourceStrings::MemorySuffix());
    text(56, 138,
         ResourceStrings::AvailableMemoryPrefix() + MemoryFigure(memory.AvailPhys) +
             ResourceStrings::MemorySuffix());
    separator(160, clBtnShadow);
    separator(161, clBtnHighlight);
}

void TfrmAbout::keyPressEvent(QKeyEvent *event)
{
    // OK is the cancel button too: Escape presses it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Going through the button makes Escape end the dialog by accept, just as a click on OK
        // does.
        btnOk->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // The cast gives null for an object that is not a label; null matches neither link, so such
    // events go straight to the base class.
    auto *label = qobject_cast<QLabel *>(watched);
    if (label != lblMail && label != lblInternet)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        LinkMouseEnter(label);
        break;
    case QEvent::Leave:
        LinkMouseLeave(label);
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A link opens on release, and only if the pointer is still over the label, so a press can
        // be called off by dragging away before letting go.
        if (mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint())) {
            if (label == lblMail)
                lblMailClick(label);
            else
                lblInternetClick(label);
        }
        break;
    }
    default:
        break;
    }
    // The event is passed on even after it was handled here, so the label still gets its normal
    // processing.
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::lblMailClick(QLabel *Sender)
{
    // Nothing is reported when the desktop has no mail program.
    QDesktopServices::openUrl(QUrl(ResourceStrings::MailtoPrefix() + Sender->text()));
}

void TfrmAbout::lblInternetClick(QLabel *Sender)
{
    // The visible text of the label is itself the address that opens, so changing the text also
    // changes the target.
    QDesktopServices::openUrl(QUrl(Sender->text()));
}

void TfrmAbout::LinkMouseEnter(QLabel *Sender)
{
    QFont font = Sender->font();
    font.setUnderline(true);
    Sender->setFont(font);
}

void TfrmAbout::LinkMouseLeave(QLabel *Sender)
{
    QFont font = Sender->font();
    font.setUnderline(false);
    Sender->setFont(font);
}

void ShowAbout(QWidget *owner)
{
    TfrmAbout dialog(owner);
    // The position is set before exec shows the dialog, since a dialog that was already moved is
    // not centred over its owner by Qt.
    CentreOnScreen(&dialog);
    dialog.exec();
}
