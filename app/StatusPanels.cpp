/*
 * Fills three status bar labels: a glyph count handed in by the caller, byte totals worked out
 * from the document, and a file label that others set through FilePanel. Nothing here listens to
 * the document, so the byte text stays as it was until ShowByteCounts runs again.
 */
#include "StatusPanels.h"

#include "FontDocument.h"
#include "WindowStrings.h"

#include <QLabel>
#include <QStatusBar>

namespace {

QLabel *NewPanel(const QString &name, QStatusBar *bar)
{
    auto *label = new QLabel(bar);
    label->setObjectName(name);
    return label;
}

} // namespace

TStatusPanels::TStatusPanels(QStatusBar *bar, const TFontDocument *document, QObject *parent)
    : QObject(parent), FDocument(document),
      FCountPanel(NewPanel(QStringLiteral("stBarPanel0"), bar)),
      FFilePanel(NewPanel(QStringLiteral("stBarPanel1"), bar)),
      FBytesPanel(NewPanel(QStringLiteral("stBarPanel2"), bar))
{
    FCountPanel->setMinimumWidth(50);
    FFilePanel->setMinimumWidth(50);
    bar->addWidget(FCountPanel);
    bar->addWidget(FBytesPanel);
    bar->addWidget(FFilePanel, 1);
}

void TStatusPanels::ShowCount(int count)
{
    FCountPanel->setText(QString::number(count));
}

void TStatusPanels::ShowByteCounts()
{
    const TFontModel &font = FDocument->Model();
    if (font.FontData.isEmpty()) {
        FBytesPanel->clear();
    } else if (font.LayoutData) {
        FBytesPanel->setText(
            ResourceStrings::TrailingPanel().arg(font.LayoutData->TrailingValues()));
    } else {
        // The described rules keep the bytes after the last whole glyph in FontData.
        const qint64 glyphs = qint64(font.Geometry.CharCount) * FontGlyphSize(font);
        // The second number is what the whole glyphs leave over: 96 glyphs of 8 bytes in 770 bytes
        // of data give 770 - 768 = 2.
        FBytesPanel->setText(ResourceStrings::BytesPanel()
                                 .arg(font.FontData.size())
                                 .arg(font.FontData.size() - glyphs));
    }
}
