#pragma once

// Keeps an object's Q_PROPERTYs (those declared by the saver's subclasses, in order) as the
// keys of one INI section: int as integer, bool and enums as enumeration, double as floating
// point, QString as string; other kinds are not stored.

#include <QObject>
#include <QString>

// A destructor must not throw, so releasing a saver does not save it: its owner calls
// SaveOptions() before releasing the object and shows the error that this may raise.
class TqorOptionSaver : public QObject
{
    Q_OBJECT

public:
    /// Stores the path and makes sure its folder exists; does not read the file.
    explicit TqorOptionSaver(const QString &fileName, QObject *parent = nullptr);

    QString FileName() const { return FFileName; }
    void setFileName(const QString &fileName) { FFileName = fileName; }
    /// The section; the class name of the object until one is set (a null text restores it).
    QString Section() const;
    void setSection(const QString &section) { FSection = section; }

    /// Sets every stored property from the file.
    void LoadOptions();
    /// Writes every stored property to the file. A failed write stops the walk and records
    /// the property in section "Errors"; if that fails too, TPixmoraError reaches the caller.
    void SaveOptions();

private:
    QString FFileName;
    QString FSection;
};
