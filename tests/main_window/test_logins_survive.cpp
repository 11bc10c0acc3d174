// The players' logins through every way the launcher ends, and through every fault of the
// launcher's own record of them: the real launcher as a child process, on an X server with a
// window manager, against a game host of the test's own.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include "HttpServing.h"

using namespace Qt::StringLiterals;

namespace {

using Cookies = QMap<QByteArray, QByteArray>;

const QString kBuiltFolder = QStringLiteral(ZARVOK_LAUNCHER_DIR);
const QString kMainWindowTitle = u"Zarvok简洁登陆器V1.1"_s;
constexpr int kYear = 365 * 24 * 3600;

// The play page logs the player in as it loads, as a game's login page would, and keeps
// asking the host for news, as a game does. Asked to, it then follows a link from another
// site (the host under the name "localhost") back to the host.
const QByteArray kPlayPage =
    "<!DOCTYPE html><html><head><title>play</title></head><body><script>"
    "fetch('/play/login').then(() => fetch('/play/ready')).then(r => r.text()).then(t => {"
    "  if (t.startsWith('hop:')) { location.href = t.slice(4); return; }"
    "  setInterval(() => fetch('/play/poll'), 300);"
    "});"
    "</script></body></html>";
// The other site's page, whose link leads back to the game host.
const QByteArray kHopPage =
    "<!DOCTYPE html><html><body><a id=back>back</a><script>"
    "const back = document.getElementById('back');"
    "back.href = decodeURIComponent(location.search.slice(1)); back.click();"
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
    Prepare,  // names each pane's storage by a cookie "pane"; sets "old", "strict" and "lax"
    LogIn,    // logs the player in ("login" for a year, "session"), deletes "old"
    Check,    // only listens
};

QByteArray forAYear(const QByteArray& cookie) {
    return cookie + "; Max-Age=" + QByteArray::number(kYear) + "; Path=/";
}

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
                zarvok::testing::addHeader(response, "Set-Cookie",
                                           forAYear("pane=" + QByteArray::number(++panesNamed)));
                zarvok::testing::addHeader(response, "Set-Cookie", forAYear("old=yes"));
                zarvok::testing::addHeader(response, "Set-Cookie",
                                           forAYear("strict=yes") + "; SameSite=Strict");
                zarvok::testing::addHeader(response, "Set-Cookie",
                                           forAYear("lax=yes") + "; SameSite=Lax");
            }
            return response;
        });
        // A new login given while the game runs.
        server_.route("/play/poll", [this](const QHttpServerRequest& request) {
            requests.append({"poll", cookiesOf(request)});
            QHttpServerResponse response("text/plain", "ok");
            if (!newLogin.isEmpty() && cookiesOf(request).value("login") != newLogin) {
                zarvok::testing::addHeader(response, "Set-Cookie",
                                           forAYear("login=" + newLogin) + "; HttpOnly");
                // With it the game's news, larger than what a full disk still takes.
                for (const QByteArray name : {"news1", "news2"})
                    zarvok::testing::addHeader(response, "Set-Cookie",
                                               forAYear(name + '=' + QByteArray(3000, 'n')));
            }
            return response;
        });
        server_.route("/play/hop", [](const QHttpServerRequest&) {
            return QHttpServerResponse("text/html", kHopPage);
        });
        server_.route("/play/probe", [this](const QHttpServerRequest& request) {
            requests.append({"probe", cookiesOf(request)});
            return QHttpServerResponse("text/plain", "ok");
        });
        server_.route("/play/login", [this](const QHttpServerRequest& request) {
            requests.append({"login", cookiesOf(request)});
            QHttpServerResponse response("text/plain", "ok");
            if (run == Run::LogIn) {
                zarvok::testing::addHeader(response, "Set-Cookie",
                                           forAYear("login=" + login) + "; HttpOnly; SameSite=Lax");
                zarvok::testing::addHeader(response, "Set-Cookie", "session=yes; Path=/");
                zarvok::testing::addHeader(response, "Set-Cookie", "old=; Max-Age=0; Path=/");
            }
            return response;
        });
        server_.route("/play/ready", [this](const QHttpServerRequest& request) {
            requests.append({"ready", cookiesOf(request)});
            if (!probing) return QHttpServerResponse("text/plain", "ok");
            const QByteArray probe = "http://" + host().toUtf8() + "/play/probe";
            return QHttpServerResponse(
                "text/plain", "hop:http://localhost:" + QByteArray::number(port_) + "/play/hop?" +
                                  probe.toPercentEncoding());
        });
        port_ = zarvok::testing::listen(server_, QHostAddress::LocalHost);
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
    // Both panes asked for `path` with a cookie "pane" and every cookie in `wanted`, and
    // "login" with the value `withLogin` when one is given.
    bool bothPanesAsked(const QByteArray& path, const QList<QByteArray>& wanted,
                        const QByteArray& withLogin = {}) const {
        QSet<QByteArray> panes;
        for (const Request& request : requestsOf(path)) {
            bool all = request.cookies.contains("pane");
            for (const QByteArray& name : wanted) all = all && request.cookies.contains(name);
            if (!withLogin.isEmpty()) all = all && request.cookies.value("login") == withLogin;
            if (all) panes.insert(request.cookies.value("pane"));
        }
        return panes.size() == 2;
    }

    Run run = Run::Prepare;
    QByteArray login = "yes";  // the login the host gives
    QByteArray newLogin;       // given to a running game when set
    bool probing = false;      // the play page goes to the other site, whose link comes back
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

