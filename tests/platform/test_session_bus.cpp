// A launcher that was given no session bus launches none. D-Bus would start one for the X
// display the first time anything in the process asks for it (Qt's accessibility bridge asks
// as soon as a control gets its text), and that bus would outlive the launcher.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Every process that carries `mark` in its environment, as "pid command line".
QStringList processesMarked(const QByteArray& mark) {
    QStringList found;
    const QDir proc(u"/proc"_s);
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.front().isDigit()) continue;
        QFile environ(proc.filePath(pid + u"/environ"_s));
        if (!environ.open(QIODevice::ReadOnly) || !environ.readAll().split('\0').contains(mark))
            continue;
        QFile command(proc.filePath(pid + u"/cmdline"_s));
        command.open(QIODevice::ReadOnly);
        found << pid + u' ' + QString::fromLocal8Bit(command.readAll().replace('\0', ' '));
    }
    return found;
}

}  // namespace

class TestSessionBus : public QObject {
    Q_OBJECT
  private slots:
    void withoutABusNothingIsLeftBehind();
};

// The launcher starts on the X server, shows its main window and ends; afterwards no process
// started by it is left, no dbus-launch and no dbus-daemon above all.
void TestSessionBus::withoutABusNothingIsLeftBehind() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray mark = "ZARVOK_TEST_RUN=" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_DATA_HOME"_s, home.filePath(u".local/share"_s));
    env.insert(u"XDG_CACHE_HOME"_s, home.filePath(u".cache"_s));
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u".config"_s));
    env.insert(u"QT_LOGGING_RULES"_s, u"zarvok.startup.info=true"_s);
    const QList<QByteArray> markParts = mark.split('=');
    env.insert(QString::fromLatin1(markParts[0]), QString::fromLatin1(markParts[1]));

    QProcess launcher;
    launcher.setProcessEnvironment(env);
    launcher.setWorkingDirectory(home.path());
    launcher.setProcessChannelMode(QProcess::MergedChannels);
    launcher.start(QStringLiteral(ZARVOK_LAUNCHER_DIR "/zarvok-launcher"), {});
    QVERIFY2(launcher.waitForStarted(), qPrintable(launcher.errorString()));
    QString output;
    QDeadlineTimer deadline(60000);
    while (!output.contains(u"main window created"_s) && launcher.state() == QProcess::Running &&
           !deadline.hasExpired()) {
        launcher.waitForReadyRead(500);
        output += QString::fromUtf8(launcher.readAll());
    }
    QVERIFY2(output.contains(u"main window created"_s), qPrintable(output));
    QTest::qWait(2000);  // the panes start loading, every control has its text
    launcher.terminate();
    if (!launcher.waitForFinished(10000)) {
        launcher.kill();
        launcher.waitForFinished();
    }

    // The engine's helpers end shortly after the launcher; a launched bus never does.
    QStringList left = processesMarked(mark);
    for (QDeadlineTimer settle(10000); !left.isEmpty() && !settle.hasExpired();) {
        QTest::qWait(200);
        left = processesMarked(mark);
    }
    for (const QString& process : left) ::kill(process.section(u' ', 0, 0).toInt(), SIGKILL);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "test_session_bus.moc"
