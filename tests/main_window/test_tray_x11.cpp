// The real notification-area icon (QSystemTrayIcon) in an X11 tray of the embedding kind
// (trayer), in a process given no session bus: the X11 path, which reports clicks and
// double-clicks. The tray can be stopped for a while (a busy desktop) and can end.
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QtTest>
#include <csignal>

#include "RealTrayLauncher.h"
#include "TestLauncher.h"
#include "app/WindowLook.h"
#include "main_window/Form1.h"
#include "platform/QtTrayIcon.h"
#include "platform/SessionBus.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTrayWaitMs = 20000;  // generous: a loaded machine

// trayer at the top right of the screen, in a process of its own.
class Tray {
  public:
    ~Tray() { end(); }

    bool start() {
        process_.start(u"trayer"_s, {u"--edge"_s, u"top"_s, u"--align"_s, u"right"_s,
                                     u"--widthtype"_s, u"request"_s, u"--height"_s, u"24"_s});
        return process_.waitForStarted();
    }
    void stop() { ::kill(pid_t(process_.processId()), SIGSTOP); }
    void resume() { ::kill(pid_t(process_.processId()), SIGCONT); }
    void end() {
        if (process_.state() == QProcess::NotRunning) return;
        resume();
        process_.kill();
        process_.waitForFinished();
    }

  private:
    QProcess process_;
};

// The real icon put into an X11 tray.
struct X11TrayLauncher : RealTrayLauncher {
    // Into the tray, once the launcher has learned that there is one; the icon's place on
    // the screen once the tray has taken it in.
    QRect minimize() {
        if (!QTest::qWaitFor([&] { return tray.available(); }, kTrayWaitMs)) return {};
        main.Command5->click();
        const auto* icon = tray.findChild<QSystemTrayIcon*>();
        if (main.isVisible() || !icon) return {};
        // Made at the screen's corner, moved into the tray (at the right edge) once embedded.
        if (!QTest::qWaitFor([&] { return icon->geometry().x() > 0; }, kTrayWaitMs)) return {};
        return icon->geometry();
    }
};

// A real left double-click of the pointer on the screen.
void doubleClick(QPoint at) {
    QProcess::execute(u"xdotool"_s,
                      {u"mousemove"_s, QString::number(at.x()), QString::number(at.y()), u"click"_s,
                       u"--repeat"_s, u"2"_s, u"--delay"_s, u"80"_s, u"1"_s});
}

}  // namespace

class TestTrayX11 : public QObject {
    Q_OBJECT
  private slots:
    void stoppedTrayKeepsTheIconAndItsDoubleClickRestores();
    void endedTrayBringsTheMainWindowBack();
};

// A tray that handles nothing for a while is still there: the main window stays hidden and
// the icon in place; a double-click afterwards restores as always.
void TestTrayX11::stoppedTrayKeepsTheIconAndItsDoubleClickRestores() {
    Tray tray;
    QVERIFY(tray.start());
    X11TrayLauncher l;
    const QRect icon = l.minimize();
    QVERIFY(icon.isValid());

    tray.stop();
    QTest::qWait(3000);
    QVERIFY(!l.main.isVisible());
    QVERIFY(l.tray.isShown());
    tray.resume();

    doubleClick(icon.center());
    QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), kTrayWaitMs);
    QVERIFY(!l.tray.isShown());
    QVERIFY(l.fake.messages.shown.empty());
}

// The tray ends while it holds the icon: the main window is back within 2 s, and with a tray
// again the next minimize puts a fresh icon there.
void TestTrayX11::endedTrayBringsTheMainWindowBack() {
    Tray tray;
    QVERIFY(tray.start());
    X11TrayLauncher l;
    QVERIFY(l.minimize().isValid());

    tray.end();
    QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), 2000);
    QVERIFY(!l.tray.isShown());
    QVERIFY(!l.tray.available());
    QCOMPARE(l.main.trayIconData().owner, nullptr);

    QVERIFY(tray.start());
    const QRect icon = l.minimize();
    QVERIFY(icon.isValid());
    doubleClick(icon.center());
    QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), kTrayWaitMs);
    QVERIFY(l.fake.messages.shown.empty());
}

// As the launcher's own start: a process given no session bus asks none, and launches none.
int main(int argc, char* argv[]) {
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    refuseSessionBusLaunch();
    QApplication app(argc, argv);
    TestTrayX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tray_x11.moc"
