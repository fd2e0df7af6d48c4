#pragma once

// Show: reading the font from the upper editor's text, in the layout chosen (by the parser of
// the edit boxes, by a layout's reader, or by the probe's best reading), into the document as
// one step of the history; the edit boxes follow the font read, and a reading that looks
// wrong offers the probe.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <variant>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QWidget;
class QsciScintilla;
class TFontDocument;
class TFontLayout;
class TFontStep;
class TSourceSync;
struct TParseInput;
struct TProbeChoice;
struct TViewState;

/// The window's controls that Show reads and fills.
struct TShowControls
{
    QsciScintilla *Editor = nullptr;
    QLineEdit *XSize = nullptr;
    QLineEdit *YSize = nullptr;
    QLineEdit *StartChar = nullptr;
    QLineEdit *CharCount = nullptr;
    QCheckBox *ReadFromFile = nullptr;
    QComboBox *Layout = nullptr;
    /// The link to the probe, shown after a Show that failed or whose glyphs look wrong.
    QLabel *ProbeOffer = nullptr;
    QStatusBar *StatusBar = nullptr;
};

class TFontShow : public QObject
{
    Q_OBJECT

public:
    /// Hands a step to the history with the view states that Undo and Redo bring back.
    using TPushStep = std::function<void(std::unique_ptr<TFontStep> step, const TViewState &before,
                                         const TViewState &after)>;

    /// window: the probe dialog's parent; currentGlyph: the glyph selected, -1 for none.
    TFontShow(const TShowControls &controls, TFontDocument *document, TSourceSync *sync,
              std::function<int()> currentGlyph, TPushStep pushStep, QWidget *window);

    /// Show in the layout chosen.
    void Show();
    /// The probe of the array at the text cursor; the reading chosen fills the edit boxes
    /// and is shown.
    void Probe();
    /// The header mode box changed: the options take it.
    void ReadFromFileClicked();

    /// The layout chosen; none for "Определить автоматически" (the probe's choice).
    const TFontLayout *ChosenFontLayout() const;
    /// Makes the layout of that name the one chosen, for Show, Generate and write-back alike.
    void ChooseLayout(const QString &layout);
    /// The texts of the four edit boxes: width, height, first code, count.
    QStringList EditTexts() const;
    /// Puts texts (four, as EditTexts gives them) into the edit boxes; none leaves them.
    void SetEditTexts(const QStringList &texts);
    /// The comment-free lines of the source that Show read last (none before a Show).
    QStringList SrcLines() const;

private:
    /// Show with a layout that writes its own declarations: the declaration array, else the
    /// one at the text cursor, else the first one the layout reads.
    void ShowLayoutFont(const QString &layout, const QString &array = QString());
    /// Show with "Определить автоматически": the probe's best reading of the declaration at
    /// the text cursor, shown as choosing it in the probe dialog shows it.
    void ShowProbedFont();
    /// Shows the font as a reading of the probe gives it.
    void ShowReading(const TProbeChoice &choice);
    /// The edit boxes and the options' geometry as the readers of a font take them.
    TParseInput EditGeometry() const;
    /// The glyph and the edit boxes that undoing a Show brings back.
    TViewState ShownViewState() const;

    TShowControls FControls;
    TFontDocument *FDocument;
    TSourceSync *FSync;
    std::function<int()> FCurrentGlyph;
    TPushStep FPushStep;
    QWidget *FWindow;
    // The comment-free source of the last Show, kept as one text (an ASCII one as its bytes):
    // as lines it would take more room than the font and its text together.
    std::variant<std::monostate, QString, QByteArray> FSrcText;
};
