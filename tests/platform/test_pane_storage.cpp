// Several launchers on one data folder: each running launcher browses in its own pair of
// pane storages, and a pair comes free again when its launcher ends or dies.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QtTest>
#include <memory>

#include "platform/PaneStorage.h"
#include "platform/browser/WebEngineBrowserFactory.h"

using namespace Qt::StringLiterals;

using namespace zarvok;

namespace {

// Another launcher, in a process of its own, holding the first free pair of `dataFolder`.
class OtherLauncher {
  public:
    explicit OtherLauncher(const QString& dataFolder) {
        process_.start(QStringLiteral(ZARVOK_PANE_STORAGE_HOLDER), {dataFolder});
    }
    ~OtherLauncher() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished();
    }
    // The number of the pair it took; 0 when it said nothing.
    int pair() {
        if (!process_.waitForReadyRead(30000)) return 0;
        return process_.readLine().trimmed().toInt();
    }
    void end() {
        process_.closeWriteChannel();
        process_.waitForFinished(30000);
    }
    void die() {
        process_.kill();
        process_.waitForFinished(30000);
    }

  private:
    QProcess process_;
};

QString storagePath(const WebEngineBrowserFactory& browsers, int pane) {
    return QDir::cleanPath(browsers.profile(pane)->persistentStoragePath());
}

}  // namespace

class TestPaneStorage : public QObject {
    Q_OBJECT
  private slots:
    // The usual single launcher keeps pane1 and pane2; a second one running beside it gets
    // pane3 and pane4; once the first has ended, the next launcher gets the first pair back.
    void launchersStartedOneAfterTheOtherGetTheirOwnPairs() {
        QTemporaryDir data;
        auto first = std::make_unique<WebEngineBrowserFactory>(data.path());
        QCOMPARE(first->storagePair(), 1);
        QCOMPARE(storagePath(*first, 1), data.filePath(u"pane1/storage"_s));
        QCOMPARE(storagePath(*first, 2), data.filePath(u"pane2/storage"_s));

        {
            WebEngineBrowserFactory second(data.path());
            QCOMPARE(second.storagePair(), 2);
            QCOMPARE(storagePath(second, 1), data.filePath(u"pane3/storage"_s));
            QCOMPARE(storagePath(second, 2), data.filePath(u"pane4/storage"_s));
            QCOMPARE(QDir::cleanPath(second.profile(2)->cachePath()),
                     data.filePath(u"pane4/cache"_s));

            OtherLauncher third(data.path());
            QCOMPARE(third.pair(), 3);
            third.end();
        }

        first.reset();
        OtherLauncher next(data.path());
        QCOMPARE(next.pair(), 1);
        WebEngineBrowserFactory after(data.path());
        QCOMPARE(after.storagePair(), 2);
    }

    // A launcher that dies leaves its lock file behind; the next start takes the pair over,
    // while the pair of a launcher still running stays its own.
    void pairOfALauncherThatDiedIsTakenOver() {
        QTemporaryDir data;
        OtherLauncher dying(data.path());
        QCOMPARE(dying.pair(), 1);
        OtherLauncher running(data.path());
        QCOMPARE(running.pair(), 2);

        dying.die();
        QVERIFY(QFile::exists(data.filePath(u"pair1.lock"_s)));

        const PaneStoragePair next(data.path());
        QCOMPARE(next.number(), 1);
        const PaneStoragePair another(data.path());
        QCOMPARE(another.number(), 3);
    }

    // Where the sessions cannot be written, the folder that failed is named; the launcher
    // then browses with sessions kept in memory only.
    void foldersThatKeepNoSessionAreNamed_data() {
        QTest::addColumn<QString>("file");        // a file put in the way
        QTest::addColumn<QString>("dataFolder");  // empty: the user's, with XDG_DATA_HOME=xdg
        QTest::addColumn<QString>("unkept");      // empty: the sessions are kept
        QTest::newRow("writable") << ""
                                  << "data"
                                  << "";
        QTest::newRow("data folder is a file") << "data"
                                               << "data"
                                               << "data";
        QTest::newRow("data folder below a file") << "home"
                                                  << "home/data"
                                                  << "home/data";
        QTest::newRow("XDG_DATA_HOME is a file") << "xdg"
                                                 << ""
                                                 << "";
        QTest::newRow("a pane's storage is a file") << "data/pane2/storage"
                                                    << "data"
                                                    << "data/pane2/storage";
    }
    void foldersThatKeepNoSessionAreNamed() {
        QFETCH(QString, file);
        QFETCH(QString, dataFolder);
        QFETCH(QString, unkept);
        QTemporaryDir dir;
        if (!file.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(dir.filePath(file)).path()));
            QFile made(dir.filePath(file));
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        const QByteArray xdg = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.filePath(u"xdg"_s).toLocal8Bit());
        const QString userFolder =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        const WebEngineBrowserFactory browsers(dataFolder.isEmpty() ? QString()
                                                                    : dir.filePath(dataFolder));
        qputenv("XDG_DATA_HOME", xdg);
        const QString expected = file == u"xdg"_s   ? userFolder
                                 : unkept.isEmpty() ? QString()
                                                    : dir.filePath(unkept);
        QCOMPARE(browsers.unkeptSessionFolder(), QDir::toNativeSeparators(expected));
    }
};

QTEST_MAIN(TestPaneStorage)
#include "test_pane_storage.moc"
