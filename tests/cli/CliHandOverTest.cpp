// pixmora-cli runs render, import and export through pixmora-cli-graphics, which it finds
// beside its own file; it links neither Qt Gui nor FreeType itself.

#include "CliTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char kFont[] = PIXMORA_TEST_DATA "/fonts/tinusaur_font6x8.h";

/// A copy of pixmora-cli in bin/ of a fresh folder, without pixmora-cli-graphics.
struct TLoneCopy
{
    QTemporaryDir Dir;
    QString Program = Dir.filePath(QStringLiteral("bin/pixmora-cli"));
    /// Where the copy looks for pixmora-cli-graphics.
    QString Graphics = Dir.filePath(QStringLiteral("bin/" PIXMORA_CLI_GRAPHICS));

    TLoneCopy()
    {
        EXPECT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("bin")));
        EXPECT_TRUE(QFile::copy(QStringLiteral(PIXMORA_CLI), Program));
    }
};

} // namespace

TEST(CliHandOver, LinksNeitherQtGuiNorFreeType)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("--dynamic"), QStringLiteral(PIXMORA_CLI)});
    ASSERT_TRUE(readelf.waitForFinished()) << readelf.errorString().toStdString();
    ASSERT_EQ(readelf.exitCode(), 0);
    QStringList libraries;
    const QRegularExpression needed(QStringLiteral(R"(\(NEEDED\).*\[(.+)\])"));
    for (const QString &line : QString::fromUtf8(readelf.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch match = needed.match(line);
        if (match.hasMatch())
            libraries << match.captured(1);
    }
    EXPECT_TRUE(libraries.contains(QStringLiteral("libQt6Core.so.6")))
        << libraries.join(' ').toStdString();
    for (const QString &library : libraries) {
        const bool qt = library.startsWith(QStringLiteral("libQt6"));
        EXPECT_TRUE(qt ? library.startsWith(QStringLiteral("libQt6Core."))
                       : !library.startsWith(QStringLiteral("libfreetype")) &&
                             !library.startsWith(QStringLiteral("libz.")))
            << library.toStdString();
    }
}

// Without its helper program, pixmora-cli says which file it could not run and why, for each
// command that needs it; its own commands still work.
TEST(CliHandOver, MissingOrUnrunnableGraphicsProgram)
{
    const struct
    {
        const char *Name;
        bool Present;
        const char *Reason;
    } cases[] = {
        {"missing", false, "No such file or directory"},
        {"not executable", true, "Permission denied"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TLoneCopy copy;
        if (c.Present) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(copy.Graphics).absolutePath()));
            WriteAll(copy.Graphics, "#!/bin/sh\necho should not run\n");
            ASSERT_TRUE(QFile::setPermissions(copy.Graphics, QFile::ReadOwner | QFile::WriteOwner));
        }
        for (const QStringList &args :
             {Args({"render", kFont, "--width", "6", "--height", "8"}),
              Args({"import", "/nonexistent/font.ttf"}), Args({"export", kFont, "--to", "bdf"})}) {
            SCOPED_TRACE(args.first().toStdString());
            const TRun run = RunProgram(copy.Program, args);
            EXPECT_EQ(run.ExitCode, 1);
            EXPECT_EQ(run.Out, QByteArray());
            EXPECT_EQ(run.Err,
                      "pixmora-cli: cannot run " + copy.Graphics.toUtf8() + ": " + c.Reason + '\n');
        }
        const TRun info =
            RunProgram(copy.Program, Args({"info", kFont, "--width", "6", "--height", "8"}));
        EXPECT_EQ(info.ExitCode, 0) << info.Err.toStdString();
        EXPECT_TRUE(info.Out.startsWith("width: 6\n")) << info.Out.toStdString();
    }
}

// The helper program is the one beside pixmora-cli's real file: neither a program of that name
// on PATH nor one beside a link to pixmora-cli is run.
TEST(CliHandOver, FindsTheGraphicsProgramFromItsRealFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("bin/pixmora-cli"));
    const QString decoy = dir.filePath(QStringLiteral("bin/" PIXMORA_CLI_GRAPHICS));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(decoy).absolutePath()));
    ASSERT_TRUE(QFile::link(QStringLiteral(PIXMORA_CLI), link));
    WriteAll(decoy, "#!/bin/sh\necho decoy\n");
    ASSERT_TRUE(QFile::setPermissions(decoy, QFile::ReadOwner | QFile::ExeOwner));
    QFile::copy(decoy, dir.filePath(QStringLiteral("pixmora-cli-graphics")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), dir.path());

    const QStringList args =
        Args({"render", kFont, "--width", "6", "--height", "8", "--dot", "1", "-o", "-"});
    const TRun direct = RunCli(args);
    ASSERT_EQ(direct.ExitCode, 0) << direct.Err.toStdString();
    ASSERT_TRUE(direct.Out.startsWith("\x89PNG"));
    const TRun linked = RunProgram(link, args, environment);
    EXPECT_EQ(linked.ExitCode, 0) << linked.Err.toStdString();
    EXPECT_EQ(linked.Err, QByteArray());
    EXPECT_EQ(linked.Out, direct.Out);
}
