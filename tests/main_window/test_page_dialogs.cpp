// A page's dialogs, leaving a page, other programs' links and the pane folder a login record
// failed in, on the real web engine, against a game host on loopback that counts the pages'
// requests.
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>
#include <optional>

#include "FakePlatform.h"
#include "Form1Driver.h"
#include "HttpServing.h"
#include "LauncherFolder.h"
#include "app/Launcher.h"
#include "main_window/GamePane.h"
#include "platform/ViewDrawing.h"
#include "platform/browser/PaneBrowser.h"
#include "platform/browser/WebEngineBrowserFactory.h"
#include "platform/controls/TabControl.h"

using namespace Qt::StringLiterals;
using namespace zarvok;
using namespace zarvok::test;

namespace {

// Each load names itself; its heartbeats, once started, say which load and pane they are.
const QByteArray kPlayPage =
    "<!DOCTYPE html><html><head><title>play</title></head><body style='margin:0'>"
    "<a id='mail' href='mailto:friend@example.com?subject=hi'>mail</a><script>"
    "window.load = Math.random().toString(36).slice(2);"
    "window.beat = function (pane) { setInterval(function () {"
    "fetch('/play/beat?pane=' + pane + '&load=' + window.load); }, 100); };"
    "</script></body></html>";

QVariant evaluate(QWebEngineView* view, const QString& script, int waitMs = 20000) {
    QPointer<QWebEnginePage> page = view->page();
    auto answer = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [answer](const QVariant& v) { *answer = v; });
    if (!QTest::qWaitFor([&] { return answer->has_value(); }, waitMs)) return u"<no answer>"_s;
    return **answer;
}

// Plays the player's click on the page, which runs `script` as the click's own action (and
// gives the page the player's activation, which a "leave?" handler needs).
void clickRunning(QWebEngineView* view, const QString& script) {
    evaluate(view,
             u"window.clicked = false; document.addEventListener('click', () => {"
             "if (window.clicked) return; window.clicked = true; %1 }); 0"_s.arg(script));
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, view->rect().center());
        if (QTest::qWaitFor([&] { return evaluate(view, u"window.clicked"_s).toBool(); }, 1000))
            return;
    }
}

// The game host: the play page, and the heartbeats counted per pane and per load.
class GameHost {
  public:
    GameHost() {
        server_.route("/play/play.html",
                      [] { return QHttpServerResponse("text/html", kPlayPage); });
        server_.route("/play/beat", [this](const QHttpServerRequest& request) {
            const QUrlQuery query = request.query();
            ++beats[query.queryItemValue(u"pane"_s).toInt() == 2 ? 1 : 0];
            ++beatsOfLoad[query.queryItemValue(u"load"_s)];
            return QHttpServerResponse("text/plain", "ok");
        });
        port_ = zarvok::testing::listen(server_, QHostAddress::LocalHost);
    }
    QString host() const { return u"127.0.0.1:%1"_s.arg(port_); }
    int beats[2] = {0, 0};
    QHash<QString, int> beatsOfLoad;

  private:
    QHttpServer server_;
    quint16 port_ = 0;
};

struct Fixture {
    // `prepare` may change the data folder before the sessions start.
    explicit Fixture(const std::function<void(const QString& dataFolder)>& prepare = {})
        : browsers(dataDir.path()),
          folder(gameHostIni(host.host())),
          launcher(platform, folder.path()) {
        launcher.context().endLauncher = [this] { ended = true; };
        if (prepare) prepare(dataDir.path());
        form = &launcher.forms().get<Form1>();
        launcher.reportStartProblems(form);  // as the start does
        QVERIFY(showFirstFrame(*form));
        tick(*form, 50);
        QTRY_VERIFY_WITH_TIMEOUT(view(1) && view(2), 20000);
        for (int pane : {1, 2}) QVERIFY(QTest::qWaitFor([&] { return loaded(pane); }, 30000));
    }
    ~Fixture() { launcher.forms().destroyAll(); }

