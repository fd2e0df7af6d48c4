#pragma once

// A line-preserving INI file. Writing a key replaces its value in place or appends it at the
// end of its section; a missing section is appended at the end; every other line is kept
// byte for byte. Every write goes to disk at once, atomically.

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

class TIniFile
{
public:
    /// Opens the file (a missing or unreadable file reads as empty); throws TPixmoraError for a
    /// file larger than kMaxOptionsBytes, which would otherwise be lost at the next write.
    explicit TIniFile(QString fileName);

    const QString &fileName() const { return FFileName; }

    /// The key's text, whole, or defaultValue when the key is absent.
    QString ReadString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    /// Decimal with sign, or hex after 0x, 0X, $, x or X; defaultValue for anything else.
    /// The value has 32 bits: hex may use all of them (0xFF00000F reads as -16777201).
    qint64 ReadInteger(const QString &section, const QString &key, qint64 defaultValue) const;
    /// A number with the locale's decimal separator; defaultValue for anything else.
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;

    /// Stores the value; throws TPixmoraError "Unable to write to %s" when the file cannot be
    /// written, and then the file on disk is as it was.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, qint64 value);
    void WriteFloat(const QString &section, const QString &key, double value);

    /// Stores every key and value of the section with one write of the file; throws as
    /// WriteString does, and then neither the file nor this object changed.
    void WriteStrings(const QString &section, const QList<std::pair<QString, QString>> &values);

    /// The texts that WriteInteger and WriteFloat store.
    static QString IntegerText(qint64 value);
    static QString FloatText(double value);

private:
    /// Sets the key's value in lines; false when the value cannot stand on a key's line.
    static bool SetValue(QList<QByteArray> &lines, const QString &section, const QString &key,
                         const QString &value);
    /// Writes lines as the whole file and keeps them; throws "Unable to write to %s".
    void Store(QList<QByteArray> lines);

    QString FFileName;
    QList<QByteArray> FLines;
};
