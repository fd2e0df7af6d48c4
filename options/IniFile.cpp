#include "IniFile.h"

#include "FileReader.h"
#include "FileWriter.h"
#include "IntegerText.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"

#include <QFile>
#include <QLocale>

namespace {

/// The line without its CR LF, LF or CR.
QByteArrayView LineBody(const QByteArray &line)
{
    QByteArrayView body(line);
    if (body.endsWith('\n'))
        body.chop(1);
    if (body.endsWith('\r'))
        body.chop(1);
    return body;
}

QByteArrayView LineBreakOf(const QByteArray &line)
{
    return QByteArrayView(line).sliced(LineBody(line).size());
}

/// Splits the file into lines that keep their own line breaks, so that every line can be
/// written back byte for byte.
QList<QByteArray> SplitKeepingBreaks(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (bytes[i] == '\r') {
            if (i + 1 < n && bytes[i + 1] == '\n')
                ++i;
        } else if (bytes[i] != '\n') {
            continue;
        }
        lines.append(bytes.mid(start, i + 1 - start));
        start = i + 1;
    }
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

/// The break of the file's first line that has one; LF for a file without any.
QByteArray FileLineBreak(const QList<QByteArray> &lines)
{
    for (const QByteArray &line : lines) {
        const QByteArrayView lineBreak = LineBreakOf(line);
        if (!lineBreak.isEmpty())
            return lineBreak.toByteArray();
    }
    return QByteArrayLiteral("\n");
}

// Names are matched without regard to case and surrounding blanks, as users' hand-edited
// files write them.
bool SameName(QStringView a, QStringView b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

/// The section name of a "[name]" line.
bool SectionLine(QStringView body, QStringView &name)
{
    const QStringView trimmed = body.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    name = trimmed.mid(1, close - 1);
    return true;
}

/// Key and value of a "key=value" line; comment lines (";") are no key lines.
bool KeyLine(QStringView body, QStringView &key, QStringView &value)
{
    const qsizetype equals = body.indexOf(QLatin1Char('='));
    if (equals < 0 || body.trimmed().startsWith(QLatin1Char(';')))
        return false;
    key = body.left(equals);
    value = body.mid(equals + 1);
    return true;
}

/// Where a key stands in the file: its line, and where a new key of its section goes.
struct TKeyPlace
{
    qsizetype SectionLine = -1;
    qsizetype KeyLine = -1;
    qsizetype InsertAt = -1;
    QString Value;
};

TKeyPlace FindKey(const QList<QByteArray> &lines, const QString &section, const QString &key)
{
    TKeyPlace place;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString body = QString::fromUtf8(LineBody(lines[i]));
        if (i == 0 && body.startsWith(QChar(0xFEFF)))
            body.remove(0, 1); // a byte-order mark that an editor put in front
        QStringView name;
        if (SectionLine(body, name)) {
            if (place.SectionLine >= 0)
                break; // the first section of that name is the one read and written
            if (SameName(name, section)) {
                place.SectionLine = i;
                place.InsertAt = i + 1;
            }
            continue;
        }
        QStringView lineKey, value;
        if (place.SectionLine < 0 || !KeyLine(body, lineKey, value))
            continue;
        place.InsertAt = i + 1;
        if (place.KeyLine < 0 && SameName(lineKey, key)) {
            place.KeyLine = i;
            place.Value = value.toString();
        }
    }
    return place;
}

} // namespace

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName))
{
    QFile file(FFileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly) &&
        ReadAtMost(file, kMaxOptionsBytes, bytes) == TReadStatus::TooLarge)
        throw TPixmoraError(FileTooLargeMessage(FFileName, kMaxOptionsBytes));
    FLines = SplitKeepingBreaks(bytes);
}

QString TIniFile::ReadString(const QString &section, const QString &key,
                             const QString &defaultValue) const
{
    const TKeyPlace place = FindKey(FLines, section, key);
    return place.KeyLine >= 0 ? place.Value : defaultValue;
}

qint64 TIniFile::ReadInteger(const QString &section, const QString &key, qint64 defaultValue) const
{
    // Decimal fits 32 signed bits; hex may use all 32, so 0xFF00000F reads as -16777201.
    return ReadIntegerText(QStringView(ReadString(section, key, QString())).trimmed(), true)
        .value_or(defaultValue);
}

double TIniFile::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    bool ok = false;
    const double value =
        QLocale::system().toDouble(ReadString(section, key, QString()).trimmed(), &ok);
    return ok ? value : defaultValue;
}

bool TIniFile::SetValue(QList<QByteArray> &lines, const QString &section, const QString &key,
                        const QString &value)
{
    // A line break in the value would end the key's line and turn the rest into other lines.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return false;
    const QByteArray lineBreak = FileLineBreak(lines);
    const QByteArray keyLine = key.toUtf8() + '=' + value.toUtf8();
    const TKeyPlace place = FindKey(lines, section, key);
    auto terminate = [&](qsizetype i) {
        if (i >= 0 && i < lines.size() && LineBreakOf(lines[i]).isEmpty())
            lines[i] += lineBreak;
    };
    if (place.KeyLine >= 0) {
        lines[place.KeyLine] = keyLine + LineBreakOf(lines[place.KeyLine]).toByteArray();
    } else if (place.SectionLine >= 0) {
        terminate(place.InsertAt - 1);
        lines.insert(place.InsertAt, keyLine + lineBreak);
    } else {
        terminate(lines.size() - 1);
        lines.append('[' + section.toUtf8() + ']' + lineBreak);
        lines.append(keyLine + lineBreak);
    }
    return true;
}

void TIniFile::Store(QList<QByteArray> lines)
{
    QString reason;
    if (!WriteFileAtomically(FFileName, lines.join(), reason))
        throw TPixmoraError(ResourceStrings::UnableToWrite().arg(FFileName));
    FLines = std::move(lines);
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    QList<QByteArray> lines = FLines;
    if (!SetValue(lines, section, key, value))
        throw TPixmoraError(ResourceStrings::UnableToWrite().arg(FFileName));
    Store(std::move(lines));
}

void TIniFile::WriteStrings(const QString &section,
                            const QList<std::pair<QString, QString>> &values)
{
    QList<QByteArray> lines = FLines;
    for (const auto &[key, value] : values)
        if (!SetValue(lines, section, key, value))
            throw TPixmoraError(ResourceStrings::UnableToWrite().arg(FFileName));
    Store(std::move(lines));
}

QString TIniFile::IntegerText(qint64 value)
{
    return QString::number(value);
}

QString TIniFile::FloatText(double value)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

void TIniFile::WriteInteger(const QString &section, const QString &key, qint64 value)
{
    WriteString(section, key, IntegerText(value));
}

void TIniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    WriteString(section, key, FloatText(value));
}
