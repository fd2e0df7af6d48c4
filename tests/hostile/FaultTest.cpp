// Saving when the system says no: a read-only file, a read-only folder, a folder that does not
// exist, a file-size limit, a really full file system. Every writer of the program (the generated
// source, the INI file, the options) reports an error that names the file, and the file on disk
// stays as it was.
//
// The faults are made real in a forked child: it gives up root (whom no permission stops) and,
// for a full disk, gets a file-size limit; it reports the error text through a pipe.

#include "../support/FullFileSystem.h"
#include "IniFile.h"
#include "PixmoraError.h"
#include "PixmoraOptions.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <iostream>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

enum class TFault
{
    ReadOnlyFile,
    ReadOnlyFolder,
    MissingFolder,
    DiskFull,
    FullFileSystem
};

const char *FaultName(TFault fault)
{
    switch (fault) {
    case TFault::ReadOnlyFile:
        return "read-only file";
    case TFault::ReadOnlyFolder:
        return "read-only folder";
    case TFault::MissingFolder:
        return "folder that does not exist";
    case TFault::DiskFull:
        return "file-size limit";
    case TFault::FullFileSystem:
        return "full file system";
    }
    return "";
}

constexpr rlim_t kDiskFullLimit = 4096;
// What the child writes when it could not set up the fault, so that no result is faked.
const QByteArray kNoFault = "\x01no fault";

