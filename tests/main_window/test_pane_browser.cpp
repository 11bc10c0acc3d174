// The game panes on the real web engine, against a play page served on loopback.
#include <QAbstractButton>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#ifdef Q_OS_UNIX
#include <sys/statvfs.h>
#include <csignal>
#endif

#include "FakePlatform.h"
#include "Form1Driver.h"
#include "HttpServing.h"
#include "LauncherFolder.h"
#include "app/Launcher.h"
#include "main_window/GamePane.h"
#include "platform/NetworkWatch.h"
#include "platform/ProcessMemory.h"
#include "platform/ViewDrawing.h"
#include "platform/browser/HttpCacheClear.h"
#include "platform/browser/LoadRetry.h"
#include "platform/browser/PageZoom.h"
#include "platform/browser/PaneBrowser.h"
#include "platform/browser/RendererMemoryWatch.h"
#include "platform/browser/StuckPageNotice.h"
#include "platform/browser/WebEngineBrowserFactory.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/Slider.h"
#include "platform/controls/TabControl.h"

using namespace Qt::StringLiterals;

using namespace zarvok;
using namespace zarvok::test;

namespace {

const QByteArray kPlayPage =
    "<!DOCTYPE html><html><head><title>play</title></head>"
    "<body style='margin:0'><canvas width='200' height='100'></canvas></body></html>";
// A canvas game as game frameworks read clicks: canvas coordinates from the pointer event
// and the canvas's drawn rectangle.
const QByteArray kCanvasPage =
    "<!DOCTYPE html><html><head><title>play</title></head><body style='margin:0'>"
    "<canvas id='c' width='100' height='100' style='position:absolute;left:40px;top:30px'>"
    "</canvas><script>var hit='none';"
    "document.getElementById('c').addEventListener('mousedown',function(e){"
    "var r=this.getBoundingClientRect();"
    "hit=[(e.clientX-r.left)*this.width/r.width,(e.clientY-r.top)*this.height/r.height];});"
    "</script></body></html>";
// Counts its own 100 ms timer ticks, animation frames and changes to "hidden".
const QByteArray kCountingPage =
    "<!DOCTYPE html><html><head><title>play</title></head><body><script>"
    "var ticks=0,frames=0,hidden=0;setInterval(function(){ticks++;},100);"
    "(function f(){frames++;requestAnimationFrame(f);})();"
    "document.addEventListener('visibilitychange',function(){"
    "if(document.visibilityState!=='visible')hidden++;});"
    "</script></body></html>";
// Keeps the keys that reach it: letters as typed, any other key as "#".
const QByteArray kKeysPage =
    "<!DOCTYPE html><html><head><title>play</title></head><body><script>var keys='';"
    "addEventListener('keydown',function(e){keys+=e.key.length==1?e.key:'#';},true);"
    "</script></body></html>";
// A document that has no body at all.
const QByteArray kBodylessPage =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'></svg>";

// Tab stops of its own, as a game's login form or chat has them; keeps every key that
// reaches it, in order: a letter as typed, Space as "_", Tab as ">" (Shift+Tab as "<"), any
// other key (Shift) as "#".
const QByteArray kTabStopsPage =
    "<!DOCTYPE html><html><head><title>play</title></head><body>"
    "<input id='name'><a href='#top'>help</a><button>go</button><input id='chat'>"
    "<script>var keys='';addEventListener('keydown',function(e){"
    "keys+=e.key=='Tab'?(e.shiftKey?'<':'>'):e.key==' '?'_':e.key.length==1?e.key:'#';},true);"
    "</script></body></html>";

const QString kNoAnswer = u"<no answer>"_s;

// Runs a script in the page and waits for its answer.
QVariant evaluate(QWidget* browser, const QString& script, int waitMs = 20000) {
    auto* view = qobject_cast<QWebEngineView*>(browser);
    QPointer<QWebEnginePage> page = view->page();
    auto answer = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [answer](const QVariant& v) { *answer = v; });
    if (!QTest::qWaitFor([&] { return answer->has_value(); }, waitMs)) return kNoAnswer;
    return **answer;
}

// Runs a script whose value is a promise and waits until it settles: its value as text, or
// "rejected".
QString settle(QWidget* browser, const QString& promise) {
    evaluate(browser, QStringLiteral("window.settled = undefined; Promise.resolve(%1).then("
                                     "v => window.settled = String(v), "
                                     "() => window.settled = 'rejected'); 0")
                          .arg(promise));
    QString value;
    (void)QTest::qWaitFor(
        [&] {
            const QVariant v = evaluate(browser, u"window.settled"_s, 2000);
            if (v.isValid() && v != QVariant(kNoAnswer)) value = v.toString();
            return !value.isEmpty();
        },
        20000);
    return value;
}

// Plays the player's click on the page, which runs `script` as the click's own action.
void clickRunning(QWebEngineView* view, const QString& script) {
    evaluate(view,
             u"window.clicked = false; document.addEventListener('click', () => {"
             "if (window.clicked) return; window.clicked = true; %1 }); 0"_s.arg(script));
    // A click that arrives while the engine is still laying out the page may be lost; the
    // click is given again until the page has seen one.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, view->rect().center());
        if (QTest::qWaitFor([&] { return evaluate(view, u"window.clicked"_s).toBool(); }, 1000))
            return;
    }
}

// How many screen pixels one pixel of the page takes: the size the page is drawn at.
double drawnScale(QWidget* view) {
    const double inner = evaluate(view, u"window.innerWidth"_s).toDouble();
    return inner > 0 ? std::round(view->width() / inner * 100) / 100 : 0;
}

// The pane shows the launcher's own page for a game that keeps ending: its words, not the
// engine's, say what happened and that 刷新 starts the game again.
bool showsStoppedPage(QWidget* view) {
    if (evaluate(view, u"document.readyState"_s, 3000) != u"complete"_s) return false;
    if (evaluate(view, u"document.title"_s, 3000) != u"游戏页面已停止"_s) return false;
    const QString text = evaluate(view, u"document.body.innerText"_s, 3000).toString();
    return text.contains(u"意外停止运行"_s) && text.contains(u"“刷新”"_s) &&
           !text.contains(u"Chromium"_s) && !text.contains(u"ERR_"_s);
}

// The pane shows the launcher's own page for a play page that could not be loaded: its words
// say that it is tried again by itself, and that 刷新 tries now.
bool showsRetryPage(QWidget* view) {
    if (evaluate(view, u"document.title"_s, 3000) != u"游戏页面暂时无法打开"_s) return false;
    const QString text = evaluate(view, u"document.body.innerText"_s, 3000).toString();
    return text.contains(u"自动重试"_s) && text.contains(u"“刷新”，可立即重试"_s) &&
           !text.contains(u"ERR_"_s);
}

// The pane shows the launcher's own page for a game that took too much memory again and
// again: it is not started again by itself, and 刷新 starts it.
bool showsMemoryStoppedPage(QWidget* view) {
    if (evaluate(view, u"document.title"_s, 3000) != u"游戏页面已停止"_s) return false;
    const QString text = evaluate(view, u"document.body.innerText"_s, 3000).toString();
    return text.contains(u"占用过多内存"_s) && text.contains(u"“刷新”"_s);
}

#ifdef Q_OS_UNIX
// The machine's shared memory in use, as `df /dev/shm` says.
qint64 sharedMemoryInUse() {
    struct statvfs fs {};
    if (statvfs("/dev/shm", &fs) != 0) return -1;
    return qint64(fs.f_blocks - fs.f_bfree) * qint64(fs.f_frsize);
}
#endif

// A loopback port that nobody listens on.
quint16 unusedPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost)) return 0;
    return probe.serverPort();
}

// A game host on loopback that counts the play page's requests.
class GameHost {
  public:
    explicit GameHost(QByteArray page, QByteArray type = "text/html")
        : page_(std::move(page)), type_(std::move(type)) {
        server_.route("/play/play.html", [this](const QHttpServerRequest& request) {
            ++requests;
            cookies = request.value("Cookie");
            return QHttpServerResponse(type_, page_);
        });
        // A picture of the game that the browser may keep in its cache for an hour.
        server_.route("/play/picture.js", [] {
            QHttpServerResponse response("text/javascript", "var picture = 1;");
            zarvok::testing::addHeader(response, "Cache-Control", "max-age=3600");
            return response;
        });
        server_.route("/play/shop.html", [] {
            return QHttpServerResponse(
                "text/html", "<!DOCTYPE html><html><head><title>shop</title></head></html>");
        });
        port_ = zarvok::testing::listen(server_, QHostAddress::LocalHost);
    }
    QString host() const { return u"127.0.0.1:%1"_s.arg(port_); }
    int requests = 0;
    QByteArray cookies;  // sent with the last request of the play page

  private:
    QByteArray page_, type_;
    QHttpServer server_;
    quint16 port_ = 0;
};

// A game host that two busy games ask every few milliseconds. It answers on a thread of its
// own, as a real host answers from elsewhere: served on the test's own thread, that many
// requests would leave the engine's answers to the test waiting.
class BusyGameHost {
  public:
    struct Poll {
        int pane = 0;
        QByteArray cookies;
    };

