/*
 * Runs commands behind a single error boundary: a caught exception becomes a message, which
 * ErrorBoxText prepares for the modal box.
 */
#include "CommandFeedback.h"

#include "PixmoraError.h"
#include "WindowStrings.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <new>

void ShowError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, ResourceStrings::ApplicationTitle(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    // Messages quote user text: never let it be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void RunCommand(const std::function<void()> &command)
{
    QString message;
    try {
        command();
        return;
    } catch (const TPixmoraError &error) {
        message = error.message();
    } catch (const std::bad_alloc &) {
        message = ResourceStrings::OutOfMemory();
    } catch (const std::exception &error) {
        message = QString::fromLocal8Bit(error.what());
    }
    // The command's locals are already unwound here, so a TWaitCursor among them has restored the
    // cursor before the box opens.
    ShowError(ErrorBoxText(message));
}
