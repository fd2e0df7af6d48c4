#pragma once

// The About box: icon and title on a colour band, version, maker with e-mail and web links,
// and the machine's physical memory, painted at design coordinates scaled for the screen.

#include <QByteArray>
#include <QDialog>
#include <QLocale>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;

/// Physical memory of the machine in bytes.
struct TMemoryStatus
{
    quint64 TotalPhys = 0;
    quint64 AvailPhys = 0;
};

/// MemTotal and MemAvailable of a /proc/meminfo text; nothing when either is missing.
std::optional<TMemoryStatus> ParseMemInfo(const QByteArray &text);

/// The memory now: /proc/meminfo, else sysinfo(2).
TMemoryStatus ReadMemoryStatus();

/// A whole number with the locale's thousands separator, at least one digit, no decimals.
QString FormatGroupedNumber(quint64 value, const QLocale &locale);

/// Bytes as whole megabytes, grouped as Russian text groups digits (a no-break space), since
/// every text around the figures is Russian whatever the desktop's locale.
QString MemoryFigure(quint64 bytes);

class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    /// Caption from the application title; link labels in the hot-light colour.
    void FormCreate();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormPaint(QPainter &painter);
    void lblMailClick(QLabel *Sender);
    void lblInternetClick(QLabel *Sender);
    void LinkMouseEnter(QLabel *Sender);
    void LinkMouseLeave(QLabel *Sender);

    QLabel *lblMail;
    QLabel *lblInternet;
    QPushButton *btnOk;
};

/// Shows the About box modally over owner, centred on the screen.
void ShowAbout(QWidget *owner = nullptr);