    BusyGameHost() {
        context_.moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(
            &context_, [this] { listen(); }, Qt::BlockingQueuedConnection);
    }
    ~BusyGameHost() {
        QMetaObject::invokeMethod(
            &context_, [this] { server_.reset(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    QString host() const { return u"127.0.0.1:%1"_s.arg(port_); }
    QList<Poll> takePolls() {
        QMutexLocker lock(&mutex_);
        return std::exchange(polls_, {});
    }
    int playPageRequests() {
        QMutexLocker lock(&mutex_);
        return playPageRequests_;
    }
    // The pane of each request of the game's picture.
    QList<int> pictureRequests() {
        QMutexLocker lock(&mutex_);
        return pictureRequests_;
    }

  private:
    void listen() {
        server_ = std::make_unique<QHttpServer>();
        server_->route("/play/play.html", [this] {
            QMutexLocker lock(&mutex_);
            ++playPageRequests_;
            return QHttpServerResponse("text/html", kPlayPage);
        });
        // A picture of the game that the browser may keep in its cache for an hour.
        server_->route("/play/picture.js", [this](const QHttpServerRequest& request) {
            QMutexLocker lock(&mutex_);
            pictureRequests_.append(request.query().queryItemValue(u"pane"_s).toInt());
            QHttpServerResponse response("text/javascript", "var picture = 1;");
            zarvok::testing::addHeader(response, "Cache-Control", "max-age=3600");
            return response;
        });
        // A game's heartbeat: an answer the game never reads.
        server_->route("/play/heartbeat", [] {
            static const QByteArray answer(64 * 1024, 'h');
            return QHttpServerResponse("text/plain", answer);
        });
        // A heartbeat of a game that sends its whole state each time.
        server_->route("/play/state", [] {
            static const QByteArray answer(512 * 1024, 's');
            return QHttpServerResponse("text/plain", answer);
        });
        // The game asking its server.
        server_->route("/play/poll", [this](const QHttpServerRequest& request) {
            QMutexLocker lock(&mutex_);
            polls_.append(
                {request.query().queryItemValue(u"pane"_s).toInt(), request.value("Cookie")});
            return QHttpServerResponse("text/plain", "ok");
        });
        port_ = zarvok::testing::listen(*server_, QHostAddress::LocalHost);
    }

    QThread thread_;
    QObject context_;
    std::unique_ptr<QHttpServer> server_;
    quint16 port_ = 0;
    QMutex mutex_;
    QList<Poll> polls_;
    QList<int> pictureRequests_;
    int playPageRequests_ = 0;
};

// A game host as a player meets one on a bad day: it takes the connection and never answers,
// answers the play page a byte a second, or sends it round in a loop of redirects, until it
// is mended; then it answers every request, those it held included, with the play page.
class TroubledGameHost {
  public:
    enum Trouble { Silent, ByteASecond, RedirectLoop };

    explicit TroubledGameHost(Trouble trouble) : trouble_(trouble) {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { requested(socket); });
            }
        });
        trickle_.setInterval(1000);
        QObject::connect(&trickle_, &QTimer::timeout, [this] {
            for (const QPointer<QTcpSocket>& socket : std::as_const(held_))
                if (socket) socket->write(" ");
        });
        if (trouble_ == ByteASecond) trickle_.start();
        server_.listen(QHostAddress::LocalHost);
    }
    QString host() const { return u"127.0.0.1:%1"_s.arg(server_.serverPort()); }
    // Requests of the play page itself (not those of the redirect loop's own addresses).
    int tries = 0;
    void mend() {
        mended_ = true;
        for (const QPointer<QTcpSocket>& socket : std::exchange(held_, {}))
            if (socket) answer(socket, trouble_ == ByteASecond);
    }

  private:
    void requested(QTcpSocket* socket) {
        const QByteArray request = socket->readAll();
        if (request.startsWith("GET /play/play.html ")) ++tries;
        // A load on its way round the loop comes back to the play page.
        if (mended_ && request.startsWith("GET /play/play.html?again="))
            return (void)socket->write(
                "HTTP/1.1 302 Found\r\nLocation: /play/play.html\r\nContent-Length: 0\r\n\r\n");
        if (mended_) return answer(socket, false);
        switch (trouble_) {
            case Silent:
                held_.append(socket);
                break;
            case ByteASecond:
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<!DOCTYPE html>");
                held_.append(socket);
                break;
            case RedirectLoop:
                socket->write("HTTP/1.1 302 Found\r\nLocation: /play/play.html?again=" +
                              QByteArray::number(++redirects_) + "\r\nContent-Length: 0\r\n\r\n");
                break;
        }
    }
    // The play page, ending with the connection; `begun`: its head is sent already.
    void answer(QTcpSocket* socket, bool begun) {
        if (!begun)
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                "Connection: close\r\n\r\n");
        socket->write(kPlayPage);
        socket->disconnectFromHost();
    }

    Trouble trouble_;
    QTcpServer server_;
    QTimer trickle_;
    QList<QPointer<QTcpSocket>> held_;
    int redirects_ = 0;
    bool mended_ = false;
};

// The main window on the real browser and the fake rest, reading a launcher.ini that points
// at the given host. The browser factory outlives the windows.
struct Fixture {
    // Sessions are kept below `dataFolder` (a fresh folder when empty).
    explicit Fixture(const QString& host, const QString& dataFolder = {})
        : browsers(dataFolder.isEmpty() ? dataDir.path() : dataFolder),
          folder(gameHostIni(host)),
          launcher(platform, folder.path()) {
        launcher.context().endLauncher = [] {};
        form = &launcher.forms().get<Form1>();
        QVERIFY(showFirstFrame(*form));
        tick(*form, 50);
        // The panes start once the fade is over.
        QTRY_VERIFY(view(1) && view(2));
    }
    ~Fixture() { launcher.forms().destroyAll(); }

    // The pane's browser control, which shows and hides as the pane opens and closes.
    QWidget* control(int pane) { return form->pane(pane).controls().browser->widget(); }
    // The view that runs the pane's page.
    QWebEngineView* view(int pane) { return qobject_cast<PaneBrowser*>(control(pane))->view(); }
    // The page the view shows now (a stuck or ended one is replaced).
    QWebEnginePage* page(int pane) { return view(pane)->page(); }
    // The play page (not the empty page a view starts with) has finished loading.
    bool loaded(int pane) {
        if (!view(pane)) return false;
        const QString state =
            evaluate(view(pane), u"location.href + ' ' + document.readyState"_s, 3000).toString();
        return state == launcher.config().playPageUrl().toString() + u" complete"_s;
    }
    void open(int pane) {
        form->TabControl1->setCurrentTab(pane - 1);
        form->pane(pane).open();
    }
    void zoomTo(int pane, int value) {
        Slider* slider = form->pane(pane).controls().slider;
        slider->setValue(value);
        emit slider->MouseUp(Qt::LeftButton, {}, 0, 0);
    }

    QTemporaryDir dataDir;
    FakePlatform fake;
    WebEngineBrowserFactory browsers;
    Platform platform = fake.with(browsers);
    LauncherFolder folder;
    Launcher launcher;
    Form1* form = nullptr;
};

}  // namespace

class TestPaneBrowser : public QObject {
    Q_OBJECT
  private slots:
    // Drawn as the launcher draws on the display the test runs on.
    void initTestCase() { chooseViewDrawing(); }
    void startUpLoadsBothPanesAndZoomScalesTheDrawnPage();
    void engineZoomOfAFactor_data();
    void engineZoomOfAFactor();
    void clicksLandWhereTheZoomedCanvasIsDrawn_data();
    void clicksLandWhereTheZoomedCanvasIsDrawn();
    void gamesKeepRunningOffScreen_data();
    void gamesKeepRunningOffScreen();
    void burstOfSliderMovesEndsAtTheLastValue();
    void refreshShowsNormalSizeAndCloseStartsOver();
    void bodylessDocumentGivesTheZoomMessage();
    void panesKeepSeparateCookies();
    void cacheCleanerEmptiesTheCacheAndKeepsTheGamesConnected();
    void cacheClearWithoutAnswerGivesUp();
    void pageThatRunsAwayWithMemoryIsStartedAgain();
    void unreadAnswersAreGivenBackWithoutAReload();
    void pageThatKeepsRunningAwayStopsThePane();
    void newWindowsOpenAsPopUpsInThePaneSession_data();
    void newWindowsOpenAsPopUpsInThePaneSession();
    void popUpsOpenOnlyFromThePlayersClick();
    void popUpsFitTheScreen_data();
    void popUpsFitTheScreen();
    void permissionRequestsAreRefusedAtOnce_data();
    void permissionRequestsAreRefusedAtOnce();
    void unwritableDataFolderIsSaidOnceAtStart();
    void noPageOutlivesItsProfileAtTheEnd();
    void keysReachOnlyThePageOnScreen_data();
    void keysReachOnlyThePageOnScreen();
    void tabAndKeysStayWithTheGame();
    void crashedPageComesBackByItself();
    void pageThatKeepsCrashingLeavesThePaneUsable();
    void stuckPageIsRecovered_data();
    void stuckPageIsRecovered();
    void stuckPageIsToldOverItsPane();
    void failedLoadRecoversWithRefresh();
    void failedLoadsAreTriedAgainByThemselves_data();
    void failedLoadsAreTriedAgainByThemselves();
    void troubledHostsEndOnTheLaunchersPage_data();
    void troubledHostsEndOnTheLaunchersPage();
    void runningPagesAndPagesElsewhereAreNotReloaded();
    void unusableHostIsSaidInThePane();
    void sessionsSurviveTheLauncherEnding();
};

