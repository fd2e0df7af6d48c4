#include "HelpOpener.h"

#include "IniFile.h"
#include "PixmoraError.h"
#include "UfrmHelp.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString kPdfType = QStringLiteral("application/pdf");
const QString kDesktopEntry = QStringLiteral("Desktop Entry");

// The desktop file ids of a list of associations ("a.desktop;b.desktop;").
QStringList Ids(const QString &value)
{
    return value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// An INI file of the desktop, or an empty one where it cannot be read.
TIniFile ReadIni(const QString &fileName)
{
    try {
        return TIniFile(fileName);
    } catch (const TPixmoraError &) {
        return TIniFile(QString());
    }
}

// The file of a desktop file id: "vendor-app.desktop" may lie in a folder "vendor".
QString DesktopFile(const QStringList &folders, const QString &id)
{
    for (const QString &folder : folders) {
        QString relative = id;
        for (qsizetype dash = 0;;) {
            const QString path = QDir(folder).filePath(relative);
            if (QFileInfo(path).isFile())
                return path;
            dash = relative.indexOf(QLatin1Char('-'), dash);
            if (dash < 0)
                break;
            relative[dash] = QLatin1Char('/');
        }
    }
    return QString();
}

// True when the desktop entry can be started: shown, and its program found.
bool Startable(const QString &fileName)
{
    const TIniFile entry = ReadIni(fileName);
    if (entry.ReadString(kDesktopEntry, QStringLiteral("Hidden"), QString()) == u"true")
        return false;
    QString program = entry.ReadString(kDesktopEntry, QStringLiteral("TryExec"), QString());
    if (program.isEmpty())
        program = entry.ReadString(kDesktopEntry, QStringLiteral("Exec"), QString())
                      .section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty)
                      .remove(QLatin1Char('"'));
    if (program.isEmpty())
        return false;
    return QFileInfo(program).isAbsolute() ? QFileInfo(program).isExecutable()
                                           : !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace

bool DesktopHasPdfViewer()
{
    const QStringList applications =
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    QStringList lists;
    for (const QString &folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << QDir(folder).filePath(QStringLiteral("mimeapps.list"));
    for (const QString &folder : applications)
        lists << QDir(folder).filePath(QStringLiteral("mimeapps.list"));

    QStringList candidates;
    QStringList removed;
    for (const QString &list : std::as_const(lists)) {
        const TIniFile ini = ReadIni(list);
        for (const char *section : {"Default Applications", "Added Associations"})
            candidates << Ids(ini.ReadString(QLatin1String(section), kPdfType, QString()));
        removed << Ids(ini.ReadString(QStringLiteral("Removed Associations"), kPdfType, QString()));
    }
    for (const QString &folder : applications) {
        const QString cache = QDir(folder).filePath(QStringLiteral("mimeinfo.cache"));
        if (QFileInfo(cache).isFile()) {
            candidates << Ids(
                ReadIni(cache).ReadString(QStringLiteral("MIME Cache"), kPdfType, QString()));
            continue;
        }
        // Without the cache, the entries themselves say which types they open.
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString fileName = it.next();
            const QString types =
                ReadIni(fileName).ReadString(kDesktopEntry, QStringLiteral("MimeType"), QString());
            if (Ids(types).contains(kPdfType))
                candidates << QDir(folder).relativeFilePath(fileName).replace(QLatin1Char('/'),
                                                                              QLatin1Char('-'));
        }
    }
    for (const QString &id : std::as_const(candidates)) {
        const QString fileName = DesktopFile(applications, id);
        if (!removed.contains(id) && !fileName.isEmpty() && Startable(fileName))
            return true;
    }
    return false;
}

void OpenHelp(QWidget *owner, const QString &folder)
{
    const QDir dir(folder);
    // The desktop's opener reports success once it has started, also where no viewer exists,
    // and then nothing opens: the program asks first.
    if (DesktopHasPdfViewer() &&
        QDesktopServices::openUrl(QUrl::fromLocalFile(dir.filePath(QStringLiteral("help.pdf")))))
        return;
    ShowHelp(owner, dir.filePath(QStringLiteral("help")));
}
