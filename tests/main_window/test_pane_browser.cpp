// The game panes on the real web engine, against a play page served on loopback.
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

#include "FakePlatform.h"
#include "Form1Driver.h"
#include "LauncherFolder.h"
#include "app/Launcher.h"
#include "main_window/GamePane.h"
#include "platform/WebEngineBrowserFactory.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/Slider.h"
#include "platform/controls/TabControl.h"

using namespace zarvok;
using namespace zarvok::test;

namespace {

const QByteArray kPlayPage =
    "<!DOCTYPE html><html><head><title>play</title></head>"
    "<body style='margin:0'><canvas width='200' height='100'></canvas></body></html>";
// A document that has no body at all.
const QByteArray kBodylessPage =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'></svg>";

// Runs a script in the page and waits for its answer.
QVariant evaluate(QWidget* browser, const QString& script) {
    auto* view = qobject_cast<QWebEngineView*>(browser);
    QVariant answer;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& v) {
        answer = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 20000)) return QStringLiteral("<no answer>");
    return answer;
}

QString bodyZoom(QWidget* browser) {
    return evaluate(browser, QStringLiteral("document.body ? document.body.style.zoom : 'none'"))
        .toString();
}

// A game host on loopback that counts the play page's requests.
class GameHost {
  public:
    explicit GameHost(QByteArray page, QByteArray type = "text/html")
        : page_(std::move(page)), type_(std::move(type)) {
        server_.route("/play/play.html", [this] {
            ++requests;
            return QHttpServerResponse(type_, page_);
        });
        port_ = server_.listen(QHostAddress::LocalHost);
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    int requests = 0;

  private:
    QByteArray page_, type_;
    QHttpServer server_;
    quint16 port_ = 0;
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
        form->show();
        tick(*form, 50);
    }
    ~Fixture() { launcher.forms().destroyAll(); }

    QWidget* view(int pane) { return form->pane(pane).controls().browser->widget(); }
    // The play page (not the empty page a view starts with) has finished loading.
    bool loaded(int pane) {
        const QString state =
            evaluate(view(pane), QStringLiteral("location.href + ' ' + document.readyState"))
                .toString();
        return state == launcher.config().playPageUrl().toString() + QStringLiteral(" complete");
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
    void startUpLoadsBothPanesAndZoomReachesTheBody();
    void burstOfSliderMovesEndsAtTheLastValue();
    void refreshShowsNormalSizeAndCloseStartsOver();
    void bodylessDocumentGivesTheZoomMessage();
    void panesKeepSeparateCookies();
    void popupsStayInThePaneSession();
    void failedLoadRecoversWithRefresh();
    void unusableHostShowsTheErrorPage();
    void sessionsSurviveTheLauncherEnding();
};

void TestPaneBrowser::startUpLoadsBothPanesAndZoomReachesTheBody() {
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    QCOMPARE(game.requests, 2);
    const QUrl page = f.launcher.config().playPageUrl();
    QCOMPARE(qobject_cast<QWebEngineView*>(f.view(1))->url(), page);
    QCOMPARE(qobject_cast<QWebEngineView*>(f.view(2))->url(), page);

    f.open(1);
    f.zoomTo(1, 37);
    QTRY_COMPARE_WITH_TIMEOUT(bodyZoom(f.view(1)), QStringLiteral("0.74"), 20000);
    f.zoomTo(2, 75);  // a closed pane's page is zoomed just the same
    QTRY_COMPARE_WITH_TIMEOUT(bodyZoom(f.view(2)), QStringLiteral("1.5"), 20000);
    QVERIFY(f.fake.messages.shown.empty());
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
    QTRY_COMPARE_WITH_TIMEOUT(bodyZoom(f.view(1)), QStringLiteral("1.26"), 20000);
    QTest::qWait(200);  // nothing older may land afterwards
    QCOMPARE(bodyZoom(f.view(1)), QStringLiteral("1.26"));
    QVERIFY(f.fake.messages.shown.empty());
}

void TestPaneBrowser::refreshShowsNormalSizeAndCloseStartsOver() {
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    f.open(1);
    f.zoomTo(1, 75);
    QTRY_COMPARE_WITH_TIMEOUT(bodyZoom(f.view(1)), QStringLiteral("1.5"), 20000);

    const int before = game.requests;
    f.form->Command4->click();  // 刷新
    QTRY_COMPARE_WITH_TIMEOUT(game.requests, before + 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(bodyZoom(f.view(1)), QString(), 20000);
    QVERIFY(f.loaded(1));
    QCOMPARE(f.form->Slider1->value(), 75);

    f.form->Command3->click();  // 关闭玩家1
    QVERIFY(f.view(1)->isHidden());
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
    QTRY_COMPARE_WITH_TIMEOUT(
        f.fake.messages.texts(),
        QStringList{QStringLiteral("玩家1未开启或网络出现问题，无法进行缩放！")}, 20000);
    QCOMPARE(f.form->Slider1->value(), 60);
}

void TestPaneBrowser::panesKeepSeparateCookies() {
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1) && f.loaded(2), 30000);
    evaluate(f.view(1), QStringLiteral("document.cookie = 'account=first; max-age=3600'"));
    QCOMPARE(evaluate(f.view(1), QStringLiteral("document.cookie")).toString(),
             QStringLiteral("account=first"));
    QCOMPARE(evaluate(f.view(2), QStringLiteral("document.cookie")).toString(), QString());