void TestPaneBrowser::startUpLoadsBothPanesAndZoomScalesTheDrawnPage() {
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    QCOMPARE(game.requests, 2);
    const QUrl page = f.launcher.config().playPageUrl();
    QCOMPARE(f.view(1)->url(), page);
    QCOMPARE(f.view(2)->url(), page);

    f.open(1);
    f.zoomTo(1, 37);
    QTRY_COMPARE_WITH_TIMEOUT(drawnScale(f.view(1)), 0.74, 20000);
    f.zoomTo(2, 75);  // a closed pane's page is zoomed just the same
    QTRY_COMPARE_WITH_TIMEOUT(drawnScale(f.view(2)), 1.5, 20000);
    QVERIFY(f.fake.messages.shown.empty());
}

void TestPaneBrowser::engineZoomOfAFactor_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("zoom");
    QTest::newRow("0 shows normal size") << 0 << 1.0;
    QTest::newRow("12 below the engine's least") << 12 << 0.25;
    QTest::newRow("13") << 13 << 0.26;
    QTest::newRow("25") << 25 << 0.5;
    QTest::newRow("37") << 37 << 0.74;
    QTest::newRow("50") << 50 << 1.0;
    QTest::newRow("75") << 75 << 1.5;
    QTest::newRow("100") << 100 << 2.0;
    QTest::newRow("300 beyond the engine's most") << 300 << 5.0;
}

void TestPaneBrowser::engineZoomOfAFactor() {
    QFETCH(int, value);
    QFETCH(double, zoom);
    QCOMPARE(enginePageZoom(value / 50.0), zoom);
}

void TestPaneBrowser::clicksLandWhereTheZoomedCanvasIsDrawn_data() {
    QTest::addColumn<int>("value");
    for (int value : {25, 50, 75, 100}) QTest::newRow(qPrintable(QString::number(value))) << value;
}

void TestPaneBrowser::clicksLandWhereTheZoomedCanvasIsDrawn() {
    QFETCH(int, value);
    GameHost game(kCanvasPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    f.open(1);
    QVERIFY(QTest::qWaitForWindowExposed(f.form));
    f.zoomTo(1, value);
    const double zoom = value / 50.0;
    QTRY_COMPARE_WITH_TIMEOUT(drawnScale(f.view(1)), zoom, 20000);

    // The 100 x 100 canvas stands at (40, 30) of the page; its centre is drawn there, zoomed.
    const QPoint centre(qRound(90 * zoom), qRound(80 * zoom));
    // A click that arrives while the engine is still laying out the zoom may be lost; the
    // click is given again until the page has read one.
    QVariantList hit;
    for (int attempt = 0; attempt < 20 && hit.size() != 2; ++attempt) {
        QTest::mouseClick(f.view(1)->focusProxy(), Qt::LeftButton, {}, centre);
        (void)QTest::qWaitFor(
            [&] { return (hit = evaluate(f.view(1), u"hit"_s).toList()).size() == 2; }, 1000);
    }
    QCOMPARE(hit.size(), 2);
    QVERIFY2(std::abs(hit[0].toDouble() - 50) <= 2 && std::abs(hit[1].toDouble() - 50) <= 2,
             qPrintable(u"read as (%1, %2)"_s.arg(hit[0].toDouble()).arg(hit[1].toDouble())));
    QVERIFY(f.fake.messages.shown.empty());
}

// Pane 2's game is off screen in each state; it must run as if it were in front. The engine
// slows a page it believes hidden to about one timer tick a second.
void TestPaneBrowser::gamesKeepRunningOffScreen_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("other tab") << "other tab";
    QTest::newRow("closed pane") << "closed pane";
    QTest::newRow("hidden main window") << "hidden main window";
}

