/*
 * Searches a source text for readings of its data as a font and lets the user pick one from a
 * table with previews. The constructor builds the dialog and starts RunProbe in the thread pool,
 * so the window stays responsive; the watcher then calls ProbeFinished in the dialog's thread,
 * which stores the outcome and fills the table. Table rows and the stored candidates share their
 * order, so Choice can turn the current row straight into a candidate. ExecuteProbe hands that
 * choice to the caller.
 */
#include "UfrmProbe.h"

#include "DialogForm.h"
#include "GlyphSheet.h"
#include "PixmoraError.h"
#include "WindowStrings.h"
#include "qorPaint.h"

#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <new>

namespace {

/// The glyphs from the first one on that a preview shows, before 'A', 'g' and '0'.
constexpr int kPreviewFirstGlyphs = 8;
/// Glyphs up to this height are drawn with 2 x 2 dots, taller ones with single pixels.
constexpr int kLargeDotHeight = 20;

// The order has to match the titles in ProbeColumns, which are split at each bar and assigned by
// position. ColumnCount is the number of columns and not a column itself.
enum TColumn
{
    LayoutColumn,
    WidthColumn,
    HeightColumn,
    FirstColumn,
    CountColumn,
    TrailingColumn,
    ScoreColumn,
    PreviewColumn,
    ColumnCount
};

// Runs outside the dialog's thread, so it touches no widget. Failures travel back as text in the
// outcome, where ShowReadings can display them.
TProbeOutcome RunProbe(const QString &text, qsizetype cursor)
{
    TProbeOutcome outcome;
    try {
        outcome.Probe = ProbeSource(text, QString(), cursor, TfrmProbe::kShownReadings);
    } catch (const TPixmoraError &error) {
        outcome.Error = error.message();
    } catch (const std::bad_alloc &) {
        outcome.Error = ResourceStrings::OutOfMemory();
    }
    return outcome;
}

/// The glyphs of a reading that its preview shows: the first ones, then 'A', 'g' and '0'
/// where the reading's codes put them among the glyphs it read.
QList<qint64> PreviewGlyphs(const TFontModel &font)
{
    const qint64 count = font.Geometry.CharCount;
    QList<qint64> glyphs;
    for (qint64 g = 0; g < std::min<qint64>(count, kPreviewFirstGlyphs); ++g)
        glyphs.append(g);
    for (char16_t c : {u'A', u'g', u'0'}) {
        const qint64 g = GlyphOfCode(font, c);
        // Skips a character that is among the first glyphs already or that the font does not have.
        // If codes run from 32 with 95 glyphs, 'A' is glyph 33, 'g' 71 and '0' 16, and all three
        // are added; if they start at 48, '0' is glyph 0 and is not repeated.
        if (g >= kPreviewFirstGlyphs && g < count)
            glyphs.append(g);
    }
    return glyphs;
}

/// The preview of a reading: its glyphs drawn as the reading gives them, with their codes.
QPixmap Preview(const TFontModel &font)
{
    const TFontGeometry &g = font.Geometry;
    const qint64 glyphBytes = FontGlyphSize(font);
    // A reading may claim more glyphs than it has data for. It then gets an empty picture, as the
    // copying below needs every glyph to be complete.
    if (glyphBytes <= 0 || font.FontData.size() < glyphBytes * g.CharCount)
        return QPixmap();
    TFontModel shown;
    // Starts a small font with the same cell and no glyphs; the count grows with each glyph
    // copied.
    shown.Geometry = {g.XSize, g.YSize, 0, 0};
    shown.BytesPerColumn = font.BytesPerColumn;
    for (qint64 glyph : PreviewGlyphs(font)) {
        shown.FontData += GlyphBytes(font, glyph);
        // The copied glyphs are not consecutive in the original, so each carries its own code
        // along.
        shown.Codes.append(int(GlyphCode(font, glyph)));
        ++shown.Geometry.CharCount;
    }
    // A cell of 20 rows is drawn 40 pixels high, one of 21 rows only 21.
    const int dot = g.YSize <= kLargeDotHeight ? 2 : 1;
    return QPixmap::fromImage(
        GlyphSheetImage(shown, shown.Geometry.CharCount, {dot, Qt::black, Qt::white, QColor()}));
}

QTableWidgetItem *NumberItem(qint64 value)
{
    auto *item = new QTableWidgetItem(QString::number(value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TfrmProbe::TfrmProbe(const QString &text, qsizetype cursor, QWidget *owner)
    : QDialog(owner), FWatcher(new QFutureWatcher<TProbeOutcome>(this))
{
    setObjectName(QStringLiteral("frmProbe"));
    setWindowTitle(ResourceStrings::ProbeCaption());
    setWindowIcon(ApplicationIcon());

    lblProbeStatus = new QLabel(ResourceStrings::ProbeRunning());
    lblProbeStatus->setObjectName(QStringLiteral("lblProbeStatus"));
    lblProbeStatus->setWordWrap(true);

    lvCandidates = new QTableWidget(0, ColumnCount);
    lvCandidates->setObjectName(QStringLiteral("lvCandidates"));
    lvCandidates->setHorizontalHeaderLabels(
        ResourceStrings::ProbeColumns().split(QLatin1Char('|')));
    lvCandidates->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvCandidates->setSelectionMode(QAbstractItemView::SingleSelection);
    lvCandidates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvCandidates->verticalHeader()->hide();
    lvCandidates->horizontalHeader()->setStretchLastSection(true);
    lvCandidates->setMinimumSize(760, 360);

    auto *buttons = new QDialogButtonBox;
    btnOK = buttons->addButton(ResourceStrings::OkCaption(), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Stays off until a row is selected, so nothing can be confirmed while the probe runs.
    btnOK->setEnabled(false);
    btnCancel = buttons->addButton(ResourceStrings::CancelCaption(), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lvCandidates, &QTableWidget::itemSelectionChanged, this,
            [this] { btnOK->setEnabled(!lvCandidates->selectedItems().isEmpty()); });
    connect(lvCandidates, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblProbeStatus);
    layout->addWidget(lvCandidates, 1);
    layout->addWidget(buttons);

    // Connected before the future is set, so that a probe which ends at once is not missed.
    connect(FWatcher, &QFutureWatcher<TProbeOutcome>::finished, this, &TfrmProbe::ProbeFinished);
    // The call keeps its own copies of text and cursor, so the worker does not depend on the
    // caller's variables or on the dialog.
    FWatcher->setFuture(QtConcurrent::run(RunProbe, text, cursor));
}

// A probe still running when the dialog closes finishes in the thread pool, which the
// application waits for at its end; its result is dropped.
TfrmProbe::~TfrmProbe() = default;

// ShowReadings reads FOutcome, so the result is stored first. FFinished is set last, when the
// table or the message is already in place.
void TfrmProbe::ProbeFinished()
{
    FOutcome = FWatcher->result();
    ShowReadings();
    FFinished = true;
}

// An error or an empty list of candidates changes only the status line. The table then stays
// without rows and OK stays disabled.
void TfrmProbe::ShowReadings()
{
    const QList<TProbeCandidate> &candidates = FOutcome.Probe.Candidates;
    if (!FOutcome.Error.isEmpty()) {
        lblProbeStatus->setText(FOutcome.Error);
        return;
    }
    if (candidates.isEmpty()) {
        lblProbeStatus->setText(ResourceStrings::ProbeNothing());
        return;
    }
    lblProbeStatus->setText(FOutcome.Probe.Declaration.isEmpty()
                                ? ResourceStrings::ProbeFoundUnnamed()
                                : ResourceStrings::ProbeFound().arg(FOutcome.Probe.Declaration));
    lvCandidates->setRowCount(int(candidates.size()));
    for (int row = 0; row < candidates.size(); ++row) {
        const TProbeCandidate &c = candidates.at(row);
        QString layout = c.Layout;
        // The two marks can add up: the second text wraps the one that the first has already
        // extended.
        if (c.HeaderMode)
            layout = ResourceStrings::ProbeHeaderMode().arg(layout);
        if (c.Proportional)
            layout = ResourceStrings::ProbeProportional().arg(layout);
        lvCandidates->setItem(row, LayoutColumn, new QTableWidgetItem(layout));
        lvCandidates->setItem(row, WidthColumn, NumberItem(c.Geometry.XSize));
        lvCandidates->setItem(row, HeightColumn, NumberItem(c.Geometry.YSize));
        lvCandidates->setItem(row, FirstColumn, NumberItem(c.Geometry.StartChar));
        lvCandidates->setItem(row, CountColumn, NumberItem(c.Geometry.CharCount));
        lvCandidates->setItem(row, TrailingColumn, NumberItem(c.Trailing));
        auto *score = new QTableWidgetItem(QString::number(c.Score, 'f', 1));
        score->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lvCandidates->setItem(row, ScoreColumn, score);
        auto *preview = new QLabel;
        preview->setObjectName(QStringLiteral("imgPreview%1").arg(row));
        preview->setPixmap(Preview(c.Font));
        preview->setContentsMargins(2, 2, 2, 2);
        lvCandidates->setCellWidget(row, PreviewColumn, preview);
    }
    // Runs after all rows are filled, because the sizes are taken from the contents, previews
    // included.
    lvCandidates->resizeColumnsToContents();
    lvCandidates->resizeRowsToContents();
    // The dialog grows to show the previews whole, as far as the screen allows: the list's
    // width with the dialog's margins within nine tenths of the screen's, the whole dialog on it.
    int width =
        2 * lvCandidates->frameWidth() + lvCandidates->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < ColumnCount; ++column)
        width += lvCandidates->columnWidth(column);
    if (const QScreen *screen = this->screen()) {
        const QMargins margins = layout()->contentsMargins();
        // On a screen 1920 wide with margins of 11 on each side, the list gets at most 1728 - 22 =
        // 1706.
        width = std::min(width, screen->availableGeometry().width() * 9 / 10 - margins.left() -
                                    margins.right());
    }
    // The width only ever raises the minimum set in the constructor, so short tables do not shrink
    // the dialog.
    lvCandidates->setMinimumWidth(std::max(lvCandidates->minimumWidth(), width));
    adjustSize();
    KeepOnScreen(this);
    // Selecting the row fires itemSelectionChanged, which enables OK; Enter or a click can then
    // confirm the first reading right away.
    lvCandidates->selectRow(0);
    lvCandidates->setFocus();
}

// Without a current row the index is -1, and an empty choice is returned. The row serves as an
// index into the candidates, so sorting the table would break this link.
TProbeChoice TfrmProbe::Choice() const
{
    const int row = lvCandidates->currentRow();
    const QList<TProbeCandidate> &candidates = FOutcome.Probe.Candidates;
    if (row < 0 || row >= candidates.size())
        return {};
    return {FOutcome.Probe.Declaration, candidates.at(row)};
}

bool ExecuteProbe(QWidget *owner, const QString &text, qsizetype cursor, TProbeChoice &choice)
{
    TfrmProbe dialog(text, cursor, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.Choice();
    // An empty layout name marks the empty choice, so confirming without a reading counts as no
    // result. By then choice has already been overwritten, unlike after Cancel.
    return !choice.Candidate.Layout.isEmpty();
}