// The launcher's data folder in a home of the test's own.
QString dataFolder(const QTemporaryDir& home) {
    return home.filePath(u"data/Zarvok/zarvok-launcher"_s);
}

QStringList records(const QTemporaryDir& home) {
    return {dataFolder(home) + u"/pane1/cookies.record"_s,
            dataFolder(home) + u"/pane2/cookies.record"_s};
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The launcher's message boxes on screen (they bear the launcher's title alone).
int messageBoxes() {
    QProcess windows;
    windows.start(u"wmctrl"_s, {u"-l"_s});
    if (!windows.waitForFinished(10000)) return -1;
    int boxes = 0;
    for (const QByteArray& line : windows.readAllStandardOutput().split('\n'))
        if (line.endsWith(" Zarvok简洁登陆器")) ++boxes;
    return boxes;
}

// What is wrong with the panes' records of their logins in a row of the fault test.
enum class Fault { MissingThenKill, RandomBytes, TooLarge, Folder, WritesFail };

// A small disk of the test's own as the data folder, as a full disk is met.
class SmallDisk {
  public:
    explicit SmallDisk(const QString& folder) : folder_(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=48m,mode=0700") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    void fill() {
        QFile filler(QFile::decodeName(folder_) + u"/filler"_s);
        if (!filler.open(QIODevice::WriteOnly)) return;
        const QByteArray block(64 * 1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    void free() { QFile::remove(QFile::decodeName(folder_) + u"/filler"_s); }

  private:
    QByteArray folder_;
    bool mounted_ = false;
};

}  // namespace

class TestLoginsSurvive : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginsSurviveTheEnd_data();
    void loginsSurviveTheEnd();
    void faultsOfTheRecordCostNoLogin_data();
    void faultsOfTheRecordCostNoLogin();
    void sameSiteSurvivesAKill();
    void dataIsTheUsersAlone();

  private:
    void end(LauncherRun& launcher, End how);
    void prepareAndLogIn(GameHost& host, OwnLauncherFolder& folder, const QTemporaryDir& home);
    QList<GameHost::Request> firstPageRequests(const GameHost& host);

    QTemporaryDir windowManagerFolder_;
    QProcess windowManager_;
};

// A close request reaches the launcher's window through a window manager, as on a desktop. The
// launcher starts only once the manager has fully started: a window mapped while it takes over
// the screen may be left unmapped, and then never paints, so its panes never start.
void TestLoginsSurvive::initTestCase() {
    QVERIFY(windowManagerFolder_.isValid());
    const QString up = windowManagerFolder_.filePath(u"up"_s);
    windowManager_.setProgram(u"openbox"_s);
    windowManager_.setArguments({u"--startup"_s, u"touch '"_s + up + u'\''});
    windowManager_.setStandardOutputFile(QProcess::nullDevice());
    windowManager_.setStandardErrorFile(QProcess::nullDevice());
    windowManager_.start();
    QVERIFY(windowManager_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(up), 30000);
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
    const QList<GameHost::Request> firsts = firstPageRequests(host);
    if (QTest::currentTestFailed()) return;
    for (const auto& first : firsts) {
        const Cookies& cookies = first.cookies;
        QCOMPARE(cookies.value("login"), "yes");
        QCOMPARE(cookies.contains("session"), sessionKept);
        QVERIFY2(!cookies.contains("old"), "a deleted cookie came back");
    }
}

