// The main window keeps one native window for its whole life. The game views draw through
// OpenGL where a graphics processor is behind it, and a window takes such drawing only when
// its native window is made; so this runs on a real display server (an X server of its own),
// with the real web engine against a play page served on loopback. It runs once with each way
// of drawing (ZARVOK_VIEW_DRAWING): the page must reach the screen with either.
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QWindow>
#include <QtTest>

#include "FakePlatform.h"
#include "Form1Driver.h"
#include "HttpServing.h"
#include "LauncherFolder.h"
#include "app/Launcher.h"
#include "floating/Form7.h"
#include "main_window/GamePane.h"
#include "platform/QtWindowEffects.h"
#include "platform/ViewDrawing.h"
#include "platform/browser/PaneBrowser.h"
#include "platform/browser/WebEngineBrowserFactory.h"

using namespace Qt::StringLiterals;

using namespace zarvok;
using namespace zarvok::test;

namespace {

// Counts every native window made for a widget after the one it has.
class NativeWindowWatch : public QObject {
  public:
    explicit NativeWindowWatch(QWidget* widget) : widget_(widget) {
        widget->installEventFilter(this);
    }
    int remade = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::WinIdChange) ++remade;
        return false;
    }

  private:
    QWidget* widget_;
};

}  // namespace

class TestNativeWindow : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { chooseViewDrawing(); }
    void mainWindowIsMadeOnceFromFirstShowToFloatingAndBack();
    void onTopBandChosenBeforeTheFirstShowingIsKept();
};

void TestNativeWindow::mainWindowIsMadeOnceFromFirstShowToFloatingAndBack() {
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server, where the game views draw through OpenGL");
    QHttpServer server;
    server.route("/play/play.html", [] {
        return QHttpServerResponse("text/html",
                                   "<!DOCTYPE html><html><head><title>play</title></head>"
                                   "<body style='background:#123456'>game</body></html>");
    });
    const quint16 port = zarvok::testing::listen(server, QHostAddress::LocalHost);
    QVERIFY(port != 0);
    QTemporaryDir data;
    FakePlatform fake;
    WebEngineBrowserFactory browsers(data.path());
    LauncherFolder folder(gameHostIni(u"127.0.0.1:%1"_s.arg(port)));
    Platform platform = fake.with(browsers);
    Launcher launcher(platform, folder.path());
    launcher.context().endLauncher = [] {};
    Form1& form = launcher.forms().get<Form1>();

    form.show();
    const QPointer<QWindow> handle = form.windowHandle();
    const WId id = form.winId();
    QVERIFY(handle && id);
    NativeWindowWatch watch(&form);
    const auto sameWindow = [&] {
        return handle && form.windowHandle() == handle && form.winId() == id && watch.remade == 0;
    };

    // The first frame, the fade, then both panes start and load their pages.
    QVERIFY(showFirstFrame(form));
    tick(form, 50);
    QVERIFY(sameWindow());
    const auto view = [&form](int pane) {
        return qobject_cast<PaneBrowser*>(form.pane(pane).controls().browser->widget())->view();
    };
    QTRY_VERIFY_WITH_TIMEOUT(view(1) && view(2), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(view(1)->title(), u"play"_s, 30000);
    form.pane(1).open();
    QTest::qWait(500);  // a window made anew would be so by now
    QVERIFY(sameWindow());
    // The page reaches the screen: the window, painted plainly until now, puts the page's
    // frames together with its own.
    const auto pageShows = [&] {
        const QPoint centre = view(1)->mapTo(&form, view(1)->rect().center());
        const QImage shot =
            form.screen()->grabWindow(form.winId(), centre.x(), centre.y(), 1, 1).toImage();
        return shot.pixelColor(0, 0) == QColor(0x12, 0x34, 0x56);
    };
    QTRY_VERIFY(pageShows());

    // Into the notification area and back.
    form.Label6_Click();
    QTRY_VERIFY(!form.isVisible());
    fake.tray.activate(TrayIcon::Activation::LeftDoubleClick);
    QTRY_VERIFY(form.isVisible());
    QTest::qWait(300);
    QVERIFY(sameWindow());
    QTRY_VERIFY(pageShows());

    // Floating mode and back.
    form.Command10->click();
    QTRY_VERIFY(!form.isVisible());
    launcher.forms().get<Form7>().ShowMainWindow();
    QTRY_VERIFY(form.isVisible());
    QTest::qWait(300);
    QVERIFY(sameWindow());
    QCOMPARE(view(1)->window(), &form);  // the open pane's view is back on it
    QTRY_VERIFY(pageShows());

    launcher.forms().destroyAll();
}

// The main window has its QWindow before its native window is made; a band chosen in between
// must reach the native window.
void TestNativeWindow::onTopBandChosenBeforeTheFirstShowingIsKept() {
    if (QGuiApplication::platformName() != u"xcb"_s) QSKIP("needs an X server");
    QTemporaryDir data;
    FakePlatform fake;
    WebEngineBrowserFactory browsers(data.path());
    QtWindowEffects effects;
    LauncherFolder folder;
    Platform platform{effects,        browsers,  fake.messages, fake.skin,
                      fake.processes, fake.mail, fake.tray};
    Launcher launcher(platform, folder.path());
    launcher.context().endLauncher = [] {};
    Form1& form = launcher.forms().get<Form1>();

    form.setAlwaysOnTop(true);
    QVERIFY(form.isAlwaysOnTop());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(form.isAlwaysOnTop());

    launcher.forms().destroyAll();
}

QTEST_MAIN(TestNativeWindow)
#include "test_native_window.moc"