    QWidget* control(int pane) { return form->pane(pane).controls().browser->widget(); }
    QWebEngineView* view(int pane) { return qobject_cast<PaneBrowser*>(control(pane))->view(); }
    bool loaded(int pane) {
        return evaluate(view(pane), u"document.readyState + ' ' + !!window.beat"_s, 3000) ==
               u"complete true"_s;
    }
    void open(int pane) {
        form->TabControl1->setCurrentTab(pane - 1);
        form->pane(pane).open();
    }
    // The question shown over the pane's page, or null.
    QWidget* question(int pane) {
        auto* box = view(pane)->findChild<QWidget*>(u"PageDialog"_s);
        return box && box->isVisible() ? box : nullptr;
    }
    QString questionText(int pane) {
        return view(pane)->findChild<QLabel*>(u"PageDialogMessage"_s)->text();
    }
    // A picture of the window, kept when asked for (ZARVOK_TEST_SHOTS names the folder).
    void keepPicture(const QString& name) {
        const QString shots = qEnvironmentVariable("ZARVOK_TEST_SHOTS");
        if (!shots.isEmpty()) form->grab().save(shots + u"/"_s + name + u".png"_s);
    }
    void answer(int pane, bool accept) {
        QTest::mouseClick(view(pane)->findChild<QPushButton*>(accept ? u"PageDialogAccept"_s
                                                                     : u"PageDialogReject"_s),
                          Qt::LeftButton);
    }

    GameHost host;
    QTemporaryDir dataDir;
    FakePlatform fake;
    WebEngineBrowserFactory browsers;
    Platform platform = fake.with(browsers);
    LauncherFolder folder;
    Launcher launcher;
    Form1* form = nullptr;
    bool ended = false;
};

// Records what the launcher hands to the desktop to open.
class DesktopOpener : public QObject {
    Q_OBJECT
  public:
    explicit DesktopOpener(const QString& scheme) : scheme_(scheme) {
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopOpener() override { QDesktopServices::unsetUrlHandler(scheme_); }
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened.append(url); }

  private:
    QString scheme_;
};

}  // namespace

class TestPageDialogs : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { chooseViewDrawing(); }
    // A page or window left when the sessions' profiles go would be a fault of ours.
    void init() { QTest::failOnWarning(QRegularExpression(u"still not deleted"_s)); }
    void alertLoopHoldsOnlyItsOwnPane();
    void answersReachThePage_data();
    void answersReachThePage();
    void pageThatForbidsTheLaunchersWayIsAnsweredAtOnce();
    void refreshAnswersTheOpenDialog();
    void closeAsksAPageThatAsksBeforeItIsLeft();
    void otherProgramsLinksAskFirst_data();
    void otherProgramsLinksAskFirst();
    void loginRecordTroubleNamesThePaneFolder();
};

// An alert loop in pane 1: pane 2's game keeps talking to its host at its rate, the
// launcher's controls work, the player can stop the loop from its third alert, and × ends the
// launcher while an alert is open.
void TestPageDialogs::alertLoopHoldsOnlyItsOwnPane() {
    Fixture f;
    if (QTest::currentTestFailed()) return;
    f.open(1);
    evaluate(f.view(2), u"beat(2); 0"_s);
    // Each alert as soon as the one before is answered. (With a loop that never yields, the
    // page, its dialogs stopped, is a page stuck in its script, which the recovery of stuck
    // pages takes care of.)
    evaluate(f.view(1),
             u"window.n = 0; (function next() { alert('第' + (++window.n) + '次 <b>&amp;');"
             "setTimeout(next, 0); })(); 0"_s);
    QTRY_VERIFY_WITH_TIMEOUT(f.question(1), 20000);
    QCOMPARE(f.questionText(1), u"第1次 <b>&amp;"_s);
    // While the alert waits: pane 2 goes on at its 10 requests a second, the tabs switch.
    const int before = f.host.beats[1];
    QTest::qWait(3000);
    QVERIFY2(f.host.beats[1] - before >= 20, qPrintable(QString::number(f.host.beats[1] - before)));
    f.form->TabControl1->setCurrentTab(1);
    QCOMPARE(f.form->TabControl1->currentTab(), 1);
    // Over its own pane only: the pane on screen has none.
    QVERIFY(!f.control(1)->isVisible());
    QVERIFY(!f.question(2));
    f.form->TabControl1->setCurrentTab(0);
    QTRY_VERIFY(f.question(1));
    // Two answered at once: the third offers to stop the page's dialogs.
    auto* stop = f.view(1)->findChild<QCheckBox*>(u"PageDialogStop"_s);
    for (int n = 1; n <= 2; ++n) {
        QVERIFY(!stop->isVisible());
        f.answer(1, true);
        QTRY_COMPARE(f.questionText(1), u"第%1次 <b>&amp;"_s.arg(n + 1));
    }
    QVERIFY(stop->isVisible());
    f.keepPicture(u"alert-offers-to-stop"_s);
    stop->setChecked(true);
    f.answer(1, true);
    // The loop goes on unseen until the page loads again, and pane 2 with it.
    const int stoppedAt = f.host.beats[1];
    QTRY_VERIFY(evaluate(f.view(1), u"window.n > 100"_s, 2000) == QVariant(true));
    QVERIFY(!f.question(1));
    QTRY_VERIFY(f.host.beats[1] >= stoppedAt + 5);
    // A new load shows its dialogs again; × ends the launcher while one is open.
    f.form->pane(1).refresh();
    QVERIFY(QTest::qWaitFor(
        [&] { return f.loaded(1) && evaluate(f.view(1), u"typeof window.n"_s) == u"undefined"_s; },
        30000));
    evaluate(f.view(1), u"setTimeout(function () { alert('再见'); }, 0); 0"_s);
    QTRY_VERIFY_WITH_TIMEOUT(f.question(1), 20000);
    f.form->close();
    tick(*f.form, 60);
    QVERIFY(f.ended);
}