// The first page request of each pane in this run: two, one from each pane.
QList<GameHost::Request> TestLoginsSurvive::firstPageRequests(const GameHost& host) {
    QList<GameHost::Request> firsts;
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(host.requestsOf("play").size() >= 2, 60000);
        firsts = host.requestsOf("play").first(2);
        const QSet<QByteArray> panes{firsts[0].cookies.value("pane"),
                                     firsts[1].cookies.value("pane")};
        QCOMPARE(panes, (QSet<QByteArray>{"1", "2"}));
    }();
    return firsts;
}

// Both panes named and given "old" in a first run, logged in ("login=1") in a second; both
// runs end by the launcher's own close, so that the engine's store holds it all.
void TestLoginsSurvive::prepareAndLogIn(GameHost& host, OwnLauncherFolder& folder,
                                        const QTemporaryDir& home) {
    host.startRun(Run::Prepare);
    {
        LauncherRun launcher(folder, home);
        QTRY_VERIFY_WITH_TIMEOUT(host.bothPanesAsked("ready", {"old"}), 60000);
        end(launcher, End::Terminate);
    }
    host.login = "1";
    host.startRun(Run::LogIn);
    LauncherRun launcher(folder, home);
    QTRY_VERIFY_WITH_TIMEOUT(host.bothPanesAsked("ready", {}, "1"), 60000);
    end(launcher, End::Terminate);
}

void TestLoginsSurvive::faultsOfTheRecordCostNoLogin_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("newest");  // the newest login the engine or the record holds
    QTest::newRow("record missing, then killed 1 s after start")
        << Fault::MissingThenKill << QByteArray("1");
    QTest::newRow("record of random bytes") << Fault::RandomBytes << QByteArray("1");
    QTest::newRow("record too large") << Fault::TooLarge << QByteArray("1");
    QTest::newRow("a folder in the record's place") << Fault::Folder << QByteArray("1");
    QTest::newRow("writes failing before a new login, then a kill")
        << Fault::WritesFail << QByteArray("3");
}

// After both panes logged in, the record is damaged in one way per row; the next start's first
// requests carry the newest login that the engine's store or a sound record holds, never an
// older one and never none, and the start does not hang on the record.
void TestLoginsSurvive::faultsOfTheRecordCostNoLogin() {
    QFETCH(Fault, fault);
    QFETCH(QByteArray, newest);
    GameHost host;
    OwnLauncherFolder folder(host.host());
    QTemporaryDir home;
    std::unique_ptr<SmallDisk> disk;
    if (fault == Fault::WritesFail) {
        if (::geteuid() != 0) QSKIP("a small disk of the test's own needs root");
        disk = std::make_unique<SmallDisk>(dataFolder(home));
        QVERIFY(disk->mounted());
    }
    prepareAndLogIn(host, folder, home);
    if (QTest::currentTestFailed()) return;

    host.startRun(Run::Check);
    switch (fault) {
        case Fault::MissingThenKill: {
            for (const QString& record : records(home)) QVERIFY(QFile::remove(record));
            LauncherRun launcher(folder, home);
            QTest::qWait(1000);
            end(launcher, End::Kill);
            break;
        }
        case Fault::RandomBytes:
            for (const QString& record : records(home)) {
                QByteArray bytes(64 * 1024, '\0');
                QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                              bytes.size() / 4);
                writeFile(record, bytes);
            }
            break;
        case Fault::TooLarge:
            // Of the record's own form, and such that, were it read, the logins would go.
            for (const QString& record : records(home))
                writeFile(record, "zarvok-cookie-record 2 0\n" +
                                      QByteArray("del login 127.0.0.1 /\n").repeated(250000));
            break;
        case Fault::Folder:
            for (const QString& record : records(home)) {
                QVERIFY(QFile::remove(record));
                QVERIFY(QDir().mkpath(record + u"/kept"_s));
            }
            break;
        case Fault::WritesFail: {
            LauncherRun launcher(folder, home);
            // A login given in this run is in the record; the next one finds the disk full.
            host.newLogin = "2";
            QTRY_VERIFY_WITH_TIMEOUT(host.bothPanesAsked("poll", {}, "2"), 60000);
            disk->fill();
            host.newLogin = "3";
            QTRY_VERIFY_WITH_TIMEOUT(host.bothPanesAsked("poll", {}, "3"), 60000);
            // The launcher says that its record stepped aside, once for both panes.
            QTRY_COMPARE_WITH_TIMEOUT(messageBoxes(), 1, 30000);
            host.newLogin.clear();
            // Room again: the engine writes the new login to its store within half a minute;
            // the record that missed it must not bring the older one back after a kill.
            disk->free();
            QTest::qWait(40000);
            QCOMPARE(messageBoxes(), 1);
            end(launcher, End::Kill);
            break;
        }
    }
    if (QTest::currentTestFailed()) return;

    host.startRun(Run::Check);
    LauncherRun launcher(folder, home);
    const QList<GameHost::Request> firsts = firstPageRequests(host);
    if (QTest::currentTestFailed()) return;
    for (const auto& first : firsts) QCOMPARE(first.cookies.value("login"), newest);
    QTRY_VERIFY_WITH_TIMEOUT(host.bothPanesAsked("ready", {}, newest), 60000);
    if (fault == Fault::Folder) QTRY_COMPARE_WITH_TIMEOUT(messageBoxes(), 1, 30000);
}

