// The program ended by a signal (a terminal closed, a system shutting down, Ctrl+C) ends as when
// its window is closed: the options file is written and the exit status is 0.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class EndSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void endsTheOrderlyWay_data();
    void endsTheOrderlyWay();
};

namespace {

/// True once the process has a handler of its own for the signal.
bool CatchesSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

} // namespace

void EndSignalsTest::endsTheOrderlyWay_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void EndSignalsTest::endsTheOrderlyWay()
{
    QFETCH(int, signal);
    // A copy of the program, so that its options file lands in a folder of the test's own.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("pixmora"));
    QVERIFY(QFile::copy(QStringLiteral(PIXMORA_BIN_DIR "/pixmora"), program));
    QProcess process;
    process.start(program, {});
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(CatchesSignal(process.processId(), signal), 30000);
    QVERIFY(!QFile::exists(program + QStringLiteral(".ini")));

    ::kill(pid_t(process.processId()), signal);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QFile options(program + QStringLiteral(".ini"));
    QVERIFY(options.open(QIODevice::ReadOnly));
    QVERIFY(options.readAll().startsWith("[Options]"));
}

QTEST_GUILESS_MAIN(EndSignalsTest)
#include "EndSignalsTest.moc"
