/*
 * Lets the user set how a font file becomes a pixel font, and shows the outcome while the options
 * change. A change in a control restarts a short timer; when it runs out, UpdatePreview parses the
 * codes, imports the font, converts it to the chosen layout and refreshes the texts, the picture
 * and the OK button. The imported font is kept in FResult, so confirming hands over what was last
 * computed, and accept first catches up with a change still waiting. ExecuteImportFont reads and
 * inspects the file before the dialog exists.
 */
#include "UfrmImportFont.h"

#include "CodeRanges.h"
#include "FontLayout.h"
#include "GlyphSheet.h"
#include "LayoutBox.h"
#include "PixmoraError.h"
#include "WindowStrings.h"
#include "qorColors.h"
#include "qorPaint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The preview draws at most this many glyphs at this dot size: enough to judge the font, and
// quick also for an import of 65,535 codes.
constexpr int kPreviewGlyphs = 256;
constexpr int kPreviewDot = 2;
// Options are read a moment after the last key press, not at every one.
constexpr int kPreviewDelayMs = 150;
// Limits only the codes listed by name; the message still gives the full number of missing codes.
constexpr int kMissingShown = 24;

// Only the digits are put in upper case, so that the prefix keeps its small x: 171 gives 0xAB.
QString CodeText(int code)
{
    return QStringLiteral("0x") + QString::number(code, 16).toUpper();
}

} // namespace

