// The players' logins through every way the launcher ends: the real launcher as a child
// process, on an X server with a window manager, against a game host of the test's own.
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

using Cookies = QMap<QByteArray, QByteArray>;

const QString kBuiltFolder = QStringLiteral(ZARVOK_LAUNCHER_DIR);
const QString kMainWindowTitle = u"Zarvok简洁登陆器V1.1"_s;
constexpr int kYear = 365 * 24 * 3600;

// The play page logs the player in as it loads, as a game's login page would.
const QByteArray kPlayPage =
    "<!DOCTYPE html><html><head><title>play</title></head><body><script>"
    "fetch('/play/login').then(() => fetch('/play/ready'));"
    "</script></body></html>";

Cookies cookiesOf(const QHttpServerRequest& request) {
    Cookies cookies;
    for (const QByteArray& pair : request.value("Cookie").split(';')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals > 0) cookies.insert(pair.left(equals).trimmed(), pair.mid(equals + 1));
    }
    return cookies;
}

// What the host does with a launcher run.
enum class Run {
    Prepare,  // names each pane's storage by a cookie "pane" and sets "old"
    LogIn,    // logs the player in ("login" for a year, "session"), deletes "old"
    Check,    // only listens
};

// A game host on loopback that keeps every request with the cookies it carried.
class GameHost {
  public:
    struct Request {
        QByteArray path;
        Cookies cookies;
    };

    GameHost() {
        server_.route("/play/play.html", [this](const QHttpServerRequest& request) {
            requests.append({"play", cookiesOf(request)});
            QHttpServerResponse response("text/html", kPlayPage);
            if (run == Run::Prepare && !cookiesOf(request).contains("pane")) {
                response.addHeader("Set-Cookie", "pane=" + QByteArray::number(++panesNamed) +
                                                     "; Max-Age=" + QByteArray::number(kYear) +
                                                     "; Path=/");
                response.addHeader("Set-Cookie",
                                   "old=yes; Max-Age=" + QByteArray::number(kYear) + "; Path=/");
            }
            return response;
        });
        server_.route("/play/login", [this](const QHttpServerRequest& request) {
            requests.append({"login", cookiesOf(request)});
            QHttpServerResponse response("text/plain", "ok");
            if (run == Run::LogIn) {
                response.addHeader("Set-Cookie", "login=yes; Max-Age=" + QByteArray::number(kYear) +
                                                     "; Path=/; HttpOnly; SameSite=Lax");
                response.addHeader("Set-Cookie", "session=yes; Path=/");
                response.addHeader("Set-Cookie", "old=; Max-Age=0; Path=/");
            }
            return response;
        });
        server_.route("/play/ready", [this](const QHttpServerRequest& request) {
            requests.append({"ready", cookiesOf(request)});
            return QHttpServerResponse("text/plain", "ok");
        });
        port_ = server_.listen(QHostAddress::LocalHost);
    }

    QString host() const { return u"127.0.0.1:%1"_s.arg(port_); }
    void startRun(Run next) {
        run = next;
        requests.clear();
    }
    // The requests of `path` so far, in the order they came.
    QList<Request> requestsOf(const QByteArray& path) const {
        QList<Request> found;
        for (const Request& request : requests)
            if (request.path == path) found.append(request);
        return found;
    }
    // Both panes asked for `path` with a cookie "pane" and every cookie in `wanted`.
    bool bothPanesAsked(const QByteArray& path, const QList<QByteArray>& wanted) const {
        QSet<QByteArray> panes;
        for (const Request& request : requestsOf(path)) {
            bool all = request.cookies.contains("pane");
            for (const QByteArray& name : wanted) all = all && request.cookies.contains(name);
            if (all) panes.insert(request.cookies.value("pane"));
        }
        return panes.size() == 2;
    }

    Run run = Run::Prepare;
    QList<Request> requests;
    int panesNamed = 0;

  private:
    QHttpServer server_;
    quint16 port_ = 0;
};

// A launcher folder of the test's own: the built one with a launcher.ini that points at the
// test's host. The program is linked in, so that the launcher folder is this one.
class OwnLauncherFolder {
  public:
    explicit OwnLauncherFolder(const QString& host) {
        for (const QString& name :
             QDir(kBuiltFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            const QString built = QDir(kBuiltFolder).filePath(name);
            const QString own = dir_.filePath(name);
            if (name == u"zarvok-launcher"_s) {
                if (::link(QFile::encodeName(built).constData(),
                           QFile::encodeName(own).constData()) != 0)
                    QFile::copy(built, own);
            } else if (name != u"launcher.ini"_s) {
                QFile::link(built, own);
            }
        }
        QFile ini(dir_.filePath(u"launcher.ini"_s));
        if (!ini.open(QIODevice::WriteOnly) ||
            ini.write("[game]\nhost=" + host.toUtf8() + "\n") < 0)
            qFatal("cannot write launcher.ini");
    }
    QString program() const { return dir_.filePath(u"zarvok-launcher"_s); }

  private:
    QTemporaryDir dir_;
};

// The launcher started as a player starts it, with a home of the test's own.
class LauncherRun {
  public:
    LauncherRun(const OwnLauncherFolder& folder, const QTemporaryDir& home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, home.path());
        env.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
        env.insert(u"XDG_CACHE_HOME"_s, home.filePath(u"cache"_s));
        env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start(folder.program(), {});
    }
    ~LauncherRun() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    bool running() const { return process_.state() == QProcess::Running; }
    qint64 pid() const { return process_.processId(); }
    void kill() { process_.kill(); }
    // Ended by itself, within the few seconds a desktop gives, with exit code 0.
    bool endedCleanlyWithin(int ms) {
        if (!QTest::qWaitFor([this] { return !running(); }, ms)) return false;
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }

  private:
    QProcess process_;
};

// The ways the launcher ends.
enum class End { Kill, Terminate, Interrupt, HangUp, OwnClose };

}  // namespace

class TestLoginsSurvive : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginsSurviveTheEnd_data();
    void loginsSurviveTheEnd();

  private:
    void end(LauncherRun& launcher, End how);

    QProcess windowManager_;
};

// A close request reaches the launcher's window through a window manager, as on a desktop.
void TestLoginsSurvive::initTestCase() {
    windowManager_.setProgram(u"openbox"_s);
    windowManager_.setStandardOutputFile(QProcess::nullDevice());
    windowManager_.setStandardErrorFile(QProcess::nullDevice());
    windowManager_.start();
    QVERIFY(windowManager_.waitForStarted());
}

void TestLoginsSurvive::cleanupTestCase() {
    windowManager_.terminate();
    if (!windowManager_.waitForFinished(5000)) windowManager_.kill();
    windowManager_.waitForFinished();
}

void TestLoginsSurvive::end(LauncherRun& launcher, End how) {
    switch (how) {
        case End::Kill:
            launcher.kill();
            QVERIFY(QTest::qWaitFor([&] { return !launcher.running(); }, 10000));
            return;
        case End::Terminate:
        case End::Interrupt:
        case End::HangUp: {
            const int signal = how == End::Terminate   ? SIGTERM
                               : how == End::Interrupt ? SIGINT
                                                       : SIGHUP;
            QCOMPARE(::kill(pid_t(launcher.pid()), signal), 0);
            break;
        }
        case End::OwnClose:
            // The window fades out and the launcher ends, as with × and 直接退出.
            QCOMPARE(QProcess::execute(u"wmctrl"_s, {u"-c"_s, kMainWindowTitle}), 0);
            break;
    }
    // A desktop kills what has not ended after a few seconds.
    QVERIFY(launcher.endedCleanlyWithin(5000));
}

void TestLoginsSurvive::loginsSurviveTheEnd_data() {
    QTest::addColumn<End>("how");
    QTest::addColumn<bool>("sessionKept");
    QTest::newRow("SIGKILL") << End::Kill << true;
    QTest::newRow("SIGTERM") << End::Terminate << false;
    QTest::newRow("SIGINT") << End::Interrupt << false;
    QTest::newRow("SIGHUP") << End::HangUp << false;
    QTest::newRow("own close") << End::OwnClose << false;
}

// Each pane is given its own storage's name and a cookie "old" in a first run, which ends
// cleanly, so the engine's own store holds "old". A second run logs both panes in (a
// persistent and a session cookie) and deletes "old", and ends 1.5 s later. A third run's
// first requests carry the logins, the session one only when the player did not end the
// launcher, and never "old".
void TestLoginsSurvive::loginsSurviveTheEnd() {
    QFETCH(End, how);
    QFETCH(bool, sessionKept);
    GameHost host;
    OwnLauncherFolder folder(host.host());
    QTemporaryDir home;

    host.startRun(Run::Prepare);
    {
        LauncherRun launcher(folder, home);
        QTRY_VERIFY_WITH_TIMEOUT(host.bothPanesAsked("ready", {"old"}), 60000);
        end(launcher, End::Terminate);
    }

    host.startRun(Run::LogIn);
    {
        LauncherRun launcher(folder, home);
        QTRY_VERIFY_WITH_TIMEOUT(host.bothPanesAsked("ready", {"login", "session"}), 60000);
        for (const auto& ready : host.requestsOf("ready")) QVERIFY(!ready.cookies.contains("old"));
        QTest::qWait(1500);
        end(launcher, how);
        if (QTest::currentTestFailed()) return;
    }

    host.startRun(Run::Check);
    LauncherRun launcher(folder, home);
    QTRY_VERIFY_WITH_TIMEOUT(host.requestsOf("play").size() >= 2, 60000);
    QSet<QByteArray> panes;
    for (const auto& first : host.requestsOf("play").first(2)) {
        const Cookies& cookies = first.cookies;
        panes.insert(cookies.value("pane"));
        QCOMPARE(cookies.value("login"), "yes");
        QCOMPARE(cookies.contains("session"), sessionKept);
        QVERIFY2(!cookies.contains("old"), "a deleted cookie came back");
    }
    QCOMPARE(panes, (QSet<QByteArray>{"1", "2"}));
}

QTEST_MAIN(TestLoginsSurvive)
#include "test_logins_survive.moc"