void TestPageDialogs::answersReachThePage_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("typed");  // into a prompt's field
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("result");
    QTest::newRow("confirm OK") << u"confirm('确定吗？')"_s << QString() << true << u"true"_s;
    QTest::newRow("confirm cancelled")
        << u"confirm('确定吗？')"_s << QString() << false << u"false"_s;
    QTest::newRow("prompt typed") << u"prompt('名字？', '默认')"_s << u"玩家甲"_s << true
                                  << u"玩家甲"_s;
    QTest::newRow("prompt default")
        << u"prompt('名字？', '默认')"_s << QString() << true << u"默认"_s;
    QTest::newRow("prompt cancelled")
        << u"prompt('名字？', '默认')"_s << u"玩家甲"_s << false << u"null"_s;
    QTest::newRow("alert") << u"alert('提示')"_s << QString() << true << u"undefined"_s;
}

// The player's answer is the page's: confirm, prompt and alert return what the player chose.
void TestPageDialogs::answersReachThePage() {
    QFETCH(QString, script);
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, result);
    Fixture f;
    if (QTest::currentTestFailed()) return;
    f.open(1);
    evaluate(f.view(1),
             u"setTimeout(function () { window.result = String(%1); }, 0); 0"_s.arg(script));
    QTRY_VERIFY_WITH_TIMEOUT(f.question(1), 20000);
    f.keepPicture(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    if (!typed.isEmpty()) f.view(1)->findChild<QLineEdit*>(u"PageDialogInput"_s)->setText(typed);
    f.answer(1, accept);
    QTRY_COMPARE(evaluate(f.view(1), u"String(window.result)"_s, 2000).toString(), result);
    QVERIFY(!f.question(1));
}

// A page whose content security policy forbids the launcher's way of asking gets the engine's
// own dialog call, which is answered at once: the confirm counts as cancelled, its text is still
// shown, and pane 2's game goes on meanwhile.
void TestPageDialogs::pageThatForbidsTheLaunchersWayIsAnsweredAtOnce() {
    Fixture f;
    if (QTest::currentTestFailed()) return;
    f.open(1);
    evaluate(f.view(2), u"beat(2); 0"_s);
    evaluate(f.view(1),
             u"var policy = document.createElement('meta');"
             "policy.httpEquiv = 'Content-Security-Policy';"
             "policy.content = \"connect-src 'self'\";"
             "document.head.appendChild(policy);"
             "window.result = String(confirm('只能这样问')); 0"_s);
    QCOMPARE(evaluate(f.view(1), u"window.result"_s).toString(), u"false"_s);
    QTRY_VERIFY_WITH_TIMEOUT(f.question(1), 20000);
    QCOMPARE(f.questionText(1), u"只能这样问"_s);
    const int before = f.host.beats[1];
    QTRY_VERIFY(f.host.beats[1] >= before + 5);
    f.answer(1, true);
    QTRY_VERIFY(!f.question(1));
}

// 刷新 answers the open dialog: the page lets go at once and loads again as the same page. (A
// page still held by its dialog would not answer, and would be replaced by a fresh one.)
void TestPageDialogs::refreshAnswersTheOpenDialog() {
    Fixture f;
    if (QTest::currentTestFailed()) return;
    f.open(1);
    QWebEnginePage* page = f.view(1)->page();
    const QString load = evaluate(f.view(1), u"window.load"_s).toString();
    evaluate(f.view(1), u"setTimeout(function () { confirm('还在吗？'); }, 0); 0"_s);
    QTRY_VERIFY_WITH_TIMEOUT(f.question(1), 20000);
    f.form->Command4->click();  // 刷新
    QVERIFY(!f.question(1));
    QVERIFY(QTest::qWaitFor(
        [&] { return f.loaded(1) && evaluate(f.view(1), u"window.load"_s).toString() != load; },
        30000));
    QCOMPARE(f.view(1)->page(), page);
}