void TestPaneBrowser::gamesKeepRunningOffScreen() {
    QFETCH(QString, state);
    GameHost game(kCountingPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    f.open(1);
    const QPointer<QWebEngineView> view = f.view(2);
    const bool hidden = state == u"hidden main window"_s;
    if (state == u"other tab"_s) {
        f.open(2);
        f.form->TabControl1->setCurrentTab(0);
    } else if (state == u"closed pane"_s) {
        f.form->TabControl1->setCurrentTab(1);
    } else {
        f.open(2);
        f.form->TabControl1->setCurrentTab(0);
        f.form->hide();
    }
    // The launcher's own rule holds: the pane is open exactly when its control is visible.
    QCOMPARE(f.form->pane(2).isOpen(), state != u"closed pane"_s);
    QVERIFY(!f.control(2)->isVisible());
    if (hidden) {
        // Nothing of the launcher is left on the screen.
        for (QWindow* window : QGuiApplication::topLevelWindows())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }

    const auto counts = [&] { return evaluate(view, u"[ticks, frames]"_s).toList(); };
    QTest::qWait(500);  // let a state change reach the page
    QElapsedTimer clock;
    const QVariantList before = counts();
    clock.start();
    QTest::qWait(3000);
    const QVariantList after = counts();
    QCOMPARE(before.size(), 2);
    QCOMPARE(after.size(), 2);
    const auto rate = [&](int i) {
        return (after[i].toInt() - before[i].toInt()) * 1000.0 / clock.elapsed();
    };
    // Timers are set to 10 a second; a wide margin for a busy machine, far above a throttled
    // page. Frames come at the screen's rate, or at least a few a second off screen; a page
    // the engine holds back draws none.
    QVERIFY2(rate(0) >= 5 && rate(0) <= 12, qPrintable(QString::number(rate(0))));
    QVERIFY2(rate(1) >= 2, qPrintable(QString::number(rate(1))));
    // While the window shows, the view off screen stays on it and is drawn at its pace. In the
    // keeper nothing paces its frames: two pages there fill the interface thread, and clicks
    // on the window wait behind them.
    if (!hidden) QCOMPARE(view->window(), f.form);
    if (hidden) {
        // The view comes back to the window, with the same page, and to its place once the
        // pane is on screen.
        f.form->show();
        QCOMPARE(f.view(2), view.data());
        QCOMPARE(view->window(), f.form);
        f.form->TabControl1->setCurrentTab(1);
        QVERIFY(view->isVisible());
        QCOMPARE(view->window(), f.form);
        const QRect control(f.control(2)->mapTo(f.form, QPoint(0, 0)), f.control(2)->size());
        QCOMPARE(QRect(view->mapTo(f.form, QPoint(0, 0)), view->size()), control);
        // Drawn only inside the pane's frame, as the control itself is.
        const QWidget* frame = f.control(2)->parentWidget();
        const QRect frameOnForm(frame->mapTo(f.form, QPoint(0, 0)), frame->size());
        QCOMPARE(view->parentWidget()->geometry(), frameOnForm & control);
        QVERIFY(evaluate(view, u"ticks"_s).toInt() >= after[0].toInt());
        QCOMPARE(game.requests, 2);
    }
    QCOMPARE(evaluate(view, u"document.visibilityState"_s).toString(), u"visible"_s);
    QCOMPARE(evaluate(view, u"hidden"_s).toInt(), 0);
}

void TestPaneBrowser::burstOfSliderMovesEndsAtTheLastValue() {
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    f.open(1);
    Slider* slider = f.form->pane(1).controls().slider;
    for (int value = 0; value <= 100; value += 4) {
        slider->setValue(value);
        emit slider->MouseMove(Qt::LeftButton, {}, value, 0);
    }
    slider->setValue(63);
    emit slider->MouseUp(Qt::LeftButton, {}, 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(drawnScale(f.view(1)), 1.26, 20000);
    QTest::qWait(200);  // nothing older may land afterwards
    QCOMPARE(drawnScale(f.view(1)), 1.26);
    QVERIFY(f.fake.messages.shown.empty());
}

void TestPaneBrowser::refreshShowsNormalSizeAndCloseStartsOver() {
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    f.open(1);
    f.zoomTo(1, 75);
    QTRY_COMPARE_WITH_TIMEOUT(drawnScale(f.view(1)), 1.5, 20000);

    const int before = game.requests;
    f.form->Command4->click();  // 刷新
    QTRY_COMPARE_WITH_TIMEOUT(game.requests, before + 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(drawnScale(f.view(1)), 1.0, 20000);
    QCOMPARE(f.form->Slider1->value(), 75);

    // The pointer passing over the slider, no button held, applies its value again.
    const QPointF over(4, f.form->Slider1->height() / 2);
    QMouseEvent move(QEvent::MouseMove, over, f.form->Slider1->mapToGlobal(over), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.form->Slider1, &move);
    QTRY_COMPARE_WITH_TIMEOUT(drawnScale(f.view(1)), 1.5, 20000);
    QCOMPARE(f.form->Slider1->value(), 75);

    f.form->Command3->click();  // 关闭玩家1
    // Once the page has let itself be left (it might ask first), within a moment.
    QTRY_VERIFY_WITH_TIMEOUT(f.control(1)->isHidden(), 2000);
    QCOMPARE(f.form->Slider1->value(), 50);
    QVERIFY(!f.form->Slider1->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(game.requests, before + 2, 20000);
}

void TestPaneBrowser::bodylessDocumentGivesTheZoomMessage() {
    GameHost game(kBodylessPage, "image/svg+xml");
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    f.open(1);
    f.zoomTo(1, 60);
    QTRY_COMPARE_WITH_TIMEOUT(f.fake.messages.texts(),
                              QStringList{u"玩家1未开启或网络出现问题，无法进行缩放！"_s}, 20000);
    QCOMPARE(f.form->Slider1->value(), 60);
}

void TestPaneBrowser::panesKeepSeparateCookies() {
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    evaluate(f.view(1), u"document.cookie = 'account=first; max-age=3600'"_s);
    QCOMPARE(evaluate(f.view(1), u"document.cookie"_s).toString(), u"account=first"_s);
    QCOMPARE(evaluate(f.view(2), u"document.cookie"_s).toString(), QString());

    f.form->pane(2).startLoading();  // a fresh load of pane 2 still sees no cookie of pane 1
    QTRY_COMPARE_WITH_TIMEOUT(game.requests, 3, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(2), 20000);
    QCOMPARE(evaluate(f.view(2), u"document.cookie"_s).toString(), QString());
}

// A game that asks its host every 20 ms, as a game talks to its server, in both panes, with
// a login kept in a session cookie (no expiry date) and one kept for an hour. Through the
// cache cleaner and after it, every request reaches the host with both cookies and requests
// keep coming, without a reload. The game's picture, kept in the cache for an hour and asked
// for again every 300 ms, is read from the cache before the clear and from the host after it.
void TestPaneBrowser::cacheCleanerEmptiesTheCacheAndKeepsTheGamesConnected() {
    BusyGameHost game;
    Fixture f(game.host());
    f.fake.processes.batchFiles = false;  // a host without a command interpreter
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    const QByteArray cookies = "login=kept; session=kept";
    for (int pane : {1, 2}) {
        const QString picture = u"'/play/picture.js?pane=%1'"_s.arg(pane);
        evaluate(f.view(pane), QStringLiteral("document.cookie = 'login=kept; max-age=3600';"
                                              "document.cookie = 'session=kept'; 0"));
        QCOMPARE(settle(f.view(pane), u"fetch(%1).then(r => r.text())"_s.arg(picture)),
                 u"var picture = 1;"_s);
        QTRY_COMPARE_WITH_TIMEOUT(
            settle(
                f.view(pane),
                u"fetch(%1, {cache: 'only-if-cached', mode: 'same-origin'}).then(r => r.status)"_s
                    .arg(picture)),
            u"200"_s, 20000);
    }
    QCOMPARE(game.pictureRequests(), (QList<int>{1, 2}));
    // From here on only the host watches the games: a script given to a page while the
    // pages are this busy is not always answered.
    for (int pane : {1, 2}) {
        const QString picture = u"'/play/picture.js?pane=%1'"_s.arg(pane);
        f.page(pane)->runJavaScript(
            QStringLiteral("setInterval(() => fetch('/play/poll?pane=%1', {cache: 'no-store'})"
                           ".catch(() => {}), 20);"
                           "setInterval(() => fetch(%2).catch(() => {}), 300);")
                .arg(pane)
                .arg(picture));
    }
    QTest::qWait(2000);
    game.takePolls();
    QTest::qWait(2000);
    QCOMPARE(game.pictureRequests(), (QList<int>{1, 2}));  // read from the cache

    f.form->Command8->click();  // 清理IE缓存
    QTRY_COMPARE_WITH_TIMEOUT(f.fake.messages.texts(), QStringList{u"IE缓存清理完毕"_s},
                              HttpCacheClear::kAnswerLimitMs);
    QVERIFY(f.fake.processes.started.empty());
    QTest::qWait(3000);
    const QList<BusyGameHost::Poll> around = game.takePolls();
    for (const BusyGameHost::Poll& poll : around)
        QVERIFY2(poll.cookies == cookies, "a request went out without its login");
    QTest::qWait(1000);
    const QList<BusyGameHost::Poll> after = game.takePolls();
    for (int pane : {1, 2}) {
        const auto fromPane = [pane](const BusyGameHost::Poll& poll) { return poll.pane == pane; };
        // Well over one in ten of the requests a 20 ms timer makes, before the clear and after.
        QVERIFY(std::count_if(around.begin(), around.end(), fromPane) > 25);
        QVERIFY(std::count_if(after.begin(), after.end(), fromPane) > 5);
    }
    QTRY_VERIFY_WITH_TIMEOUT(
        game.pictureRequests().count(1) > 1 && game.pictureRequests().count(2) > 1, 20000);
}

// A page that asks its host every 20 ms and never reads the answers, for a minute. Its render
// process is started again once past the limit (lowered for the test), with one message; the
// login stays, the other pane runs on untouched, and the launcher keeps answering.
void TestPaneBrowser::pageThatRunsAwayWithMemoryIsStartedAgain() {
#ifndef Q_OS_LINUX
    QSKIP("reads the render process's memory from /proc");
#else
    BusyGameHost game;
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    f.open(2);
    f.form->TabControl1->setCurrentTab(0);
    f.open(1);
    evaluate(f.view(1), u"document.cookie = 'login=kept; max-age=3600'; 0"_s);
    evaluate(f.view(2), u"window.ticks = 0; setInterval(() => ticks++, 100); 0"_s);
    const qint64 runaway = f.page(1)->renderProcessPid();
    const qint64 other = f.page(2)->renderProcessPid();
    QVERIFY(processMemoryBytes(runaway) > 0);
    const qint64 limit = processMemoryBytes(runaway) + (48LL << 20);
    f.browsers.setRendererMemoryLimit(limit);

    // The launcher's own thread answers a timer all the while.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    sinceTick.start();
    ticker.start(50);

    // A game that keeps what it takes: a collection gives nothing back.
    f.page(1)->runJavaScript(
        u"window.kept = []; setInterval(() => fetch('/play/heartbeat', {cache: 'no-store'})"
        ".then(r => kept.push(r), () => {}), 20)"_s);
    QElapsedTimer clock;
    clock.start();
    qint64 most = 0;
    QList<qint64> pids{runaway};
    while (clock.elapsed() < 60000) {
        QTest::qWait(500);
        const qint64 pid = f.page(1)->renderProcessPid();
        if (pid > 0 && pid != pids.last()) pids.append(pid);
        most = std::max(most, processMemoryBytes(pid));
    }
    ticker.stop();

    QCOMPARE(pids.size(), 2);  // started again once: the fresh page reads no heartbeat
    QVERIFY2(most < limit + (64LL << 20), qPrintable(QString::number(most >> 20)));
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    QCOMPARE(evaluate(f.view(1), u"document.cookie"_s).toString(), u"login=kept"_s);
    QCOMPARE(f.fake.messages.texts(),
             QStringList{u"玩家1的游戏页面占用的内存超过了%1 MB，为了不拖慢电脑，登陆器已重新打开"
                         u"该页面，登录状态不受影响。"_s.arg(limit >> 20)});
    QCOMPARE(f.page(2)->renderProcessPid(), other);
    QVERIFY(evaluate(f.view(2), u"ticks"_s).toInt() > 400);
    QVERIFY2(longestGap < 3000, qPrintable(QString::number(longestGap)));
#endif
}

// Both games ask their host every 20 ms for half a megabyte they never read, for a minute:
// the engine gives the answers back without a reload, seen pane and unseen alike, and neither
// the render processes nor the machine's shared memory grow by more than a few hundred MB
// (kept, the answers would come to more than a gigabyte a pane).
void TestPaneBrowser::unreadAnswersAreGivenBackWithoutAReload() {
#ifndef Q_OS_LINUX
    QSKIP("reads the render processes' memory from /proc");
#else
    BusyGameHost game;
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    f.open(1);
    const qint64 pids[] = {f.page(1)->renderProcessPid(), f.page(2)->renderProcessPid()};
    const qint64 before[] = {processMemoryBytes(pids[0]), processMemoryBytes(pids[1])};
    const qint64 sharedBefore = sharedMemoryInUse();
    for (int pane : {1, 2})
        evaluate(f.view(pane),
                 u"window.asked = 0; setInterval(() => { asked++; "
                 "fetch('/play/state', {cache: 'no-store'}).catch(() => {}); }, 20); 0"_s);
    qint64 most[] = {0, 0};
    qint64 mostShared = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        QTest::qWait(500);
        for (int i : {0, 1}) most[i] = std::max(most[i], processMemoryBytes(pids[i]) - before[i]);
        mostShared = std::max(mostShared, sharedMemoryInUse() - sharedBefore);
    }
    qInfo("most grown: pane 1 %lld MB, pane 2 %lld MB, /dev/shm %lld MB", most[0] >> 20,
          most[1] >> 20, mostShared >> 20);
    for (int pane : {1, 2}) {
        QCOMPARE(f.page(pane)->renderProcessPid(), pids[pane - 1]);
        QVERIFY2(most[pane - 1] < (256LL << 20), qPrintable(QString::number(most[pane - 1] >> 20)));
        QVERIFY(evaluate(f.view(pane), u"asked"_s).toInt() > 1000);  // the game ran on
    }
    QVERIFY2(mostShared < (300LL << 20), qPrintable(QString::number(mostShared >> 20)));
    QVERIFY(f.fake.messages.shown.empty());
#endif
}

// A game that keeps every answer it asks for runs away again after each restart: after the
// third restart in a few minutes the pane stops on the launcher's own page instead of
// looping, and asks its host nothing more until 刷新. The other pane plays on.
void TestPaneBrowser::pageThatKeepsRunningAwayStopsThePane() {
#ifndef Q_OS_LINUX
    QSKIP("reads the render processes' memory from /proc");
#else
    BusyGameHost game;
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    f.open(1);
    const qint64 other = f.page(2)->renderProcessPid();
    f.browsers.setRendererMemoryLimit(processMemoryBytes(f.page(1)->renderProcessPid()) +
                                      (48LL << 20));

    // Each fresh page of pane 1 starts keeping its answers once it has loaded. Asking a page
    // that is being replaced waits for a while: the limit is the clock's.
    const int restarts = RendererMemoryWatch::kRestartsBeforeStop;
    qint64 hoarding = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 180000 && !showsMemoryStoppedPage(f.view(1))) {
        const qint64 pid = f.page(1)->renderProcessPid();
        if (pid > 0 && pid != hoarding && f.loaded(1)) {
            hoarding = pid;
            f.page(1)->runJavaScript(
                u"window.kept = []; setInterval(() => fetch('/play/heartbeat', {cache: "
                "'no-store'}).then(r => kept.push(r), () => {}), 20)"_s);
        }
        QTest::qWait(500);
    }
    QVERIFY(showsMemoryStoppedPage(f.view(1)));
    QCOMPARE(game.playPageRequests(), 2 + restarts);
    QTest::qWait(RendererMemoryWatch::kEveryMs * 5);
    QCOMPARE(game.playPageRequests(), 2 + restarts);
    QCOMPARE(f.page(2)->renderProcessPid(), other);
    for (const QString& text : f.fake.messages.texts())
        QVERIFY2(text.startsWith(u"玩家1的游戏页面占用的内存超过了"_s), qPrintable(text));
    const QString shots = qEnvironmentVariable("ZARVOK_TEST_SHOTS");
    if (!shots.isEmpty()) f.form->grab().save(shots + u"/memory-stopped-page.png"_s);

    f.form->Command4->click();  // 刷新
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    QCOMPARE(game.playPageRequests(), 3 + restarts);
#endif
}

namespace {
// The cache clear on a real engine whose request can be held back, so that no answer comes.
class SilentCacheClear : public HttpCacheClear {
  public:
    using HttpCacheClear::HttpCacheClear;
    bool silent = true;

  protected:
    QString clearRequest() const override {
        return silent ? u"0"_s : HttpCacheClear::clearRequest();
    }
};
}  // namespace

// A clear whose answer never comes ends within its limit, not done, with its pages gone; the
// next clear starts afresh and is answered.
void TestPaneBrowser::cacheClearWithoutAnswerGivesUp() {
    QTemporaryDir data;
    QWebEngineProfile profile(u"silent-clear"_s);
    profile.setPersistentStoragePath(data.filePath(u"storage"_s));
    profile.setCachePath(data.filePath(u"cache"_s));
    {
        SilentCacheClear clear(&profile);
        std::optional<bool> first, again;
        QElapsedTimer clock;
        clock.start();
        clear.start([&](bool cleared) { first = cleared; });
        clear.start([&](bool cleared) { again = cleared; });  // asked again meanwhile
        QTRY_VERIFY_WITH_TIMEOUT(first.has_value(), HttpCacheClear::kAnswerLimitMs + 5000);
        // Not given up before its limit (a coarse timer may end 5 % early).
        QVERIFY2(clock.elapsed() >= HttpCacheClear::kAnswerLimitMs * 95 / 100,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(*first, false);
        QCOMPARE(again, std::optional<bool>(false));
        QVERIFY(!clear.clearing());

        clear.silent = false;
        std::optional<bool> next;
        clear.start([&](bool cleared) { next = cleared; });
        QVERIFY(clear.clearing());
        QTRY_VERIFY_WITH_TIMEOUT(next.has_value(), HttpCacheClear::kAnswerLimitMs + 5000);
        QCOMPARE(*next, true);
        QVERIFY(!clear.clearing());
    }  // before its profile
}

namespace {
// The one top-level web view that is not among `before`, once there is one.
QWebEngineView* newPopUp(const QList<QWidget*>& before) {
    QWebEngineView* popup = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!before.contains(w) && (popup = qobject_cast<QWebEngineView*>(w))) return true;
            return false;
        },
        20000);
    return popup;
}
}  // namespace

