// The window registry and the deployment values.
#include <QtTest>

#include "FakePlatform.h"
#include "LauncherFolder.h"
#include "app/FormRegistry.h"
#include "app/Launcher.h"

using namespace zarvok;
using namespace zarvok::test;

namespace {

int loads = 0;

class ProbeForm : public Form {
    Q_OBJECT
  public:
    using Form::Form;
    void Form_Load() override {
        ++loads;
        loadedWhileRegistered = forms().exists<ProbeForm>();
        caption = QStringLiteral("as designed");
    }
    bool loadedWhileRegistered = false;
    QString caption;
};

}  // namespace

class TestApp : public QObject {
    Q_OBJECT
  private slots:
    void registryCreatesOnFirstUseAndUnloadDestroys() {
        FakePlatform fake;
        LauncherFolder folder;
        Launcher launcher(fake.platform, folder.path());
        FormRegistry& forms = launcher.forms();
        loads = 0;

        QVERIFY(!forms.exists<ProbeForm>());
        QCOMPARE(loads, 0);  // asking does not create
        ProbeForm& first = forms.get<ProbeForm>();
        QCOMPARE(loads, 1);
        QVERIFY(first.loadedWhileRegistered);
        QVERIFY(!first.isVisible());  // created hidden
        QCOMPARE(first.objectName(), QStringLiteral("ProbeForm"));
        QCOMPARE(&forms.get<ProbeForm>(), &first);
        QCOMPARE(loads, 1);

        first.caption = QStringLiteral("changed");
        QPointer<ProbeForm> gone(&first);
        forms.unload<ProbeForm>();
        QVERIFY(!forms.exists<ProbeForm>());
        QTRY_VERIFY(gone.isNull());
        ProbeForm& second = forms.get<ProbeForm>();
        QCOMPARE(loads, 2);
        QCOMPARE(second.caption, QStringLiteral("as designed"));
        forms.unload<ProbeForm>();
        forms.unload<ProbeForm>();  // unloading a window that does not exist does nothing
    }

    void destroyAllRunsNoWindowSteps() {
        FakePlatform fake;
        LauncherFolder folder;
        Launcher launcher(fake.platform, folder.path());
        QPointer<ProbeForm> form(&launcher.forms().get<ProbeForm>());
        launcher.forms().destroyAll();
        QVERIFY(form.isNull());
        QVERIFY(!launcher.forms().exists<ProbeForm>());
    }

    void configReadsLauncherIni_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QByteArray>("envPassword");
        QTest::addColumn<QString>("playPage");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("mailComplete");
        const QByteArray mail =
            "[mail]\nserver=smtp.example.com\nsender=a@example.com\n"
            "user=a\nrecipient=b@example.com\n";
        QTest::newRow("host and full account")
            << QByteArray("[game]\nhost=game.example:81\n" + mail + "password=secret\nport=2525\n")
            << QByteArray() << "http://game.example:81/play/play.html"
            << "secret" << 2525 << true;
        QTest::newRow("password from the environment wins")
            << QByteArray("[game]\nhost=h\n" + mail + "password=fromfile\n")
            << QByteArray("fromenv") << "http://h/play/play.html"
            << "fromenv" << 25 << true;
        QTest::newRow("no host: the demo page, no password: mail incomplete")
            << QByteArray("[game]\nhost=\n" + mail) << QByteArray()
            << "http://127.0.0.1:8765/play/play.html"
            << "" << 25 << false;
        QTest::newRow("no file at all")
            << QByteArray() << QByteArray() << "http://127.0.0.1:8765/play/play.html"
            << "" << 25 << false;
    }

    void configReadsLauncherIni() {
        QFETCH(QByteArray, ini);
        QFETCH(QByteArray, envPassword);
        QFETCH(QString, playPage);
        QFETCH(QString, password);
        QFETCH(int, port);
        QFETCH(bool, mailComplete);
        const LauncherFolder folder(ini);
        if (envPassword.isEmpty())
            qunsetenv("ZARVOK_MAIL_PASSWORD");
        else
            qputenv("ZARVOK_MAIL_PASSWORD", envPassword);
        const LauncherConfig config =
            LauncherConfig::load(folder.filePath(QStringLiteral("launcher.ini")));
        qunsetenv("ZARVOK_MAIL_PASSWORD");
        QCOMPARE(config.playPageUrl().toString(), playPage);
        QCOMPARE(config.mail.password, password);
        QCOMPARE(config.mail.port, port);
        QCOMPARE(config.mail.isComplete(), mailComplete);
    }
};

QTEST_MAIN(TestApp)
#include "test_app.moc"