// 关闭玩家1 on a page that asks before it is left: the launcher asks; 留下 keeps the pane
// open with the same page; 离开 closes it and that page ends (its heartbeats stop), while the
// game starts over behind the closed pane.
void TestPageDialogs::closeAsksAPageThatAsksBeforeItIsLeft() {
    Fixture f;
    if (QTest::currentTestFailed()) return;
    f.open(1);
    clickRunning(f.view(1),
                 u"beat(1); addEventListener('beforeunload', function (e) {"
                 "e.preventDefault(); e.returnValue = ''; });"_s);
    const QString load = evaluate(f.view(1), u"window.load"_s).toString();
    QTRY_VERIFY(f.host.beatsOfLoad.value(load) > 0);
    f.form->Command3->click();
    QTRY_VERIFY_WITH_TIMEOUT(f.question(1), 20000);
    QVERIFY(f.questionText(1).contains(u"离开"_s));
    f.keepPicture(u"leave-question"_s);
    QVERIFY(f.form->pane(1).isOpen());
    f.answer(1, false);  // 留下
    QTest::qWait(1000);
    QVERIFY(f.form->pane(1).isOpen());
    QVERIFY(f.control(1)->isVisible());
    QVERIFY(!f.question(1));
    QCOMPARE(evaluate(f.view(1), u"window.load"_s).toString(), load);

    f.form->Command3->click();
    QTRY_VERIFY_WITH_TIMEOUT(f.question(1), 20000);
    f.answer(1, true);  // 离开
    QTRY_VERIFY_WITH_TIMEOUT(!f.form->pane(1).isOpen(), 20000);
    QVERIFY(QTest::qWaitFor(
        [&] { return f.loaded(1) && evaluate(f.view(1), u"window.load"_s).toString() != load; },
        30000));
    const int last = f.host.beatsOfLoad.value(load);
    QTest::qWait(1000);
    QCOMPARE(f.host.beatsOfLoad.value(load), last);
}

void TestPageDialogs::otherProgramsLinksAskFirst_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("refused") << false;
    QTest::newRow("agreed") << true;
}

// A mailto: link asks first, naming the scheme and the desktop's program for it; refused,
// nothing opens and the game stays; agreed, the desktop is asked to open it.
void TestPageDialogs::otherProgramsLinksAskFirst() {
    QFETCH(bool, open);
    DesktopOpener desktop(u"mailto"_s);
    Fixture f;
    if (QTest::currentTestFailed()) return;
    f.open(1);
    const QString load = evaluate(f.view(1), u"window.load"_s).toString();
    clickRunning(f.view(1), u"document.getElementById('mail').click();"_s);
    QTRY_VERIFY_WITH_TIMEOUT(f.question(1), 20000);
    const QString text = f.questionText(1);
    QVERIFY2(text.contains(u"mailto:friend@example.com"_s) &&
                 text.contains(u"链接类型：mailto:"_s) && text.contains(u"测试邮件程序"_s),
             qPrintable(text));
    f.keepPicture(u"other-program-question"_s);
    f.answer(1, open);
    QTest::qWait(1000);
    QCOMPARE(desktop.opened.size(), open ? 1 : 0);
    if (open) QCOMPARE(desktop.opened.first(), QUrl(u"mailto:friend@example.com?subject=hi"_s));
    QCOMPARE(evaluate(f.view(1), u"window.load"_s).toString(), load);
}

// Pane 2's record of its logins cannot be written (a folder stands in its place): the
// launcher says so once, naming pane 2's folder, not the whole data folder.
void TestPageDialogs::loginRecordTroubleNamesThePaneFolder() {
    QString paneFolder;
    Fixture f([&](const QString& dataFolder) {
        paneFolder = QDir::toNativeSeparators(QDir(dataFolder).filePath(u"pane2"_s));
        QVERIFY(QDir().mkpath(QDir(dataFolder).filePath(u"pane2/cookies.record/kept"_s)));
    });
    if (QTest::currentTestFailed()) return;
    evaluate(f.view(2), u"document.cookie = 'login=2; max-age=3600'; 0"_s);
    const auto told = [&] { return f.fake.messages.texts().filter(u"半分钟"_s); };
    QTRY_COMPARE_WITH_TIMEOUT(told().size(), 1, 30000);
    QVERIFY2(told().first().contains(u"无法写入数据文件夹 %1（"_s.arg(paneFolder)),
             qPrintable(told().first()));
}

QTEST_MAIN(TestPageDialogs)
#include "test_page_dialogs.moc"