void TestPaneBrowser::newWindowsOpenAsPopUpsInThePaneSession_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QSize>("size");  // asked for by the page; empty: none
    // Only windows a script opened may be resized by a script.
    QTest::addColumn<bool>("resizable");
    QTest::newRow("link with target=_blank")
        << QStringLiteral(
               "var a = document.createElement('a'); a.href = '/play/shop.html';"
               "a.target = '_blank'; document.body.appendChild(a); a.click(); 0")
        << QSize() << false;
    QTest::newRow("window.open as a new tab")
        << u"window.open('/play/shop.html', '_blank'); 0"_s << QSize() << true;
    QTest::newRow("window.open with a size")
        << u"window.open('/play/shop.html', 'shop', 'width=320,height=240'); 0"_s << QSize(320, 240)
        << true;
}

void TestPaneBrowser::newWindowsOpenAsPopUpsInThePaneSession() {
    QFETCH(QString, opener);
    QFETCH(QSize, size);
    QFETCH(bool, resizable);
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    f.open(1);
    QVERIFY(QTest::qWaitForWindowExposed(f.form));
    evaluate(f.view(1), QStringLiteral("document.cookie = 'account=first; max-age=3600';"
                                       "window.game = 'running'; 0"));
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    clickRunning(f.view(1), opener);
    QPointer<QWebEngineView> popup = newPopUp(before);
    QVERIFY(popup);

    // The game stays as it was in the pane.
    QVERIFY(f.loaded(1));
    QCOMPARE(evaluate(f.view(1), u"window.game"_s).toString(), u"running"_s);
    QCOMPARE(game.requests, 2);

    // The pop-up browses in the pane's session, under its page's own title, over the main
    // window.
    QCOMPARE(popup->page()->profile(), f.browsers.profile(1));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(popup, u"document.cookie"_s).toString(), u"account=first"_s,
                              20000);
    QTRY_COMPARE_WITH_TIMEOUT(popup->windowTitle(), u"shop"_s, 20000);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->window(), popup.data());
    QCOMPARE(popup->parentWidget()->window(), f.form);
    if (size.isValid()) QTRY_COMPARE_WITH_TIMEOUT(popup->size(), size, 20000);

    // It goes and comes back with the main window.
    f.form->hide();
    QVERIFY(!popup->isVisible());
    f.form->show();
    QVERIFY(popup->isVisible());

    // It follows the page's requests to resize and to close.
    if (resizable) {
        evaluate(popup, u"window.resizeTo(400, 300); 0"_s);
        QTRY_COMPARE_WITH_TIMEOUT(popup->size(), QSize(400, 300), 20000);
    }
    evaluate(popup, u"window.close(); 0"_s);
    QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), 20000);
}

// A window opens only when the player asks for it: a page's timer opens none, also in a pane
// that was never opened, while the same call from a click opens its pop-up.
void TestPaneBrowser::popUpsOpenOnlyFromThePlayersClick() {
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    for (int pane : {1, 2}) {
        evaluate(f.view(pane),
                 u"window.opened = 'not yet'; setTimeout(() => {"
                 "window.opened = String(window.open('/play/shop.html', '_blank')); }, 200); 0"_s);
    }
    for (int pane : {1, 2})
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(f.view(pane), u"window.opened"_s).toString(), u"null"_s,
                                  20000);
    QTest::qWait(1000);  // a window the engine opened would be there by now
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(before.contains(w) || !qobject_cast<QWebEngineView*>(w),
                 qPrintable(w->windowTitle()));

    f.open(1);
    QVERIFY(QTest::qWaitForWindowExposed(f.form));
    clickRunning(f.view(1), u"window.open('/play/shop.html', '_blank');"_s);
    QPointer<QWebEngineView> popup = newPopUp(before);
    QVERIFY(popup);
    QTRY_COMPARE_WITH_TIMEOUT(popup->windowTitle(), u"shop"_s, 20000);
    QVERIFY(popup->isVisible());
    QCOMPARE(game.requests, 2);
}

void TestPaneBrowser::popUpsFitTheScreen_data() {
    QTest::addColumn<QString>("features");  // window.open's third argument; empty: a new tab
    QTest::addColumn<QSize>("asked");       // the size asked for, before the screen's limits
    QTest::newRow("new tab, the launcher's own size") << QString() << QSize(800, 600);
    QTest::newRow("larger than the screen")
        << u"width=3000,height=2000,left=0,top=0"_s << QSize(3000, 2000);
    QTest::newRow("placed off the screen")
        << u"width=300,height=200,left=5000,top=5000"_s << QSize(300, 200);
}

