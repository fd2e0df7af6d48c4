/*
 * Keeps an error's text as UTF-16 and UTF-8, and punctuates messages for display.
 */
#include "PixmoraError.h"

TPixmoraError::TPixmoraError(QString message)
    : FMessage(std::move(message)), FUtf8(FMessage.toUtf8())
{
}

QString ErrorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > 46)
        return message + QLatin1Char('.');
    return message;
}
