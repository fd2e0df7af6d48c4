/*
 * Opens the user guide, a Markdown file, in a window that does not block the rest of the program.
 * ShowHelp reuses the window its owner already has or makes a new one; the constructor then loads
 * the guide, narrows its wide pictures and picks a size that fits the screen. When the guide is
 * not there, the same window shows a message with the expected path instead.
 */
#include "UfrmHelp.h"

#include "WindowStrings.h"
#include "qorPaint.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The designed size of the window; never more than the screen has room for.
constexpr int kWidth = 820;
constexpr int kHeight = 640;

} // namespace

TfrmHelp::TfrmHelp(const QString &folder, QWidget *owner)
    : QDialog(owner), FBrowser(new QTextBrowser)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(ResourceStrings::HelpCaption());
    setWindowIcon(ApplicationIcon());
    // Closing deletes the window, also through the Close button, so that a pointer from ShowHelp
    // must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own beside the main window, with its own maximise box.
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowMinimizeButtonHint);

    FBrowser->setObjectName(QStringLiteral("tbGuide"));
    FBrowser->setOpenExternalLinks(true);
    const QString guide = QDir(folder).filePath(QLatin1String(kHelpGuideName));
    FHasGuide = QFileInfo(guide).isFile();
    if (FHasGuide) {
        // The source is a file URL, so that relative picture names resolve against the guide's
        // folder. It must be set before FitPictures, which walks the loaded document.
        FBrowser->setSource(QUrl::fromLocalFile(guide), QTextDocument::MarkdownResource);
        FitPictures();
    } else {
        FBrowser->setPlainText(ResourceStrings::HelpMissing().arg(guide));
    }

    auto *buttons = new QDialogButtonBox;
    QPushButton *close =
        buttons->addButton(ResourceStrings::CloseCaption(), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FBrowser, 1);
    layout->addWidget(buttons);

    QSize size(kWidth, kHeight);
    if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

void TfrmHelp::FitPictures()
{
    QTextDocument *document = FBrowser->document();
    // Measured from the designed width, as the window has no final size yet. With a margin of 4
    // and a frame of 1 the room is 820 - 10 - 40 = 770.
    const qreal room = kWidth - 2 * (document->documentMargin() + FBrowser->frameWidth()) - 40;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image =
                document->resource(QTextDocument::ImageResource, QUrl(format.name()))
                    .value<QImage>();
            if (image.isNull() || image.width() <= room)
                continue;
            format.setWidth(room);
            // Keeps the proportions: a picture of 1540 x 400 in a room of 770 becomes 770 x 200.
            format.setHeight(image.height() * room / image.width());
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

TfrmHelp *ShowHelp(QWidget *owner, const QString &folder)
{
    // An open window is reused as it stands, so folder counts only when a window is made. Without
    // an owner there is nothing to search, and each call makes another window.
    auto *help =
        owner ? owner->findChild<TfrmHelp *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!help)
        help = new TfrmHelp(folder, owner);
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}
