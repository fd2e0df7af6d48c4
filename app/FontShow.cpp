#include "FontShow.h"

#include "CommandFeedback.h"
#include "EditorText.h"
#include "FontCommand.h"
#include "FontDocument.h"
#include "FontLayout.h"
#include "FontParser.h"
#include "FontSteps.h"
#include "LayoutProbe.h"
#include "PixmoraError.h"
#include "PixmoraOptions.h"
#include "SourceProbe.h"
#include "SourceSync.h"
#include "TextFile.h"
#include "UfrmProbe.h"
#include "WindowStrings.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include <algorithm>

TFontShow::TFontShow(const TShowControls &controls, TFontDocument *document, TSourceSync *sync,
                     std::function<int()> currentGlyph, TPushStep pushStep, QWidget *window)
    : QObject(window), FControls(controls), FDocument(document), FSync(sync),
      FCurrentGlyph(std::move(currentGlyph)), FPushStep(std::move(pushStep)), FWindow(window)
{
}

TParseInput TFontShow::EditGeometry() const
{
    // The geometry held so far, with the texts that the user may have typed over it.
    TParseInput input = ParseInputFor({AppOptions->XSize(), AppOptions->YSize(),
                                       AppOptions->StartChar(), AppOptions->CharCount()},
                                      AppOptions->ReadFromFile());
    input.XSizeText = FControls.XSize->text();
    input.YSizeText = FControls.YSize->text();
    input.StartCharText = FControls.StartChar->text();
    return input;
}

TViewState TFontShow::ShownViewState() const
{
    // Undo of a Show brings back the previous font with its geometry in the edit boxes.
    const TFontGeometry &shown = FDocument->Geometry();
    return {FCurrentGlyph(),
            {QString::number(shown.XSize), QString::number(shown.YSize),
             QString::number(shown.StartChar), QString::number(shown.CharCount)}};
}

void TFontShow::Show()
{
    const TFontLayout *layout = ChosenFontLayout();
    if (!layout) {
        ShowProbedFont();
        return;
    }
    if (layout->readsDeclarations()) {
        ShowLayoutFont(layout->name());
        return;
    }
    TParseResult result;
    {
        const TWaitCursor waitCursor;
        const TViewState before = ShownViewState();
        TParseInput input = EditGeometry();
        input.RecordSourceMap = true;
        result = ParseFontUtf8(EditorUtf8(FControls.Editor), input);

        if (!result.AsciiSource.isNull())
            FSrcText = std::move(result.AsciiSource);
        else
            FSrcText = std::move(result.Source);
        QLineEdit *const edits[] = {FControls.XSize, FControls.YSize, FControls.StartChar,
                                    FControls.CharCount};
        for (int i = 0; i < 4; ++i) {
            if (result.EditTexts[i])
                edits[i]->setText(*result.EditTexts[i]);
        }
        // Font and geometry change together or not at all, so that views and commands never
        // see bytes and sizes that do not belong together.
        if (result.Status == TParseStatus::Ok) {
            TFontModel font;
            font.Geometry = result.Geometry;
            font.BytesPerColumn = result.BytesPerColumn;
            font.FontData = std::move(result.FontData);
            // The font as read equals the source text: nothing of it is lost yet.
            FPushStep(ShowFontStep(std::move(font)), before, TViewState{-1, EditTexts()});
            FDocument->SetSaved();
            FSync->ShownByParser(std::move(result.SourceMap));
        }
    }
    // A failed Show, or glyphs that do not look like the ones of their codes: the probe may
    // know better.
    FControls.ProbeOffer->setVisible(result.Status != TParseStatus::Ok ||
                                     !ReadingLooksRight(FDocument->Model()));
    // Reported with the normal cursor back.
    if (result.Status == TParseStatus::Message)
        ShowError(result.Message);
    else if (result.Status == TParseStatus::ConversionError)
        throw TPixmoraError(result.Message);
}