// Takes over the file's bytes, as every preview imports from them again. The controls get their
// starting values before the signals are connected, so that filling them starts no timer.
TfrmImportFont::TfrmImportFont(const QString &fileName, QByteArray fileBytes,
                               const TFontFileInfo &info, QWidget *owner)
    : QDialog(owner), FFileBytes(std::move(fileBytes)), FInfo(info), FPreviewTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmImportFont"));
    setWindowTitle(ResourceStrings::ImportFontCaption());
    setWindowIcon(ApplicationIcon());

    lblFontInfo =
        new QLabel(ResourceStrings::ImportFontInfo()
                       .arg(QFileInfo(fileName).fileName(), info.Kind,
                            QStringList{info.Family, info.Style}.join(QLatin1Char(' ')).trimmed())
                       .arg(info.Glyphs));
    lblFontInfo->setObjectName(QStringLiteral("lblFontInfo"));
    lblFontInfo->setWordWrap(true);

    sePixelSize = new QSpinBox;
    sePixelSize->setObjectName(QStringLiteral("sePixelSize"));
    sePixelSize->setRange(1, kMaxPixelSize);
    sePixelSize->setValue(kDefaultPixelSize);
    cbPixelSize = new QComboBox;
    cbPixelSize->setObjectName(QStringLiteral("cbPixelSize"));
    // The size goes in as item data too, which is where Options reads it back from.
    for (int size : info.Sizes)
        cbPixelSize->addItem(QString::number(size), size);
    auto *sizeBox = new QHBoxLayout;
    sizeBox->addWidget(sePixelSize);
    sizeBox->addWidget(cbPixelSize);
    sizeBox->addStretch();
    // A scalable font takes any size; a bitmap font offers its own.
    sePixelSize->setVisible(info.Scalable);
    cbPixelSize->setVisible(!info.Scalable);

    edRange = new QLineEdit(QStringLiteral("32-126"));
    edRange->setObjectName(QStringLiteral("edRange"));
    edRange->setToolTip(ResourceStrings::ImportRangeHint());
    cbCharset = new QComboBox;
    cbCharset->setObjectName(QStringLiteral("cbCharset"));
    for (const TCharsetInfo &charset : Charsets())
        cbCharset->addItem(charset.Title, int(charset.Charset));
    chbProportional = new QCheckBox(ResourceStrings::ImportProportionalCaption());
    chbProportional->setObjectName(QStringLiteral("chbProportional"));
    chbAutoBaseline = new QCheckBox(ResourceStrings::ImportAutoBaselineCaption());
    chbAutoBaseline->setObjectName(QStringLiteral("chbAutoBaseline"));
    chbAutoBaseline->setChecked(true);
    seBaseline = new QSpinBox;
    seBaseline->setObjectName(QStringLiteral("seBaseline"));
    seBaseline->setRange(0, kMaxPixelSize);
    // Matches the automatic baseline checked above; the toggled handler is not connected yet and
    // would not do it.
    seBaseline->setEnabled(false);
    // The layout decides what the font keeps: a cell that every glyph shares, or each glyph's
    // box and advance on the baseline.
    cbLayout = new QComboBox;
    cbLayout->setObjectName(QStringLiteral("cbLayout"));
    AddLayoutItems(cbLayout);
    cbLayout->setCurrentIndex(cbLayout->findData(DefaultFontLayout().name()));
    auto *baselineBox = new QHBoxLayout;
    baselineBox->addWidget(seBaseline);
    baselineBox->addWidget(chbAutoBaseline);
    baselineBox->addStretch();

    auto *form = new QFormLayout;
    form->addRow(lblFontInfo);
    form->addRow(ResourceStrings::ImportSizeLabel(), sizeBox);
    form->addRow(ResourceStrings::ImportRangeLabel(), edRange);
    form->addRow(ResourceStrings::ImportCharsetLabel(), cbCharset);
    form->addRow(QString(), chbProportional);
    form->addRow(ResourceStrings::FormatLabel(), cbLayout);
    form->addRow(ResourceStrings::ImportBaselineLabel(), baselineBox);

    lblSummary = new QLabel;
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);
    lblMissing = new QLabel;
    lblMissing->setObjectName(QStringLiteral("lblMissing"));
    lblMissing->setWordWrap(true);
    imgPreview = new QLabel;
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sbPreview = new QScrollArea;
    sbPreview->setObjectName(QStringLiteral("sbPreview"));
    sbPreview->setWidget(imgPreview);
    sbPreview->setWidgetResizable(true);
    sbPreview->setMinimumSize(560, 320);

    auto *buttons = new QDialogButtonBox;
    btnOK = buttons->addButton(ResourceStrings::OkCaption(), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = buttons->addButton(ResourceStrings::CancelCaption(), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblSummary);
    layout->addWidget(sbPreview, 1);
    layout->addWidget(lblMissing);
    layout->addWidget(buttons);

    FPreviewTimer->setSingleShot(true);
    FPreviewTimer->setInterval(kPreviewDelayMs);
    connect(FPreviewTimer, &QTimer::timeout, this, &TfrmImportFont::UpdatePreview);
    // Starting a running timer begins its interval anew, so a burst of key presses ends in one
    // import, 150 ms after the last of them.
    const auto later = [this] { FPreviewTimer->start(); };
    connect(sePixelSize, &QSpinBox::valueChanged, this, later);
    connect(cbPixelSize, &QComboBox::currentIndexChanged, this, later);
    connect(edRange, &QLineEdit::textChanged, this, later);
    connect(cbCharset, &QComboBox::currentIndexChanged, this, later);
    connect(chbProportional, &QCheckBox::toggled, this, later);
    // Only the enabled state of the box changes. Its check mark stays, and Options still passes it
    // on.
    connect(cbLayout, &QComboBox::currentIndexChanged, this, [this, later] {
        // A layout with boxes keeps every glyph's advance whatever the box says.
        chbProportional->setEnabled(!Layout().storesGlyphBoxes());
        later();
    });
    connect(seBaseline, &QSpinBox::valueChanged, this, later);
    connect(chbAutoBaseline, &QCheckBox::toggled, this, [this, later](bool automatic) {
        // The number can be edited only while it is used. FResult holds the font of the last
        // preview, and after an error its baseline may not be usable, hence the test before it is
        // copied.
        seBaseline->setEnabled(!automatic);
        // Leaving the font's own baseline starts from where it is now.
        if (!automatic && FResult.Font.Baseline >= 0)
            seBaseline->setValue(FResult.Font.Baseline);
        later();
    });
    // Run at once rather than through the timer, so that the result and the state of OK are
    // settled before the dialog is first shown.
    UpdatePreview();
}

// The codes come from FCodes and not from the edit line, so UpdatePreview has to parse the line
// before it calls this.
TImportOptions TfrmImportFont::Options() const
{
    TImportOptions options;
    // Just one of the two size controls is visible, and the same flag picks the one to read.
    options.PixelSize = FInfo.Scalable ? sePixelSize->value() : cbPixelSize->currentData().toInt();
    options.Codes = FCodes;
    options.Charset = TCharset(cbCharset->currentData().toInt());
    options.Proportional = chbProportional->isChecked();
    // A baseline of -1 asks for the automatic one; the spin box starts at 0 and so cannot give
    // that value itself.
    options.Baseline = chbAutoBaseline->isChecked() ? -1 : seBaseline->value();
    return options;
}

