/*
 * Starts a program as a child process, hands it its input and gathers its exit code and both
 * outputs into a TRun. RunCli and RunProgram both go through Run, so the environment, the waits
 * and the checks are the same for each. The small helpers build the arguments, files and expected
 * message lines that a test works with.
 */
#include "CliTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TRun Run(const QString &program, const QStringList &args, QProcessEnvironment environment,
         const QByteArray &input, const QString &outputFile, const TChildSetup &childSetup)
{
    // A desktop session has a runtime folder; without one, Qt's warning about it would mix
    // with the messages under test.
    static const QTemporaryDir runtimeDir;
    // An empty environment stands for the parent's own: were the variable below put into an empty
    // one, the child would get that variable and no other.
    if (environment.isEmpty())
        environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    // With the output sent to a file, nothing comes through the pipe and Out stays empty.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, args);
    EXPECT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
    process.write(input);
    // The child now sees the end of its input; with the channel left open, a child that reads to
    // the end would wait until the time limit.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

TRun RunCli(const QStringList &args, const QByteArray &input, const QString &outputFile,
            const TChildSetup &childSetup)
{
    return Run(QStringLiteral(PIXMORA_CLI), args, QProcessEnvironment(), input, outputFile,
               childSetup);
}

TRun RunProgram(const QString &program, const QStringList &args,
                const QProcessEnvironment &environment)
{
    return Run(program, args, environment, QByteArray(), QString(), {});
}

QStringList Args(std::initializer_list<const char *> args)
{
    QStringList list;
    for (const char *a : args)
        list << QString::fromUtf8(a);
    return list;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    // A fatal check returns without a value, so it fits a void function such as WriteAll but not
    // this one.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray Error(const char *message)
{
    return QByteArray("pixmora-cli: ") + message + '\n';
}
