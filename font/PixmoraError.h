#pragma once

#include <QString>

#include <exception>

/// The one exception type of Pixmora: an error that ends a command and is shown to the user.
class TPixmoraError : public std::exception
{
public:
    explicit TPixmoraError(QString message);

    const QString &message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

/// The text of the error box for an unhandled error: a full stop is appended when the
/// message's last character has a code above 46.
QString ErrorBoxText(const QString &message);
