// Real program starts through the host's process starter: the built screenshot program from
// the launcher folder, and programs given by a name relative to the working folder.
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#ifdef Q_OS_LINUX
#include <signal.h>
#endif

#include "FakePlatform.h"
#include "app/Launcher.h"
#include "platform/GraphicsDevice.h"
#include "platform/QtProcessStarter.h"
#include "tools/MaintenanceTools.h"

using namespace zarvok;
using namespace Qt::StringLiterals;

namespace {

// Long enough for a loaded machine; the wait ends as soon as the program has run.
constexpr int kStartWaitMs = 30000;

QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

#ifdef Q_OS_LINUX
// The running processes of one program file, by their ids, as the system lists them.
QSet<qint64> processesOf(const QString& program) {
    const QString wanted = QFileInfo(program).canonicalFilePath();
    QSet<qint64> ids;
    for (const QString& entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        bool isId = false;
        const qint64 id = entry.toLongLong(&isId);
        if (isId && QFileInfo(u"/proc/%1/exe"_s.arg(id)).symLinkTarget() == wanted) ids.insert(id);
    }
    return ids;
}

// What the system says a process was started with: its working folder and its arguments.
QString workingFolderOf(qint64 id) {
    return QFileInfo(u"/proc/%1/cwd"_s.arg(id)).symLinkTarget();
}
QStringList argumentsOf(qint64 id) {
    QFile file(u"/proc/%1/cmdline"_s.arg(id));
    if (!file.open(QIODevice::ReadOnly)) return {u"<gone>"_s};
    QStringList arguments;
    for (const QByteArray& argument : file.readAll().split('\0')) arguments << argument;
    arguments.removeFirst();  // the program
    arguments.removeAll(QString());
    return arguments;
}
#endif

}  // namespace

class TestProcessStart : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        work_.reset(new QTemporaryDir);
        QVERIFY(work_->isValid());
        QVERIFY(QDir::setCurrent(work_->path()));
    }
    void cleanup() {
        QDir::setCurrent(QDir::tempPath());
        work_.reset();
    }

    // The screenshot button's way: the program of the launcher folder, started in the
    // working folder without arguments, and no message. The started program is seen from
    // outside, as the system lists it, and ended by its id.
    void screenshotProgramRuns() {
#ifdef Q_OS_LINUX
        const QString program = QStringLiteral(ZARVOK_LAUNCHER_DIR "/SnapShot");
        const QSet<qint64> before = processesOf(program);
        test::FakePlatform fake;
        QtProcessStarter processes;
        Platform platform = fake.with(processes);
        Launcher launcher(platform, QStringLiteral(ZARVOK_LAUNCHER_DIR));
        MaintenanceTools(launcher.context()).StartSnapShot(nullptr);

        QVERIFY(fake.messages.shown.empty());
        QSet<qint64> started;
        QTRY_VERIFY_WITH_TIMEOUT(!(started = processesOf(program) - before).isEmpty(),
                                 kStartWaitMs);
        QCOMPARE(started.size(), 1);
        const qint64 id = *started.begin();
        const QString folder = workingFolderOf(id);
        const QStringList arguments = argumentsOf(id);
        ::kill(pid_t(id), SIGKILL);  // it would wait for the user's pick
        QCOMPARE(folder, QDir(work_->path()).canonicalPath());
        QCOMPARE(arguments, QStringList());
#else
        QSKIP("reads the started process from /proc");
#endif
    }

    // The junk cleaner with this host's own starter, where no command interpreter runs its
    // batch file: nothing is written or started, and the user is told.
    void junkCleanerWithoutCommandInterpreter() {
#ifdef Q_OS_WIN
        QSKIP("would clean this machine's system folders");
#else
        test::FakePlatform fake;
        QtProcessStarter processes;
        Platform platform = fake.with(processes);
        Launcher launcher(platform, QStringLiteral(ZARVOK_LAUNCHER_DIR));
        MaintenanceTools(launcher.context()).CleanSystemJunk(nullptr);
        QVERIFY(QDir(work_->path()).isEmpty());
        QCOMPARE(fake.messages.shown.size(), size_t(1));
        QCOMPARE(fake.messages.shown[0].icon, MessageIcon::Information);
#endif
    }

    void programsByRelativeName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");  // empty: no such file
        QTest::addColumn<bool>("started");
        QTest::newRow("missing program") << "nothing-here" << QByteArray() << false;
        QTest::newRow("missing batch file") << "nothing-here.bat" << QByteArray() << false;
#ifdef Q_OS_WIN
        // Under the command interpreter, in the working folder.
        QTest::newRow("batch file") << "tool.bat" << QByteArray("@cd>started.txt\r\n") << true;
#else
        // No command interpreter for batch files here: the start fails.
        QTest::newRow("batch file") << "tool.bat" << QByteArray("@cd>started.txt\r\n") << false;
        QTest::newRow("program") << "tool.sh" << QByteArray("#!/bin/sh\npwd >started.txt\n")
                                 << true;
#endif
    }
    void programsByRelativeName() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, started);

        if (!content.isEmpty()) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            file.close();
            QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
        }
        QtProcessStarter processes;
        QCOMPARE(processes.start(name, ShowState::Normal), started);
        if (started) {
            const QString marker = QDir(work_->path()).filePath(u"started.txt"_s);
            QTRY_VERIFY_WITH_TIMEOUT(!fileLines(marker).isEmpty(), kStartWaitMs);
            QCOMPARE(QDir(fileLines(marker).constFirst().trimmed()).canonicalPath(),
                     QDir(work_->path()).canonicalPath());
        }
    }

    // Where the launcher set up no OpenGL for itself, the programs it starts are not told so:
    // a Qt program among them sets up OpenGL as it would have.
    void startedProgramsKeepTheirOpenGL() {
#ifdef Q_OS_WIN
        QSKIP("Qt on Windows takes no such setting");
#else
        if (!leaveOutOpenGL()) QSKIP("QT_XCB_GL_INTEGRATION is set for this test already");
        QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), QByteArray("none"));
        QFile file(u"tool.sh"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho \"${QT_XCB_GL_INTEGRATION-unset}\" >started.txt\n");
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
        QtProcessStarter processes;
        QVERIFY(processes.start(u"tool.sh"_s, ShowState::Normal));
        const QString marker = QDir(work_->path()).filePath(u"started.txt"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!fileLines(marker).isEmpty(), kStartWaitMs);
        QCOMPARE(fileLines(marker).constFirst().trimmed(), u"unset"_s);
#endif
    }

  private:
    std::unique_ptr<QTemporaryDir> work_;
};

QTEST_MAIN(TestProcessStart)
#include "test_process_start.moc"
