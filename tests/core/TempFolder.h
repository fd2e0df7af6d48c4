#pragma once

// A temporary folder for tests that write files, removed with everything in it at the end.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TTempFolder
{
public:
    QString PathOf(const QString &name) const { return FDir.filePath(name); }

    /// Writes bytes to the named file of the folder and returns its path.
    QString WriteFile(const QByteArray &bytes, const QString &name) const
    {
        const QString path = PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    /// The file's bytes, or "<missing>" when it cannot be read.
    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private:
    QTemporaryDir FDir;
};
