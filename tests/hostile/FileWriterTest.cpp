// What the one writer of the program does to what it writes over: a regular file keeps its mode
// and owner, a hard-linked file is written in place for every link, a symbolic link stays a
// link, a device or a FIFO stays what it is and receives the bytes, a folder is refused.

#include "FileWriter.h"
#include "../support/FullFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <future>
#include <iostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const QByteArray kOld = "old content\n";
const QByteArray kNew = "new content, longer than the old one\n";

QByteArray Path(const QString &fileName)
{
    return QFile::encodeName(fileName);
}

struct stat StatOf(const QString &fileName)
{
    struct stat st = {};
    EXPECT_EQ(lstat(Path(fileName).constData(), &st), 0) << fileName.toStdString();
    return st;
}

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteOld(const QString &fileName, mode_t mode)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(kOld), kOld.size());
    file.close();
    ASSERT_EQ(chmod(Path(fileName).constData(), mode), 0);
}

} // namespace

TEST(FileWriter, RegularFilesKeepModeOwnerAndLinks)
{
    const bool root = geteuid() == 0;
    const mode_t umaskNow = umask(022);
    umask(umaskNow);
    const struct
    {
        const char *Name;
        bool NeedsRoot;
        /// Lays out the target in the folder; returns its path.
        std::function<QString(const QDir &)> Prepare;
        /// Checks what is there afterwards.
        std::function<void(const QDir &, const QString &)> Check;
    } cases[] = {
        {"new file: the user's default mode", false,
         [](const QDir &d) { return d.filePath(QStringLiteral("new.h")); },
         [umaskNow](const QDir &, const QString &f) {
             EXPECT_EQ(StatOf(f).st_mode & 07777, 0666 & ~umaskNow);
         }},
        {"0640 stays 0640", false,
         [](const QDir &d) {
             const QString f = d.filePath(QStringLiteral("a.h"));
             WriteOld(f, 0640);
             return f;
         },
         [](const QDir &, const QString &f) { EXPECT_EQ(StatOf(f).st_mode & 07777, 0640u); }},
        {"setuid and setgid are dropped", false,
         [](const QDir &d) {
             const QString f = d.filePath(QStringLiteral("a.h"));
             WriteOld(f, 06755);
             return f;
         },
         [](const QDir &, const QString &f) { EXPECT_EQ(StatOf(f).st_mode & 07777, 0755u); }},
        {"0444 stays 0444 (root may write it)", true,
         [](const QDir &d) {
             const QString f = d.filePath(QStringLiteral("a.h"));
             WriteOld(f, 0444);
             return f;
         },
         [](const QDir &, const QString &f) { EXPECT_EQ(StatOf(f).st_mode & 07777, 0444u); }},
        {"owner and group stay (root)", true,
         [](const QDir &d) {
             const QString f = d.filePath(QStringLiteral("a.h"));
             WriteOld(f, 0644);
             EXPECT_EQ(chown(Path(f).constData(), 65534, 65534), 0);
             return f;
         },
         [](const QDir &, const QString &f) {
             EXPECT_EQ(StatOf(f).st_uid, 65534u);
             EXPECT_EQ(StatOf(f).st_gid, 65534u);
         }},
        {"hard links all see the new content", false,
         [](const QDir &d) {
             const QString f = d.filePath(QStringLiteral("a.h"));
             WriteOld(f, 0600);
             EXPECT_EQ(
                 link(Path(f).constData(), Path(d.filePath(QStringLiteral("b.h"))).constData()), 0);
             return f;
         },
         [](const QDir &d, const QString &f) {
             EXPECT_EQ(ReadAll(d.filePath(QStringLiteral("b.h"))), kNew);
             EXPECT_EQ(StatOf(f).st_nlink, 2u);
             EXPECT_EQ(StatOf(f).st_ino, StatOf(d.filePath(QStringLiteral("b.h"))).st_ino);
         }},
        {"a symbolic link stays a link to the written file", false,
         [](const QDir &d) {
             const QString f = d.filePath(QStringLiteral("a.h"));
             WriteOld(f, 0600);
             const QString l = d.filePath(QStringLiteral("l.h"));
             EXPECT_EQ(symlink("a.h", Path(l).constData()), 0);
             return l;
         },
         [](const QDir &d, const QString &l) {
             EXPECT_TRUE(S_ISLNK(StatOf(l).st_mode));
             EXPECT_EQ(ReadAll(d.filePath(QStringLiteral("a.h"))), kNew);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.NeedsRoot && !root) {
            std::cout << "[ SKIPPED  ] " << c.Name << ": needs root\n";
            continue;
        }
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QDir dir(folder.path());
        const QString target = c.Prepare(dir);
        QString error;
        ASSERT_TRUE(WriteFileAtomically(target, kNew, error)) << error.toStdString();
        EXPECT_EQ(ReadAll(target), kNew);
        c.Check(dir, target);
        // No temporary file is left beside it.
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            EXPECT_FALSE(name.contains(QLatin1String("pixmora"))) << name.toStdString();
    }
}

// A FIFO or a device is written as a stream and stays what it is; a folder is refused.
TEST(FileWriter, WhatIsNoRegularFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(Path(fifo).constData(), 0600), 0);
    // The reader gets exactly the bytes, and the end of them.
    auto received = std::async(std::launch::async, [&fifo] { return ReadAll(fifo); });
    QString error;
    EXPECT_TRUE(WriteFileAtomically(fifo, kNew, error)) << error.toStdString();
    EXPECT_EQ(received.get(), kNew);
    EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));

    EXPECT_TRUE(WriteFileAtomically(QStringLiteral("/dev/null"), kNew, error));
    EXPECT_TRUE(S_ISCHR(StatOf(QStringLiteral("/dev/null")).st_mode));

    // A device that is full says so in the system's words.
    EXPECT_FALSE(WriteFileAtomically(QStringLiteral("/dev/full"), kNew, error));
    EXPECT_EQ(error, QStringLiteral("No space left on device"));

    EXPECT_FALSE(WriteFileAtomically(folder.path(), kNew, error));
    EXPECT_EQ(error, QStringLiteral("Is a directory"));
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());
}

// A hard-linked file on a full file system: the space is sought before the first old byte is
// overwritten, so both links keep the old content.
TEST(FileWriter, HardLinkOnAFullFileSystemKeepsTheOldContent)
{
    TFullFileSystem fs;
    if (!fs.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const QString a = fs.filePath(QStringLiteral("a.h"));
    const QString b = fs.filePath(QStringLiteral("b.h"));
    WriteOld(a, 0644);
    ASSERT_EQ(link(Path(a).constData(), Path(b).constData()), 0);
    ASSERT_TRUE(fs.fill());
    QString error;
    // Larger than the page the old content fills.
    EXPECT_FALSE(WriteFileAtomically(a, QByteArray(3 * 4096, 'n'), error));
    EXPECT_EQ(error, QStringLiteral("No space left on device"));
    EXPECT_EQ(ReadAll(a), kOld);
    EXPECT_EQ(ReadAll(b), kOld);
}