// A pop-up opens no larger than the screen's available area and inside it, as every window
// of the launcher does; a new tab's window stands in the middle of it.
void TestPaneBrowser::popUpsFitTheScreen() {
    QFETCH(QString, features);
    QFETCH(QSize, asked);
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    f.open(1);
    QVERIFY(QTest::qWaitForWindowExposed(f.form));
    const QRect area = f.form->screen()->availableGeometry();
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    clickRunning(f.view(1), features.isEmpty()
                                ? u"window.open('/play/shop.html', '_blank');"_s
                                : u"window.open('/play/shop.html', 'shop', '%1');"_s.arg(features));
    QPointer<QWebEngineView> popup = newPopUp(before);
    QVERIFY(popup);
    QTRY_COMPARE_WITH_TIMEOUT(popup->windowTitle(), u"shop"_s, 20000);
    // Inside the area with the frame around it; no larger than asked, and as large as fits.
    QTRY_VERIFY2_WITH_TIMEOUT(area.contains(popup->frameGeometry()),
                              qPrintable(u"%1,%2 %3x%4"_s.arg(popup->frameGeometry().x())
                                             .arg(popup->frameGeometry().y())
                                             .arg(popup->frameGeometry().width())
                                             .arg(popup->frameGeometry().height())),
                              20000);
    const QMargins frame = popup->windowHandle()->frameMargins();
    QTRY_COMPARE_WITH_TIMEOUT(popup->size(), asked.boundedTo(area.marginsRemoved(frame).size()),
                              20000);
    if (features.isEmpty()) {
        const QPoint centre = area.marginsRemoved(frame).center();
        QVERIFY(qAbs(popup->geometry().center().x() - centre.x()) <= 1);
        QVERIFY(qAbs(popup->geometry().center().y() - centre.y()) <= 1);
    }
}

// A page that asks for a permission gets a refusal at once: the launcher has no place to ask
// the player, and a game that waits for the answer must go on.
void TestPaneBrowser::permissionRequestsAreRefusedAtOnce_data() {
    QTest::addColumn<QString>("request");  // a promise of the page's answer
    QTest::addColumn<QString>("refusal");
    QTest::newRow("notifications") << u"Notification.requestPermission()"_s << u"denied"_s;
    QTest::newRow("location") << QStringLiteral(
                                     "new Promise(r => navigator.geolocation.getCurrentPosition("
                                     "() => r('position'), e => r('error ' + e.code)))")
                              << u"error 1"_s;  // PERMISSION_DENIED
}

void TestPaneBrowser::permissionRequestsAreRefusedAtOnce() {
    QFETCH(QString, request);
    QFETCH(QString, refusal);
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    // Measured by the page itself, from its request to the answer.
    const QString answer =
        settle(f.view(1),
               u"(() => { const asked = performance.now(); return %1.then(v => v + "
               "' after ' + Math.round(performance.now() - asked)); })()"_s.arg(request));
    const QStringList parts = answer.split(u" after "_s);
    QVERIFY2(parts.size() == 2, qPrintable(answer));
    QCOMPARE(parts[0], refusal);
    QVERIFY2(parts[1].toInt() < 1000, qPrintable(answer));
    QVERIFY(f.fake.messages.shown.empty());
}

// With the data folder not writable (a file stands where it would be) the sessions are kept
// in memory only: the start says so once, naming the folder, and the games run as they do.
void TestPaneBrowser::unwritableDataFolderIsSaidOnceAtStart() {
    GameHost game(kPlayPage);
    QTemporaryDir home;
    QFile file(home.filePath(u"data"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString dataFolder = home.filePath(u"data/Zarvok"_s);
    Fixture f(game.host(), dataFolder);
    f.fake.processes.batchFiles = false;     // a host without a command interpreter
    f.launcher.reportStartProblems(f.form);  // as the start does
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    f.open(1);
    evaluate(f.view(1), u"document.cookie = 'login=kept; max-age=3600'"_s);
    QCOMPARE(evaluate(f.view(1), u"document.cookie"_s).toString(), u"login=kept"_s);
    f.form->Command8->click();  // 清理IE缓存: the login in memory stays too
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(f.view(1), u"document.cookie"_s).toString(), u"login=kept"_s,
                              20000);

    // The engine never answers a cache clear for a cache folder it could not make: the clear
    // is not said done.
    QTRY_COMPARE_WITH_TIMEOUT(f.fake.messages.texts().size(), 2,
                              HttpCacheClear::kAnswerLimitMs + 5000);
    const QStringList texts = f.fake.messages.texts();
    QVERIFY2(texts[0].contains(QDir::toNativeSeparators(dataFolder)), qPrintable(texts[0]));
    QVERIFY2(texts[1].startsWith(u"IE缓存清理未能完成"_s), qPrintable(texts[1]));
}

namespace {
QStringList engineWarnings;
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) engineWarnings << text;
}
}  // namespace

void TestPaneBrowser::noPageOutlivesItsProfileAtTheEnd() {
    GameHost game(kPlayPage);
    engineWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    {
        Fixture f(game.host());
        QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
        // A pop-up of each pane, and one that a pop-up opens.
        QWebEngineView* opener = nullptr;
        for (int pane : {1, 2}) {
            f.open(pane);
            QVERIFY(QTest::qWaitForWindowExposed(f.form));
            const QList<QWidget*> before = QApplication::topLevelWidgets();
            clickRunning(f.view(pane), u"window.open('/play/shop.html', '_blank');"_s);
            QVERIFY((opener = newPopUp(before)));
        }
        QVERIFY(QTest::qWaitForWindowExposed(opener));
        QTRY_COMPARE_WITH_TIMEOUT(opener->windowTitle(), u"shop"_s, 20000);
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        clickRunning(opener, u"window.open('/play/shop.html', '_blank');"_s);
        QWebEngineView* nested = newPopUp(before);
        QVERIFY(nested);
        QCOMPARE(nested->page()->profile(), f.browsers.profile(2));
    }  // the launcher ends as main() ends it: the windows go first, then the profiles
    qInstallMessageHandler(previous);
    for (const QString& warning : engineWarnings)
        QVERIFY2(!warning.contains(u"still not deleted"_s), qPrintable(warning));
}

void TestPaneBrowser::keysReachOnlyThePageOnScreen_data() {
    QTest::addColumn<bool>("pane2Open");
    QTest::addColumn<int>("tabInFront");
    QTest::newRow("pane 2 open on the tab behind") << true << 1;
    QTest::newRow("pane 2 closed on the tab behind") << false << 1;
    QTest::newRow("pane 2 closed, its tab in front") << false << 2;
}

