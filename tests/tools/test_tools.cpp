// The maintenance tools as the user reaches them: what is written, what is started with which
// show state, and what the user is told, on fake host parts.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "TestLauncher.h"
#include "main_window/Form1.h"
#include "tools/JunkCleanerBatch.h"
#include "tools/MaintenanceTools.h"

using namespace zarvok;
using namespace Qt::StringLiterals;
using zarvok::test::TestLauncher;

namespace {

#ifdef Q_OS_WIN
const QString kSnapShot = u"SnapShot.exe"_s;
#else
const QString kSnapShot = u"SnapShot"_s;
#endif
const QString kIECacheBatch = u"IE缓存清理.bat"_s;
const QString kJunkCleanerNotHere =
    u"清理系统垃圾只清理Windows的系统文件夹，这里没有可清理的内容。"_s;

// The lines of xtql.bat as the target systems read them, in GBK. Written out byte for byte
// so that no conversion of the launcher's takes part.
QList<QByteArray> gbkJunkLines() {
    return {
        "@echo off",
        // echo 正在帮您清除系统垃圾文件，请稍等......
        "echo \xD5\xFD\xD4\xDA\xB0\xEF\xC4\xFA\xC7\xE5\xB3\xFD\xCF\xB5\xCD\xB3\xC0\xAC\xBB\xF8"
        "\xCE\xC4\xBC\xFE\xA3\xAC\xC7\xEB\xC9\xD4\xB5\xC8......",
        "del /f /s /q %systemdrive%\\*.tmp",
        "del /f /s /q %systemdrive%\\*._mp",
        "del /f /s /q %systemdrive%\\*.log",
        "del /f /s /q %systemdrive%\\*.gid",
        "del /f /s /q %systemdrive%\\*.chk",
        "del /f /s /q %systemdrive%\\*.old",
        "del /f /s /q %systemdrive%\\recycled\\*.*",
        "del /f /s /q %windir%\\*.bak",
        "del /f /s /q %windir%\\prefetch\\*.*",
        "rd /s /q %windir%\\temp & md %windir%\\temp",
        "del /f /q %userprofile%\\cookies\\*.*",
        "del /f /q %userprofile%\\recent\\*.*",
        "del /f /s /q \"%userprofile%\\Local Settings\\Temporary Internet Files\\*.*\"",
        "del /f /s /q \"%userprofile%\\Local Settings\\Temp\\*.*\"",
        "del /f /s /q %userprofile%\\recent\\*.*",
        // echo 系统清理完成 按任意键退出程序。
        "echo \xCF\xB5\xCD\xB3\xC7\xE5\xC0\xED\xCD\xEA\xB3\xC9 \xB0\xB4\xC8\xCE\xD2\xE2\xBC\xFC"
        "\xCD\xCB\xB3\xF6\xB3\xCC\xD0\xF2\xA1\xA3",
        "pause>nul",
        "del xtql.bat",
    };
}

QByteArray batchOf(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) bytes += line + "\r\n";
    return bytes;
}

// xtql.bat as written here, each line ended by CR LF.
QByteArray expectedJunkBatch() {
    QList<QByteArray> lines = gbkJunkLines();
#ifdef Q_OS_WIN
    // Windows writes it in the system's ANSI code page, Qt's System encoding there; on the
    // target systems that is GBK, and these are the bytes of gbkJunkLines.
    QStringEncoder systemCodePage(QStringConverter::System);
    lines[1] = systemCodePage.encode(u"echo 正在帮您清除系统垃圾文件，请稍等......"_s);
    lines[17] = systemCodePage.encode(u"echo 系统清理完成 按任意键退出程序。"_s);
#endif
    return batchOf(lines);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A launcher folder with (empty stand-ins of) the tool programs, or without them.
struct LauncherFolder {
    explicit LauncherFolder(bool withTools) {
        if (!withTools) return;
        for (const QString& name : {kIECacheBatch, kSnapShot}) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::WriteOnly);
        }
    }
    QTemporaryDir dir;
};

}  // namespace

class TestTools : public QObject {
    Q_OBJECT

  private slots:
    // Each test runs in a working folder of its own, away from the launcher folder.
    void init() {
        work_.reset(new QTemporaryDir);
        QVERIFY(work_->isValid());
        QVERIFY(QDir::setCurrent(work_->path()));
    }
    void cleanup() {
        QDir::setCurrent(QDir::tempPath());
        work_.reset();
    }

    void junkBatchIsWrittenToTheWorkingFolderInGbk() {
        TestLauncher t;
        MaintenanceTools tools(t.launcher.context());
        const QString written = QDir(work_->path()).filePath(u"xtql.bat"_s);
        // A stale, longer file from before is replaced as a whole; a second run while the
        // first console is still open writes the same bytes again.
        QFile stale(written);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(4096, 'x'));
        stale.close();

