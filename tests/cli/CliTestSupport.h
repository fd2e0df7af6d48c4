#pragma once

// Running the built pixmora-cli from the tests.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

/// What a run of pixmora-cli returned and printed.
struct TRun
{
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

/// What the child does before it starts pixmora-cli (gives up root, takes a file-size limit).
using TChildSetup = std::function<void()>;

/// Runs pixmora-cli with args and input on standard input; standard output goes to
/// outputFile when one is given.
TRun RunCli(const QStringList &args, const QByteArray &input = QByteArray(),
            const QString &outputFile = QString(), const TChildSetup &childSetup = {});

/// Runs program (a copy of pixmora-cli, or a link to it) as RunCli runs pixmora-cli, in
/// environment when one is given.
TRun RunProgram(const QString &program, const QStringList &args,
                const QProcessEnvironment &environment = QProcessEnvironment());

QStringList Args(std::initializer_list<const char *> args);

QByteArray ReadAll(const QString &path);

void WriteAll(const QString &path, const QByteArray &bytes);

/// A message line as pixmora-cli prints it on standard error.
QByteArray Error(const char *message);
