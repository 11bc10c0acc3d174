// Real program starts through the host's process starter: the built screenshot program from
// the launcher folder, and programs given by a name relative to the working folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "FakePlatform.h"
#include "app/Launcher.h"
#include "platform/QtProcessStarter.h"
#include "tools/MaintenanceTools.h"

using namespace zarvok;

namespace {

// Long enough for a loaded machine; the wait ends as soon as the program has run.
constexpr int kStartWaitMs = 30000;

QStringList probeLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

class TestProcessStart : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        work_.reset(new QTemporaryDir);
        QVERIFY(work_->isValid());
        QVERIFY(QDir::setCurrent(work_->path()));
        probe_ = QDir(work_->path()).filePath(QStringLiteral("probe.txt"));
        qputenv("ZARVOK_SNAPSHOT_PROBE", probe_.toUtf8());
    }
    void cleanup() {
        qunsetenv("ZARVOK_SNAPSHOT_PROBE");
        QDir::setCurrent(QDir::tempPath());
        work_.reset();
    }

    // The screenshot button's way: the program of the launcher folder, started in the
    // working folder without arguments, and no message.
    void screenshotProgramRuns() {
        test::FakePlatform fake;
        QtProcessStarter processes;
        Platform platform = fake.with(processes);
        Launcher launcher(platform, QStringLiteral(ZARVOK_LAUNCHER_DIR));
        MaintenanceTools(launcher.context()).StartSnapShot(nullptr);

        QVERIFY(fake.messages.shown.empty());
        QTRY_VERIFY_WITH_TIMEOUT(!probeLines(probe_).isEmpty(), kStartWaitMs);
        QCOMPARE(probeLines(probe_), QStringList{QDir::currentPath()});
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
            const QString marker = QDir(work_->path()).filePath(QStringLiteral("started.txt"));
            QTRY_VERIFY_WITH_TIMEOUT(!probeLines(marker).isEmpty(), kStartWaitMs);
            QCOMPARE(QDir(probeLines(marker).constFirst().trimmed()).canonicalPath(),
                     QDir(work_->path()).canonicalPath());
        }
    }

  private:
    std::unique_ptr<QTemporaryDir> work_;
    QString probe_;
};

QTEST_MAIN(TestProcessStart)
#include "test_process_start.moc"
