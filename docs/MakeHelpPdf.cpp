// Build tool: turns the Markdown user guide into help.pdf, and into the guide that the window
// shows where the desktop has no viewer of PDF documents. Run on the offscreen platform; it
// needs a GUI application only for the fonts.
//   make-help-pdf GUIDE.md OUT.pdf PARTS [GUIDE-DIR]
// PARTS holds what the build made for the guide: the pictures that it names, and the files
// that its lines "@include FILE" (Markdown put in place) and "@usage FILE" (the synopsis of a
// program's --help as a code block) name. GUIDE-DIR receives the guide with those lines put in
// place (help.md) and its pictures.

#include "FileWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cstdio>
#include <optional>
#include <utility>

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

std::optional<QString> ReadText(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

/// A synopsis line broken before its words so that no line is longer than a code line of the
/// page; the lines after the first are indented.
QString WrapSynopsis(const QString &synopsis)
{
    constexpr int kWidth = 74;
    QStringList lines{QString()};
    for (const QString &word : synopsis.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.last().trimmed().isEmpty() && lines.last().size() + 1 + word.size() > kWidth)
            lines << QStringLiteral("   ");
        lines.last() += (lines.last().trimmed().isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return lines.join(QLatin1Char('\n'));
}

/// The guide with its "@include" and "@usage" lines replaced; nothing when a part is missing.
std::optional<QString> ExpandParts(const QString &markdown, const QDir &parts)
{
    QStringList out;
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        const bool include = line.startsWith(QLatin1String("@include "));
        const bool usage = line.startsWith(QLatin1String("@usage "));
        if (!include && !usage) {
            out << line;
            continue;
        }
        const std::optional<QString> text =
            ReadText(parts.filePath(line.section(' ', 1).trimmed()));
        if (!text)
            return std::nullopt;
        if (include) {
            out << text->trimmed();
            continue;
        }
        // "Usage: X ..." and "  or:  X ..." lines, without those words.
        static const QRegularExpression synopsis(QStringLiteral("^(Usage:|  or:) +(.*)$"));
        out << QStringLiteral("```");
        for (const QString &helpLine : text->split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = synopsis.match(helpLine);
            if (match.hasMatch())
                out << WrapSynopsis(match.captured(2));
        }
        out << QStringLiteral("```");
    }
    return out.join(QLatin1Char('\n'));
}

/// Loads the pictures that the document names and shows each at most as wide as the text; adds
/// their names to names.
bool AddPictures(QTextDocument &document, const QDir &parts, qreal textWidth, QStringList &names)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image(parts.filePath(format.name()));
            if (image.isNull())
                return false;
            names << format.name();
            document.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
            format.setWidth(qMin<qreal>(image.width(), textWidth));
            format.setHeight(image.height() * format.width() / image.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return true;
}

/// A run of the document that belongs on one page: a heading with what follows it, a code
/// block, a table or a picture.
struct TKeep
{
    QTextBlock First;            ///< the block that a page break would go before
    QTextFrame *Table = nullptr; ///< or the table that it would go before
    qreal Top = 0;
    qreal Bottom = 0;
};

bool IsCode(const QTextBlock &block)
{
    return block.blockFormat().hasProperty(QTextFormat::BlockCodeFence) ||
           block.blockFormat().nonBreakableLines();
}

bool IsHeading(const QTextBlock &block)
{
    return block.blockFormat().headingLevel() > 0;
}

bool IsPicture(const TKeep &run)
{
    return !run.Table && run.First.text().contains(QChar::ObjectReplacementCharacter);
}

/// A heading, a short paragraph that ends in ":" and so leads into what follows it, or a
/// paragraph of a few lines that tells what the picture right after it (next) shows.
bool Introduces(const TKeep &run, const TKeep *next)
{
    if (!run.First.isValid() || run.Table)
        return false;
    const int lines = run.First.layout()->lineCount();
    if (next && IsPicture(*next) && !IsPicture(run) && !IsCode(run.First) && lines <= 6)
        return true;
    return IsHeading(run.First) ||
           (run.First.text().trimmed().endsWith(QLatin1Char(':')) && lines <= 2);
}

/// True when the run may not be cut by a page break at all.
bool Whole(const TKeep &run)
{
    return run.Table || IsCode(run.First) || IsPicture(run);
}

/// Moves to the next page whatever the page break would cut: a code block, a table, a picture
/// (with the heading or the lead-in line before it), a heading or lead-in parted from the
/// first lines after it, a paragraph that would leave a single line on either page. One move
/// at a time, since each moves everything after it; at most as often as the document has
/// blocks.
void KeepTogether(QTextDocument &document)
{
    const qreal pageHeight = document.pageSize().height();
    const qreal lineHeight = QFontMetricsF(document.defaultFont()).lineSpacing();
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const auto page = [&](qreal y) { return int(y / pageHeight); };
    for (int round = 0; round < document.blockCount(); ++round) {
        // The top-level runs in document order: blocks and tables of the root frame.
        QList<TKeep> runs;
        for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *frame = it.currentFrame()) {
                const QRectF box = layout->frameBoundingRect(frame);
                runs.append({QTextBlock(), frame, box.top(), box.bottom()});
                continue;
            }
            const QTextBlock block = it.currentBlock();
            const QRectF box = layout->blockBoundingRect(block);
            // Lines of one code block are separate blocks: they join the run before them.
            if (IsCode(block) && !runs.isEmpty() && !runs.last().Table &&
                IsCode(runs.last().First)) {
                runs.last().Bottom = box.bottom();
                continue;
            }
            runs.append({block, nullptr, box.top(), box.bottom()});
        }

        std::optional<qsizetype> breakBefore;
        for (qsizetype i = 0; i < runs.size() && !breakBefore; ++i) {
            const TKeep &run = runs[i];
            qreal bottom = run.Bottom;
            const auto after = [&](qsizetype k) { return k < runs.size() ? &runs[k] : nullptr; };
            if (Introduces(run, after(i + 1)) && i + 1 < runs.size()) {
                // With the first lines of what it leads into (all of it when that is whole).
                const TKeep &next = runs[i + 1];
                bottom = Whole(next) || Introduces(next, after(i + 2))
                             ? next.Top + lineHeight
                             : qMin(next.Bottom, next.Top + 2 * lineHeight);
            } else if (!Whole(run)) {
                // A paragraph may break, but not with a lone line on either page.
                const QTextLayout *lines = run.First.layout();
                const int count = lines->lineCount();
                int before = 0;
                for (int l = 0; l < count; ++l)
                    if (page(run.Top + lines->lineAt(l).y()) == page(run.Top))
                        ++before;
                if (before == count || (before >= 2 && count - before >= 2))
                    continue;
            }
            if (page(run.Top) == page(bottom - 1) || bottom - run.Top > pageHeight)
                continue;
            // The lead-ins right before the run go along, while all of it fits on a page.
            qsizetype first = i;
            while (first > 0 && Introduces(runs[first - 1], &runs[first]) &&
                   bottom - runs[first - 1].Top <= pageHeight)
                --first;
            breakBefore = first;
        }
        if (!breakBefore)
            return;
        const TKeep &run = runs[*breakBefore];
        if (run.Table) {
            QTextFrameFormat format = run.Table->frameFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            run.Table->setFrameFormat(format);
        } else {
            QTextBlockFormat format = run.First.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(run.First).setBlockFormat(format);
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 4 && args.size() != 5)
        return Fail(QStringLiteral("usage: make-help-pdf GUIDE.md OUT.pdf PARTS [GUIDE-DIR]"));

    const std::optional<QString> guide = ReadText(args.at(1));
    if (!guide)
        return Fail(QStringLiteral("cannot read %1").arg(args.at(1)));
    const QDir parts(args.at(3));
    const std::optional<QString> markdown = ExpandParts(*guide, parts);
    if (!markdown)
        return Fail(
            QStringLiteral("a part named in %1 is missing from %2").arg(args.at(1), args.at(3)));

    QTextDocument document;
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(kPointSize);
    document.setDefaultFont(font);
    document.setMarkdown(*markdown);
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
    QStringList pictures;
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
        const qreal textWidth = document.pageSize().width() - 2 * document.documentMargin();
        if (!AddPictures(document, parts, textWidth, pictures))
            return Fail(QStringLiteral("a picture named in %1 is missing from %2")
                            .arg(args.at(1), args.at(3)));
        KeepTogether(document);
        document.print(&writer);
    }
    QString reason;
    if (!WriteFileAtomically(args.at(2), pdf, reason))
        return Fail(QStringLiteral("cannot write %1: %2").arg(args.at(2), reason));
    if (args.size() == 5) {
        // The same guide for the window: its text with the parts in place, and its pictures.
        const QDir guide(args.at(4));
        if (!guide.mkpath(QStringLiteral(".")))
            return Fail(QStringLiteral("cannot make %1").arg(args.at(4)));
        QList<std::pair<QString, QByteArray>> files{
            {QStringLiteral("help.md"), markdown->toUtf8()}};
        for (const QString &name : std::as_const(pictures)) {
            QFile picture(parts.filePath(name));
            if (!picture.open(QIODevice::ReadOnly))
                return Fail(QStringLiteral("cannot read %1").arg(picture.fileName()));
            files.append({name, picture.readAll()});
        }
        for (const auto &[name, bytes] : std::as_const(files)) {
            if (!WriteFileAtomically(guide.filePath(name), bytes, reason))
                return Fail(
                    QStringLiteral("cannot write %1: %2").arg(guide.filePath(name), reason));
        }
    }
    return 0;
}