        for (int run = 1; run <= 2; ++run) {
            tools.CleanSystemJunk(nullptr);
            QCOMPARE(readAll(written), expectedJunkBatch());
            QCOMPARE(t.fake.processes.started.size(), size_t(run));
            QCOMPARE(t.fake.processes.started.back().program, u"xtql.bat"_s);
            QCOMPARE(t.fake.processes.started.back().show, ShowState::Normal);
        }
        QVERIFY(!QFile::exists(t.launcher.context().launcherFile(u"xtql.bat"_s)));
        QVERIFY(t.fake.messages.shown.empty());
    }

    // Toolkits without a GBK converter take the table route; it must give the same bytes.
    void gbkTableMatchesTheConverter() {
        QByteArray viaTable;
        for (const char* line : junkCleanerLines()) {
            const auto bytes = toGbkByTable(QString::fromUtf8(line));
            QVERIFY2(bytes, line);
            viaTable += *bytes + "\r\n";
        }
        QCOMPARE(viaTable, batchOf(gbkJunkLines()));
        QVERIFY(!toGbkByTable(u"截图"_s));
    }

    // xtql.bat is started only when this run wrote it whole: whatever lies there under that
    // name when the writing fails may be anyone's, or cut off.
    void junkBatchStartsOnlyWhenWrittenWhole_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("a folder of that name") << "folder";
        QTest::newRow("a full disk") << "full disk";
    }
    void junkBatchStartsOnlyWhenWrittenWhole() {
        QFETCH(QString, obstacle);
        const QString name = u"xtql.bat"_s;
        if (obstacle == u"folder"_s) {
            QVERIFY(QDir(work_->path()).mkdir(name));
        } else {
            if (!QFile::exists(u"/dev/full"_s)) QSKIP("needs /dev/full");
            // Opens as any file does; every byte written to it fails.
            QVERIFY(QFile::link(u"/dev/full"_s, name));
        }
        TestLauncher t;
        MaintenanceTools(t.launcher.context()).CleanSystemJunk(nullptr);
        QVERIFY(t.fake.processes.started.empty());
        QVERIFY(t.fake.messages.shown.empty());
    }

    // Where no command interpreter runs batch files, the junk cleaner writes and starts
    // nothing and says that there is nothing for it here; a file of that name stays as it was.
    void junkCleanerOffWindowsSaysThereIsNothingToClean_data() {
        QTest::addColumn<QByteArray>("lying");  // a xtql.bat already there; empty: none
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("a file from before") << QByteArray("echo from before\r\n");
    }
    void junkCleanerOffWindowsSaysThereIsNothingToClean() {
        QFETCH(QByteArray, lying);
        const QString written = QDir(work_->path()).filePath(u"xtql.bat"_s);
        if (!lying.isEmpty()) {
            QFile file(written);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(lying);
        }
        TestLauncher t;
        t.fake.processes.batchFiles = false;
        QWidget owner;
        MaintenanceTools(t.launcher.context()).CleanSystemJunk(&owner);

        QVERIFY(t.fake.processes.started.empty());
        QCOMPARE(QFile::exists(written), !lying.isEmpty());
        QCOMPARE(readAll(written), lying);
        QCOMPARE(t.fake.messages.shown.size(), size_t(1));
        QCOMPARE(t.fake.messages.shown[0].icon, MessageIcon::Information);
        QCOMPARE(t.fake.messages.shown[0].text, kJunkCleanerNotHere);
    }

    // The engine did not answer the panes' cache clear in time: the cleaner is not said
    // done, with the batch file started or where none runs.
    void cacheClearWithoutAnswerIsNotSaidDone() {
        for (bool interpreter : {true, false}) {
            LauncherFolder folder(true);
            TestLauncher t(folder.dir.path());
            t.fake.processes.batchFiles = interpreter;
            t.fake.browsers.cacheCleared = false;
            QWidget owner;
            MaintenanceTools(t.launcher.context()).CleanIECache(&owner);
            QCOMPARE(t.fake.processes.started.size(), size_t(interpreter ? 1 : 0));
            QCOMPARE(t.fake.messages.shown.size(), size_t(1));
            QCOMPARE(t.fake.messages.shown[0].icon, MessageIcon::Warning);
            QCOMPARE(t.fake.messages.shown[0].text,
                     u"IE缓存清理未能完成：游戏窗口的浏览器没有及时响应，缓存没有清理，"
                     u"请稍后再试。"_s);
        }
    }

    // The two launcher-folder tools: what is started and what the user is told.
    void launcherFolderTools_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("interpreter");  // the host runs batch files
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("icon");  // -1: no message
        QTest::addColumn<QString>("message");

        const int info = int(MessageIcon::Information);
        const int warning = int(MessageIcon::Warning);
        QTest::newRow("cache cleaned") << "cache" << true << true << true << kIECacheBatch << true
                                       << info << u"IE缓存清理完毕"_s;
        QTest::newRow("cache batch missing")
            << "cache" << true << false << true << kIECacheBatch << false << warning
            << u"找不到IE缓存清理程序，请检查登陆器目录中的IE缓存清理.bat。"_s;
        QTest::newRow("cache batch does not start")
            << "cache" << true << true << false << kIECacheBatch << true << warning
            << u"无法启动IE缓存清理程序IE缓存清理.bat，IE缓存没有清理。"_s;
        // Without a command interpreter only the panes' caches are cleared, without a word
        // about the batch file.
        QTest::newRow("cache, host without batch files")
            << "cache" << false << true << true << kIECacheBatch << false << info
            << u"IE缓存清理完毕"_s;
        QTest::newRow("cache, host without batch files, batch missing")
            << "cache" << false << false << true << kIECacheBatch << false << info
            << u"IE缓存清理完毕"_s;
        QTest::newRow("screenshot")
            << "snapshot" << true << true << true << kSnapShot << true << -1 << QString();
        QTest::newRow("screenshot missing")
            << "snapshot" << true << false << true << kSnapShot << false << warning
            << u"找不到截图程序%1，请检查登陆器目录。"_s.arg(kSnapShot);
        QTest::newRow("screenshot does not start")
            << "snapshot" << true << true << false << kSnapShot << true << warning
            << u"无法启动截图程序%1，请检查登陆器目录。"_s.arg(kSnapShot);
    }
    void launcherFolderTools() {
        QFETCH(QString, tool);
        QFETCH(bool, interpreter);
        QFETCH(bool, present);
        QFETCH(bool, starts);
        QFETCH(QString, program);
        QFETCH(bool, started);
        QFETCH(int, icon);
        QFETCH(QString, message);

        LauncherFolder folder(present);
        TestLauncher t(folder.dir.path());
        t.fake.processes.succeeds = starts;
        t.fake.processes.batchFiles = interpreter;
        MaintenanceTools tools(t.launcher.context());
        QWidget owner;
        if (tool == u"cache"_s)
            tools.CleanIECache(&owner);
        else
            tools.StartSnapShot(&owner);

        // The panes' own caches are emptied by the cache cleaner whatever the batch file does.
        QCOMPARE(t.fake.browsers.cacheClears, tool == u"cache"_s ? 1 : 0);
        if (started) {
            QCOMPARE(t.fake.processes.started.size(), size_t(1));
            QCOMPARE(t.fake.processes.started[0].program,
                     QDir::toNativeSeparators(QDir(folder.dir.path()).filePath(program)));
            QCOMPARE(t.fake.processes.started[0].show, ShowState::Minimized);
        } else {
            QVERIFY(t.fake.processes.started.empty());
        }
        if (icon < 0) {
            QVERIFY(t.fake.messages.shown.empty());
        } else {
            QCOMPARE(t.fake.messages.shown.size(), size_t(1));
            QCOMPARE(int(t.fake.messages.shown[0].icon), icon);
            QCOMPARE(t.fake.messages.shown[0].text, message);
        }
    }

    // The main window's tool buttons reach the operations.
    void mainWindowButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("program");
        QTest::addColumn<ShowState>("show");
        QTest::newRow("清理IE缓存") << "Command8" << kIECacheBatch << ShowState::Minimized;
        QTest::newRow("清理系统垃圾") << "Command9"
                                      << "xtql.bat" << ShowState::Normal;
        QTest::newRow("截图") << "Command11" << kSnapShot << ShowState::Minimized;
    }
    void mainWindowButtons() {
        QFETCH(QString, button);
        QFETCH(QString, program);
        QFETCH(ShowState, show);

        LauncherFolder folder(true);
        TestLauncher t(folder.dir.path());
        Form1& form = t.forms().get<Form1>();
        auto* command = form.findChild<QPushButton*>(button);
        QVERIFY(command);
        command->click();
        QCOMPARE(t.fake.processes.started.size(), size_t(1));
        QCOMPARE(QFileInfo(t.fake.processes.started[0].program).fileName(), program);
        QCOMPARE(t.fake.processes.started[0].show, show);
    }

    // The delivered cache batch is laid into the launcher folder with its CR LF line ends
    // (without them cmd mis-reads labels) and only ASCII, which every code page reads alike.
    void deliveredCacheBatchKeepsItsForm() {
        const QByteArray batch =
            readAll(QDir(QStringLiteral(ZARVOK_LAUNCHER_DIR)).filePath(kIECacheBatch));
        QVERIFY(!batch.isEmpty());
        QVERIFY(batch.endsWith("\r\n"));
        QCOMPARE(batch.count('\n'), batch.count("\r\n"));
        QCOMPARE(batch.count('\r'), batch.count("\r\n"));
        for (const char c : batch) QVERIFY(uchar(c) < 0x80);
        QVERIFY(batch.contains("ClearMyTracksByProcess 8"));
    }

  private:
    std::unique_ptr<QTemporaryDir> work_;
};

QTEST_MAIN(TestTools)
#include "test_tools.moc"
