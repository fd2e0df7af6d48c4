#pragma once

// The probe dialog: the readings of an array of unknown layout, best first, each with its
// first glyphs drawn as that reading gives them. The probe runs beside the window, so that a
// large text does not stop it; the dialog fills its list when the probe is done.

#include "SourceProbe.h"

#include <QDialog>
#include <QString>

template <typename T> class QFutureWatcher;
class QLabel;
class QPushButton;
class QTableWidget;

/// What a probe gave: its readings, or the error that ended it.
struct TProbeOutcome
{
    TSourceProbe Probe;
    QString Error;
};

/// The reading that the user chose and the declaration it reads.
struct TProbeChoice
{
    QString Declaration;
    TProbeCandidate Candidate;
};

class TfrmProbe : public QDialog
{
    Q_OBJECT

public:
    /// The readings shown at most.
    static constexpr int kShownReadings = 10;

    /// Starts the probe of the declaration of text around position cursor (else the first).
    TfrmProbe(const QString &text, qsizetype cursor, QWidget *owner = nullptr);
    ~TfrmProbe() override;

    /// True once the probe is done and its readings are listed.
    bool Finished() const { return FFinished; }
    /// The reading of the selected row; valid while OK is enabled.
    TProbeChoice Choice() const;

private:
    void ProbeFinished();
    void ShowReadings();

    QFutureWatcher<TProbeOutcome> *FWatcher;
    TProbeOutcome FOutcome;
    bool FFinished = false;

    QLabel *lblProbeStatus;
    QTableWidget *lvCandidates;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};

/// Probes the text and lets the user choose a reading; true and the reading in choice when
/// the user confirmed one.
bool ExecuteProbe(QWidget *owner, const QString &text, qsizetype cursor, TProbeChoice &choice);