// A SameSite=Strict cookie that the crashed run never touched comes back as strict as it was:
// after a kill -9 while logged in, the next start's link from another site to the game host
// carries the Lax cookie but not the Strict one, as the engine's own rules say.
void TestLoginsSurvive::sameSiteSurvivesAKill() {
    GameHost host;
    OwnLauncherFolder folder(host.host());
    QTemporaryDir home;
    host.startRun(Run::Prepare);
    {
        LauncherRun launcher(folder, home);
        QTRY_VERIFY_WITH_TIMEOUT(host.bothPanesAsked("ready", {"strict", "lax"}), 60000);
        end(launcher, End::Terminate);
    }
    host.startRun(Run::LogIn);
    {
        LauncherRun launcher(folder, home);
        QTRY_VERIFY_WITH_TIMEOUT(host.bothPanesAsked("ready", {"login"}), 60000);
        QTest::qWait(1500);
        end(launcher, End::Kill);
    }
    host.startRun(Run::Check);
    host.probing = true;
    LauncherRun launcher(folder, home);
    QTRY_VERIFY_WITH_TIMEOUT(host.requestsOf("probe").size() >= 2, 60000);
    for (const auto& first : host.requestsOf("play").first(2)) {
        QVERIFY(first.cookies.contains("strict"));  // a request of the site itself carries it
        QCOMPARE(first.cookies.value("login"), "yes");
    }
    for (const auto& probe : host.requestsOf("probe")) {
        QVERIFY2(probe.cookies.contains("lax"), probe.cookies.keys().join(' ').constData());
        QVERIFY2(!probe.cookies.contains("strict"), "the Strict cookie came back as another");
    }
}

// Started with a umask that lets every user read new files, over a data folder that an earlier
// launcher left readable by all, the launcher keeps the data for the user alone.
void TestLoginsSurvive::dataIsTheUsersAlone() {
    GameHost host;
    OwnLauncherFolder folder(host.host());
    QTemporaryDir home;
    const QString data = dataFolder(home);
    QVERIFY(QDir().mkpath(data + u"/pane1"_s));
    writeFile(data + u"/pane1/cookies.record"_s, {});
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(data + u"/pane1/cookies.record"_s, everyone));
    QVERIFY(QFile::setPermissions(
        data, everyone | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    const mode_t umaskBefore = ::umask(022);
    host.startRun(Run::Prepare);
    {
        LauncherRun launcher(folder, home);
        ::umask(umaskBefore);
        QTRY_VERIFY_WITH_TIMEOUT(host.bothPanesAsked("ready", {"old"}), 60000);
        const QStringList folders{data, data + u"/pane1"_s, data + u"/pane2"_s};
        const QStringList files{data + u"/pair1.lock"_s, data + u"/pane1/cookies.record"_s,
                                data + u"/pane2/cookies.record"_s};
        for (const QString& path : folders + files) {
            struct stat status {};
            QVERIFY2(::stat(QFile::encodeName(path).constData(), &status) == 0, qPrintable(path));
            const mode_t want = folders.contains(path) ? 0700 : 0600;
            QVERIFY2((status.st_mode & 0777) == want,
                     qPrintable(u"%1: %2"_s.arg(path).arg(status.st_mode & 0777, 0, 8)));
        }
        end(launcher, End::Terminate);
    }
}

QTEST_MAIN(TestLoginsSurvive)
#include "test_logins_survive.moc"