/// Runs save in a forked child without root rights, under a file-size limit when diskFull is
/// set. The result is the message of the TPixmoraError that save threw, empty when it threw none.
QByteArray SaveInChild(const std::function<void()> &save, bool diskFull)
{
    int channel[2];
    if (pipe(channel) != 0)
        return kNoFault;
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        QByteArray report;
        const bool unprivileged = geteuid() != 0 || (setgroups(0, nullptr) == 0 &&
                                                     setgid(65534) == 0 && setuid(65534) == 0);
        const rlimit limit{kDiskFullLimit, kDiskFullLimit};
        // The limit makes write() fail with EFBIG instead of killing the process.
        const bool limited = !diskFull || (signal(SIGXFSZ, SIG_IGN) != SIG_ERR &&
                                           setrlimit(RLIMIT_FSIZE, &limit) == 0);
        if (!unprivileged || !limited) {
            report = kNoFault;
        } else {
            try {
                save();
            } catch (const TPixmoraError &error) {
                report = error.message().toUtf8();
            }
        }
        const bool sent =
            write(channel[1], report.constData(), size_t(report.size())) == ssize_t(report.size());
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    close(channel[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return kNoFault;
    return report;
}

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A folder that the unprivileged child may enter, holding the file to be overwritten, with
/// the fault laid on it. Returns the file's path.
QString PrepareFault(const QTemporaryDir &folder, TFault fault, const QByteArray &oldContent)
{
    const QString dir = folder.path();
    const QString fileName = dir + QStringLiteral("/target.h");
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(oldContent) != oldContent.size())
        return QString();
    file.close();
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                     QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                     QFile::ExeOther;
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    switch (fault) {
    case TFault::ReadOnlyFile:
        // The folder is open to all, so only the file's own mode stands in the way.
        QFile::setPermissions(dir, all);
        QFile::setPermissions(fileName, readOnly);
        return fileName;
    case TFault::ReadOnlyFolder:
        QFile::setPermissions(fileName, all);
        QFile::setPermissions(dir, readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        return fileName;
    case TFault::MissingFolder:
        QFile::setPermissions(dir, all);
        return dir + QStringLiteral("/missing/folder/target.h");
    case TFault::DiskFull:
    case TFault::FullFileSystem:
        QFile::setPermissions(dir, all);
        QFile::setPermissions(fileName, all);
        return fileName;
    }
    return QString();
}

/// Lines whose encoding is above the file-size limit, yet small enough to be written in one
/// piece from a file's buffer: the write that the full disk cuts short is the last one.
QStringList LargeText()
{
    return QStringList(200, QStringLiteral("0x00, 0x01, 0x02, 0x03, 0x04,"));
}

struct TWriter
{
    const char *Name;
    std::function<void(const QString &fileName)> Save;
    QString Message;  ///< the start of the expected message, %1 the file's path
    bool MakesFolder; ///< the options object creates the folder of its file
    bool GivesReason; ///< the message ends with the system's own text for the error
};

} // namespace

TEST(Faults, FailedSaveNamesTheFileAndKeepsTheOldOne)
{
    // Above the file-size limit already, so that no rewrite of it fits on the full disk.
    const QByteArray oldContent =
        "[Options]\r\nXSize=8\r\n" + QByteArray("; the old, whole file\r\n").repeated(200);
    ASSERT_GT(oldContent.size(), qsizetype(kDiskFullLimit));
    const TWriter writers[] = {
        {"generated source", [](const QString &f) { WriteTextFile(f, LargeText()); },
         QStringLiteral("Cannot create file \"%1\"."), false, true},
        {"INI string",
         [](const QString &f) {
             TIniFile(f).WriteString(QStringLiteral("Options"), QStringLiteral("DstFileHeader"),
                                     QStringLiteral("// font^"));
         },
         QStringLiteral("Unable to write to %1"), false, false},
        {"INI integer",
         [](const QString &f) {
             TIniFile(f).WriteInteger(QStringLiteral("Options"), QStringLiteral("XSize"), 9);
         },
         QStringLiteral("Unable to write to %1"), false, false},
        {"options at exit", [](const QString &f) { TPixmoraOptions(f).SaveOptions(); },
         QStringLiteral("Unable to write to %1"), true, false},
    };
    const TFault faults[] = {TFault::ReadOnlyFile, TFault::ReadOnlyFolder, TFault::MissingFolder,
                             TFault::DiskFull, TFault::FullFileSystem};
    const struct
    {
        TFault Fault;
        const char *Reason;
    } reasons[] = {{TFault::ReadOnlyFile, "Permission denied"},
                   {TFault::ReadOnlyFolder, "Permission denied"},
                   {TFault::MissingFolder, "No such file or directory"},
                   {TFault::DiskFull, "File too large"},
                   {TFault::FullFileSystem, "No space left on device"}};
    for (const TWriter &writer : writers) {
        for (const TFault fault : faults) {
            SCOPED_TRACE(std::string(writer.Name) + ", " + FaultName(fault));
            QTemporaryDir folder;
            ASSERT_TRUE(folder.isValid());
            QString fileName = PrepareFault(folder, fault, oldContent);
            ASSERT_FALSE(fileName.isEmpty());
            TFullFileSystem fullFileSystem;
            QStringList left = {QStringLiteral("target.h")};
            if (fault == TFault::FullFileSystem) {
                if (!fullFileSystem.mounted()) {
                    std::cout << "[ SKIPPED  ] " << writer.Name
                              << " on a full file system: mounting a tmpfs needs root\n";
                    continue;
                }
                // The old file on the small file system, which is then filled to the last block.
                const QString onTmpfs = fullFileSystem.filePath(QStringLiteral("target.h"));
                ASSERT_TRUE(QFile::copy(fileName, onTmpfs));
                QFile::setPermissions(onTmpfs, QFile::permissions(fileName));
                ASSERT_TRUE(fullFileSystem.fill());
                fileName = onTmpfs;
                left.prepend(QStringLiteral(".filler"));
            }
            const QByteArray report =
                SaveInChild([&] { writer.Save(fileName); }, fault == TFault::DiskFull);
            // The temporary folder must be writable again to be removed.
            QFile::setPermissions(folder.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            ASSERT_NE(report, kNoFault) << "the fault could not be set up";
            const QString message = QString::fromUtf8(report);
            if (fault == TFault::MissingFolder && writer.MakesFolder) {
                EXPECT_TRUE(message.isEmpty()) << report.toStdString();
                EXPECT_TRUE(ReadAll(fileName).startsWith("[Options]\nDotSize=1\n"));
                continue;
            }
            EXPECT_TRUE(message.startsWith(writer.Message.arg(fileName))) << report.toStdString();
            for (const auto &reason : reasons) {
                if (writer.GivesReason && reason.Fault == fault) {
                    EXPECT_TRUE(message.endsWith(QLatin1String(reason.Reason)))
                        << report.toStdString();
                }
            }
            if (fault == TFault::MissingFolder) {
                EXPECT_FALSE(QFile::exists(fileName));
                continue;
            }
            EXPECT_EQ(ReadAll(fileName), oldContent);
            // No half-written temporary file is left beside it.
            EXPECT_EQ(QDir(QFileInfo(fileName).path()).entryList(QDir::Files | QDir::Hidden), left);
        }
    }
}

// A disk that fills up in the middle of saving the options: the keys written before stay
// written, the one that did not fit is recorded in section "Errors", and the file is whole.
TEST(Faults, OptionsSaveStopsAtTheKeyThatDidNotFit)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fileName = PrepareFault(folder, TFault::DiskFull, QByteArray());
    ASSERT_FALSE(fileName.isEmpty());
    const QByteArray report = SaveInChild(
        [&] {
            TPixmoraOptions options(fileName);
            options.setDstFileHeader(QString(int(kDiskFullLimit), QLatin1Char('x')));
            options.SaveOptions();
        },
        true);
    ASSERT_NE(report, kNoFault) << "the fault could not be set up";
    EXPECT_EQ(report, QByteArray()) << "the save itself must not fail";
    EXPECT_EQ(ReadAll(fileName),
              QByteArray("[Options]\nDotSize=1\nDotColor=255\nBgColor=65280\nXSize=5\nYSize=7\n"
                         "StartChar=0\nCharCount=255\nReadFromFile=0\n[Errors]\n"
                         "DstFileHeader=0\n"));
}

TEST(Faults, OpenOfAnUnreadableFileNamesIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct
    {
        const char *Name;
        QString FileName;
    } cases[] = {
        {"missing file", folder.filePath(QStringLiteral("missing.h"))},
        {"missing folder", folder.filePath(QStringLiteral("missing/font.h"))},
        {"a folder", folder.path()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            ReadTextFile(c.FileName);
            ADD_FAILURE() << "no error";
        } catch (const TPixmoraError &error) {
            EXPECT_TRUE(error.message().contains(c.FileName)) << error.message().toStdString();
        }
    }
}
