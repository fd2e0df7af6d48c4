#include "qorOptionSaver.h"

#include "IniFile.h"
#include "PixmoraError.h"
#include "ResourceStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>

namespace {

enum class TPropertyKind
{
    Integer,
    Enumeration,
    Float,
    String,
    Other
};

TPropertyKind KindOf(const QMetaProperty &property)
{
    if (property.isEnumType())
        return property.isFlagType() ? TPropertyKind::Other : TPropertyKind::Enumeration;
    switch (property.metaType().id()) {
    case QMetaType::Int:
        return TPropertyKind::Integer;
    case QMetaType::Bool:
        return TPropertyKind::Enumeration;
    case QMetaType::Double:
        return TPropertyKind::Float;
    case QMetaType::QString:
        return TPropertyKind::String;
    default:
        return TPropertyKind::Other;
    }
}

/// An enumeration keeps as many low bits as it is wide: a Boolean reads 2 as true, 256 as false.
QVariant EnumerationValue(const QMetaProperty &property, qint64 ordinal)
{
    const int bits = int(property.metaType().sizeOf()) * 8;
    if (bits < 64)
        ordinal &= (qint64(1) << bits) - 1;
    if (property.metaType().id() == QMetaType::Bool)
        return QVariant(ordinal != 0);
    return QVariant(int(ordinal));
}

/// The properties that the saver keeps: those of its subclasses, ancestors first.
int FirstStoredProperty()
{
    return TqorOptionSaver::staticMetaObject.propertyCount();
}

} // namespace

TqorOptionSaver::TqorOptionSaver(const QString &fileName, QObject *parent)
    : QObject(parent), FFileName(fileName)
{
    // A folder that cannot be made shows up as a failed write at the next save.
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
}

QString TqorOptionSaver::Section() const
{
    return FSection.isNull() ? QString::fromLatin1(metaObject()->className()) : FSection;
}

void TqorOptionSaver::LoadOptions()
{
    const QMetaObject *meta = metaObject();
    if (meta->propertyCount() <= FirstStoredProperty())
        return;
    const TIniFile ini(FFileName);
    const QString section = Section();
    for (int i = FirstStoredProperty(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString key = QString::fromLatin1(property.name());
        const QVariant current = property.read(this);
        switch (KindOf(property)) {
        case TPropertyKind::Integer:
            property.write(this, int(ini.ReadInteger(section, key, current.toInt())));
            break;
        case TPropertyKind::Enumeration:
            property.write(
                this, EnumerationValue(property, ini.ReadInteger(section, key, current.toInt())));
            break;
        case TPropertyKind::Float:
            property.write(this, ini.ReadFloat(section, key, current.toDouble()));
            break;
        case TPropertyKind::String:
            property.write(this, ini.ReadString(section, key, current.toString()));
            break;
        case TPropertyKind::Other:
            break;
        }
    }
}

void TqorOptionSaver::SaveOptions()
{
    const QMetaObject *meta = metaObject();
    if (meta->propertyCount() <= FirstStoredProperty())
        return;
    TIniFile ini(FFileName);
    const QString section = Section();
    // Every key in one write of the file, however large it is.
    QList<std::pair<QString, QString>> values;
    for (int i = FirstStoredProperty(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.read(this);
        QString text;
        switch (KindOf(property)) {
        case TPropertyKind::Integer:
        case TPropertyKind::Enumeration:
            text = TIniFile::IntegerText(value.toInt());
            break;
        case TPropertyKind::Float:
            text = TIniFile::FloatText(value.toDouble());
            break;
        case TPropertyKind::String:
            text = value.toString();
            break;
        case TPropertyKind::Other:
            continue;
        }
        values.append({QString::fromLatin1(property.name()), text});
    }
    try {
        ini.WriteStrings(section, values);
        return;
    } catch (const TPixmoraError &) {
        // The file is as it was. Key by key, as before, the walk stops at the key that cannot
        // be written and records it.
    }
    for (const auto &[key, text] : values) {
        try {
            ini.WriteString(section, key, text);
        } catch (const TPixmoraError &) {
            // The keys written so far stay; the file records where the save stopped. If even
            // that cannot be written, the error goes to the caller.
            ini.WriteInteger(ResourceStrings::ErrorsSection(), key, 0);
            return;
        }
    }
}