    f.form->pane(2).startLoading();  // a fresh load of pane 2 still sees no cookie of pane 1
    QTRY_COMPARE_WITH_TIMEOUT(game.requests, 3, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(2), 20000);
    QCOMPARE(evaluate(f.view(2), QStringLiteral("document.cookie")).toString(), QString());
}

void TestPaneBrowser::popupsStayInThePaneSession() {
    GameHost game(kPlayPage);
    Fixture f(game.host());
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    evaluate(f.view(1), QStringLiteral("document.cookie = 'account=first; max-age=3600'"));
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    evaluate(f.view(1),
             QStringLiteral("window.open('/play/play.html', 'shop', 'width=320,height=240'); 1"));
    QWebEngineView* popup = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!before.contains(w) && (popup = qobject_cast<QWebEngineView*>(w))) return true;
            return false;
        }(),
        20000);
    QCOMPARE(popup->page()->profile(), f.browsers.profile(1));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(popup, QStringLiteral("document.cookie")).toString(),
                              QStringLiteral("account=first"), 20000);
    popup->close();
}

void TestPaneBrowser::failedLoadRecoversWithRefresh() {
    // A host that is not there yet at start-up: its port is taken and let go again.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    Fixture f(QStringLiteral("127.0.0.1:%1").arg(port));
    auto* view = qobject_cast<QWebEngineView*>(f.view(1));
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 30000);
    QCOMPARE(finished.first().first().toBool(), false);
    f.open(1);

    QHttpServer server;
    server.route("/play/play.html", [] { return QHttpServerResponse("text/html", kPlayPage); });
    QCOMPARE(server.listen(QHostAddress::LocalHost, port), port);
    f.form->Command4->click();  // 刷新
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
    QCOMPARE(evaluate(f.view(1), QStringLiteral("document.title")).toString(),
             QStringLiteral("play"));
}

// A host with an inner space: the pane shows the browser's error page, not an empty one.
void TestPaneBrowser::unusableHostShowsTheErrorPage() {
    Fixture f(QStringLiteral("game example.com"));
    auto* view = qobject_cast<QWebEngineView*>(f.view(1));
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 30000);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(view->url(), f.launcher.config().playPageUrl());
    f.open(1);
    QString text;
    view->page()->toPlainText([&text](const QString& t) { text = t; });
    QTRY_VERIFY_WITH_TIMEOUT(text.contains(QStringLiteral("unusable-game-host.invalid")), 20000);
}

void TestPaneBrowser::sessionsSurviveTheLauncherEnding() {
    GameHost game(kPlayPage);
    QTemporaryDir sessions;
    {
        Fixture f(game.host(), sessions.path());
        QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1), 30000);
        evaluate(f.view(1), QStringLiteral("document.cookie = 'login=kept; max-age=3600'"));
    }  // the launcher ends as main() ends it: the windows go first, then the profiles
    Fixture again(game.host(), sessions.path());
    QTRY_VERIFY_WITH_TIMEOUT(again.loaded(1) && again.loaded(2), 30000);
    QCOMPARE(evaluate(again.view(1), QStringLiteral("document.cookie")).toString(),
             QStringLiteral("login=kept"));
    QCOMPARE(evaluate(again.view(2), QStringLiteral("document.cookie")).toString(), QString());
}

QTEST_MAIN(TestPaneBrowser)
#include "test_pane_browser.moc"