void TFontShow::ShowLayoutFont(const QString &layout, const QString &array)
{
    const TViewState before = ShownViewState();
    TFontReading reading;
    {
        const TWaitCursor waitCursor;
        const QString text = EditorText(FControls.Editor);
        TFontRequest request;
        request.Text = text;
        request.Layout = layout;
        request.Array = array;
        request.Cursor = EditorCursor(FControls.Editor);
        // What the file does not hold (mikroe's and the rows' geometry) comes from the boxes.
        request.Given = EditGeometry();
        reading = ReadFont(request);
    }
    FSrcText = std::monostate();
    const TFontGeometry &geometry = reading.Font.Geometry;
    FControls.XSize->setText(QString::number(geometry.XSize));
    FControls.YSize->setText(QString::number(geometry.YSize));
    FControls.StartChar->setText(QString::number(geometry.StartChar));
    FControls.CharCount->setText(QString::number(geometry.CharCount));
    FPushStep(ShowFontStep(std::move(reading.Font)), before, TViewState{-1, EditTexts()});
    FDocument->SetSaved();
    FSync->ShownInLayout(reading.Declaration);
    // A declaration passed over for a fault is said first: the font shown is another one.
    const QString shown = ResourceStrings::LayoutShown().arg(reading.Declaration, layout);
    FControls.StatusBar->showMessage(
        reading.Skipped.isEmpty() ? shown : reading.Skipped + QLatin1Char(' ') + shown);
}

const TFontLayout *TFontShow::ChosenFontLayout() const
{
    return FindFontLayout(FControls.Layout->currentData().toString());
}

void TFontShow::ChooseLayout(const QString &layout)
{
    FControls.Layout->setCurrentIndex(std::max(0, FControls.Layout->findData(layout)));
}

void TFontShow::Probe()
{
    // The declaration in which the text cursor (or the selection) starts, else the first.
    TProbeChoice choice;
    if (ExecuteProbe(FWindow, EditorText(FControls.Editor), EditorCursor(FControls.Editor), choice))
        ShowReading(choice);
}

void TFontShow::ShowProbedFont()
{
    TSourceProbe probe;
    {
        const TWaitCursor waitCursor;
        probe =
            ProbeSource(EditorText(FControls.Editor), QString(), EditorCursor(FControls.Editor), 1);
    }
    if (probe.Candidates.isEmpty()) {
        FControls.ProbeOffer->hide();
        ShowError(ResourceStrings::ProbeNothing());
        return;
    }
    // The layout found becomes the one chosen: Generate and write-back use it from now on.
    ShowReading({probe.Declaration, probe.Candidates.first()});
}

void TFontShow::ShowReading(const TProbeChoice &choice)
{
    const TProbeCandidate &reading = choice.Candidate;
    FControls.XSize->setText(QString::number(reading.Geometry.XSize));
    FControls.YSize->setText(QString::number(reading.Geometry.YSize));
    FControls.StartChar->setText(QString::number(reading.Geometry.StartChar));
    FControls.ReadFromFile->setChecked(reading.HeaderMode);
    ReadFromFileClicked();
    ChooseLayout(reading.Layout);
    const TFontLayout *layout = FindFontLayout(reading.Layout);
    if (!layout || !layout->readsDeclarations()) {
        Show();
        return;
    }
    ShowLayoutFont(reading.Layout, choice.Declaration);
    FControls.ProbeOffer->hide();
    FControls.StatusBar->showMessage(
        ResourceStrings::ProbeShown().arg(choice.Declaration, reading.Layout), kNoteTimeout);
}

void TFontShow::ReadFromFileClicked()
{
    AppOptions->setReadFromFile(FControls.ReadFromFile->isChecked());
}

QStringList TFontShow::EditTexts() const
{
    return {FControls.XSize->text(), FControls.YSize->text(), FControls.StartChar->text(),
            FControls.CharCount->text()};
}

void TFontShow::SetEditTexts(const QStringList &texts)
{
    if (texts.size() != 4)
        return;
    QLineEdit *const edits[] = {FControls.XSize, FControls.YSize, FControls.StartChar,
                                FControls.CharCount};
    for (int i = 0; i < 4; ++i)
        edits[i]->setText(texts.at(i));
}

QStringList TFontShow::SrcLines() const
{
    if (const auto *text = std::get_if<QString>(&FSrcText))
        return SplitLines(*text, false);
    if (const auto *ascii = std::get_if<QByteArray>(&FSrcText))
        return SplitLines(QString::fromLatin1(*ascii), false);
    return QStringList();
}
