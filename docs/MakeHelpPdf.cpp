// Build tool: turns the Markdown user guide into help.pdf. Run on the offscreen platform; it
// needs a GUI application only for the fonts.

#include "FileWriter.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cstdio>

namespace {

constexpr int kResolution = 300;
constexpr int kDocumentDpi = 96;
constexpr qreal kCellPadding = 3;
constexpr int kPointSize = 10;
const QMarginsF kMarginsMm(20, 18, 20, 18);

int Fail(const QString &message)
{
    std::fputs(("make-help-pdf: " + message + '\n').toUtf8().constData(), stderr);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3)
        return Fail(QStringLiteral("usage: make-help-pdf GUIDE.md OUT.pdf"));

    QFile source(args.at(1));
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1: %2").arg(args.at(1), source.errorString()));
    const QString markdown = QString::fromUtf8(source.readAll());

    QTextDocument document;
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(kPointSize);
    document.setDefaultFont(font);
    document.setMarkdown(markdown);
    // Markdown tables come without room around the cell texts.
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            QTextTableFormat format = table->format();
            format.setCellPadding(kCellPadding);
            format.setBorderCollapse(true);
            table->setFormat(format);
        }
    }

    // Made in memory, then written whole or not at all by the program's own writer, so that a
    // failed run leaves no half document behind.
    QByteArray pdf;
    {
        QBuffer out(&pdf);
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         kMarginsMm, QPageLayout::Millimeter));
        writer.setResolution(kResolution);
        writer.setTitle(QStringLiteral("Pixmora — справка"));
        writer.setCreator(QStringLiteral("Pixmora"));
        // A paginated document keeps the writer's margins; without a page size, printing
        // would add margins of its own inside them. Sizes are in the document's 96 dpi.
        document.setPageSize(writer.pageLayout().paintRectPixels(kDocumentDpi).size());
        document.print(&writer);
    }
    QString reason;
    if (!WriteFileAtomically(args.at(2), pdf, reason))
        return Fail(QStringLiteral("cannot write %1: %2").arg(args.at(2), reason));
    return 0;
}