// Keys typed into the window, after any number of Tab and Shift+Tab presses, reach only a
// page the player sees.
void TestPaneBrowser::keysReachOnlyThePageOnScreen() {
    QFETCH(bool, pane2Open);
    QFETCH(int, tabInFront);
    GameHost game(kKeysPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    QVERIFY(QTest::qWaitForWindowActive(f.form));
    QWindow* window = f.form->windowHandle();
    const auto keys = [&](int pane) { return evaluate(f.view(pane), u"keys"_s).toString(); };
    const auto unseen = [&](QWidget* w) {
        return w && (f.view(2)->isAncestorOf(w) || w == f.view(2) || w == f.form->Command12 ||
                     w == f.form->Command13);
    };
    // The page of a pane that has the focus reads a key. The engine may let go a key that
    // comes before it has taken in the focus change, so the key is typed again until read.
    const auto typedInto = [&](int pane, Qt::Key key, QChar typed) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            QTest::keyClick(window, key);
            if (QTest::qWaitFor([&] { return keys(pane).contains(typed); }, 1000)) return true;
        }
        return false;
    };
    if (pane2Open) f.open(2);
    // Pane 1 opens in front and its page takes the focus.
    f.open(1);
    QVERIFY(f.view(1)->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(typedInto(1, Qt::Key_A, u'a'));
    f.form->TabControl1->setCurrentTab(tabInFront - 1);

    QList<QWidget*> unseenFocus;
    for (int press = 0; press < 24; ++press) {
        QTest::keyClick(window, Qt::Key_Tab, press % 3 == 2 ? Qt::ShiftModifier : Qt::NoModifier);
        // The page passes a Tab on to the window in its own time.
        QTest::qWait(100);
        if (unseen(QApplication::focusWidget())) unseenFocus << QApplication::focusWidget();
        QTest::keyClick(window, Qt::Key_X);
    }
    QTest::qWait(1000);
    QCOMPARE(keys(2), QString());
    QCOMPARE(unseenFocus, QList<QWidget*>());  // nor the on-top buttons behind the tabs
    if (tabInFront == 2) QCOMPARE(keys(1).count(u'x'), 0);  // no page is seen at all

    // A pane that opens takes the keys as a shown browser does.
    if (!pane2Open) {
        f.open(2);
        QVERIFY(f.view(2)->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(typedInto(2, Qt::Key_B, u'b'));
        QVERIFY(!keys(1).contains(u'b'));
    }
}

// Games use Tab themselves (next target, chat). In an open pane, mixed Tab and Shift+Tab
// presses, then letters and Space, all reach the page, also past its last and first Tab
// stop, and no control of the launcher takes the focus or fires.
void TestPaneBrowser::tabAndKeysStayWithTheGame() {
    GameHost game(kTabStopsPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    f.open(1);
    QVERIFY(QTest::qWaitForWindowActive(f.form));
    QWindow* window = f.form->windowHandle();
    const auto keys = [&] { return evaluate(f.view(1), u"keys"_s).toString(); };
    // The engine may let go a key that comes before it has taken in the focus.
    for (int attempt = 0; attempt < 20 && !keys().contains(u'a'); ++attempt) {
        QTest::keyClick(window, Qt::Key_A);
        QTest::qWait(200);
    }
    QVERIFY(keys().contains(u'a'));
    evaluate(f.view(1), u"keys = ''; 0"_s);

    int fired = 0;
    for (QAbstractButton* button : f.form->findChildren<QAbstractButton*>())
        QObject::connect(button, &QAbstractButton::pressed, [&fired] { ++fired; });
    QObject::connect(f.form->TabControl1->tabBar(), &QTabBar::currentChanged,
                     [&fired] { ++fired; });
    for (Slider* slider : {f.form->Slider1, f.form->Slider2})
        QObject::connect(slider, &QSlider::valueChanged, [&fired] { ++fired; });

    // Four Tab stops: 20 presses cross the page's ends several times both ways.
    QString expected;
    for (int press = 0; press < 20; ++press) {
        const bool back = (press / 3) % 2 == 1;
        QTest::keyClick(window, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        expected += back ? u"#<"_s : u">"_s;  // Shift comes down first
        // The page hands a Tab on to the window in its own time.
        QTest::qWait(60);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused && f.view(1)->isAncestorOf(focused),
                 qPrintable(u"press %1: %2"_s.arg(press).arg(focused ? focused->objectName()
                                                                     : u"nothing"_s)));
    }
    for (const auto& [key, typed] :
         {std::pair{Qt::Key_Q, u'q'}, std::pair{Qt::Key_W, u'w'}, std::pair{Qt::Key_Space, u'_'},
          std::pair{Qt::Key_E, u'e'}, std::pair{Qt::Key_Space, u'_'}}) {
        QTest::keyClick(window, key);
        expected += typed;
    }
    QTRY_COMPARE_WITH_TIMEOUT(keys(), expected, 20000);
    QCOMPARE(fired, 0);
    QVERIFY(f.view(1)->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(evaluate(f.view(2), u"keys"_s).toString(), QString());
    QVERIFY(f.fake.messages.shown.empty());

    // The access keys of the main window still press their buttons from the page.
    QSignalSpy trayButton(f.form->Command5, &QPushButton::pressed);
    QTest::keyClick(window, Qt::Key_V, Qt::AltModifier);
    QCOMPARE(trayButton.count(), 1);
}

void TestPaneBrowser::crashedPageComesBackByItself() {
#ifndef Q_OS_UNIX
    QSKIP("ends the render process with a signal");
#else
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    f.open(1);
    const qint64 otherPane = f.page(2)->renderProcessPid();

    QVERIFY(::kill(pid_t(f.page(1)->renderProcessPid()), SIGKILL) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(game.requests, 3, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    QCOMPARE(f.page(2)->renderProcessPid(), otherPane);
    QVERIFY(f.loaded(2));

    // Ended again right away, the pane is left on the launcher's own page until "刷新".
    QSignalSpy ended(f.page(1), &QWebEnginePage::renderProcessTerminated);
    QVERIFY(::kill(pid_t(f.page(1)->renderProcessPid()), SIGKILL) == 0);
    QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(showsStoppedPage(f.view(1)), 30000);
    QCOMPARE(game.requests, 3);
    f.form->Command4->click();  // 刷新
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    QCOMPARE(game.requests, 4);
    QVERIFY(f.fake.messages.shown.empty());
#endif
}

// The render processes of both panes end again and again. An ended page shows nothing, so a
// pane left on it looked closed, and a click on its 开启 then reached the window beneath.
void TestPaneBrowser::pageThatKeepsCrashingLeavesThePaneUsable() {
#ifndef Q_OS_UNIX
    QSKIP("ends the render process with a signal");
#else
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    f.open(1);
    QVERIFY(QTest::qWaitForWindowExposed(f.form));
    for (int round = 0; round < 6; ++round) {
        for (int pane : {1, 2})
            if (const qint64 pid = f.page(pane)->renderProcessPid()) ::kill(pid_t(pid), SIGKILL);
        QTest::qWait(1500);
    }

    // Pane 1 stays open on the launcher's own page.
    for (int pane : {1, 2}) {
        QTRY_VERIFY_WITH_TIMEOUT(
            f.page(pane)->renderProcessPid() != 0 && showsStoppedPage(f.view(pane)), 30000);
    }
    QVERIFY(f.form->pane(1).isOpen());
    QVERIFY(f.view(1)->focusProxy() && f.view(1)->focusProxy()->isVisible());
    QCOMPARE(game.requests, 4);  // one reload each by itself, none for the launcher's page
    const QString shots = qEnvironmentVariable("ZARVOK_TEST_SHOTS");
    if (!shots.isEmpty()) f.form->grab().save(shots + u"/crash-loop-page.png"_s);

    // Clicks and pointer moves where the 开启 buttons are: pane 1's page takes them; pane 2
    // opens. The window never moves.
    QWindow* window = f.form->windowHandle();
    const auto onWindow = [&](QWidget* w) { return w->mapTo(f.form, w->rect().center()); };
    QTest::mouseMove(window, onWindow(f.form->aicAlphaImage3));
    QTest::mouseClick(window, Qt::LeftButton, {}, onWindow(f.form->aicAlphaImage3));
    QTest::mouseMove(window, onWindow(f.form->aicAlphaImage3) + QPoint(40, 20));
    f.form->TabControl1->setCurrentTab(1);
    QTest::mouseMove(window, onWindow(f.form->aicAlphaImage1));
    QVERIFY(f.form->aicAlphaImage2->isVisible());
    QTest::mouseClick(window, Qt::LeftButton, {}, onWindow(f.form->aicAlphaImage2));
    QVERIFY(f.form->pane(2).isOpen());
    QTest::mouseMove(window, onWindow(f.form->aicAlphaImage2) + QPoint(40, 20));
    QCOMPARE(f.fake.windowEffects.callsMatching(u"Form1 move"_s), QStringList());

    // 刷新 brings the game back.
    f.form->Command2->click();
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(2), 30000);
    f.form->TabControl1->setCurrentTab(0);
    f.form->Command4->click();
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    QVERIFY(f.fake.messages.shown.empty());
#endif
}

void TestPaneBrowser::stuckPageIsRecovered_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("刷新") << u"Command4"_s << QStringList();
    // The stuck page never took the zoom of the close; the fresh page shows at normal size.
    QTest::newRow("关闭玩家1") << u"Command3"_s
                               << QStringList{u"玩家1未开启或网络出现问题，无法进行缩放！"_s};
}

void TestPaneBrowser::stuckPageIsRecovered() {
    QFETCH(QString, button);
    QFETCH(QStringList, messages);
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    f.open(1);
    auto* view = qobject_cast<QWebEngineView*>(f.view(1));
    evaluate(view, QStringLiteral("document.cookie = 'login=kept; max-age=3600';"
                                  "setTimeout(() => { while (true) {} }, 1000); 0"));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, u"1"_s, 500), QVariant(kNoAnswer), 20000);
    const qint64 stuck = view->page()->renderProcessPid();

    f.form->findChild<QPushButton*>(button)->click();
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    QCOMPARE(view->page()->profile(), f.browsers.profile(1));
    QCOMPARE(evaluate(view, u"document.cookie"_s).toString(), u"login=kept"_s);
#ifdef Q_OS_UNIX
    // The engine ends the stuck process.
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(stuck), 0) != 0, 20000);
#endif
    QCOMPARE(f.fake.messages.texts(), messages);
}

// A page stuck in a script is told over its own pane without a click, seen or unseen, and
// not in a message box; a page that answers again loses the notice by itself; 等待 puts it
// off for a while; 重新打开游戏 opens the game again in a fresh page of the same session.
void TestPaneBrowser::stuckPageIsToldOverItsPane() {
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    f.open(1);
    QVERIFY(QTest::qWaitForWindowExposed(f.form));
    const auto notice = [&](int pane) {
        return f.view(pane)->findChild<QWidget*>(u"StuckPageNotice"_s);
    };
    const auto button = [&](const QString& caption) {
        for (auto* b : notice(1)->findChildren<QAbstractButton*>())
            if (b->text() == caption) return b;
        return static_cast<QAbstractButton*>(nullptr);
    };
    QVERIFY(notice(1) && notice(2) && notice(1)->isHidden() && notice(2)->isHidden());
    evaluate(f.view(1),
             u"document.cookie = 'login=kept; max-age=3600';"
             "setTimeout(() => { while (true) {} }, 500); 0"_s);
    // Pane 2, unseen, is busy for a while and then answers again.
    evaluate(f.view(2),
             u"setTimeout(() => { const end = Date.now() + 12000;"
             "while (Date.now() < end) {} }, 500); 0"_s);

    QTRY_VERIFY_WITH_TIMEOUT(notice(1)->isVisible() && !notice(2)->isHidden(),
                             StuckPageNotice::kSaidAfterMs + 10000);
    QCOMPARE(notice(1)->geometry(), f.view(1)->rect());
    QString said;
    for (auto* label : notice(1)->findChildren<QLabel*>()) said += label->text();
    QVERIFY2(said.contains(u"游戏页面没有响应"_s) && said.contains(u"秒没有响应"_s),
             qPrintable(said));
    const QString shots = qEnvironmentVariable("ZARVOK_TEST_SHOTS");
    if (!shots.isEmpty()) f.form->grab().save(shots + u"/stuck-page-notice.png"_s);
    QVERIFY(f.fake.messages.shown.empty());
    QTRY_VERIFY_WITH_TIMEOUT(notice(2)->isHidden(), 30000);

    QTest::mouseClick(button(u"等待"_s), Qt::LeftButton);
    QVERIFY(notice(1)->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(notice(1)->isVisible(), StuckPageNotice::kWaitMoreMs + 10000);

    const qint64 stuck = f.page(1)->renderProcessPid();
    const int requests = game.requests;
    QTest::mouseClick(button(u"重新打开游戏"_s), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    QCOMPARE(game.requests, requests + 1);
    QVERIFY(notice(1)->isHidden());
    QCOMPARE(evaluate(f.view(1), u"document.cookie"_s).toString(), u"login=kept"_s);
#ifdef Q_OS_UNIX
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(stuck), 0) != 0, 20000);
#endif
    QVERIFY(f.fake.messages.shown.empty());
}