// The combo box holds layout names as data. A name that is not found gives the default layout, so
// that the reference is valid in either case.
const TFontLayout &TfrmImportFont::Layout() const
{
    const TFontLayout *layout = FindFontLayout(cbLayout->currentData().toString());
    return layout ? *layout : DefaultFontLayout();
}

// An active timer means that a control changed after the last import. Typing a new range and
// pressing Enter within 150 ms would otherwise confirm the font of the old range. The catch-up
// import can fail and disable OK, so the button is tested after it.
void TfrmImportFont::accept()
{
    if (FPreviewTimer->isActive())
        UpdatePreview();
    if (btnOK->isEnabled())
        QDialog::accept();
}

// Leaves FResult and the OK button in step: either a complete font with OK enabled, or an empty
// result with OK disabled and the error in the summary.
void TfrmImportFont::UpdatePreview()
{
    // Needed when accept calls this directly; the pending timeout would import the same font a
    // second time.
    FPreviewTimer->stop();
    try {
        // Must come before Options, which reads FCodes. If the text cannot be parsed, the
        // assignment does not happen and the earlier codes stay.
        FCodes = ParseCodeRanges(edRange->text());
        FResult = ImportFont(FFileBytes, Options());
        FResult.Font = FontInLayout(Layout(), std::move(FResult.Font), FResult.Advances);
    } catch (const TPixmoraError &error) {
        // The import may have succeeded and the layout conversion failed, so the half-finished
        // result is dropped as a whole.
        FResult = TImportResult();
        btnOK->setEnabled(false);
        lblSummary->setText(error.message());
        lblMissing->clear();
        imgPreview->clear();
        return;
    }
    btnOK->setEnabled(true);
    const TFontModel &font = FResult.Font;
    // A font of 95 glyphs is drawn whole; one of 300 is cut to 256, and the summary then says so.
    // The limit touches the picture only, not the imported font.
    const qint64 shown = std::min<qint64>(font.Geometry.CharCount, kPreviewGlyphs);
    QString summary = ResourceStrings::ImportSummary()
                          .arg(font.Geometry.XSize)
                          .arg(font.Geometry.YSize)
                          .arg(font.Geometry.CharCount);
    if (shown < font.Geometry.CharCount)
        summary += ResourceStrings::ImportPreviewLimited().arg(shown);
    if (FResult.ClippedGlyphs > 0)
        summary += ResourceStrings::ImportClipped().arg(FResult.ClippedGlyphs);
    if (FResult.FontCodes)
        summary += ResourceStrings::ImportFontCodes();
    lblSummary->setText(summary);

    QStringList missing;
    // With 30 missing codes the first 24 are listed, followed by an ellipsis.
    for (qsizetype i = 0; i < FResult.MissingCodes.size() && i < kMissingShown; ++i)
        missing.append(CodeText(FResult.MissingCodes.at(i)));
    if (FResult.MissingCodes.size() > kMissingShown)
        missing.append(QStringLiteral("…"));
    lblMissing->setText(missing.isEmpty() ? QString()
                                          : ResourceStrings::ImportMissing()
                                                .arg(FResult.MissingCodes.size())
                                                .arg(missing.join(QLatin1Char(' '))));

    const QImage sheet =
        GlyphSheetImage(font, shown, {kPreviewDot, Qt::black, Qt::white, QColor(0xFF, 0xD8, 0xD8)});
    imgPreview->setPixmap(QPixmap::fromImage(sheet));
}

// Errors from reading or inspecting the file leave before any window opens. When the user cancels,
// result is not touched.
bool ExecuteImportFont(QWidget *owner, const QString &fileName, TImportResult &result)
{
    QByteArray bytes = ReadFontFile(fileName);
    // Has to run before the bytes are moved into the dialog on the next line.
    const TFontFileInfo info = InspectFont(bytes);
    TfrmImportFont dialog(fileName, std::move(bytes), info, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    result = dialog.Result();
    return true;
}