void TestPaneBrowser::failedLoadRecoversWithRefresh() {
    const quint16 port = unusedPort();  // the host is not there yet at start-up
    Fixture f(u"127.0.0.1:%1"_s.arg(port));
    QTRY_VERIFY_WITH_TIMEOUT(f.view(1) && showsRetryPage(f.view(1)), 30000);
    f.open(1);
    const QString shots = qEnvironmentVariable("ZARVOK_TEST_SHOTS");
    if (!shots.isEmpty()) {
        QTest::qWait(500);
        f.form->grab().save(shots + u"/retry-page.png"_s);
    }

    QHttpServer server;
    server.route("/play/play.html", [] { return QHttpServerResponse("text/html", kPlayPage); });
    QCOMPARE(zarvok::testing::listen(server, QHostAddress::LocalHost, port), port);
    f.form->Command4->click();  // 刷新
    // Sooner than any try of its own could come.
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), LoadRetry::kLeastWaitMs);
    QCOMPARE(evaluate(f.view(1), u"document.title"_s).toString(), u"play"_s);
}

// The host is down at start and comes up 10 s later; pane 2 is open on its tab, which is not
// in front. Both panes load the page by themselves, on the schedule, with no 刷新.
void TestPaneBrowser::failedLoadsAreTriedAgainByThemselves_data() {
    QTest::addColumn<bool>("answersAtOnce");  // a 503 at once, else nobody listens
    QTest::newRow("nobody listens") << false;
    QTest::newRow("the host answers 503 at once, then the network comes back") << true;
}

void TestPaneBrowser::failedLoadsAreTriedAgainByThemselves() {
    QFETCH(bool, answersAtOnce);
    const quint16 port = unusedPort();
    std::atomic<int> requests = 0;
    std::atomic<bool> up = false;
    std::unique_ptr<QHttpServer> server;
    const auto serve = [&] {
        server = std::make_unique<QHttpServer>();
        server->route("/play/play.html", [&] {
            ++requests;
            if (up) return QHttpServerResponse("text/html", kPlayPage);
            return QHttpServerResponse("text/html", "<h1>maintenance</h1>",
                                       QHttpServerResponder::StatusCode::ServiceUnavailable);
        });
        QCOMPARE(zarvok::testing::listen(*server, QHostAddress::LocalHost, port), port);
    };
    if (answersAtOnce) serve();
    QElapsedTimer sinceStart;
    sinceStart.start();
    Fixture f(u"127.0.0.1:%1"_s.arg(port));
    f.open(2);
    f.form->TabControl1->setCurrentTab(0);
    f.open(1);
    QTRY_VERIFY_WITH_TIMEOUT(showsRetryPage(f.view(1)) && showsRetryPage(f.view(2)), 30000);
    QTest::qWait(int(std::max<qint64>(0, 10000 - sinceStart.elapsed())));

    if (answersAtOnce) {
        // Tries at about 0, 2 and 6 s for each pane; a try a little late is no fault, one more
        // than the schedule allows is.
        QVERIFY2(requests >= 4 && requests <= 8, qPrintable(QString::number(requests)));
        up = true;
        // The next try of the schedule is some seconds away; the network back tries at once.
        const int before = requests;
        emit f.browsers.networkWatch().networkBack();
        QTRY_VERIFY_WITH_TIMEOUT(requests >= before + 2, LoadRetry::kLeastWaitMs + 1500);
    } else {
        up = true;
        serve();
    }
    // Within the longest wait that can be due by now, and a generous load.
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), LoadRetry::kWaitsMs[3] + 20000);
    QCOMPARE(f.form->TabControl1->currentTab(), 0);
    QVERIFY(f.fake.messages.shown.empty());
}

// A host that takes the connection and never answers, one that answers the play page a byte
// a second, and one that sends it round a loop of redirects: each load ends on the launcher's
// own page, in its words, in the seen and the unseen pane, is tried again by itself, and the
// game loads once the host is mended.
void TestPaneBrowser::troubledHostsEndOnTheLaunchersPage_data() {
    QTest::addColumn<int>("trouble");
    QTest::addColumn<QString>("reason");
    QTest::newRow("never answers") << int(TroubledGameHost::Silent) << u"服务器长时间没有响应"_s;
    QTest::newRow("a byte a second")
        << int(TroubledGameHost::ByteASecond) << u"服务器长时间没有响应"_s;
    QTest::newRow("redirect loop")
        << int(TroubledGameHost::RedirectLoop) << u"服务器的重定向次数过多"_s;
}

void TestPaneBrowser::troubledHostsEndOnTheLaunchersPage() {
    QFETCH(int, trouble);
    QFETCH(QString, reason);
    TroubledGameHost game{TroubledGameHost::Trouble(trouble)};
    Fixture f(game.host());
    f.open(1);
    const auto said = [&](int pane) {
        return showsRetryPage(f.view(pane)) &&
               evaluate(f.view(pane), u"document.body.innerText"_s, 3000)
                   .toString()
                   .contains(reason);
    };
    QTRY_VERIFY_WITH_TIMEOUT(said(1) && said(2), LoadRetry::kStallMs + 30000);
    const QString shots = qEnvironmentVariable("ZARVOK_TEST_SHOTS");
    if (!shots.isEmpty()) f.form->grab().save(shots + u"/troubled-host-%1.png"_s.arg(trouble));
    // Each pane tried again by itself: a first try each, then at least one more each.
    QTRY_VERIFY_WITH_TIMEOUT(game.tries >= 4, LoadRetry::kWaitsMs[0] + 10000);

    game.mend();
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2),
                             LoadRetry::kStallMs + LoadRetry::kWaitsMs[2] + 30000);
    QVERIFY(f.fake.messages.shown.empty());
}

// A page that loaded keeps running when its host goes away for a while (its own requests fail
// meanwhile), and a page the game went to that fails to load is left as it is.
void TestPaneBrowser::runningPagesAndPagesElsewhereAreNotReloaded() {
    const quint16 port = unusedPort();
    auto server = std::make_unique<QHttpServer>();
    server->route("/play/play.html", [] { return QHttpServerResponse("text/html", kPlayPage); });
    QCOMPARE(zarvok::testing::listen(*server, QHostAddress::LocalHost, port), port);
    Fixture f(u"127.0.0.1:%1"_s.arg(port));
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    f.open(1);
    evaluate(f.view(1),
             u"window.mark = 'kept'; setInterval(() => fetch('/play/poll')"
             ".catch(() => {}), 200); 0"_s);
    server.reset();  // the host goes away
    evaluate(f.view(2), u"location.href = '/play/shop.html'; 0"_s);
    QTRY_VERIFY_WITH_TIMEOUT(f.view(2)->url().path() == u"/play/shop.html"_s &&
                                 evaluate(f.view(2), u"document.readyState"_s) == u"complete"_s,
                             30000);

    // Longer than the first two waits of the schedule.
    QTest::qWait(LoadRetry::kWaitsMs[0] + LoadRetry::kWaitsMs[1] + 2000);
    QCOMPARE(evaluate(f.view(1), u"window.mark"_s).toString(), u"kept"_s);
    QCOMPARE(f.view(1)->url(), f.launcher.config().playPageUrl());
    QCOMPARE(f.view(2)->url().path(), u"/play/shop.html"_s);
    QVERIFY(!showsRetryPage(f.view(2)));
}

// A host with an inner space: the pane says which address it could not open.
void TestPaneBrowser::unusableHostIsSaidInThePane() {
    Fixture f(u"game example.com"_s);
    auto* view = qobject_cast<QWebEngineView*>(f.view(1));
    f.open(1);
    QTRY_VERIFY_WITH_TIMEOUT(showsRetryPage(view), 30000);
    QVERIFY(evaluate(view, u"document.body.innerText"_s)
                .toString()
                .contains(u"unusable-game-host.invalid"_s));
}

void TestPaneBrowser::sessionsSurviveTheLauncherEnding() {
    GameHost game(kPlayPage);
    QTemporaryDir sessions;
    {
        Fixture f(game.host(), sessions.path());
        QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
        evaluate(f.view(1), u"document.cookie = 'login=kept; max-age=3600'"_s);
    }  // the launcher ends as main() ends it: the windows go first, then the profiles
    Fixture again(game.host(), sessions.path());
    QTRY_VERIFY_WITH_TIMEOUT(again.loaded(1) && again.loaded(2), 30000);
    QCOMPARE(evaluate(again.view(1), u"document.cookie"_s).toString(), u"login=kept"_s);
    QCOMPARE(evaluate(again.view(2), u"document.cookie"_s).toString(), QString());
}

QTEST_MAIN(TestPaneBrowser)
#include "test_pane_browser.moc"
